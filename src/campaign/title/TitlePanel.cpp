/*
 * Runs the title screen from its first frame until a campaign is chosen. Init hides the menu and
 * starts TitleSequence, which settles the season, insists on accepted terms, shows the buttons for
 * released features and then makes at most one announcement. Button clicks go through React, so
 * their action follows the press animation. Leaving the title means setting the area id and then
 * destroying the panel, which the scene's opening sequence awaits. The `alive` token tells late
 * network answers whether the panel still exists.
 */
#include "campaign/title/TitlePanel.h"

#include <optional>
#include <vector>

#include "campaign/title/SelectAreaPanel.h"
#include "campaign/title/TitleAnnouncement.h"
#include "data/GameConstants.h"
#include "data/MasterData.h"
#include "engine/core/AppInfo.h"
#include "engine/core/Log.h"
#include "engine/input/InputDispatcher.h"
#include "engine/platform/PlatformInfo.h"
#include "engine/platform/Reachability.h"
#include "engine/scene/Button.h"
#include "engine/scene/Image.h"
#include "engine/scene/Text.h"
#include "guidance/ItemListPanel.h"
#include "guidance/KiyakuPanel.h"
#include "guidance/NoticePanel.h"
#include "guidance/OptionPanel.h"
#include "guidance/SoundManager.h"
#include "hub/GameScene.h"
#include "hub/ScreenRequests.h"
#include "lib/Utils.h"
#include "ranking/QuickRanking.h"
#include "ranking/RankingTopPanel.h"
#include "rewards/ShopPanel.h"
#include "screens/zukan/ZukanPanel.h"

void TitlePanel::Init() {
  // The spacing is taken from the layout's own positions. It must be read before ArrangeButtonRow
  // moves these buttons, or the row would be spaced by an already altered distance.
  buttonRowSpacing =
      recordButton->GetNode().Rect().anchoredPosition.x - zukanButton->GetNode().Rect().anchoredPosition.x;
  startButton->AddListener([this] { OnClickStartButton(); });
  zukanButton->AddListener([this] { OnClickZukanButton(); });
  recordButton->AddListener([this] { OnClickRecordButton(); });
  itemButton->AddListener([this] { OnClickItemButton(); });
  settingButton->AddListener([this] { OnClickSettingButton(); });
  shopButton->AddListener([this] { OnClickShopButton(); });

  versionText->SetText("ver " + std::string(eng::AppInfo::Version()));
  playCountText->SetText("");
  termsHintText->GetNode().SetActive(false);
  for (eng::Button* button : {startButton, zukanButton, recordButton, itemButton, settingButton, shopButton})
    button->GetNode().SetActive(false);
  Refresh();
  GetNode().StartRoutine(TitleSequence(), "TitlePanel.Start");
}

void TitlePanel::Refresh() {
  GameScene& scene = GameScene::Get();
  bool rewardWaiting = false;
  // One castle is enough to light the icon: it is complete, or truly complete, and the matching
  // reward has not been collected. Once one is found, the remaining castles skip the checks.
  scene.Data().LoopShiroDataItem([&](const ShiroDataItem& shiro) {
    rewardWaiting =
        rewardWaiting ||
        (scene.Koban().CheckComplete(shiro.Id) && !scene.Record().IsCompRewardObtained(shiro.Id)) ||
        (scene.Koban().CheckTrueComplete(shiro.Id) && !scene.Record().IsTrueCompRewardObtained(shiro.Id));
  });
  rewardNoticeIcon->GetNode().SetActive(rewardWaiting);
}

