/*
 * Gathers the pages of one tutorial or one help category, shows them one at a time and destroys
 * the panel after the last. ShowTutorial and ShowHelp fill helpDataItems and meet in Open, which
 * starts ShowSequence; taps then reach Proceed, which either redraws through Refresh and slides
 * the window with TurnPage, or ends in Hide and HideSequence. Three flags gate this flow:
 * canvasGroup->interactable is off while the panel opens or closes, turning is on during a page
 * slide, and hiding stays set once closing has begun. Init has to run first, since the later steps
 * use canvasGroup.
 */
#include "guidance/HelpPanel.h"

#include <algorithm>
#include <filesystem>

#include "data/GameConstants.h"
#include "data/GameDataManager.h"
#include "data/HelpDataItem.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/scene/Button.h"
#include "engine/scene/Image.h"
#include "engine/scene/NodeTweens.h"
#include "engine/scene/OpacityGroup.h"
#include "engine/scene/Text.h"
#include "guidance/SoundManager.h"
#include "hub/GameScene.h"

namespace {

constexpr float kFadeTime = 0.25f;
constexpr float kBadgePunch = 0.1f;
// As long as kBadgeHold, so the balloon's punch has played out when the window starts to enter.
constexpr float kBadgePunchTime = 1;
constexpr float kBadgeHold = 1;
constexpr float kTutorialHold = 1;
// Refresh compares these two with the page's Id, not its PictID; only these pages show
// techBalloon.
constexpr int kTechPageA = 701;
constexpr int kTechPageB = 800;
constexpr float kTurnStartAlpha = 0.4f;  // the window dims for the turn, never vanishes

}  // namespace

void HelpPanel::Init() {
  canvasGroup = BindRoot<eng::OpacityGroup>();
  pictImages = FindPictImages();
  canvasGroup->alpha = 0;
  canvasGroup->interactable = false;
}

// Passing an error_code makes a missing folder give an empty list instead of an exception.
// Dropping the extension can yield one name twice (a .png and a .svg of the same stem), and
// std::unique removes only neighbours, so the sort must come first.
std::vector<std::string> HelpPanel::FindPictImages() {
  std::vector<std::string> names;
  std::error_code error;
  const std::filesystem::path dir = eng::Paths::AssetsDir() / "Sprites" / "help";
  for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
    const std::filesystem::path& path = entry.path();
    if (path.extension() == ".png" || path.extension() == ".svg")
      names.push_back("help/" + path.stem().string());
  }
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

eng::Completion<> HelpPanel::OpenTutorial(eng::Node* parent, int id) {
  HelpPanel* help = CreateInstance(parent);
  help->ShowTutorial(id);
  return help->Closed();
}

void HelpPanel::ShowTutorial(int id) {
  mode = kMode::Tutorial;
  tutorialId = id;
  // Without a data manager the list stays empty, and Open then destroys the panel instead of
  // showing it.
  if (const GameDataManager* data = GameDataManager::Instance())
    helpDataItems = data->GetHelpDataItemsByTutorialId(id);
  isInsertOnePoint = id != kNoBadgeTutorialId;
  Open();
}

void HelpPanel::ShowHelp(int helpCategory) {
  mode = kMode::Help;
  helpDataItems = GameScene::Get().GetHelpDataItemsByHelpCategory(helpCategory);
  isInsertOnePoint = false;
  Open();
}

void HelpPanel::Open() {
  if (helpDataItems.empty()) {
    // Nothing to show: close without recording, so a caller waiting for the panel goes on.
    eng::Log::Warning("HelpPanel: no help pages for " +
                      std::string(mode == kMode::Tutorial ? "tutorial " : "category ") +
                      std::to_string(mode == kMode::Tutorial ? tutorialId : 0));
    Destroy();
    return;
  }
  arrowLButton->GetNode().SetActive(false);
  arrowRButton->GetNode().SetActive(false);
  footerText->GetNode().SetActive(false);
  LayoutDots();
  Refresh();
  canvasGroup->alpha = 0;
  windowBg->alpha = 0;
  // Measured from the window's laid-out position; ShowSequence places the window here and moves it
  // to y 0.
  startPos = windowBg->GetNode().Rect().LocalPosition() + eng::Vec2{0, kEnterOffsetY};
  showRoutine = eng::Scheduler::Instance().Start(&GetNode(), ShowSequence(), "HelpPanel.Show");
}

