#pragma once
// The reward of a rewarded video that was watched to its end, as rules without a
// screen: the weight table, the draw, the warlords who may enter service and the
// notice texts. AdBalloon applies what these decide.
#include <array>
#include <string>
#include <vector>

class MasterData;

class AdReward {
 public:
  enum class kReward {
    UnlockBusho = 0,
    ElapsedDaysBonus = 1,
    KomeTicket = 2,
    KobanTicket = 3,
    SpeedUpTicket = 4,
    AutoPlayTicket = 5,
    Max = 6
  };
  using Table = std::array<int, static_cast<size_t>(kReward::Max)>;  // percent, by kReward

  static constexpr Table probTableA{30, 10, 30, 30, 0, 0};
  static constexpr Table probTableB{20, 10, 20, 20, 15, 15};
  static constexpr int kRankingFeature = 902;  // released: the trial tickets may be drawn
  static constexpr int kKomeTicket = 100, kKobanTicket = 110, kSpeedUpTicket = 120, kAutoPlayTicket = 130;
  static constexpr int kNbKomeTickets = 3, kNbKobanTickets = 5;
  static constexpr int kDaysBonusMinClearedAreas = 4;  // fewer cleared regions: koban tickets instead

  // Table A with the extension or before the ranking feature; table B otherwise.
  static const Table& ChooseTable(bool isExtended, bool isRankingReleased);
  // `r` in [0, 100): the first entry whose running weight passes it.
  static kReward Draw(const Table& table, int r);
  // Warlords not unlocked whose home castle is owned, each as often as its rank
  // gives (3 for rank 2 and any rank outside 2..5, 2 for rank 3, 1 for 4 and 5), in
  // master order.
  static std::vector<int> UnlockCandidates(const MasterData& data, const std::vector<int>& unlocked,
                                           const std::vector<int>& ownedShiro);
  static int Copies(int rank);
  // What the draw finally gives: no candidate turns a warlord into rice tickets, and
  // few cleared regions turn the days off into koban tickets.
  static kReward Settle(kReward drawn, bool hasCandidate, int nbClearedAreas);
  static std::string NoticeText(kReward reward, int elapsedDaysBonus);
};
