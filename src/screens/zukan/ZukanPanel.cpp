/*
 * Drives one window from two fields, mode and shiroDataIndex, which is -1 for the coin page or a
 * place in the castle master data. Open and OpenOnShiro set one of them before Show; Refresh reads
 * them once the window has opened and again after each page turn. The rows come from the table
 * controller's Create, and the callbacks wired in Init bring taps on a row back here. Building a
 * castle page may also collect a reward, and using a ticket rebuilds the rows after its notices.
 */
#include "screens/zukan/ZukanPanel.h"

#include <memory>

#include "battle/AttackPlanDescriptionPanel.h"
#include "battle/BushoLevelUpPanel.h"
#include "data/BushoDataItem.h"
#include "data/MasterData.h"
#include "data/ShiroDataItem.h"
#include "engine/input/InputDispatcher.h"
#include "engine/scene/Button.h"
#include "engine/scene/Image.h"
#include "engine/scene/Text.h"
#include "guidance/HelpPanel.h"
#include "guidance/NoticePanel.h"
#include "guidance/SoundManager.h"
#include "hub/GameScene.h"
#include "hub/ScreenRequests.h"
#include "lib/Utils.h"
#include "rewards/GameRewards.h"
#include "rules/records/ZukanRewards.h"
#include "screens/zukan/ZukanTableViewController.h"

namespace {

std::string UnlockedLine(int unlocked, int all) {
  return "解放した武将 " + std::to_string(unlocked) + "/" + std::to_string(all);
}

// shiroDataIndex is a position in this list, not a castle id.
const std::vector<ShiroDataItem>& Shiros() { return GameScene::Get().Data().shiroData().Items; }

}  // namespace

ZukanPanel* ZukanPanel::Open(eng::Node& parent, kMode m) {
  ZukanPanel* panel = CreateInstance(&parent);
  panel->SetMode(m);
  panel->Show();
  return panel;
}

ZukanPanel* ZukanPanel::OpenOnShiro(eng::Node& parent, int shiroId) {
  ZukanPanel* panel = CreateInstance(&parent);
  panel->SetCurrentShiroId(shiroId);
  panel->Show();
  return panel;
}

void ZukanPanel::Init() {
  WindowPanel::Init();
  compFlags = {Bind<eng::Image>("compFlag0"), Bind<eng::Image>("compFlag1")};
  zukanTableViewController = BindNode("zukanTableViewController").AddComponent<ZukanTableViewController>();
  // UseTicket keeps the warlord's address across its waits, so the reference handed in must belong
  // to an item that outlives the routine.
  zukanTableViewController->onUseTicket = [this](const BushoDataItem& busho) {
    GetNode().StartRoutine(UseTicket(&busho), "ZukanPanel.UseTicket");
  };
  zukanTableViewController->onClickAttackPlanName = [this](const BushoDataItem& b) {
    OnClickAttackPlanName(b);
  };
  zukanTableViewController->onClickBushoName = [this](const BushoDataItem& b) { OnClickBushoName(b); };
  prevButton->AddListener([this] { OnClickPrev(); });
  nextButton->AddListener([this] { OnClickNext(); });
  shareButton->AddListener([this] { OnClickShareButton(); });

  // Blank until Refresh runs after the opening. Army mode returns from Refresh early, so there the
  // icon, flags and page buttons stay hidden.
  titleText->SetText("");
  footerText->SetText("");
  for (eng::Node* part : {&shiroIcon->GetNode(), &compFlags[0]->GetNode(), &compFlags[1]->GetNode(),
                          &prevButton->GetNode(), &nextButton->GetNode(), &rewardText->GetNode()})
    part->SetActive(false);
}

void ZukanPanel::SetCurrentShiroId(int shiroId) {
  const std::vector<ShiroDataItem>& shiros = Shiros();
  shiroDataIndex = 0;
  for (size_t i = 0; i < shiros.size(); ++i)
    if (shiros[i].Id == shiroId) shiroDataIndex = static_cast<int>(i);
}

int ZukanPanel::GetCurrentShiroId() const {
  const std::vector<ShiroDataItem>& shiros = Shiros();
  // 0 stands for no castle: the coin page's -1 and an index past the list both give it, and
  // Refresh then shows the coin page. A castle with id 0 could not be told from it.
  if (shiroDataIndex < 0 || shiroDataIndex >= static_cast<int>(shiros.size())) return 0;
  return shiros[static_cast<size_t>(shiroDataIndex)].Id;
}

