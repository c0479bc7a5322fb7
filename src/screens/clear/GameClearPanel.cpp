/*
 * Plays the clear as a coroutine that fills in one text after another, with pauses and sounds
 * between them. ClearSequence leaves its results in fields (the record, the ranking list, the
 * prize), which the ranking button and Exit read later, so each button group appears only once its
 * values are set. The "next" button resumes the waiting sequence through isProceed; the exit
 * button starts a second routine, which stores the clear and leaves.
 */
#include "screens/clear/GameClearPanel.h"

#include <algorithm>

#include "battle/BushoLevelUpPanel.h"
#include "data/BushoDataItem.h"
#include "data/GameConstants.h"
#include "data/MasterData.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/input/InputDispatcher.h"
#include "engine/scene/Button.h"
#include "engine/scene/Node.h"
#include "engine/scene/NodeTweens.h"
#include "engine/scene/OpacityGroup.h"
#include "engine/scene/Text.h"
#include "guidance/NoticePanel.h"
#include "guidance/SoundManager.h"
#include "guidance/SoundSE.h"
#include "hub/GameScene.h"
#include "ranking/RankingPanel.h"
#include "rules/campaign/HouseName.h"

namespace {

GameScene& Scene() { return GameScene::Get(); }

std::string DaysText(int days) { return "攻略日数 : " + std::to_string(days) + "日"; }

// Plays an effect and completes when it has finished (at once when it cannot play).
eng::Completion<> PlaySEToEnd(int id) {
  eng::Completion<> finished("GameClearPanel.SE");
  SoundSE* se = SoundManager::TryPlaySE(id);
  // The else branch matters to callers that await the result: without it, a sound that could not
  // start would leave them waiting forever.
  if (se)
    se->SetOnFinishedCallback(finished.Callback());
  else
    finished.Complete();
  return finished;
}

}  // namespace

int GameClearPanel::CalcBonusDays(int kome) {
  // Integer division drops the remainder, so a started unit of rice earns nothing: were the
  // coefficient 10, 49 rice would give 4 days. A negative amount counts as none, so the bonus
  // never lengthens the campaign.
  return std::max(0, kome) / GameConstants::KOME_RESULT_BONUS_COEF;
}

std::string GameClearPanel::MakeRecord(int days, std::string_view house, std::string_view homeCastle,
                                       const eng::DateTime& at) {
  return std::to_string(days) + "," + std::string(house) + "," + std::string(homeCastle) + "," +
         at.Format("yyyy/MM/dd HH:mm");
}

int GameClearPanel::RankOf(const std::vector<std::string>& list, std::string_view record) {
  // Compares the whole string, so the record must be the very one that was put into the list. With
  // equal records the first one gives the rank; index 0 becomes rank 1.
  const auto found = std::find(list.begin(), list.end(), record);
  return found == list.end() ? 0 : static_cast<int>(found - list.begin()) + 1;
}

std::vector<int> GameClearPanel::LiftedByPrize(const std::vector<int>& army, int prize) {
  std::vector<int> lifted;
  for (int id : army) {
    const int toNext = Scene().Koban().CalcKobanToNextBushoLevel(id);
    // A negative cost leaves the warlord out. With a prize of 10, a cost of 10 is included and 11
    // is not.
    if (toNext >= 0 && toNext <= prize) lifted.push_back(id);
  }
  return lifted;
}

void GameClearPanel::StoreClear(int areaId, std::string_view record, int prize) {
  GameScene& scene = Scene();
  // The batch lives until the end of the function, so it has to be declared before the first
  // change to cover the ranking, the coins and the end of the campaign together. OnGameClear comes
  // last because the prize loop still needs the campaign's army list.
  ProgressRecord::Batch oneSave(scene.Record());
  scene.AddElapsedDaysRankingAndSave(areaId, record);
  for (int id : scene.Record().GetBushoList()) scene.Koban().AddKoban(id, prize);
  scene.OnGameClear();
}

void GameClearPanel::Init() {
  ResultsPanel::Init();
  group = BindRoot<eng::OpacityGroup>();
  for (eng::Text* text :
       {daimyoText, titleText, dateText, elapsedDaysText, bonusText, bonusNoteText, rankingText})
    text->GetNode().SetActive(false);
  buttonGroup0->SetActive(false);
  buttonGroup1->SetActive(false);

  OnClick(myArmyButton, [this] { OpenMyArmy(); });
  OnClick(historyButton, [this] { OpenHistory(kClearClosingEntry); });
  OnClick(rankingButton, [this] { RankingPanel::OpenWithList(Beside(), Scene().GetAreaId(), rankingList); });
  OnClick(nextButton, [this] {
    // ClearSequence polls this flag. Hiding the group as well means the button is gone while the
    // prize is shown.
    isProceed = true;
    buttonGroup0->SetActive(false);
  });
  OnClick(exitButton, [this] {
    // Hidden before the routine starts, so a second tap cannot run Exit again and pay the prize
    // twice.
    buttonGroup1->SetActive(false);
    GetNode().StartRoutine(Exit(), "GameClearPanel.Exit");
  });
  GetNode().StartRoutine(ClearSequence(), "GameClearPanel.Clear");
}

