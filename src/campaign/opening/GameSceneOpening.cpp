// The opening sequence of the scene controller, run once per scene start: the
// title, then the map, then either the new campaign (region framed, starting castle
// chosen, newcomers, preparation) or the resumed one, and at last the daily reward.
// A save that cannot be read asks its question before the title.
#include <string>

#include "campaign/map/MapPanel.h"
#include "campaign/opening/DailyReward.h"
#include "campaign/opening/DamagedSaveQuestion.h"
#include "campaign/title/PreparePanel.h"
#include "campaign/title/TitleAnnouncement.h"
#include "campaign/title/TitlePanel.h"
#include "data/MasterData.h"
#include "engine/core/Completion.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/scene/Image.h"
#include "engine/scene/Node.h"
#include "engine/scene/NodeTweens.h"
#include "guidance/HelpPanel.h"
#include "guidance/NoticePanel.h"
#include "guidance/PromptMessage.h"
#include "guidance/SoundManager.h"
#include "hub/GameScene.h"
#include "lib/SaveData.h"

namespace {

constexpr int kFirstPlayTutorial = 100;
constexpr int kReturnTutorial = 200;
constexpr int kKenjyoTutorial = 1000;
constexpr int kMapBgm = 0;
constexpr int kNoticeSe = 19;
constexpr float kFrameFadeTime = 0.5f;
constexpr const char* kStartPrompt = "開始する城を選んでください。";

// Shows a frame in front of its siblings, fading in.
void ShowFrame(eng::Node* frame) {
  // A missing frame is skipped, so the sequence can go on without it.
  if (!frame) return;
  frame->SetActive(true);
  frame->SetAsLastSibling();
  if (auto* image = frame->Get<eng::Image>()) {
    // The alpha is cleared before the fade starts, so the frame never shows at full strength
    // first.
    image->color.a = 0;
    eng::DoFade(*image, 1, kFrameFadeTime);
  }
}

}  // namespace

void GameScene::StartOpeningSequence() { GetNode().StartRoutine(OpeningSequence(), "GameScene.Opening"); }

eng::Routine GameScene::OpeningSequence() {
  InitVolume();
  // The await holds the title back until the save question is settled, because the title already
  // reads the record.
  if (SaveData::IsLoadError()) co_await DamagedSaveQuestion::Ask(gameCanvas, SaveData::Savedatabase());
  // The title stores the chosen area id before it destroys itself, so the choice is in place when
  // the map is created below.
  co_await TitlePanel::CreateInstance(gameCanvas)->Closed();

  MapPanel* map = MapPanel::CreateInstance(gameCanvas);
  ShowFrame(frameT);
  ShowFrame(frameB);
  // A resumed campaign draws its castles now. A new one does so further down, once its starting
  // castle is chosen.
  if (!Record().IsNewGame()) map->RefreshShiroAll();

  if (SoundManager* sound = SoundManager::Instance()) sound->PlayBgm(kMapBgm);
  // FocusArea reports through a callback. The completion turns that into something the routine can
  // await, so nothing below runs until the map is framed.
  eng::Completion<> focused("GameScene.Opening.FocusArea");
  map->FocusArea(focused.Callback());
  co_await focused;

  if (Record().IsNewGame()) {
    eng::Log::Info("new game");
    map->OnNewGame();
    if (Record().GetPlayCount() == 0 && !Record().IsFinishedTutorial(kFirstPlayTutorial))
      co_await HelpPanel::OpenTutorial(gameCanvas, kFirstPlayTutorial);

    PromptMessage::CreateInstance(gameCanvas)->SetMessage(kStartPrompt);
    // The routine is held until the record no longer counts as a new game, so the steps below work
    // on a campaign that has begun.
    co_await eng::WaitUntil([this] { return !Record().IsNewGame(); });

    // The prompt may already be gone by now, hence the check.
    if (PromptMessage::Instance) PromptMessage::Instance->Destroy();
    map->RefreshShiroAll();
    co_await PlayNewComer();

    PreparePanel* prepare = PreparePanel::CreateInstance(gameCanvas);
    // The three amounts are read before the window opens and captured by value, so the count-up
    // shows the rice as it stood then. Tickets spent later change the record, not this total.
    const int total = Record().GetKomeCount();
    const int playCountBonus = CalcInitKomePlayCountBonus();
    const int unlockBonus = CalcInitKomeBushoUnlockBonus();
    prepare->Show([prepare, total, playCountBonus, unlockBonus] {
      prepare->StartCountUp(total, playCountBonus, unlockBonus);
    });
    // The window refuses to close until its count-up is over, so this await also covers the
    // animation.
    co_await prepare->Closed();

    // The feature is announced only while its tutorial is unfinished and at least one area has
    // been cleared.
    if (!Record().IsFinishedTutorial(kKenjyoTutorial) && !Record().GetClearedAreaList().empty()) {
      co_await NoticePanel::Open(gameCanvas, "機能解放", "献上が解放されました！", kNoticeSe);
      co_await HelpPanel::OpenTutorial(gameCanvas, kKenjyoTutorial);
    }
  }

  // When the map does not continue, the sequence ends here, without the return tutorial or the
  // daily reward.
  if (!map->OnContinue()) co_return;

  const int dueCount = IsExistsLoginBonus();
  // An unfinished return tutorial takes the place of the reward for this start. Nothing is granted
  // and OnAddedLoginBonus is not called.
  if (!Record().IsFinishedTutorial(kReturnTutorial)) {
    co_await HelpPanel::OpenTutorial(gameCanvas, kReturnTutorial);
    co_return;
  }

  const auto grant =
      DailyReward::Decide(dueCount, Record().IsReleasedFeature(TitleAnnouncement::kFeatureDailyReward),
                          eng::DateTime::Now().Day(), Record().IsEnableGameExtend());
  // An empty grant means there is no reward this time, and the bonus is not marked as given.
  if (!grant) co_return;
  // The item is added and the bonus marked before the notice opens, so neither depends on the
  // player closing it.
  Record().AddItem(grant->itemId, grant->num);
  OnAddedLoginBonus();
  const ItemDataItem* item = Data().GetItemData(grant->itemId);
  const std::string body =
      DailyReward::NoticeText(item ? item->Name : "??", grant->num, Record().IsEnableGameExtend());
  co_await NoticePanel::Open(gameCanvas, DailyReward::kNoticeTitle, body, kNoticeSe);
}
