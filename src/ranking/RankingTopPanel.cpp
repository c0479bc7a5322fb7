/*
 * Runs the record overview, where one sum drives everything: ShowSequence builds the rows region
 * by region and leaves the sum in totalElapsedDays, CountTotal animates it, and WorldRankingChain
 * posts it. ShowSequence runs once the window has finished showing and again for each step to an
 * earlier season, so it first resets what an earlier run left. Button actions go through React and
 * start from the button's reaction. Waiting is done in routines started on the panel's node.
 */
#include "ranking/RankingTopPanel.h"

#include <cmath>
#include <memory>

#include "data/GameConstants.h"
#include "engine/core/Completion.h"
#include "engine/core/Log.h"
#include "engine/input/InputDispatcher.h"
#include "engine/scene/Button.h"
#include "engine/scene/Image.h"
#include "engine/scene/NodeTweens.h"
#include "engine/scene/Text.h"
#include "guidance/NameEditPanel.h"
#include "guidance/NoticePanel.h"
#include "guidance/SoundManager.h"
#include "hub/GameScene.h"
#include "lib/Utils.h"
#include "lib/WaitingPanel.h"
#include "ranking/QuickRanking.h"
#include "ranking/RankingTenkaPanel.h"
#include "ranking/RankingText.h"
#include "ranking/RankingTopTableViewController.h"
#include "rewards/GameRewards.h"

namespace {

// The busy indicator of one chain, removed on every path out of it.
class Busy {
 public:
  Busy() : panel(WaitingPanel::CreateInstance(GameScene::Get().GetGameCanvas())) {}
  ~Busy() { Remove(); }
  Busy(const Busy&) = delete;
  Busy& operator=(const Busy&) = delete;
  // Destroys the indicator only while WaitingPanel::Instance is still the one made here, so one
  // that has closed or been replaced is left alone. Clearing the pointer turns the destructor's
  // later call into a no-op after a removal by hand.
  void Remove() {
    if (panel && WaitingPanel::Instance == panel) panel->Destroy();
    panel = nullptr;
  }

 private:
  WaitingPanel* panel;
};

// A client operation as something a routine awaits: its one callback completes it.
using Operation = std::function<void(QuickRanking::Callback)>;
// The operation starts here, before the caller awaits anything. Its callback holds a copy of the
// completion, so the answer can arrive after this function has returned.
eng::Completion<QuickRanking::kError> Ask(const Operation& operation, const char* name) {
  eng::Completion<QuickRanking::kError> answer(name);
  operation([answer](QuickRanking::kError error) { answer.Complete(error); });
  return answer;
}

}  // namespace

RankingTopPanel* RankingTopPanel::Open(eng::Node& parent) {
  RankingTopPanel* panel = CreateInstance(&parent);
  panel->Show();
  return panel;
}

void RankingTopPanel::Init() {
  WindowPanel::Init();
  client = &QuickRanking::Instance();
  rankingTopTableViewController =
      BindNode("rankingTopTableViewController").AddComponent<RankingTopTableViewController>();

  prevSeasonButton->AddListener([this] { OnClickPrevSeasonButton(); });
  editNameButton->AddListener([this] { OnClickEditNameButton(); });
  worldRankingButton->AddListener([this] { OnClickWorldRankingButton(); });
  shareButton->AddListener([this] {
    React(shareButton, [] { GameRewards::Share(GameScene::Get(), "トモカゼプレイログ -番付-"); });
  });

  tenkaImage->color = notClearedText->color;
  totalElapsedDaysText->color = tenkaImage->color;
  totalElapsedDaysText->SetText("");
  tenkaImage->GetNode().SetActive(false);
  notClearedText->GetNode().SetActive(false);
  UpdateSengokuName();
  seasonNum = GameConstants::SEASON_NUM;
  RefreshSeasonControls();
}

void RankingTopPanel::UpdateSengokuName() {
  nameText->SetText(RankingText::ShownName(GameScene::Get().Record().GetSengokuName()));
}

std::string RankingTopPanel::TotalText(int days) { return "かかった日数 : " + std::to_string(days) + "日"; }

void RankingTopPanel::RefreshSeasonControls() {
  // The current season carries no label; an earlier one shows its number, and season 0 is the last
  // that can be reached, because the button back is hidden there.
  seasonText->SetText(seasonNum == GameConstants::SEASON_NUM ? "" : "シーズン" + std::to_string(seasonNum));
  prevSeasonButton->GetNode().SetActive(seasonNum > 0);
}

void RankingTopPanel::OnFinishedShowWindow() {
  WindowPanel::OnFinishedShowWindow();
  GetNode().StartRoutine(ShowSequence(), "RankingTopPanel.Show");
}

