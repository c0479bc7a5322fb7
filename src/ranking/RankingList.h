#pragma once
// The term's national ranking as far as the device has read it: how many rows the
// term holds, the rows read so far at their places, and the player's own place.
// The top of the term, the player's row and its neighbours come with a fetch; the
// rest is read page by page as the list scrolls to it (QuickRanking::FetchPage).
//
// Places are the backend's: the row at place p is the one p - 1 rows follow in the
// ranking's order. A place keeps the first row read there, and a row (one objectId)
// is listed at one place only, so a page read after other players posted cannot
// show anybody twice.
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "ranking/RankingData.h"

class RankingList {
 public:
  // Places past this are not listed: a list the screen can still lay out, whatever
  // count the backend answers.
  static constexpr int kMaxPlaces = 2'000'000;

  // Rows read from one answer, each with its place.
  struct Placed {
    int place = 0;
    RankingData row;
  };

  int Count() const { return count_; }
  int MyRank() const { return myRank_; }  // 0 when the list has no row of the player
  // The row at `place` (from 1), or nullptr while it is not read or could not be.
  const RankingData* At(int place) const;
  bool IsEmpty() const { return count_ == 0; }
  // The rows read so far, by place.
  const std::map<int, RankingData>& ReadRows() const { return byPlace_; }
  // Where the row of this objectId is listed, 0 when it is not.
  int PlaceOf(const std::string& objectId) const;

  // Forgets every row: a new fetch of a term holding `count` rows (at most kMaxPlaces).
  void Reset(int count);
  // Lists the rows at their places; rows beyond the count raise it.
  void Put(std::vector<Placed> rows);
  void SetMyRank(int place) { myRank_ = place; }

  // Which page of `pageSize` rows holds `place`, and whether it was read.
  static int PageOf(int place, int pageSize) { return (place - 1) / pageSize; }
  bool IsPageRead(int page) const { return readPages_.count(page) > 0; }
  void MarkPageRead(int page) { readPages_.insert(page); }

 private:
  int count_ = 0;
  int myRank_ = 0;
  std::map<int, RankingData> byPlace_;
  std::unordered_map<std::string, int> placeOfObject_;
  std::set<int> readPages_;
};
