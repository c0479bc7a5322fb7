#pragma once
// The game's fixed content: the five master-data tables and their look-ups.
// Plain data with no scene behind it, so rules, tests and tools use it directly;
// GameDataManager is the scene's owner of one MasterData.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/AttackPlanDataItem.h"
#include "data/BushoDataItem.h"
#include "data/HelpDataItem.h"
#include "data/ItemDataItem.h"
#include "data/ShiroDataItem.h"
#include "lib/Crypt.h"

class MasterData {
 public:
  // Resource names, under the assets folder.
  static constexpr const char* kShiroResource = "Jsons/ShiroData0";
  static constexpr const char* kBushoResource = "Jsons/BushoData0";
  static constexpr const char* kAttackPlanResource = "Jsons/AttackPlanData0";
  static constexpr const char* kItemResource = "Jsons/ItemData";
  static constexpr const char* kHelpResource = "Jsons/HelpData";

  // Reads one resource's text by name; nothing when the resource is missing.
  using ResourceReader = std::function<std::optional<std::string>(std::string_view name)>;

  // Loads all five tables in order, checks the warlords for duplicates and draws
  // the technique dice. On failure returns false with `error` naming the resource
  // and the cause, and the tables already held are left as they were.
  bool Load(const ResourceReader& read, const Crypt::Key& key, std::string& error);

  // One resource: decrypted and mapped. False with `why` on any failure.
  template <class Table>
  static bool DecodeTable(std::string_view cryptText, const Crypt::Key& key, Table& table, std::string& why);
  // The same from plain JSON text (the build tool's check and the tests).
  template <class Table>
  static bool ParseTable(std::string_view json, Table& table, std::string& why);

  const ShiroData& shiroData() const { return shiroData_; }
  const BushoData& bushoData() const { return bushoData_; }
  const AttackPlanData& attackPlanData() const { return attackPlanData_; }
  const ItemData& itemData() const { return itemData_; }
  const HelpData& helpData() const { return helpData_; }

  // First record with the id, in file order; null when none has it.
  const ShiroDataItem* GetShiroDataItem(int id) const;
  const BushoDataItem* GetBushoDataItem(int id) const;
  const AttackPlanDataItem* GetAttackPlanDataItem(int id) const;
  const ItemDataItem* GetItemData(int id) const;

  void LoopShiroDataItem(const std::function<void(const ShiroDataItem&)>& callback) const;
  void LoopBushoDataItem(const std::function<void(const BushoDataItem&)>& callback) const;
  int GetShiroDataItemCount() const { return static_cast<int>(shiroData_.Items.size()); }
  int GetNbBusho() const { return static_cast<int>(bushoData_.Items.size()); }
  int CalcNbBusho(int shiroId) const;
  int CalcNbShiro(int areaId) const;  // castles of a region

  // The pages of the tutorial that holds page `id` (same Id / 100), in file order.
  std::vector<const HelpDataItem*> GetHelpDataItemsByTutorialId(int id) const;
  // Pages of a help category; pages hidden until the first clear are left out
  // while no region is cleared.
  std::vector<const HelpDataItem*> GetHelpDataItemsByHelpCategory(int helpCategory,
                                                                  bool anyRegionCleared) const;

  // Replaces a table (tests and tools build data without resources).
  void SetShiroData(ShiroData data) { shiroData_ = std::move(data); }
  void SetBushoData(BushoData data) { bushoData_ = std::move(data); }
  void SetAttackPlanData(AttackPlanData data) { attackPlanData_ = std::move(data); }
  void SetItemData(ItemData data) { itemData_ = std::move(data); }
  void SetHelpData(HelpData data) { helpData_ = std::move(data); }

  // Logs "bushoId dup {0}" / "bushoName dup {0} Id={1}"; nothing is removed.
  static void CheckBushoDuplicates(const BushoData& data);
  // SetDiceNums on every technique, in file order, then the cut at the first 0.
  static void DrawDice(AttackPlanData& data);

 private:
  ShiroData shiroData_;
  BushoData bushoData_;
  AttackPlanData attackPlanData_;
  ItemData itemData_;
  HelpData helpData_;
};