void GameClearPanel::Reveal(eng::Text* text) { text->GetNode().SetActive(true); }

eng::Routine GameClearPanel::ClearSequence() {
  GameScene& scene = Scene();
  eng::InputBlock block = eng::InputDispatcher::Instance().Block();
  StopFastPlay();
  group->alpha = 0;
  eng::DoFade(*group, 1, kFadeInTime);
  co_await FadeOutMusic(kBgmFadeTime);

  const BushoDataItem* daimyo = scene.Data().GetBushoDataItem(scene.Koban().GetDaimyoBushoId());
  if (!daimyo) eng::Log::Warning("GameClearPanel: the army has no leading warlord");
  // Without a leading warlord the house is empty, and the record keeps its four fields with the
  // second one blank.
  const std::string house = daimyo ? HouseName(daimyo->Name) : std::string();
  const std::string region = scene.GetAreaName();
  daimyoText->SetText(house);
  titleText->SetText(region + "統一");
  dateText->SetText(scene.GetDateText());
  for (eng::Text* text : {daimyoText, titleText, dateText}) Reveal(text);
  co_await PlaySEToEnd(kTitleSe);

  int days = scene.Record().GetDays();
  elapsedDaysText->SetText(DaysText(days));
  Reveal(elapsedDaysText);
  SoundManager::TryPlaySE(kDaysSe);
  co_await eng::WaitSeconds(kStepTime);

  const int bonus = CalcBonusDays(scene.Record().GetKomeCount());
  bonusText->SetText("残お米ボーナス : " + std::to_string(bonus) + "日短縮！！");
  Reveal(bonusText);
  eng::Node& bonusNode = bonusText->GetNode();
  // The target is the node's own position, so the text hops in place.
  eng::DoJump(bonusNode, bonusNode.Rect().WorldPosition(), kBonusJumpHeight, 1, kBonusJumpTime)
      .SetEase(eng::Ease::Linear);
  SoundManager::TryPlaySE(kBonusSe);
  co_await eng::WaitSeconds(kStepTime);

  eng::DoFade(*bonusText, 0, kBonusFadeTime);
  // Needs the uncorrected count, so it is built before the subtraction: 200 days with a bonus of 4
  // are explained here, and 196 is shown afterwards.
  bonusNoteText->SetText("（" + std::to_string(days) + "日 − 残お米ボーナス " + std::to_string(bonus) +
                         "日）");
  // Made transparent before it is revealed, otherwise it would show at full strength before the
  // fade-in.
  bonusNoteText->color.a = 0;
  Reveal(bonusNoteText);
  eng::DoFade(*bonusNoteText, 1, kBonusFadeTime);
  days = std::max(0, days - bonus);  // a count of days never goes below none
  elapsedDaysText->SetText(DaysText(days));
  SoundManager::TryPlaySE(kCorrectedSe);
  co_await eng::WaitSeconds(kStepTime);

  // Built once and kept: it contains the current minute, so a record made again on leaving could
  // differ from the one ranked here.
  elapsedDaysRecord = MakeRecord(days, house, scene.GetHonkyoShiroName(), eng::DateTime::Now());
  rankingList = scene.AddElapsedDaysRanking(elapsedDaysRecord);
  const int rank = RankOf(rankingList, elapsedDaysRecord);
  rankingText->SetText(region + "統一番付 : " + std::to_string(rank) + "位");
  Reveal(rankingText);
  SoundManager::TryPlaySE(kRankingSe);
  co_await eng::WaitSeconds(0.5f);

  buttonGroup0->SetActive(true);
  // Released by hand because the routine lives on, waiting for the player; a block held to its end
  // would keep "next" from ever being pressed.
  block.Release();
  auto proceeded = [this] { return isProceed; };
  co_await eng::WaitUntil(std::move(proceeded));

  // Rank 1 earns 20 coins; every other result, including 0 for a record not in the list, earns 10.
  prizeKobanNum = PrizeFor(rank);
  co_await NoticePanel::Open(&Beside(), kPrizeTitle,
                             "自軍武将全員に小判" + std::to_string(prizeKobanNum) + "枚付与しました。",
                             kPrizeSe);

  // Worked out before the coins are paid, which happens in Exit, so the costs compared are still
  // those without the prize.
  const std::vector<int> lifted = LiftedByPrize(scene.Record().GetBushoList(), prizeKobanNum);
  if (!lifted.empty()) {
    BushoLevelUpPanel* levelUp = BushoLevelUpPanel::CreateInstance(&Beside());
    levelUp->Show(lifted);
    co_await levelUp->Closed();
  }
  buttonGroup1->SetActive(true);
}

eng::Routine GameClearPanel::Exit() {
  eng::InputBlock block = eng::InputDispatcher::Instance().Block();
  co_await eng::WaitSeconds(0.5f);
  StoreClear(Scene().GetAreaId(), elapsedDaysRecord, prizeKobanNum);
  co_await eng::NextFrame();
  LeaveToTitle();
  block.Release();
}