void ZukanPanel::OnFinishedShowWindow() {
  WindowPanel::OnFinishedShowWindow();
  Refresh();
}

void ZukanPanel::Refresh() {
  SoundManager::TryPlaySE(kPageSe);
  zukanTableViewController->ScrollToTop();
  // The army has a single page: no page buttons, no footer count, no reward and no tutorial.
  if (mode == kMode::MyArmy) {
    titleText->SetText("自軍武将");
    zukanTableViewController->Create(ZukanTableViewController::kMyArmy);
    return;
  }
  prevButton->GetNode().SetActive(true);
  nextButton->GetNode().SetActive(true);
  if (const int shiroId = GetCurrentShiroId(); shiroId != 0)
    ShowShiroPage(shiroId);
  else
    ShowKobanTopPage();
  GameScene& scene = GameScene::Get();
  // Asked again at each page built, until the record has the tutorial as finished.
  if (!scene.Record().IsFinishedTutorial(kTutorialId))
    HelpPanel::CreateInstance(GetNode().Parent())->ShowTutorial(kTutorialId);
}

void ZukanPanel::ShowKobanTopPage() {
  GameScene& scene = GameScene::Get();
  titleText->SetText("小判トップ20");
  for (eng::Node* part :
       {&shiroIcon->GetNode(), &compFlags[0]->GetNode(), &compFlags[1]->GetNode(), &rewardText->GetNode()})
    part->SetActive(false);
  zukanTableViewController->Create(ZukanTableViewController::kKobanTop20);
  // The footer counts over the whole game, not over the rows listed.
  footerText->SetText(UnlockedLine(static_cast<int>(scene.Record().GetUnlockedBushoList().size()),
                                   scene.Data().GetNbBusho()));
}

void ZukanPanel::ShowShiroPage(int shiroId) {
  GameScene& scene = GameScene::Get();
  // The lookup is used unchecked, so the id must be in the master data; Refresh takes it from that
  // same list.
  titleText->SetText(scene.Data().GetShiroDataItem(shiroId)->Name);
  shiroIcon->GetNode().SetActive(true);
  const int unlocked = zukanTableViewController->Create(shiroId);
  const int rows = zukanTableViewController->GetDataCount();
  // 7 unlocked of 7 rows light the first flag, 6 of 7 do not; the second flag follows
  // CheckTrueComplete alone.
  compFlags[0]->GetNode().SetActive(unlocked == rows);
  compFlags[1]->GetNode().SetActive(scene.Koban().CheckTrueComplete(shiroId));
  footerText->SetText(UnlockedLine(unlocked, rows));

  // Read before PayReward collects, so the line can stand until the Show callback of the reward's
  // notice hides it.
  const std::string wordLine = ZukanRewards(scene.Record(), scene.Data()).PendingWordLine(shiroId);
  rewardText->GetNode().SetActive(!wordLine.empty());
  rewardText->SetText(wordLine);
  PayReward(shiroId);
}

// The reward is stored before its notice opens, so leaving during the notice keeps it.
void ZukanPanel::PayReward(int shiroId) {
  GameScene& scene = GameScene::Get();
  ZukanRewards rewards(scene.Record(), scene.Data());
  const ZukanRewards::kReward reward = rewards.Collect(shiroId);
  if (reward == ZukanRewards::kReward::None) return;
  const std::string word = rewards.Word(shiroId, reward);
  const bool complete = reward == ZukanRewards::kReward::Complete;
  const std::string title = complete ? "コンプリート" : "真・コンプリート";
  const std::string body = complete ? "所属武将小判 +100\nワード「" + word + "」獲得"
                                    : "所属武将の経過日数が軽減\nワード「" + word + "」獲得";

  // Taps wait until the notice has settled; the block goes with the notice however it goes.
  auto block = std::make_shared<eng::InputBlock>(eng::InputDispatcher::Instance().Block());
  NoticePanel* notice = NoticePanel::CreateInstance(GetNode().Parent());
  notice->Init(title, body, kNoticeSe, true);
  // The notice is made beside this panel and may outlast it, so its callbacks compare self with
  // Instance before they use it.
  ZukanPanel* self = this;
  notice->SetOnHideCallback([self, shiroId] {
    if (Instance == self) self->zukanTableViewController->Create(shiroId);  // the rows show the new coins
  });
  notice->Show([self, block] {
    if (Instance == self) self->rewardText->GetNode().SetActive(false);
    block->Release();
  });
}

