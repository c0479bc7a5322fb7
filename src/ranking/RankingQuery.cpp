#include "ranking/RankingQuery.h"

#include <nlohmann/json.hpp>

#include "data/GameConstants.h"

using json = nlohmann::json;

// Rows of the term everybody sees, and this device's own even when the operator
// hid it: the ignored rows of others never leave the server. Rows of another
// season are not this build's ranking.
json RankingQuery::VisibleRows(const std::string& ownUserName) {
  return json{{"Season", GameConstants::SEASON_NUM},
              {"$or", json::array({json{{"Ignore", json{{"$ne", true}}}}, json{{"UserName", ownUserName}}})}};
}

// The visible rows ahead of the player's row: fewer days, or as many and updated
// later, or the same time and a smaller objectId. The player's own row is never
// among them, so the others' visibility is enough. The plain bound on Score beside
// the $or changes no row: it lets PostgreSQL start the order's index at the player's
// score instead of walking it from the top.
json RankingQuery::RowsAhead(const OwnRow& own) {
  const json date{{"__type", "Date"}, {"iso", own.updatedAt}};
  return json{
      {"Season", GameConstants::SEASON_NUM},
      {"Ignore", json{{"$ne", true}}},
      {"Score", json{{"$lte", own.score}}},
      {"$or",
       json::array(
           {json{{"Score", json{{"$lt", own.score}}}},
            json{{"Score", own.score}, {"updatedAt", json{{"$gt", date}}}},
            json{{"Score", own.score}, {"updatedAt", date}, {"objectId", json{{"$lt", own.objectId}}}}})}};
}

// The player's row itself (seen by its owner even when hidden), then the visible
// rows after it: in the ranking's order the row comes first. As above, the bound on
// Score is where the index scan starts; the row itself has the score just posted.
json RankingQuery::RowsFrom(const OwnRow& own) {
  const json date{{"__type", "Date"}, {"iso", own.updatedAt}};
  const json visible{{"$ne", true}};
  return json{
      {"Season", GameConstants::SEASON_NUM},
      {"Score", json{{"$gte", own.score}}},
      {"$or",
       json::array({json{{"objectId", own.objectId}},
                    json{{"Score", json{{"$gt", own.score}}}, {"Ignore", visible}},
                    json{{"Score", own.score}, {"updatedAt", json{{"$lt", date}}}, {"Ignore", visible}},
                    json{{"Score", own.score},
                         {"updatedAt", date},
                         {"objectId", json{{"$gt", own.objectId}}},
                         {"Ignore", visible}}})}};
}
