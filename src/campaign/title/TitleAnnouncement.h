#pragma once
// What the title screen announces on a visit: at most one notice, the first that
// applies of a new season and the three feature releases (encyclopedia, daily
// reward, rankings and shop). A release announcement also releases its feature.
#include <optional>
#include <string>

class TitleAnnouncement {
 public:
  static constexpr int kFeatureZukan = 900;           // the encyclopedia button
  static constexpr int kFeatureDailyReward = 901;     // the item button, the daily reward, reward balloons
  static constexpr int kFeatureRankingAndShop = 902;  // the rankings and shop buttons
  static constexpr int kDailyRewardPlayCount = 3;

  // What the title knows when it chooses.
  struct Facts {
    int playCount = 0;
    bool seasonChanged = false;
    int seasonNum = 0;
    bool zukanReleased = false;
    bool dailyRewardReleased = false;
    bool anyRegionCleared = false;
    bool rankingAndShopReleased = false;
  };

  std::string title;
  std::string text;
  int releaseFeatureId = 0;  // 0: nothing to release (the season notice)

  static std::optional<TitleAnnouncement> Choose(const Facts& facts);
};
