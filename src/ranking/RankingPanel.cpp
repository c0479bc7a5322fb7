/*
 * Shows the clears of one region in a window. Both ways of opening create the panel, set its
 * source and only then show it; the rows are built once the window has finished showing. The
 * source is either the stored records of a region and season or a list handed in by the caller,
 * and overWriteAreaId decides between them for the title and the rows alike.
 */
#include "ranking/RankingPanel.h"

#include "engine/scene/Button.h"
#include "engine/scene/Text.h"
#include "guidance/SoundManager.h"
#include "hub/GameScene.h"
#include "lib/Utils.h"
#include "ranking/RankingTableViewController.h"
#include "ranking/RankingText.h"
#include "rewards/GameRewards.h"

RankingPanel* RankingPanel::Open(int areaId, int seasonNum) {
  RankingPanel* panel = CreateInstance(GameScene::Get().GetGameCanvas());
  panel->SetAreaIdAndSeasonNum(areaId, seasonNum);
  return ShowNew(panel);
}

RankingPanel* RankingPanel::OpenWithList(eng::Node& parent, int areaId, std::vector<std::string> list) {
  RankingPanel* panel = CreateInstance(&parent);
  panel->SetOverWriteList(areaId, std::move(list));
  return ShowNew(panel);
}

RankingPanel* RankingPanel::ShowNew(RankingPanel* panel) {
  SoundManager::TryPlaySE(kTitleSe);
  panel->Show();
  return panel;
}

void RankingPanel::Init() {
  WindowPanel::Init();
  rankingTableViewController =
      BindNode("rankingTableViewController").AddComponent<RankingTableViewController>();
  shareButton->AddListener([this] {
    Utils::PlayButtonReaction(shareButton->GetNode(),
                              [] { GameRewards::Share(GameScene::Get(), "トモカゼプレイログ -地方番付-"); });
  });
  // Hidden until the rows are counted, so the notice of an empty list does not appear while the
  // window is still opening.
  noneText->GetNode().SetActive(false);
  prevButton->GetNode().SetActive(false);
  nextButton->GetNode().SetActive(false);
  // Uses the default region for now; the setters called after creation refresh the title again.
  RefreshTitle();
}

void RankingPanel::SetAreaIdAndSeasonNum(int area, int season) {
  areaId = area;
  seasonNum = season;
  RefreshTitle();
}

void RankingPanel::SetOverWriteList(int area, std::vector<std::string> list) {
  overWriteAreaId = area;
  overWriteList = std::move(list);
  RefreshTitle();
}

void RankingPanel::RefreshTitle() {
  // Region 0 counts as a handed-in one; only a negative id falls back to areaId.
  const int shown = overWriteAreaId >= 0 ? overWriteAreaId : areaId;
  const std::string name = GameScene::Get().GetAreaName(shown);
  areaText->SetText(shown == kWholeCountryId ? name : name + "地方");
}

void RankingPanel::OnFinishedShowWindow() {
  WindowPanel::OnFinishedShowWindow();
  const std::vector<std::string> list =
      overWriteAreaId >= 0 ? overWriteList : GameScene::Get().GetElapsedDaysRankingList(areaId, seasonNum);
  const int rows = rankingTableViewController->Create(list);
  noneText->GetNode().SetActive(rows == 0);
}