eng::Routine TitlePanel::TitleSequence() {
  GameScene& scene = GameScene::Get();
  // The season is settled before anything else, and the result is kept for the announcement, which
  // may come much later if the terms are still open.
  const bool seasonChanged = scene.ReconcileSeason();
  co_await eng::WaitSeconds(0.5f);

  if (!scene.Record().IsAgreeKiyaku()) {
    // While this is set, a tap on the title opens the terms again once their window is gone.
    waitingForTerms = true;
    OpenTerms();
    // The title goes on only once the terms window is gone with the terms accepted;
    // after a refusal the hint says how to see them again.
    for (;;) {
      // A terms window exists at the top of each pass: OpenTerms has just created it, or the wait
      // below has seen a new one.
      co_await KiyakuPanel::Instance->Closed();
      if (scene.Record().IsAgreeKiyaku()) break;
      termsHintText->GetNode().SetActive(true);
      co_await eng::WaitUntil([] { return KiyakuPanel::Instance != nullptr; });  // a tap opened them again
      termsHintText->GetNode().SetActive(false);
    }
    waitingForTerms = false;
  }

  SoundManager::TryPlaySE(kReadySe);
  startButton->GetNode().SetActive(true);
  settingButton->GetNode().SetActive(true);
  playCountText->SetText("通算プレイ回数 " + std::to_string(scene.Record().GetPlayCount()) + "回");
  zukanButton->GetNode().SetActive(scene.Record().IsReleasedFeature(TitleAnnouncement::kFeatureZukan));
  itemButton->GetNode().SetActive(scene.Record().IsReleasedFeature(TitleAnnouncement::kFeatureDailyReward));
  const bool rankingAndShop = scene.Record().IsReleasedFeature(TitleAnnouncement::kFeatureRankingAndShop);
  recordButton->GetNode().SetActive(rankingAndShop);
  shopButton->GetNode().SetActive(rankingAndShop);
  // The row is laid out from the buttons that are active, so this has to follow the visibility
  // changes above.
  ArrangeButtonRow();
  if (eng::PlatformInfo::Platform() != eng::PlatformInfo::kPlatform::Android) ShowShopButtonForAppReview();
  menuShown = true;

  TitleAnnouncement::Facts facts;
  // The facts are gathered after the terms are accepted and before ApplyRelease, so a feature
  // released by this very notice still counts as unreleased here.
  facts.playCount = scene.Record().GetPlayCount();
  facts.seasonChanged = seasonChanged;
  facts.seasonNum = GameConstants::SEASON_NUM;
  facts.zukanReleased = scene.Record().IsReleasedFeature(TitleAnnouncement::kFeatureZukan);
  facts.dailyRewardReleased = scene.Record().IsReleasedFeature(TitleAnnouncement::kFeatureDailyReward);
  facts.anyRegionCleared = !scene.Record().GetClearedAreaList().empty();
  facts.rankingAndShopReleased = rankingAndShop;
  const std::optional<TitleAnnouncement> announcement = TitleAnnouncement::Choose(facts);
  if (!announcement) co_return;

  // Taps wait until the notice has finished appearing; the request goes with the
  // routine if the title is left first.
  auto blockInput = std::make_shared<eng::InputBlock>(eng::InputDispatcher::Instance().Block());
  co_await eng::WaitSeconds(0.5f);
  NoticePanel* notice = NoticePanel::CreateInstance(&Parent());
  notice->Init(announcement->title, announcement->text, kNoticeSe);
  // The release is recorded before the notice is shown, so it holds even if the player leaves
  // without closing the notice.
  ApplyRelease(announcement->releaseFeatureId);
  // The callback shares ownership of the block, which therefore outlasts this routine and is
  // released once the notice has appeared.
  notice->Show([blockInput] { blockInput->Release(); });
}

void TitlePanel::OpenTerms() { KiyakuPanel::CreateInstance(&Parent())->Show(); }

void TitlePanel::ApplyRelease(int featureId) {
  // The season notice carries 0 and releases nothing.
  if (featureId == 0) return;
  GameScene::Get().Record().AddFeatureReleaseList(featureId);
  if (featureId == TitleAnnouncement::kFeatureZukan) zukanButton->GetNode().SetActive(true);
  if (featureId == TitleAnnouncement::kFeatureRankingAndShop) {
    recordButton->GetNode().SetActive(true);
    shopButton->GetNode().SetActive(true);
  }
  // A newly shown button changes how many share the row, so the others have to move.
  ArrangeButtonRow();
  // The daily reward's item button waits for the next visit.
}

// Centres the visible buttons around x = 0 at equal distances. With three shown, middle is 1 and
// they sit at -1, 0 and 1 times the spacing; with two, at -0.5 and 0.5. With none shown the loop
// does nothing.
void TitlePanel::ArrangeButtonRow() {
  std::vector<eng::Node*> shown;
  for (eng::Button* button : {itemButton, zukanButton, recordButton})
    if (button->GetNode().ActiveSelf()) shown.push_back(&button->GetNode());
  const float middle = (static_cast<float>(shown.size()) - 1) / 2;
  for (size_t i = 0; i < shown.size(); ++i)
    shown[i]->Rect().anchoredPosition.x = (static_cast<float>(i) - middle) * buttonRowSpacing;
}

