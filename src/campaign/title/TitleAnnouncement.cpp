/*
 * Picks the title's single notice from plain facts, without touching the record; the caller
 * applies the release. The order of the checks is the priority, and what loses out can come up on
 * a later visit.
 */
#include "campaign/title/TitleAnnouncement.h"

namespace {

constexpr const char* kReleaseTitle = "機能解放";

}  // namespace

std::optional<TitleAnnouncement> TitleAnnouncement::Choose(const Facts& facts) {
  // A player who has never played hears of nothing, not even a season change.
  if (facts.playCount > 0 && facts.seasonChanged)
    return TitleAnnouncement{"シーズン" + std::to_string(facts.seasonNum) + "開幕",
                             "新たなシーズンが開始されました。", 0};
  if (facts.playCount > 0 && !facts.zukanReleased)
    return TitleAnnouncement{kReleaseTitle, "図鑑が解放されました！", kFeatureZukan};
  // At three plays with the encyclopedia still unreleased, the check above wins, and this notice
  // waits until that release is recorded.
  if (facts.playCount >= kDailyRewardPlayCount && !facts.dailyRewardReleased)
    return TitleAnnouncement{kReleaseTitle, "デイリー報酬が解放されました！", kFeatureDailyReward};
  if (facts.anyRegionCleared && !facts.rankingAndShopReleased)
    return TitleAnnouncement{kReleaseTitle, "番付、拡張が解放されました！", kFeatureRankingAndShop};
  return std::nullopt;
}