// One dot per page in a centred row, the first dot copied; a single page shows none.
void HelpPanel::LayoutDots() {
  const int pages = static_cast<int>(helpDataItems.size());
  if (pages <= 1 || dotGroup->Children().empty()) {
    dotGroup->SetActive(pages > 1);
    return;
  }
  const eng::Node& first = *dotGroup->Children().front();
  while (static_cast<int>(dotGroup->Children().size()) < pages) dotGroup->AddChild(first.Clone());
  // Dots sit two widths apart, centred on 0: with 3 pages and a dot 20 wide, pitch is 40, left is
  // -40 and the dots land at -40, 0 and 40.
  const float pitch = first.Rect().Width() * 2;
  const float left = -pitch * static_cast<float>(pages - 1) / 2;
  for (int i = 0; i < pages; ++i) {
    eng::RectTransform& rect = dotGroup->Children()[i]->Rect();
    rect.SetLocalPosition({left + pitch * static_cast<float>(i), rect.LocalPosition().y});
  }
}

void HelpPanel::Refresh() {
  // pageIndex must be a valid index here. Open has ruled out an empty list, and Proceed calls this
  // only after stepping to a page that exists.
  const HelpDataItem& p = *helpDataItems[pageIndex];
  if (pageIndex > 0) SoundManager::TryPlaySE(6);
  titleText->SetText(p.Name);
  bodyText->SetText(p.Description);
  techBalloon->SetActive(p.Id == kTechPageA || p.Id == kTechPageB);
  const std::string id = std::to_string(p.PictID);
  const auto pict = std::find_if(pictImages.begin(), pictImages.end(), [&id](const std::string& name) {
    return name.find(id) != std::string::npos;
  });
  if (pict != pictImages.end()) bodyImage->sprite = *pict;
  const auto& dots = dotGroup->Children();
  for (size_t i = 0; i < dots.size(); ++i)
    if (eng::Image* dot = dots[i]->Get<eng::Image>())
      dot->color = static_cast<int>(i) == pageIndex ? GameConstants::PageDotColor : kDotGrey;
}

// The backdrop fades in first, then the badge if there is one, then the window. Taps count only
// after the last line: about 0.5 s for help (0.25 + 0.25), 1.5 s for a tutorial without a badge,
// and 2.5 s with one, which adds the badge hold of 1 s.
eng::Routine HelpPanel::ShowSequence() {
  canvasGroup->interactable = false;
  onePointIcon->SetActive(isInsertOnePoint);
  onePointBalloon->SetActive(isInsertOnePoint);
  co_await eng::DoFade(*canvasGroup, 1, kFadeTime);

  if (!isInsertOnePoint) {
    SoundManager::TryPlaySE(27);
  } else {
    eng::DoPunchScale(*onePointBalloon, {kBadgePunch, kBadgePunch}, kBadgePunchTime, 10, 1);
    SoundManager::TryPlaySE(5);
    co_await eng::WaitSeconds(kBadgeHold);
    // Not awaited: the icon travels to its rest height while the window comes in.
    eng::DoLocalMoveY(*onePointIcon, kBadgeRestY, kFadeTime);
  }

  eng::Node& window = windowBg->GetNode();
  window.Rect().SetLocalPosition(startPos);
  eng::Tween move = eng::DoLocalMoveY(window, 0, kFadeTime);
  eng::Tween fade = eng::DoFade(*windowBg, 1, kFadeTime);
  co_await eng::WaitForAll(move, fade);

  footerText->GetNode().SetActive(isInsertOnePoint);
  if (mode == kMode::Tutorial) co_await eng::WaitSeconds(kTutorialHold);

  canvasGroup->interactable = true;
}

