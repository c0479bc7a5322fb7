/*
 * Tells the player why the campaign was lost, revealing one piece after another in
 * GameOverSequence, and ends it in Exit. The campaign's record stays intact while the screen is
 * open, because the sequence and the chronicle read it; only Exit clears it. Input stays blocked
 * until the exit button is visible.
 */
#include "screens/gameover/GameOverPanel.h"

#include "data/GameConstants.h"
#include "engine/input/InputDispatcher.h"
#include "engine/scene/Button.h"
#include "engine/scene/Image.h"
#include "engine/scene/Node.h"
#include "engine/scene/NodeTweens.h"
#include "engine/scene/OpacityGroup.h"
#include "engine/scene/Text.h"
#include "guidance/SoundManager.h"
#include "guidance/TipsPanel.h"
#include "hub/GameScene.h"
#include "hub/ScreenRequests.h"

namespace {

GameScene& Scene() { return GameScene::Get(); }

}  // namespace

std::string_view GameOverPanel::ReasonText(int reason) {
  // Any reason other than kKomeReason reads as a castle not taken; TipFor draws the same line.
  return reason == kKomeReason ? kKomeReasonText : kCastleReasonText;
}

std::string_view GameOverPanel::TipFor(int reason, int playCount) {
  if (reason != kKomeReason) return kCastleTip;
  // Rice hints alternate with the play count: the 1st and 3rd games get the odd one, the 2nd the
  // even one.
  return playCount % 2 == 1 ? kKomeTipOdd : kKomeTipEven;
}

std::string GameOverPanel::InfoText(std::string_view date, int days) {
  return std::string(date) + "\n経過日数 " + std::to_string(days) + "日";
}

void GameOverPanel::Init() {
  ResultsPanel::Init();
  group = BindRoot<eng::OpacityGroup>();

  OnClick(myArmyButton, [this] { OpenMyArmy(); });
  OnClick(historyButton, [this] { OpenHistory(kGameOverClosingEntry); });
  OnClick(exitButton, [this] {
    // With the button gone, a second tap cannot start Exit twice.
    buttonGroup0->SetActive(false);
    // The hint hangs on the game canvas and not on this panel, so it is taken down separately.
    if (TipsPanel::Instance) TipsPanel::Instance->HideAndDestroy();
    GetNode().StartRoutine(Exit(), "GameOverPanel.Exit");
  });
  GetNode().StartRoutine(GameOverSequence(), "GameOverPanel.GameOver");
}

eng::Routine GameOverPanel::GameOverSequence() {
  GameScene& scene = Scene();
  StopFastPlay();
  GameScene::Opener().Open(ScreenRequest::MapFocusCountry{});
  group->alpha = 0;
  gununuImage->GetNode().SetActive(false);
  reasonText->GetNode().SetActive(false);
  infoText->GetNode().SetActive(false);
  buttonGroup0->SetActive(false);
  // Needs no release by hand: the routine ends right after showing the buttons, and the block goes
  // with it.
  eng::InputBlock block = eng::InputDispatcher::Instance().Block();
  eng::DoFade(*group, 1, kFadeInTime);
  co_await FadeOutMusic(kBgmFadeTime);

  SoundManager::TryPlaySE(kGameOverSe);
  gununuImage->GetNode().SetActive(true);
  co_await eng::WaitSeconds(kStepTime);

  // Read from the record, which is possible only because the playing data is cleared no earlier
  // than on leaving.
  const int reason = scene.Record().GetGameOverReason();
  reasonText->SetText(std::string(ReasonText(reason)));
  reasonText->GetNode().SetActive(true);
  co_await eng::WaitSeconds(kStepTime);

  const int playCount = scene.Record().GetPlayCount();
  if (playCount <= GameConstants::BEGINNER_PLAY_COUNT) {
    TipsPanel* tips = TipsPanel::CreateInstance(scene.GetGameCanvas());
    tips->InitMsg(TipFor(reason, playCount), true, kTipOffsetY);
    tips->Show();
  }

  infoText->SetText(InfoText(scene.GetDateText(), scene.Record().GetDays()));
  infoText->GetNode().SetActive(true);
  co_await eng::WaitSeconds(kStepTime);

  buttonGroup0->SetActive(true);
}

eng::Routine GameOverPanel::Exit() {
  eng::InputBlock block = eng::InputDispatcher::Instance().Block();
  co_await eng::WaitSeconds(0.5f);
  // Clearing comes before LeaveToTitle, so the lost campaign is already gone from the record when
  // the title is requested.
  Scene().Record().ClearPlayingData();
  co_await eng::NextFrame();
  LeaveToTitle();
  block.Release();
}
