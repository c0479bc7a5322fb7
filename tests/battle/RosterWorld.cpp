/*
 * Builds a small, fixed world for roster tests: JSON tables replace the big master data, and the
 * constructor fills the record with an army, unlocked outsiders, coins and rice. The siege works
 * on the same record and data as the scene, so what a test changes there reaches the roster too.
 * OpenRoster shows the panel over that siege and collects dispatched ids; Rows reads the order
 * back and RowPath gives the paths to find widgets. OpenSiege and EnableCall are separate steps,
 * so a test can also look at the roster without a leader or reinforcements.
 */
#include "RosterWorld.h"

#include <gtest/gtest.h>

#include "battle/BushoListPanel.h"
#include "battle/BushoRow.h"
#include "battle/BushoTableViewController.h"
#include "data/BushoDataItem.h"
#include "data/MasterData.h"
#include "hub/GameScene.h"

namespace {

constexpr const char* kShiro = R"({"Items":[
  {"Id":11,"AreaId":1,"Name":"躑躅ヶ崎館","Power":40},
  {"Id":12,"AreaId":1,"Name":"岩殿城","Power":100},
  {"Id":21,"AreaId":2,"Name":"小田原城","Power":50},
  {"Id":31,"AreaId":3,"Name":"春日山城","Power":50}]})";
// ShiroId ties a warlord to a castle above and AttackPlanId to a technique below, so ids must be
// changed in step. For warlords 1 to 3 SortId runs against Id, and 2 and 5 share rank 4, so a list
// sorted by the wrong key comes out in a different order.
constexpr const char* kBusho = R"({"Items":[
  {"Id":1,"SortId":30,"Name":"武田 信玄","ShiroId":11,"Icon":0,"Rank":5,"AttackPlanId":100,"AttackPlanName":"NA"},
  {"Id":2,"SortId":20,"Name":"山本 勘助","ShiroId":11,"Icon":1,"Rank":4,"AttackPlanId":320,"AttackPlanName":"NA"},
  {"Id":3,"SortId":10,"Name":"馬場 信春","ShiroId":11,"Icon":0,"Rank":2,"AttackPlanId":130,"AttackPlanName":"NA"},
  {"Id":4,"SortId":40,"Name":"高坂 昌信","ShiroId":11,"Icon":1,"Rank":3,"AttackPlanId":300,"AttackPlanName":"NA"},
  {"Id":5,"SortId":50,"Name":"諏訪 御料人","ShiroId":11,"Icon":0,"Gender":1,"Rank":4,"AttackPlanId":110,"AttackPlanName":"NA"},
  {"Id":20,"SortId":60,"Name":"小山田 信有","ShiroId":12,"Rank":2},
  {"Id":21,"SortId":61,"Name":"小山田 信茂","ShiroId":12,"Icon":1,"Rank":3},
  {"Id":22,"SortId":62,"Name":"加藤 景忠","ShiroId":12,"Rank":4},
  {"Id":23,"SortId":63,"Name":"岩殿 桂","ShiroId":12,"Gender":1,"Rank":5},
  {"Id":30,"SortId":70,"Name":"北条 氏康","ShiroId":21,"Icon":0,"Rank":3,"AttackPlanId":100,"AttackPlanName":"NA"},
  {"Id":31,"SortId":71,"Name":"風魔 小太郎","ShiroId":21,"Icon":1,"Rank":5,"AttackPlanId":300,"AttackPlanName":"NA"},
  {"Id":32,"SortId":72,"Name":"上杉 謙信","ShiroId":31,"Icon":0,"Rank":4,"AttackPlanId":110,"AttackPlanName":"NA"}]})";
// `{0}` in a description is the place for a value; 130 and 320 have none.
constexpr const char* kAttackPlan = R"({"Items":[
  {"Id":100,"Name":"封鎖","NbDice":2,"Params":[3,5,8],"Description":"城を囲み、技を決めたサイコロのダメージを{0}増やします。"},
  {"Id":110,"Name":"強攻","NbDice":2,"Params":[10,15,20],"Description":"城の耐久の{0}%のダメージを与えます。"},
  {"Id":130,"Name":"捕縛","NbDice":2,"Params":[0,5,10],"Description":"捕縛成功率 向かい合う敵の大将を捕らえます。"},
  {"Id":300,"Name":"流言","NbDice":1,"Params":[5,8,12],"Description":"士気をさらに{0}下げます。"},
  {"Id":320,"Name":"引抜","NbDice":2,"Params":[0,5,10],"Description":"引抜成功率 向かい合う敵の大将を寝返らせます。"}]})";
constexpr const char* kItem = R"({"Items":[{"Id":100,"Name":"お米券","Params":[3]}]})";

TestWorld::Builder RosterBuilder() {
  return TestWorld::Builder()
      .WithSmallTables({.shiro = kShiro, .busho = kBusho, .attackPlan = kAttackPlan, .item = kItem})
      .WithPinnedClock()
      .WithCanvases({"GameCanvas"});
}

}  // namespace

// The base class is built before the member, so Scene() can already be used to make `siege`.
RosterWorld::RosterWorld() : TestWorld(RosterBuilder()), siege(Scene().Record(), Scene().Data()) {
  GameScene& scene = Scene();
  scene.SetAreaId(1);
  scene.Record().AddOwnedShiro(11);
  // The army needs both lists: these five belong to the campaign and are unlocked.
  for (int id : {1, 2, 3, 4, 5}) {
    scene.Record().AddBushoList(id);
    scene.Record().AddUnlockedBushoList(id);
  }
  // Unlocked but not in the campaign's own list, so these three are outside the army.
  for (int id : {30, 31, 32}) scene.Record().AddUnlockedBushoList(id);
  scene.Koban().AddKoban(30, 100);
  scene.Koban().AddKoban(31, 50);
  scene.Koban().AddKoban(32, 200);
  scene.Record().SetKomeCount(100);
}

BushoListPanel& RosterWorld::OpenRoster() {
  BushoListPanel* roster = BushoListPanel::CreateInstance(&Canvas());
  // The callback holds `this`, so the world must outlive the roster's use of it.
  roster->Init(siege, [this](const BushoDataItem& busho) { dispatched.push_back(busho.Id); });
  roster->Show();
  return *roster;
}

void RosterWorld::OpenSiege() {
  siege.Open(*Scene().Data().GetShiroDataItem(12), 0);
  // Reports the failure but does not stop the calling test, which goes on without a leader.
  if (!siege.IsFocusedBusho()) ADD_FAILURE() << "no leader faces the player";
}

// Region 2 differs from the current region 1; clearing the current one would not bring
// reinforcements.
void RosterWorld::EnableCall() { Scene().Record().AddClearedAreaList(2); }

std::vector<int> RosterWorld::Rows() {
  std::vector<int> rows;
  // With no roster open the list is empty, the same as for a roster without rows.
  if (!BushoListPanel::Instance) return rows;
  for (const auto& row : BushoListPanel::Instance->bushoTableViewController->tableData)
    rows.push_back(row.bushoDataItem->Id);
  return rows;
}

std::string RosterWorld::RowPath(int bushoId, const std::string& widget) {
  std::string path = "GameCanvas/BushoListPanel/**/" + BushoRowView::NodeName(bushoId);
  return widget.empty() ? path : path + "/**/" + widget;
}