eng::Routine RankingTopPanel::ShowSequence() {
  // Held by the routine itself, so input comes back on each way out, the early return included.
  // Until then totalElapsedDays may be the sum of only the first few regions.
  eng::InputBlock blockInput = eng::InputDispatcher::Instance().Block();
  totalElapsedDays = -1;
  tenkaImage->GetNode().SetActive(false);
  notClearedText->GetNode().SetActive(false);
  totalElapsedDaysText->SetText("");
  for (int range = 1; range <= kNbArea; ++range) {
    // Each pass rebuilds the list with one more region, which makes the rows appear one by one: 8
    // passes of 0.05 s take about 0.4 s. Only the last pass covers all regions, so its result is
    // the one that counts; a region without a record makes it -1.
    totalElapsedDays = rankingTopTableViewController->Create(range, seasonNum);
    co_await eng::WaitSeconds(kRowInterval);
  }
  // A sum of 0 is treated like a missing region, here and in WorldRankingChain.
  if (totalElapsedDays <= 0) {
    notClearedText->GetNode().SetActive(true);
    co_return;
  }
  tenkaImage->color = eng::Color::Black();
  tenkaImage->GetNode().SetActive(true);
  SoundManager::TryPlaySE(kTenkaSe);
  co_await eng::WaitSeconds(kTenkaWait);
  co_await CountTotal();
}

eng::Routine RankingTopPanel::CountTotal() {
  eng::Text* text = totalElapsedDaysText;
  text->color = eng::Color::Black();
  auto show = [text](float v) { text->SetText(TotalText(static_cast<int>(std::lround(v)))); };
  eng::Tween count = eng::DoValue(text->GetNode(), 0, static_cast<float>(totalElapsedDays), kCountTime, show);
  count.SetEase(eng::Ease::InOutSine);
  co_await count;
  // Writes the whole number itself, so the final text does not depend on the tween's last value or
  // on the float conversion.
  text->SetText(TotalText(totalElapsedDays));
}

void RankingTopPanel::React(eng::Button* button, std::function<void()> action) {
  Utils::PlayButtonReaction(button->GetNode(), std::move(action));
}

void RankingTopPanel::OnClickPrevSeasonButton() {
  React(prevSeasonButton, [this] {
    eng::Log::Info("prevSeasonButton");
    // From here on totalElapsedDays belongs to an earlier season, and WorldRankingChain posts
    // whatever that field holds, so its button has to go before the new sequence fills it.
    editNameButton->GetNode().SetActive(false);
    worldRankingButton->GetNode().SetActive(false);
    --seasonNum;
    RefreshSeasonControls();
    GetNode().StartRoutine(ShowSequence(), "RankingTopPanel.Show");
  });
}

void RankingTopPanel::OnClickEditNameButton() {
  React(editNameButton, [this] {
    NameEditPanel* editor = NameEditPanel::CreateInstance(GetNode().Parent());
    // The editor hangs under this panel's parent, not under the panel, so it may close after the
    // panel is gone; hence the lookup through Instance in place of a captured pointer.
    editor->SetOnHideWindowCallback([] {
      if (RankingTopPanel::Instance) RankingTopPanel::Instance->UpdateSengokuName();
    });
    editor->Show();
  });
}

void RankingTopPanel::OnClickWorldRankingButton() {
  React(worldRankingButton, [this] {
    // The flag spans the time from the post to its answer, so a second tap in between starts no
    // second post.
    if (chainRunning) return;
    GetNode().StartRoutine(WorldRankingChain(), "RankingTopPanel.WorldRanking");
  });
}

void RankingTopPanel::ShowError(QuickRanking::kError error) {
  NoticePanel::Open(GameScene::Get().GetGameCanvas(), "エラー", QuickRanking::GetErrorMsg(error));
}

eng::Routine RankingTopPanel::WorldRankingChain() {
  using kError = QuickRanking::kError;
  // Tested before chainRunning is set and before Busy exists, so this exit has nothing to undo.
  if (totalElapsedDays <= 0) {
    NoticePanel::Open(GameScene::Get().GetGameCanvas(), "天下統一未達成",
                      "各地方を統一すると全国番付に参加できます。");
    co_return;
  }
  chainRunning = true;
  GameScene& scene = GameScene::Get();
  QuickRanking& ranking = *client;
  Busy busy;
  // Name, user and score are copied before the wait and again into the operation, so what is
  // posted is the state at the tap, whatever changes meanwhile.
  const std::string name = scene.Record().GetSengokuName();
  const std::string userName = scene.Record().GetUserName();
  const int score = totalElapsedDays;
  // The season check, the post and the fetch of the ranking in one chain.
  const Operation post = [&ranking, name, score, userName](QuickRanking::Callback done) {
    ranking.CheckSeasonAndSaveRanking(name, score, userName, std::move(done));
  };
  const kError error = co_await Ask(post, "RankingTopPanel.NationalRanking");
  // Removed by hand before the notice or the ranking opens, since the Busy object itself lives
  // until the routine ends. The flag is cleared before the error branch too; otherwise one failed
  // post would block every later try from this panel.
  busy.Remove();
  chainRunning = false;
  if (error != kError::None) {
    ShowError(error);
    co_return;
  }
  RankingTenkaPanel::Open(ranking);
}
