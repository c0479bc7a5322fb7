/*
 * Fills the national ranking window from the list the client holds and fetches further pages on
 * demand. Open stores the client before Show, because OnFinishedShowWindow builds the list from it
 * and returns early without one. An unread row travels from the scroll view through OnUnreadRow to
 * the client, and a successful answer makes the list bind its rows again.
 */
#include "ranking/RankingTenkaPanel.h"

#include "engine/scene/Button.h"
#include "engine/scene/Text.h"
#include "hub/GameScene.h"
#include "lib/Utils.h"
#include "ranking/QuickRanking.h"
#include "ranking/RankingTenkaScrollView.h"
#include "ranking/RankingText.h"
#include "rewards/GameRewards.h"

RankingTenkaPanel* RankingTenkaPanel::Open(QuickRanking& client) {
  RankingTenkaPanel* panel = CreateInstance(GameScene::Get().GetGameCanvas());
  panel->client = &client;
  panel->Show();
  return panel;
}

void RankingTenkaPanel::Init() {
  WindowPanel::Init();
  rankingTenkaScrollView = BindNode("rankingTenkaScrollView").AddComponent<RankingTenkaScrollView>();
  jumpToMyRankButton->AddListener([this] {
    Utils::PlayButtonReaction(jumpToMyRankButton->GetNode(),
                              [this] { rankingTenkaScrollView->JumpToMyRank(); });
  });
  shareButton->AddListener([this] {
    Utils::PlayButtonReaction(shareButton->GetNode(),
                              [] { GameRewards::Share(GameScene::Get(), "トモカゼプレイログ -全国番付-"); });
  });
  termText->SetText("集計期間 : " + QuickRanking::GetRankingTermStr());
  myRankText->GetNode().SetActive(false);
  jumpToMyRankButton->GetNode().SetActive(false);
}

void RankingTenkaPanel::OnFinishedShowWindow() {
  WindowPanel::OnFinishedShowWindow();
  if (!client) return;
  rankingTenkaScrollView->Create(client->GetRanking(), GameScene::Get().Record().GetUserName(),
                                 [this](int place) { OnUnreadRow(place); });
  const int myRank = rankingTenkaScrollView->myRank;
  // myRank is 0 when the list has no row of the player; the rank line and the jump button then
  // stay hidden, as Init left them.
  if (myRank <= 0) return;
  myRankText->SetText("あなたの順位 : " + std::to_string(myRank) + "位！！");
  myRankText->GetNode().SetActive(true);
  jumpToMyRankButton->GetNode().SetActive(true);
}

void RankingTenkaPanel::OnUnreadRow(int place) {
  // The answer may come after the panel closed: then only the client keeps the rows.
  client->FetchPage(place, [](bool read) {
    // A failed read must not bind the rows again: binding a row that is still unread asks for its
    // page at once, so the request would repeat itself.
    if (read && Instance) Instance->rankingTenkaScrollView->UpdateContents();
  });
}