int ZukanPanel::TurnPage(int index, int step, int nbShiro, const std::function<bool(int)>& isEmpty) {
  // The coin page ends the loop without being asked about, so the search stops even when each
  // castle is empty. With 3 castles, +1 from 2 gives 3, which wraps to -1; a step back from there
  // gives -2, which wraps to 2, and goes on to 1 if 2 is empty. With no castles both directions
  // give -1.
  int page = index;
  do {
    page += step;
    if (page >= nbShiro) page = kKobanTopPage;
    if (page < kKobanTopPage) page = nbShiro - 1;
  } while (page != kKobanTopPage && isEmpty(page));
  return page;
}

void ZukanPanel::Turn(int step) {
  GameScene& scene = GameScene::Get();
  const std::vector<ShiroDataItem>& shiros = Shiros();
  // The test gets castle pages only, so the -1 page does not reach the size_t cast.
  shiroDataIndex = TurnPage(shiroDataIndex, step, static_cast<int>(shiros.size()), [&](int page) {
    return scene.Koban().CalcNbUnlockedBusho(shiros[static_cast<size_t>(page)].Id) == 0;
  });
  Refresh();
}

void ZukanPanel::OnClickPrev() { Turn(-1); }
void ZukanPanel::OnClickNext() { Turn(+1); }

void ZukanPanel::OnClickShareButton() {
  Utils::PlayButtonReaction(shareButton->GetNode(),
                            [] { GameRewards::Share(GameScene::Get(), kShareCaption); });
}

void ZukanPanel::OnClickAttackPlanName(const BushoDataItem& busho) {
  if (AttackPlanDescriptionPanel::Instance) return;
  SoundManager::TryPlaySE(kTapSe);
  AttackPlanDescriptionPanel* window =
      AttackPlanDescriptionPanel::CreateInstance(GameScene::Get().GetGameCanvas());
  window->Init(busho);
  window->Show();
}

void ZukanPanel::OnClickBushoName(const BushoDataItem& busho) {
  SoundManager::TryPlaySE(kTapSe);
  GameRewards::LaunchGoogle(GameScene::Get(), Utils::RemoveBlanks(busho.Name));
}

// One koban ticket to the warlord, its notice, the level-up window when the coins
// lift him, then the rows again with the new coins.
eng::Routine ZukanPanel::UseTicket(const BushoDataItem* busho) {
  GameScene& scene = GameScene::Get();
  const ZukanRewards::TicketResult result =
      ZukanRewards(scene.Record(), scene.Data()).UseKobanTicket(busho->Id);
  // Done at once, and even when no coins were given, so the rows need not wait for the notices to
  // show the tickets left.
  zukanTableViewController->RefreshTicketGroups();
  if (result.koban == 0) co_return;
  NoticePanel* notice = NoticePanel::CreateInstance(scene.GetGameCanvas());
  notice->Init("小判券", "小判を" + std::to_string(result.koban) + "枚あげました。", kNoticeSe);
  notice->SetProceedByWindowClick();
  notice->Show();
  // Each window is awaited before the next step, so the level-up does not open over the notice.
  co_await notice->Closed();
  if (result.levelUp) {
    BushoLevelUpPanel* levelUp = BushoLevelUpPanel::CreateInstance(scene.GetGameCanvas());
    levelUp->isKobanStored = true;
    levelUp->Show({busho->Id});
    co_await levelUp->Closed();
  }
  // The controller's own shiroId is used because GetCurrentShiroId gives 0 both for the coin page
  // and for an army opened through Open.
  zukanTableViewController->Create(zukanTableViewController->shiroId);
}

void ZukanPanel::OnHideWindow() {
  WindowPanel::OnHideWindow();
  GameScene::Opener().Open(ScreenRequest::TitleRefresh{});
}

void ZukanPanel::RegisterRequests(ScreenOpener& opener) {
  opener.Register<ScreenRequest::OpenZukanOnShiro>(
      [](const ScreenRequest::OpenZukanOnShiro& r) { return OpenOnShiro(r.parent, r.shiroId) != nullptr; });
}
