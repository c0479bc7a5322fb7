#pragma once
// A small world for the siege's rules: master data built in memory and a progress
// record in the test world's data folder, in battle mode.
//
// Region 1: castles 11 (the starting castle), 12 (Power 100, the besieged one), 13.
// Region 2: castle 21. Region 3: castle 31.
// The army stands at castle 11; castle 12 defends with the warlords 20 to 25.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <tuple>
#include <vector>

#include "data/MasterData.h"
#include "engine/core/Random.h"
#include "progress/BattleParams.h"
#include "progress/ProgressRecord.h"
#include "support/TestWorld.h"

class SiegeWorld : public ::testing::Test {
 protected:
  struct B {
    int id, shiroId, rank, icon = 0, gender = 0;
  };

  void SetUp() override {
    ShiroData shiro;
    for (auto [id, area, power] :
         {std::tuple{11, 1, 40}, {12, 1, 100}, {13, 1, 60}, {21, 2, 50}, {31, 3, 50}}) {
      ShiroDataItem s;
      s.Id = id;
      s.AreaId = area;
      s.Power = power;
      s.Name = "城" + std::to_string(id);
      shiro.Items.push_back(s);
    }
    data.SetShiroData(shiro);
    SetBusho({{1, 11, 3},
              {2, 11, 2, 1},
              {3, 11, 1},
              {4, 11, 4, 1},
              {5, 11, 5},  // the army's castle
              {20, 12, 2, 0, 0},
              {21, 12, 3, 1, 1},
              {22, 12, 3, 0, 0},
              {23, 12, 4, 0, 1},
              {24, 12, 5, 1, 0},
              {25, 12, 2, 1, 1}});
    record.AddOwnedShiro(11);
    record.Battle().isUseBattleParrams = true;
    record.Battle().bpKome = 10;
  }

  void SetBusho(std::initializer_list<B> list) {
    BushoData busho;
    for (const auto& b : list) busho.Items.push_back(Make(b));
    data.SetBushoData(busho);
  }
  void AddBusho(const B& b) {
    auto busho = data.bushoData();
    busho.Items.push_back(Make(b));
    data.SetBushoData(busho);
  }
  static BushoDataItem Make(const B& b) {
    BushoDataItem item;
    item.Id = b.id;
    item.SortId = 1000 - b.id;  // SortId deliberately runs against the id
    item.ShiroId = b.shiroId;
    item.Rank = b.rank;
    item.Icon = b.icon;
    item.Gender = b.gender;
    item.Name = "武将 " + std::to_string(b.id);
    return item;
  }
  void Army(std::initializer_list<int> ids) {
    for (int id : ids) {
      record.AddBushoList(id);
      record.AddUnlockedBushoList(id);
    }
  }
  const BushoDataItem& Busho(int id) const { return *data.GetBushoDataItem(id); }
  const ShiroDataItem& Shiro(int id) const { return *data.GetShiroDataItem(id); }

  TestWorld dir = TestWorld::Builder().Build();
  BattleParams battle;
  ProgressRecord record{dir.OpenStore(), battle};
  MasterData data;
};
