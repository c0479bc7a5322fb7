/*
 * Keeps the player's progress under fixed keys in the save store. Getters read with a default for
 * a missing value; setters put the new value in the store and then call Save(), which writes at
 * once or, inside a Batch, leaves a single write to the end of the outermost one. Additions to
 * stored lists first go through ReadForChange, so that a damaged list is not replaced by a nearly
 * empty one. While a battle is on, the rice and the days are read from battle_ in memory, and the
 * Stored getters still give the values in the store.
 */
#include "progress/ProgressRecord.h"

#include <algorithm>

#include "data/GameConstants.h"
#include "engine/core/DateTime.h"
#include "engine/core/Guid.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "lib/SaveDataBase.h"

namespace {

// A generator of its own for user names, so making one never shifts a battle's draws.
eng::Random& NameRandom() {
  // The lambda runs once, on the first call; later calls go on with the same sequence.
  static eng::Random random = [] {
    uint64_t seed = 1469598103934665603ull;  // FNV-1a of a fresh GUID
    // The cast keeps a char with its top bit set from being sign-extended over the upper bits of
    // the seed. The product wraps modulo 2^64, as the hash expects.
    for (char c : eng::Guid::NewText()) seed = (seed ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return eng::Random(seed);
  }();
  return random;
}

// A change to a stored list starts from what is stored. A list whose text no longer
// decodes would read as empty, so the change is dropped, with a log line, rather
// than written over it: the stored text stays for support to look at.
template <class T>
bool ReadForChange(const SaveDataBase& store, std::string_view key, std::vector<T>& list) {
  // On false the caller must return without writing; what is in `list` then is not the stored
  // content.
  if (store.TryGetList(key, list)) return true;
  eng::Log::Error("save value of " + std::string(key) +
                  " is damaged; it is kept as stored and this change is dropped");
  return false;
}

}  // namespace

// Batches may nest: an inner one only lowers the depth, and the one that brings it back to 0 does
// the write. If nothing asked for a save in the meantime, nothing is written.
ProgressRecord::Batch::~Batch() {
  if (--record_.batchDepth_ == 0 && record_.savePending_) {
    record_.savePending_ = false;
    record_.store_.Save();
  }
}

// Inside a batch this only notes that a write is wanted, so several setters in a row cost one
// write. The values themselves are already set in the store by then.
void ProgressRecord::Save() {
  if (batchDepth_ > 0) {
    savePending_ = true;
    return;
  }
  store_.Save();
}

// KobanBook compares this number with the one of its decoded copy to see whether that copy is out
// of date.
uint64_t ProgressRecord::Revision() const { return store_.Revision(); }

// A damaged list reads as empty here. That will do for a question, but a change must start from
// ReadForChange instead, or it would write the empty list back.
std::vector<int> ProgressRecord::GetIntList(const char* key) const {
  return store_.GetList(key, std::vector<int>{});
}

// Replaces the whole list without looking at the stored one; callers that extend a list have to do
// the ReadForChange check first.
void ProgressRecord::SetIntList(const char* key, const std::vector<int>& list) {
  store_.SetList(key, list);
  Save();
}

bool ProgressRecord::ListContains(const char* key, int id) const {
  const auto list = GetIntList(key);
  return std::find(list.begin(), list.end(), id) != list.end();
}

// Keeps each id once, in the order of first adding. An id that is already there leaves the list as
// it is, but the list is still set and saved.
void ProgressRecord::AddUnique(const char* key, int id) {
  std::vector<int> list;
  if (!ReadForChange(store_, key, list)) return;
  if (std::find(list.begin(), list.end(), id) == list.end()) list.push_back(id);
  SetIntList(key, list);
}

void ProgressRecord::SetIntAndSave(const char* key, int value) {
  store_.SetInt(key, value);
  Save();
}

// --- terms and identity ----------------------------------------------------------

bool ProgressRecord::IsAgreeKiyaku() const {
  // The test is for equality, so once KIYAKU_VERSION changes, an earlier agreement no longer
  // counts until AgreeKiyaku() runs again.
  return store_.GetInt(PPKEY__KIYAKU_VERSION, 0) == GameConstants::KIYAKU_VERSION;
}

// Version and date are both set before the one Save(), so they go out in the same write.
void ProgressRecord::AgreeKiyaku() {
  store_.SetInt(PPKEY__KIYAKU_VERSION, GameConstants::KIYAKU_VERSION);
  store_.SetString(PPKEY__KIYAKU_AGREE_DATE, std::to_string(eng::DateTime::Now().Ticks()));
  Save();
}

// From the usual 36-character GUID text this cuts four groups of four hex digits with their
// hyphens, then turns the letters into digits. One digit is drawn per letter, not per position:
// with a=1, b=4, c=0 and f=7, "3fa8-5f64-a717-b3fc" becomes "3718-5764-1717-4370".
std::string ProgressRecord::CreateUserName() {
  std::string name = eng::Guid::NewText().substr(4, 19);
  for (char letter = 'a'; letter <= 'f'; ++letter) {
    const char digit = static_cast<char>('0' + NameRandom().Range(0, 10));
    std::replace(name.begin(), name.end(), letter, digit);
  }
  return name;
}

// The first call makes the name and saves it, which is why this getter is not const; later calls
// return the stored one.
std::string ProgressRecord::GetUserName() {
  if (!store_.ContainsKey(PPKEY__USER_NAME)) {
    eng::Log::Warning("create user name");
    store_.SetString(PPKEY__USER_NAME, CreateUserName());
    Save();
  }
  return store_.GetString(PPKEY__USER_NAME);
}

std::string ProgressRecord::GetOwnerKey() {
  if (!store_.ContainsKey(PPKEY__OWNER_KEY)) {
    const std::string key = eng::Guid::NewSecretHex(32);
    // An empty result is handed back but not stored. Once stored, it would satisfy ContainsKey,
    // and no later call would try to make a key again. Callers must be ready for an empty key.
    if (key.empty()) return key;
    store_.SetString(PPKEY__OWNER_KEY, key);
    Save();
  }
  return store_.GetString(PPKEY__OWNER_KEY);
}

void ProgressRecord::SetUserName(std::string_view name) {
  store_.SetString(PPKEY__USER_NAME, name);
  Save();
}

std::string ProgressRecord::GetSengokuName() const {
  return store_.GetString(PPKEY__SENGOKU_NAME, kDefaultSengokuName);
}

void ProgressRecord::SetSengokuName(std::string_view name) {
  store_.SetString(PPKEY__SENGOKU_NAME, name);
  Save();
}

// --- campaign counters ---------------------------------------------------------------

bool ProgressRecord::IsNewGame() const { return GetPlayingStory() == 0; }
// 0 stands for no campaign under way: IsNewGame() tests for it and ClearPlayingData() writes it.
int ProgressRecord::GetPlayingStory() const { return store_.GetInt(PPKEY__PLAYING_STORY, 0); }
void ProgressRecord::SetPlayingStory(int shiroId) { SetIntAndSave(PPKEY__PLAYING_STORY, shiroId); }
int ProgressRecord::GetPlayCount() const { return store_.GetInt(PPKEY__PLAY_COUNT, 0); }
void ProgressRecord::IncPlayCount() { SetIntAndSave(PPKEY__PLAY_COUNT, GetPlayCount() + 1); }
int ProgressRecord::GetRetireCount() const { return store_.GetInt(PPKEY__RETIRE_COUNT, 0); }
void ProgressRecord::IncRetireCount() { SetIntAndSave(PPKEY__RETIRE_COUNT, GetRetireCount() + 1); }
std::vector<int> ProgressRecord::GetPlayAreaList() const { return GetIntList(PPKEY__PLAY_AREA_LIST); }

void ProgressRecord::AddPlayAreaList(int n) {
  std::vector<int> list;
  // The read has to come first, since the other two tests look at the list it fills. A damaged
  // list, an area already in it, or a list that has reached NB_FREE_PLAY_AREA entries ends the
  // call with nothing saved.
  if (!ReadForChange(store_, PPKEY__PLAY_AREA_LIST, list) ||
      std::find(list.begin(), list.end(), n) != list.end() ||
      static_cast<int>(list.size()) >= GameConstants::NB_FREE_PLAY_AREA)
    return;
  list.push_back(n);
  SetIntList(PPKEY__PLAY_AREA_LIST, list);
}

// --- id sets ---------------------------------------------------------------------------

std::vector<int> ProgressRecord::GetTutorialList() const { return GetIntList(PPKEY__TUTORIAL_LIST); }
void ProgressRecord::AddTutorialHistoryList(int id) { AddUnique(PPKEY__TUTORIAL_LIST, id); }
bool ProgressRecord::IsFinishedTutorial(int id) const { return ListContains(PPKEY__TUTORIAL_LIST, id); }
std::vector<int> ProgressRecord::GetFeatureReleaseList() const {
  return GetIntList(PPKEY__FEATURE_RELEASE_LIST);
}
void ProgressRecord::AddFeatureReleaseList(int id) { AddUnique(PPKEY__FEATURE_RELEASE_LIST, id); }
bool ProgressRecord::IsReleasedFeature(int id) const { return ListContains(PPKEY__FEATURE_RELEASE_LIST, id); }
std::vector<int> ProgressRecord::GetCompRewardObtainedList() const {
  return GetIntList(PPKEY__COMP_REWARD_OBTAINED_LIST);
}
void ProgressRecord::AddCompRewardObtainedList(int id) { AddUnique(PPKEY__COMP_REWARD_OBTAINED_LIST, id); }
bool ProgressRecord::IsCompRewardObtained(int id) const {
  return ListContains(PPKEY__COMP_REWARD_OBTAINED_LIST, id);
}
std::vector<int> ProgressRecord::GetTrueCompRewardObtainedList() const {
  return GetIntList(PPKEY__TRUE_COMP_REWARD_OBTAINED_LIST);
}
void ProgressRecord::AddTrueCompRewardObtainedList(int id) {
  AddUnique(PPKEY__TRUE_COMP_REWARD_OBTAINED_LIST, id);
}
bool ProgressRecord::IsTrueCompRewardObtained(int id) const {
  return ListContains(PPKEY__TRUE_COMP_REWARD_OBTAINED_LIST, id);
}
std::vector<int> ProgressRecord::GetGameExtend() const { return GetIntList(PPKEY__GAME_EXTEND); }
void ProgressRecord::AddGameExtend(int n) { AddUnique(PPKEY__GAME_EXTEND, n); }
bool ProgressRecord::IsEnableGameExtend() const { return !GetGameExtend().empty(); }
// Writes the empty list without reading the old one, so this also clears a list that no longer
// decodes. IsEnableGameExtend() is false afterwards.
void ProgressRecord::ResetGameExtend() { SetIntList(PPKEY__GAME_EXTEND, {}); }
std::vector<int> ProgressRecord::GetClearedAreaList() const { return GetIntList(PPKEY__CLEARED_AREA_LIST); }
void ProgressRecord::AddClearedAreaList(int areaId) { AddUnique(PPKEY__CLEARED_AREA_LIST, areaId); }
std::vector<int> ProgressRecord::GetUnlockedBushoList() const {
  return GetIntList(PPKEY__UNLOCKED_BUSHO_LIST);
}
void ProgressRecord::AddUnlockedBushoList(int bushoId) { AddUnique(PPKEY__UNLOCKED_BUSHO_LIST, bushoId); }

// --- army and castles --------------------------------------------------------------------

std::vector<int> ProgressRecord::GetOwnedShiroIdList() const { return GetIntList(PPKEY__OWNED_SHIRO_LIST); }
// Replaces the list outright, with no check of the stored text; AddOwnedShiro makes that check
// before it comes here.
void ProgressRecord::SetOwnedShiroIdList(const std::vector<int>& list) {
  SetIntList(PPKEY__OWNED_SHIRO_LIST, list);
}

// Appends without looking for the id, unlike AddUnique, so adding the same castle twice lists it
// twice.
void ProgressRecord::AddOwnedShiro(int shiroId) {
  std::vector<int> list;
  if (!ReadForChange(store_, PPKEY__OWNED_SHIRO_LIST, list)) return;
  list.push_back(shiroId);
  SetOwnedShiroIdList(list);
}

std::vector<int> ProgressRecord::GetBushoList() const { return GetIntList(PPKEY__BUSHO_LIST); }

// New warlords go to the end. The order matters: KobanBook::GetDaimyoBushoId takes the first entry
// as the daimyo.
void ProgressRecord::AddBushoList(int bushoId) {
  std::vector<int> list;
  if (!ReadForChange(store_, PPKEY__BUSHO_LIST, list)) return;
  list.push_back(bushoId);
  SetIntList(PPKEY__BUSHO_LIST, list);
}

std::vector<int> ProgressRecord::GetTiredBushoList() const { return GetIntList(PPKEY__TIRED_BUSHO_LIST); }
void ProgressRecord::SetTiredBushoList(const std::vector<int>& list) {
  SetIntList(PPKEY__TIRED_BUSHO_LIST, list);
}

// --- coins -----------------------------------------------------------------------------------

std::vector<std::string> ProgressRecord::GetKobanList() const { return GetStringList(PPKEY__KOBAN_LIST); }
// Goes through SetStringList, so the new list is dropped if the stored one no longer decodes.
// KobanBook::AddKoban relies on this, as it starts from GetKobanList(), which reads such a list as
// empty.
void ProgressRecord::SetKobanList(const std::vector<std::string>& list) {
  SetStringList(PPKEY__KOBAN_LIST, list);
}

// --- inventory ---------------------------------------------------------------------------------

std::vector<InventoryElem> ProgressRecord::GetInventoryList() const {
  return store_.GetList(PPKEY__INVENTORY, std::vector<InventoryElem>{});
}

// An item without an entry counts as 0, which fits AddItem removing entries that run out.
int ProgressRecord::GetNbItems(int itemId) const {
  for (const auto& e : GetInventoryList())
    if (e.itemId == itemId) return e.num;
  return 0;
}

void ProgressRecord::AddItem(int itemId, int n) {
  std::vector<InventoryElem> list;
  if (!ReadForChange(store_, PPKEY__INVENTORY, list)) return;
  const auto it =
      std::find_if(list.begin(), list.end(), [&](const InventoryElem& e) { return e.itemId == itemId; });
  if (it == list.end()) {
    list.push_back({itemId, n});
  } else {
    // n may be negative to use items up: with 3 held, -2 leaves 1, and -3 brings the total to 0
    // and removes the entry. `it` is not valid after the erase.
    it->num += n;
    if (it->num <= 0) list.erase(it);
  }
  store_.SetList(PPKEY__INVENTORY, list);
  Save();
}

// --- rice and days ---------------------------------------------------------------------------------

int ProgressRecord::GetKomeCount() const {
  // During a battle this is the in-memory amount, which DecKome lowers; GetStoredKomeCount() gives
  // the one in the store at any time.
  return battle_.isUseBattleParrams ? battle_.bpKome : GetStoredKomeCount();
}
int ProgressRecord::GetStoredKomeCount() const { return store_.GetInt(PPKEY__KOME_COUNT, 0); }
// Writes to the store whether or not a battle is on, and leaves battle_.bpKome as it is.
void ProgressRecord::SetKomeCount(int kome) { SetIntAndSave(PPKEY__KOME_COUNT, kome); }

// Rice is gained only outside a battle and spent through DecKome only during one; a call at the
// wrong time logs a warning and changes nothing.
void ProgressRecord::IncKome(int delta) {
  if (battle_.isUseBattleParrams) {
    eng::Log::Warning("IncKome support only outside battle.");
    return;
  }
  SetKomeCount(GetStoredKomeCount() + delta);
}

void ProgressRecord::DecKome(int delta) {
  if (!battle_.isUseBattleParrams) {
    eng::Log::Warning("DecKome support only during battle.");
    return;
  }
  // Stops at 0: 5 less 8 leaves 0, not -3. Only memory changes and no save follows, so the store
  // keeps the amount from before the battle.
  battle_.bpKome = std::max(0, battle_.bpKome - delta);
}

int ProgressRecord::GetDays() const { return battle_.isUseBattleParrams ? battle_.bpDays : GetStoredDays(); }
int ProgressRecord::GetStoredDays() const { return store_.GetInt(PPKEY__DAYS, 0); }
void ProgressRecord::SetDays(int days) { SetIntAndSave(PPKEY__DAYS, days); }

// Days pass in memory only, like the rice in DecKome; the store is not touched until SetDays() is
// called.
void ProgressRecord::AddDays(int delta) {
  if (!battle_.isUseBattleParrams) {
    eng::Log::Warning("AddDays support only during battle.");
    return;
  }
  battle_.bpDays += delta;
}

// The count does not go below 0: 3 days less 5 gives 0.
void ProgressRecord::SubDays(int delta) { SetDays(std::max(0, GetDays() - delta)); }

// --- battle bookkeeping ------------------------------------------------------------------------------

int ProgressRecord::GetBattleRepeatCount() const { return store_.GetInt(PPKEY__BATTLE_REPEAT_COUNT, 0); }
void ProgressRecord::SetBattleRepeatCount(int count) { SetIntAndSave(PPKEY__BATTLE_REPEAT_COUNT, count); }
int ProgressRecord::GetBattleSeed() const { return store_.GetInt(PPKEY__BATTLE_SEED, 0); }
void ProgressRecord::SetBattleSeed(int seed) { SetIntAndSave(PPKEY__BATTLE_SEED, seed); }

// --- chronicle ----------------------------------------------------------------------------------------

std::vector<std::string> ProgressRecord::GetHistory() const { return GetStringList(PPKEY__HISTORY); }

// Entries are appended in the order of the calls, and equal texts are kept.
void ProgressRecord::AddHistory(std::string_view item) {
  std::vector<std::string> list;
  if (!ReadForChange(store_, PPKEY__HISTORY, list)) return;
  list.emplace_back(item);
  SetStringList(PPKEY__HISTORY, list);
}

// --- game over ----------------------------------------------------------------------------------------

bool ProgressRecord::IsGameOver() const { return GetGameOverReason() != 0; }
// 0 means the game is not over, so a reason passed to SetGameOverReason must be non-zero for
// IsGameOver() to become true.
int ProgressRecord::GetGameOverReason() const { return store_.GetInt(PPKEY__GAME_OVER_REASON, 0); }
void ProgressRecord::SetGameOverReason(int reasonNum) { SetIntAndSave(PPKEY__GAME_OVER_REASON, reasonNum); }

// --- seasons and the daily bonus ------------------------------------------------------------------------

int ProgressRecord::GetStoredSeasonNum() const { return store_.GetInt(PPKEY__SEASON_NUM, -1); }
void ProgressRecord::SetSeasonNum(int seasonNum) { SetIntAndSave(PPKEY__SEASON_NUM, seasonNum); }
// The default "0" is the text LoginBonus::TicketsDue takes as never granted, so a new player gets
// the first-time tickets.
std::string ProgressRecord::GetLoginDate() const { return store_.GetString(PPKEY__LOGIN_DATE, "0"); }

// Stored as plain decimal text, the form TicketsDue parses; the next bonus is counted from this
// time.
void ProgressRecord::SetLoginDate(int64_t ticks) {
  store_.SetString(PPKEY__LOGIN_DATE, std::to_string(ticks));
  Save();
}

void ProgressRecord::SetRewardedVideoAdTerm(int term) { SetIntAndSave(PPKEY__REWARDED_VIDEO_AD_TERM, term); }

std::string ProgressRecord::GetRewardedVideoAdDate() const {
  return store_.GetString(PPKEY__REWARDED_VIDEO_AD_DATE, "0");
}
int ProgressRecord::GetRewardedVideoAdTerm() const { return store_.GetInt(PPKEY__REWARDED_VIDEO_AD_TERM, 0); }
int ProgressRecord::GetRewardedVideoAdTryCount() const {
  return store_.GetInt(PPKEY__REWARDED_VIDEO_AD_TRY_COUNT, 0);
}
int ProgressRecord::GetRewardedVideoAdCount() const {
  return store_.GetInt(PPKEY__REWARDED_VIDEO_AD_COUNT, 0);
}

// The try count, the date and the term change on every call, the rewarded count only when
// isRewarded is true. From 4 tries, 3 rewarded and term 2, an unrewarded ad leads to 5, 3 and 3.
void ProgressRecord::RecordRewardedVideoAd(bool isRewarded, int64_t ticks) {
  // Holds back the saves of the setters below until the function returns, so the counters and the
  // date go out in one write, unless an outer batch is still open.
  Batch batch(*this);
  SetIntAndSave(PPKEY__REWARDED_VIDEO_AD_TRY_COUNT, GetRewardedVideoAdTryCount() + 1);
  if (isRewarded) SetIntAndSave(PPKEY__REWARDED_VIDEO_AD_COUNT, GetRewardedVideoAdCount() + 1);
  store_.SetString(PPKEY__REWARDED_VIDEO_AD_DATE, std::to_string(ticks));
  SetIntAndSave(PPKEY__REWARDED_VIDEO_AD_TERM, GetRewardedVideoAdTerm() + 1);
}

// --- text lists
// ---------------------------------------------------------------------------------------------

std::vector<std::string> ProgressRecord::GetStringList(std::string_view key) const {
  return store_.GetList(key, std::vector<std::string>{});
}

// Callers build the new list from the stored one (coins, day records).
void ProgressRecord::SetStringList(std::string_view key, const std::vector<std::string>& list) {
  // Read only to find out whether the stored text still decodes; its content is not used. Without
  // this check, a caller that started from an empty read would overwrite the damaged text.
  std::vector<std::string> stored;
  if (!ReadForChange(store_, key, stored)) return;
  store_.SetList(key, list);
  Save();
}

// Ends the campaign: afterwards IsNewGame() is true and IsGameOver() false, while long-term
// progress such as coins, unlocked warlords and the inventory stays. The lists are set directly,
// without ReadForChange, so a damaged one is replaced by an empty one as well.
void ProgressRecord::ClearPlayingData() {
  Batch batch(*this);
  store_.SetInt(PPKEY__PLAYING_STORY, 0);
  store_.SetInt(PPKEY__DAYS, 0);
  store_.SetInt(PPKEY__GAME_OVER_REASON, 0);
  store_.SetInt(PPKEY__BATTLE_REPEAT_COUNT, 0);
  store_.SetList(PPKEY__OWNED_SHIRO_LIST, std::vector<int>{});
  store_.SetList(PPKEY__BUSHO_LIST, std::vector<int>{});
  store_.SetList(PPKEY__TIRED_BUSHO_LIST, std::vector<int>{});
  store_.SetList(PPKEY__HISTORY, std::vector<std::string>{});
  // The direct store_ calls above do not ask for a write, so this call is needed. With the batch
  // open it only sets savePending_; the write follows when the outermost batch ends.
  Save();
}
