#pragma once
// One answer of the ranking as the client reads it, on the network's digest
// threads: the rows it can read, each with its position in the answer, and the
// answer's count when one was asked for. A row the game cannot read (a field
// missing or of another type, a score or season outside 32 bits), another player's
// ignored row and a row of another season are left out with one short log line and
// never fail the rest; an answer keeps at most the rows asked for.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "ranking/RankingData.h"
#include "ranking/RankingList.h"

struct RankingPage {
  std::vector<RankingData> rows;
  std::vector<int> positions;      // of each row in the answer, from 0
  std::optional<long long> count;  // at most RankingList::kMaxPlaces; none unless a whole number
  std::string firstUpdatedAt;      // the first row's, as the server wrote it

  // The page in `body`, or nothing when it has no "results" array. `limit` rows at
  // most; `ownUserName`'s rows are kept even when ignored.
  static std::shared_ptr<const RankingPage> Read(const nlohmann::json& body, int limit,
                                                 const std::string& ownUserName);
  // The rows at places `first`, `first + step`, ... by their positions.
  std::vector<RankingList::Placed> AtPlaces(int first, int step) const;
};
