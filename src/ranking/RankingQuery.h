#pragma once
// What the ranking client asks the backend: the ranking's order and the conditions
// of the national ranking's view (docs/online.md, "The national chain"). Every
// condition carries this build's season, and lets another player's row through only
// when the operator has not hidden it.
#include <nlohmann/json_fwd.hpp>
#include <string>

struct RankingQuery {
  // Fewer days first, then the later update, then objectId: a total order.
  static constexpr const char* kOrder = "Score,-updatedAt,objectId";
  // The same order read backwards: the rows just ahead of a row, nearest first.
  static constexpr const char* kReverseOrder = "-Score,updatedAt,-objectId";
  static constexpr const char* kRowKeys = "Name,Score,UserName,Season,Dummy,Ignore";

  // Where the player's row stands in the ranking's order.
  struct OwnRow {
    int score = 0;
    std::string updatedAt;  // ISO 8601, as the server wrote it
    std::string objectId;
  };

  // The rows of the term everybody sees, and this device's own even when hidden.
  static nlohmann::json VisibleRows(const std::string& ownUserName);
  // The visible rows ahead of the player's row.
  static nlohmann::json RowsAhead(const OwnRow& own);
  // The player's row itself, then the visible rows after it.
  static nlohmann::json RowsFrom(const OwnRow& own);
};