void HelpPanel::Proceed() {
  if (hiding) return;
  // With 3 pages, index 0 goes to 1 and 1 to 2; at 2 the test 3 < 3 fails, so the tutorial is
  // recorded and the panel closes. The hiding check above keeps a late call from recording twice.
  if (pageIndex + 1 < static_cast<int>(helpDataItems.size())) {
    ++pageIndex;
    Refresh();
    GetNode().StartRoutine(TurnPage(), "HelpPanel.TurnPage");
    return;
  }
  if (mode == kMode::Tutorial) GameScene::Get().Record().AddTutorialHistoryList(tutorialId);
  Hide();
}

// The new page slides in from the right, so a player sees the page turn and a
// quick second tap cannot skip a page unseen.
eng::Routine HelpPanel::TurnPage() {
  turning = true;
  eng::Node& window = windowBg->GetNode();
  // An older tween on the window would compete with the slide for its position. Only x is reset
  // below; y stays as it was.
  eng::TweenManager::Instance().KillTarget(&window);
  window.Rect().SetLocalPosition({kTurnSlideX, window.Rect().LocalPosition().y});
  windowBg->alpha = kTurnStartAlpha;
  eng::Tween slide = eng::DoLocalMoveX(window, 0, kTurnTime).SetEase(eng::Ease::OutBack);
  eng::Tween fade = eng::DoFade(*windowBg, 1, kTurnTime);
  co_await eng::WaitForAll(slide, fade);
  turning = false;
}

void HelpPanel::Skip() {
  if (hiding) return;
  // One past the last page, so Proceed's test fails whatever page was open and it goes straight to
  // recording and closing. The index is no longer valid for Refresh after this.
  pageIndex = static_cast<int>(helpDataItems.size());
  Proceed();
}

void HelpPanel::Hide() {
  if (hiding) return;
  hiding = true;
  // Skipped while still opening: the opening stops where it is.
  eng::Scheduler::Instance().Stop(showRoutine);
  // Tweens begun by the opening or a page turn would otherwise pull against the ones HideSequence
  // starts on the same nodes.
  for (const eng::Node* node : {&GetNode(), &windowBg->GetNode(), onePointIcon.get(), onePointBalloon.get()})
    eng::TweenManager::Instance().KillTarget(node);
  // Closed while a page slides in: the window leaves from where it belongs.
  windowBg->GetNode().Rect().SetLocalPosition({0, windowBg->GetNode().Rect().LocalPosition().y});
  GetNode().StartRoutine(HideSequence(), "HelpPanel.Hide");
}

// Mirrors the opening: the window leaves first, then the backdrop fades. Destroy comes last
// because the steps before it still use the panel's nodes.
eng::Routine HelpPanel::HideSequence() {
  canvasGroup->interactable = false;
  onePointIcon->SetActive(false);
  onePointBalloon->SetActive(false);
  footerText->GetNode().SetActive(false);
  eng::Tween move = eng::DoLocalMoveY(windowBg->GetNode(), kLeaveY, kFadeTime);
  eng::Tween fade = eng::DoFade(*windowBg, 0, kFadeTime);
  co_await eng::WaitForAll(move, fade);
  co_await eng::DoFade(*canvasGroup, 0, kFadeTime);
  Destroy();
}

bool HelpPanel::OnPointerClick(eng::PointerEvent&) {
  // Both checks are needed, as a page turn leaves interactable on and marks itself only through
  // turning.
  if (canvasGroup->interactable && !turning) Proceed();
  return true;
}

void HelpPanel::OnDestroyed() {
  SimpleInstance::OnDestroyed();
  SoundManager::TryPlaySE(1);
}
