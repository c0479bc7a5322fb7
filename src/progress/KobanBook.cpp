/*
 * Keeps warlords' coin totals as text entries in the progress record and works out levels and
 * castle completion from them. Questions about one warlord go through Current(), which decodes the
 * unlock list and the coins again when the store's revision has changed; AddKoban and
 * GetKobanBestList read the stored texts directly. A level follows from the coins and the
 * threshold table of the warlord's rank.
 */
#include "progress/KobanBook.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "data/MasterData.h"
#include "engine/core/Log.h"
#include "progress/ProgressRecord.h"

namespace {

// from_chars stops at the first character it cannot use, so ptr must have reached the end: "12x"
// is refused, and so is a number too large for int.
bool ParseDecimal(std::string_view text, int& out) {
  const auto* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return !text.empty() && ec == std::errc() && ptr == end;
}

void WarnDamaged(const std::string& entry) {
  eng::Log::Warning("coin entry \"" + entry + "\" is damaged; it is skipped");
}

}  // namespace

// The second field runs to the end of the text: "12,340" gives 12 and 340, "12,3,4" fails. On
// false, bushoId may already be overwritten, so the entry must not be used.
bool KobanBook::ParseEntry(std::string_view text, Entry& entry) {
  const auto comma = text.find(',');
  return comma != std::string_view::npos && ParseDecimal(text.substr(0, comma), entry.bushoId) &&
         ParseDecimal(text.substr(comma + 1), entry.koban);
}

std::string KobanBook::FormatEntry(int bushoId, int koban) {
  return std::to_string(bushoId) + "," + std::to_string(koban);
}

const KobanBook::Snapshot& KobanBook::Current() const {
  static Snapshot snapshot;
  const uint64_t revision = record_.Revision();
  // Revision 0 never counts as a match, so the empty first snapshot, whose revision is also 0, is
  // not taken for decoded data.
  if (revision != 0 && snapshot.revision == revision) return snapshot;
  snapshot = Snapshot{revision, record_.GetUnlockedBushoList(), {}};
  // IsUnlocked searches this list with binary_search, which needs it sorted.
  std::sort(snapshot.unlocked.begin(), snapshot.unlocked.end());
  for (const auto& text : record_.GetKobanList()) {
    Entry e;
    // emplace leaves an id already in the map alone, so the first of two entries for one id
    // counts, the same one AddKoban changes.
    if (ParseEntry(text, e))
      snapshot.koban.emplace(e.bushoId, e.koban);
    else
      WarnDamaged(text);
  }
  return snapshot;
}

int KobanBook::GetKoban(int targetBushoId) const {
  const auto& koban = Current().koban;
  const auto it = koban.find(targetBushoId);
  return it == koban.end() ? 0 : it->second;
}

void KobanBook::AddKoban(int targetBushoId, int delta) {
  auto list = record_.GetKobanList();
  bool found = false;
  for (auto& text : list) {
    Entry e;
    if (!ParseEntry(text, e)) {
      WarnDamaged(text);
      continue;
    }
    if (e.bushoId == targetBushoId) {
      // Totals stay within int: a sum past the limit stops there instead of wrapping.
      const long long total = static_cast<long long>(e.koban) + delta;
      text = FormatEntry(targetBushoId, static_cast<int>(std::clamp<long long>(total, INT32_MIN, INT32_MAX)));
      found = true;
      break;
    }
  }
  if (!found && targetBushoId != -1) list.push_back(FormatEntry(targetBushoId, delta));
  // If the stored list could not be decoded, the list above started out empty; SetKobanList then
  // refuses the write, so the old text is not lost.
  record_.SetKobanList(list);
}

std::vector<int> KobanBook::GetKobanBestList(int num) const {
  struct Ranked {
    Entry entry;
    int rank;
  };
  std::vector<Ranked> ranked;
  for (const auto& text : record_.GetKobanList()) {
    Entry e;
    if (ParseEntry(text, e)) ranked.push_back({e, RankOf(e.bushoId)});
  }
  // The sort is stable, so equal coins and equal rank keep the stored order.
  std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
    if (a.entry.koban != b.entry.koban) return a.entry.koban > b.entry.koban;
    return a.rank > b.rank;
  });
  std::vector<int> ids;
  for (size_t i = 0; i < ranked.size() && static_cast<int>(i) < num; ++i)
    ids.push_back(ranked[i].entry.bushoId);
  return ids;
}

std::vector<int> KobanBook::GetKobanThList(int rank) {
  switch (rank) {
    case 3:
      return {40, 100, 200};
    case 4:
      return {50, 100, 200, 400};
    case 5:
      return {50, 100, 200, 300, 500};
    default:
      return {40, 150};  // rank 2, rank 1 and anything outside 2..5
  }
}

// Rank 3 with 120 coins has passed 40 and 100 but not 200, so the level is 2. The rank is no cap
// here: rank 1 with 150 coins also gives 2.
int KobanBook::LevelFor(int koban, int rank) {
  const auto thresholds = GetKobanThList(rank);
  return static_cast<int>(
      std::count_if(thresholds.begin(), thresholds.end(), [&](int t) { return t <= koban; }));
}

int KobanBook::RankOf(int bushoId) const {
  const auto* busho = data_.GetBushoDataItem(bushoId);
  return busho ? busho->Rank : 0;
}

bool KobanBook::IsUnlocked(int bushoId) const {
  const auto& unlocked = Current().unlocked;
  return std::binary_search(unlocked.begin(), unlocked.end(), bushoId);
}

int KobanBook::CalcBushoLevel(int bushoId) const {
  if (!IsUnlocked(bushoId)) return 0;
  return LevelFor(GetKoban(bushoId), RankOf(bushoId));
}

// Rank 3 with 120 coins is at level 2, so 200 - 120 = 80 are missing. The rank test ends rank 1 at
// level 1, although its table has a second threshold.
int KobanBook::CalcKobanToNextBushoLevel(int bushoId) const {
  const int level = CalcBushoLevel(bushoId);
  const int rank = RankOf(bushoId);
  const auto thresholds = GetKobanThList(rank);
  // A rank above the table's length (damaged data) has no further threshold either.
  if (level >= rank || level >= static_cast<int>(thresholds.size())) return -1;
  return thresholds[static_cast<size_t>(level)] - GetKoban(bushoId);
}

int KobanBook::CalcNbUnlockedBusho(int shiroId) const {
  int count = 0;
  data_.LoopBushoDataItem([&](const BushoDataItem& busho) {
    if (busho.ShiroId == shiroId && IsUnlocked(busho.Id)) ++count;
  });
  return count;
}

bool KobanBook::CheckComplete(int shiroId) const {
  return CalcNbUnlockedBusho(shiroId) >= data_.CalcNbBusho(shiroId);
}

// A locked warlord has level 0, so one of rank 1 or higher keeps the castle incomplete whatever
// coins it has.
bool KobanBook::CheckTrueComplete(int shiroId) const {
  int atTop = 0;
  data_.LoopBushoDataItem([&](const BushoDataItem& busho) {
    if (busho.ShiroId == shiroId && CalcBushoLevel(busho.Id) >= busho.Rank) ++atTop;
  });
  return atTop == data_.CalcNbBusho(shiroId);
}

int KobanBook::GetDaimyoBushoId() const {
  const auto army = record_.GetBushoList();
  if (army.empty()) {
    eng::Log::Error("GetDaimyoBushoId: the army is empty");
    return -1;
  }
  return army.front();
}
