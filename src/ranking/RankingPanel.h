#pragma once
// The regional ranking ("地方番付"): every clear of one region, best first, with
// medals for the first three places. Opened from a region row of the record
// overview with the stored records of a season, and from the clear screen with the
// list that already holds the new clear before it is stored.
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Button.h"
#include "engine/scene/Text.h"
#include "lib/WindowPanel.h"

class RankingTableViewController;

class RankingPanel : public WindowPanel<RankingPanel> {
 public:
  static constexpr std::string_view kClassName = "RankingPanel";
  static constexpr int kTitleSe = 6;
  static constexpr int kWholeCountryId = 100;  // "天下統一", shown without "地方"

  Bound<eng::Text> areaText{this, "areaText"};
  Bound<eng::Text> noneText{this, "noneText"};
  Bound<eng::Button> prevButton{this, "prevButton"};
  Bound<eng::Button> nextButton{this, "nextButton"};
  Bound<eng::Button> shareButton{this, "shareButton"};
  RankingTableViewController* rankingTableViewController = nullptr;
  int areaId = 1;
  int seasonNum = -1;
  int overWriteAreaId = -1;  // 0 or more: overWriteList is shown under this region's title
  std::vector<std::string> overWriteList;

  // On the game canvas, shown: the stored records of (areaId, seasonNum).
  static RankingPanel* Open(int areaId, int seasonNum);
  // Under `parent`, shown: `list` (day-record elements, best first) under the title
  // of `areaId`; for the clear screen, whose new clear is not stored yet.
  static RankingPanel* OpenWithList(eng::Node& parent, int areaId, std::vector<std::string> list);

  void Init() override;
  // Between creation and Show.
  void SetAreaIdAndSeasonNum(int areaId, int seasonNum);
  void SetOverWriteList(int areaId, std::vector<std::string> list);

 protected:
  void OnFinishedShowWindow() override;

 private:
  void RefreshTitle();
  static RankingPanel* ShowNew(RankingPanel* panel);
};