// Drops the dots from the version, so "1.2.3" gives "forReview123.txt".
std::string TitlePanel::ReviewFileName(std::string_view version) {
  std::string name = "forReview";
  for (char c : version)
    if (c != '.') name += c;
  return name + ".txt";
}

void TitlePanel::ShowShopButtonForAppReview() {
  // Without a connection no file is asked for, and the shop button keeps the state its release
  // gave it.
  if (!eng::Reachability::IsReachable()) return;
  const ReviewFileFetch fromBackend = [](const std::string& name, std::function<void(bool)> done) {
    QuickRanking::Instance().FetchFile(name, std::move(done));
  };
  // A fetch function set on the panel takes precedence over the ranking backend.
  const ReviewFileFetch& fetch = fetchReviewFile ? fetchReviewFile : fromBackend;
  // The answer can arrive after the title is gone. The callback holds only a weak reference, which
  // expires when OnDestroyed resets the token, and checks it before touching any member.
  std::weak_ptr<bool> stillHere = alive;
  fetch(ReviewFileName(eng::AppInfo::Version()), [this, stillHere](bool fetched) {
    if (fetched && !stillHere.expired()) shopButton->GetNode().SetActive(true);
  });
}

void TitlePanel::React(eng::Button* button, std::function<void()> action) {
  Utils::PlayButtonReaction(button->GetNode(), std::move(action));
}

void TitlePanel::OnClickStartButton() {
  React(startButton, [this] {
    GameScene& scene = GameScene::Get();
    // A running campaign needs no region choice: its area comes from the castle it started with.
    // An unknown castle is logged and gives area 0, and the title closes all the same.
    if (!scene.Record().IsNewGame()) {
      const int startId = scene.Record().GetPlayingStory();
      const ShiroDataItem* start = scene.Data().GetShiroDataItem(startId);
      if (!start)
        eng::Log::Warning("the campaign's starting castle " + std::to_string(startId) + " is unknown");
      scene.SetAreaId(start ? start->AreaId : 0);
      Destroy();
      return;
    }
    SelectAreaPanel* select = SelectAreaPanel::CreateInstance(scene.GetGameCanvas());
    // A dismissed selection leaves the title as it was, so the player can press start again. For a
    // region, the area id is set before Destroy, since whoever waits for the title to close goes
    // on from there.
    select->SetCallback([this](int areaId) {
      if (areaId == SelectAreaPanel::kDismissed) return;
      GameScene::Get().SetAreaId(areaId);
      Destroy();
    });
  });
}

void TitlePanel::OnClickZukanButton() {
  React(zukanButton, [] { ZukanPanel::Open(*GameScene::Get().GetGameCanvas()); });
}

void TitlePanel::OnClickRecordButton() {
  React(recordButton, [this] { RankingTopPanel::Open(Parent()); });
}

void TitlePanel::OnClickItemButton() {
  React(itemButton, [this] { ItemListPanel::CreateInstance(&Parent())->Show(); });
}

void TitlePanel::OnClickShopButton() {
  React(shopButton, [this] {
    // The check runs after the button reaction, so a second quick tap finds the shop already open
    // and does not open another.
    if (!ShopPanel::Instance) ShopPanel::Open(Parent());
  });
}

void TitlePanel::OnClickSettingButton() {
  React(settingButton, [this] { OptionPanel::CreateInstance(&Parent())->Show(); });
}

bool TitlePanel::OnPointerClick(eng::PointerEvent& e) {
  // Only a tap on the title itself counts, and only while no terms window is open. The new window
  // is what TitleSequence is waiting for after a refusal.
  if (waitingForTerms && e.hit == &GetNode() && !KiyakuPanel::Instance) OpenTerms();
  return true;
}

eng::Node& TitlePanel::Parent() { return *GetNode().Parent(); }

void TitlePanel::OnDestroyed() {
  // The token goes first, so callbacks that come later see the panel as gone.
  alive.reset();
  SimpleInstance::OnDestroyed();
}

void TitlePanel::RegisterRequests(ScreenOpener& opener) {
  // The handler captures no panel and looks up the current instance on each request. Without a
  // title on screen it does nothing and returns false.
  opener.Register<ScreenRequest::TitleRefresh>([](const ScreenRequest::TitleRefresh&) {
    if (Instance) Instance->Refresh();
    return Instance != nullptr;
  });
}
