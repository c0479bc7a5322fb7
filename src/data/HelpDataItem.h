#pragma once
// A help page of the master data (resource "Jsons/HelpData"). The pages of one
// tutorial share Id / 100: tutorial 100 is pages 100..199.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "data/MasterTable.h"

struct HelpDataItem {
  int Id = 0;
  std::string Name;
  std::string Description;
  int PictID = 0;  // the first picture whose asset name contains this number
  int HelpCategory = 0;
  std::vector<int> Params;  // [0] == 1: hidden from the help menu until a region is cleared

  int TutorialId() const { return Id / 100; }
  bool IsHiddenUntilFirstClear() const { return !Params.empty() && Params[0] == 1; }
};

using HelpData = MasterTable<HelpDataItem>;

void from_json(const nlohmann::json& j, HelpDataItem& item);
