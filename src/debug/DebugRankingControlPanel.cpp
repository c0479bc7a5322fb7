/*
 * Posts dummy ranking rows and keeps two running counts, sent and answered, in one status line.
 * The sent count rises as a post is made and the answered count when its callback runs, so the gap
 * between them is what is still pending. Callbacks share a cell that points at the panel and is
 * emptied when the panel goes.
 */
#include "debug/DebugRankingControlPanel.h"

#include <string>

#include "engine/core/Random.h"
#include "engine/scene/Button.h"
#include "engine/scene/Text.h"
#include "hub/GameScene.h"
#include "lib/Utils.h"
#include "ranking/QuickRanking.h"

void DebugRankingControlPanel::Init() {
  addOneButton->AddListener(
      [this] { Utils::PlayButtonReaction(addOneButton->GetNode(), [this] { OnClickAddOneButton(); }); });
  add100Button->AddListener(
      [this] { Utils::PlayButtonReaction(add100Button->GetNode(), [this] { OnClickAdd100Button(); }); });
  closeButton->AddListener(
      [this] { Utils::PlayButtonReaction(closeButton->GetNode(), [this] { Destroy(); }); });
  ShowCounts();
}

void DebugRankingControlPanel::OnClickAddOneButton() {
  const int score = eng::Random::Shared().Range(kScoreMin, kScoreEnd);
  ++nbPosted;
  ShowCounts();
  postedUserNames.push_back(GameScene::CreateUserName());
  // An answer may come after the tool has closed: it then only ends.
  QuickRanking::Instance().SaveRanking("." + Utils::CreateRandomSengokuName(), score, postedUserNames.back(),
                                       [alive = self](QuickRanking::kError) {
                                         // The error code is ignored, so a failed post that
                                         // answers counts too.
                                         if (DebugRankingControlPanel* panel = *alive) {
                                           ++panel->nbAnswered;
                                           panel->ShowCounts();
                                         }
                                       });
}

void DebugRankingControlPanel::OnClickAdd100Button() {
  // Nothing waits for an answer between posts, so the status can read 100 sent while few have
  // answered.
  for (int i = 0; i < kManyRows; ++i) OnClickAddOneButton();
}

void DebugRankingControlPanel::OnDestroyed() {
  // The base class hook must still run, as this override replaces it.
  SimpleInstance::OnDestroyed();
  *self = nullptr;
}

void DebugRankingControlPanel::ShowCounts() {
  statusText->SetText("送信 " + std::to_string(nbPosted) + "件・応答 " + std::to_string(nbAnswered) + "件");
}
