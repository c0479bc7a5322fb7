#pragma once
// The persisted progress record: one accessor per value of the save store it is
// handed (the keys of ProgressKeys), with battle mode for rice and days. Every
// accessor that changes a value saves the store at once; a Batch groups the writes
// of one game event into a single save, so an event is on disk whole or not at all.
//
// A change made to a stored list (every Add…, the coins, the day records) is
// dropped with a log line when the stored text no longer decodes, so a damaged list
// is never replaced by an edit of the nothing it reads as. Lists set whole (the
// campaign's castles and tired warlords, ClearPlayingData) do replace it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/InventoryElem.h"
#include "progress/BattleParams.h"
#include "progress/ProgressKeys.h"

class SaveDataBase;

class ProgressRecord : public ProgressKeys {
 public:
  static constexpr const char* kDefaultSengokuName = "名無しさん";

  // `store` must outlive the record (the game's stays open for the whole run).
  ProgressRecord(SaveDataBase& store, BattleParams& battle) : store_(store), battle_(battle) {}

  // Defers saves until the outermost Batch ends; then saves once if anything asked to.
  class Batch {
   public:
    explicit Batch(ProgressRecord& record) : record_(record) { ++record_.batchDepth_; }
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    ProgressRecord& record_;
  };
  // Saves now, or at the end of the current batch.
  void Save();
  // The store's revision: changes with every change of a value (caches compare it).
  uint64_t Revision() const;

  // --- terms and identity --------------------------------------------------
  bool IsAgreeKiyaku() const;
  void AgreeKiyaku();
  static std::string CreateUserName();
  std::string GetUserName();  // created and saved on first read
  // The backend owner key (64 hex digits), created and saved on first read; never
  // shown or logged. Empty only if the system's secure generator failed.
  std::string GetOwnerKey();
  void SetUserName(std::string_view name);
  std::string GetSengokuName() const;
  void SetSengokuName(std::string_view name);

  // --- campaign counters -----------------------------------------------------
  bool IsNewGame() const;
  int GetPlayingStory() const;
  void SetPlayingStory(int shiroId);
  int GetPlayCount() const;
  void IncPlayCount();
  int GetRetireCount() const;
  void IncRetireCount();
  std::vector<int> GetPlayAreaList() const;
  void AddPlayAreaList(int n);  // only new regions, at most NB_FREE_PLAY_AREA

  // --- id sets (each Add keeps one copy of an id) -----------------------------
  std::vector<int> GetTutorialList() const;
  void AddTutorialHistoryList(int id);
  bool IsFinishedTutorial(int id) const;
  std::vector<int> GetFeatureReleaseList() const;
  void AddFeatureReleaseList(int id);
  bool IsReleasedFeature(int id) const;
  std::vector<int> GetCompRewardObtainedList() const;
  void AddCompRewardObtainedList(int id);
  bool IsCompRewardObtained(int id) const;
  std::vector<int> GetTrueCompRewardObtainedList() const;
  void AddTrueCompRewardObtainedList(int id);
  bool IsTrueCompRewardObtained(int id) const;
  std::vector<int> GetGameExtend() const;
  void AddGameExtend(int n);
  bool IsEnableGameExtend() const;
  void ResetGameExtend();  // developer use: not extended any more
  std::vector<int> GetClearedAreaList() const;
  void AddClearedAreaList(int areaId);
  std::vector<int> GetUnlockedBushoList() const;
  void AddUnlockedBushoList(int bushoId);

  // --- the campaign's army and castles ----------------------------------------
  std::vector<int> GetOwnedShiroIdList() const;
  void SetOwnedShiroIdList(const std::vector<int>& list);
  void AddOwnedShiro(int shiroId);
  std::vector<int> GetBushoList() const;
  void AddBushoList(int bushoId);
  std::vector<int> GetTiredBushoList() const;
  void SetTiredBushoList(const std::vector<int>& list);

  // --- coins: "{id},{total}" entries (rules in KobanBook) --------------------
  std::vector<std::string> GetKobanList() const;
  void SetKobanList(const std::vector<std::string>& list);

  // --- inventory ---------------------------------------------------------------
  std::vector<InventoryElem> GetInventoryList() const;
  int GetNbItems(int itemId) const;
  // Adds n to the item's entry (removed at 0 or less) or appends a new entry.
  void AddItem(int itemId, int n);

  // --- rice and days (battle mode: in memory) ----------------------------------
  int GetKomeCount() const;
  int GetStoredKomeCount() const;
  void SetKomeCount(int kome);
  void IncKome(int delta);  // outside battle mode only
  void DecKome(int delta);  // in battle mode only, clamped at 0
  int GetDays() const;
  int GetStoredDays() const;
  void SetDays(int days);
  void AddDays(int delta);  // in battle mode only
  void SubDays(int delta);  // clamped at 0, saved

  // --- battle bookkeeping --------------------------------------------------------
  int GetBattleRepeatCount() const;
  void SetBattleRepeatCount(int count);
  int GetBattleSeed() const;
  void SetBattleSeed(int seed);
  BattleParams& Battle() { return battle_; }
  const BattleParams& Battle() const { return battle_; }

  // --- chronicle: "{kind},{days},{id}" entries, oldest first ---------------------
  std::vector<std::string> GetHistory() const;
  void AddHistory(std::string_view item);

  // --- game over -------------------------------------------------------------------
  bool IsGameOver() const;
  int GetGameOverReason() const;
  void SetGameOverReason(int reasonNum);

  // --- seasons and the daily bonus -------------------------------------------------
  int GetStoredSeasonNum() const;
  void SetSeasonNum(int seasonNum);
  std::string GetLoginDate() const;  // ticks as text, "0" for never
  void SetLoginDate(int64_t ticks);
  void SetRewardedVideoAdTerm(int term);

  // --- rewarded videos: the offer schedule's values ------------------------------------
  std::string GetRewardedVideoAdDate() const;  // ticks as text, "0" for never
  int GetRewardedVideoAdTerm() const;
  int GetRewardedVideoAdTryCount() const;
  int GetRewardedVideoAdCount() const;
  // One video finished, rewarded or not, at `ticks`: both counts, its end and the
  // term, saved once.
  void RecordRewardedVideoAd(bool isRewarded, int64_t ticks);

  // --- local day records -------------------------------------------------------------
  std::vector<std::string> GetStringList(std::string_view key) const;
  void SetStringList(std::string_view key, const std::vector<std::string>& list);

  // Ends the campaign: the campaign keys back to 0 and empty lists; rice and the
  // battle seed stay until the next campaign overwrites them.
  void ClearPlayingData();

 private:
  std::vector<int> GetIntList(const char* key) const;
  void SetIntList(const char* key, const std::vector<int>& list);
  bool ListContains(const char* key, int id) const;
  void AddUnique(const char* key, int id);
  void SetIntAndSave(const char* key, int value);

  SaveDataBase& store_;
  BattleParams& battle_;
  int batchDepth_ = 0;
  bool savePending_ = false;
};
