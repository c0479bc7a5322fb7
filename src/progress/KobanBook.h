#pragma once
// Warlord coins and levels. Coins are stored as "{id},{total}" entries, at most one
// per warlord, in the order warlords first earned coins; a level is never stored
// but follows from the coins and the rank's thresholds whenever it is asked for.
//
// List screens ask for the level of every warlord in turn: the unlock list and the
// coins are decoded once per change of the save store, not once per question.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class MasterData;
class ProgressRecord;

class KobanBook {
 public:
  KobanBook(ProgressRecord& record, const MasterData& data) : record_(record), data_(data) {}

  struct Entry {
    int bushoId = 0;
    int koban = 0;
  };
  // "{id},{total}" with decimal integers; false for anything else.
  static bool ParseEntry(std::string_view text, Entry& entry);
  static std::string FormatEntry(int bushoId, int koban);

  int GetKoban(int targetBushoId) const;
  // Adds delta to the warlord's entry, or appends one (not for id -1); always saves.
  // A damaged entry is skipped and kept as it is.
  void AddKoban(int targetBushoId, int delta);
  // Ids of the warlords with the most coins (then the higher rank), at most num.
  std::vector<int> GetKobanBestList(int num) const;

  // Coin totals at which the levels are reached, by rank (1 and unknown ranks: 40, 150).
  static std::vector<int> GetKobanThList(int rank);
  // The number of thresholds `koban` has reached.
  static int LevelFor(int koban, int rank);

  int CalcBushoLevel(int bushoId) const;  // 0 while locked
  // Coins still needed for the next level, or -1 at the top level.
  int CalcKobanToNextBushoLevel(int bushoId) const;

  int CalcNbUnlockedBusho(int shiroId) const;
  bool CheckComplete(int shiroId) const;      // every warlord of the castle unlocked
  bool CheckTrueComplete(int shiroId) const;  // every warlord of the castle at its top level
  // The campaign's daimyo (first of the army); -1, logged, with an empty army.
  int GetDaimyoBushoId() const;

 private:
  // The decoded unlock list and coin totals of one state of the store.
  struct Snapshot {
    uint64_t revision = 0;
    std::vector<int> unlocked;  // sorted
    std::map<int, int> koban;   // first entry per warlord
  };
  const Snapshot& Current() const;
  int RankOf(int bushoId) const;
  bool IsUnlocked(int bushoId) const;

  ProgressRecord& record_;
  const MasterData& data_;
};
