#pragma once
// A small world for the scene controller's tests: the test world with small master
// data and no game running, and the scene built by GameScene::LoadScene with the
// canvases the controller looks for.
//
// Region 1: castles 11, 12, 13. Region 3: castle 31.
// Castle 11: warlords 1, 2, 7 start there (Start 1); 3 does not (Start 0).
// Castle 12: warlords 4, 5. Castle 13: warlord 6. Castle 31: warlord 8.
#include <gtest/gtest.h>

#include "app/GameEntry.h"
#include "engine/scene/Scene.h"
#include "hub/GameScene.h"
#include "support/TestWorld.h"

class CampaignWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Scene::Current().DestroyAll();
    InstallGame();  // as the app does before its first scene
    GameScene::LoadScene(Layout);
    scene = GameScene::Instance();
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(scene->IsStarted()) << scene->StartupError();
  }
  void TearDown() override { eng::Scene::Current().DestroyAll(); }

  static void Layout(eng::Scene& s) {
    for (const char* canvas : {"GameCanvas", "AutoPlayCanvas", "AdCanvas", "DebugCanvas"})
      s.Root().CreateChild(canvas);
    s.Root().FindChild("GameCanvas")->CreateChild("FrameT");
    s.Root().FindChild("GameCanvas")->CreateChild("FrameB");
  }

  static constexpr const char* kShiro = R"({"Items":[
      {"Id":11,"AreaId":1,"Name":"米沢城"},{"Id":12,"AreaId":1,"Name":"仙台城"},
      {"Id":13,"AreaId":1,"Name":"会津城"},{"Id":31,"AreaId":3,"Name":"春日山城"}]})";
  static constexpr const char* kBusho = R"({"Items":[
      {"Id":1,"Name":"伊達 政宗","ShiroId":11,"Rank":3,"Start":1},
      {"Id":2,"Name":"片倉 景綱","ShiroId":11,"Rank":2,"Start":1},
      {"Id":3,"Name":"伊達 成実","ShiroId":11,"Rank":1},
      {"Id":4,"Name":"支倉 常長","ShiroId":12,"Rank":2},
      {"Id":5,"Name":"留守 政景","ShiroId":12,"Rank":4,"Icon":1},
      {"Id":6,"Name":"蘆名 盛氏","ShiroId":13,"Rank":5},
      {"Id":7,"Name":"伊達 輝宗","ShiroId":11,"Rank":2,"Start":1},
      {"Id":8,"Name":"上杉 謙信","ShiroId":31,"Rank":5,"Start":1}]})";
  static constexpr const char* kAttackPlan =
      R"({"Items":[{"Id":100,"Name":"奮迅","NbDice":2},{"Id":110,"Name":"強攻","NbDice":3}]})";
  static constexpr const char* kItem =
      R"({"Items":[{"Id":100,"Name":"お米券","Params":[3]},{"Id":110,"Name":"小判券","Params":[10]}]})";
  static constexpr const char* kHelp = R"({"Items":[{"Id":100,"Name":"遊び方","HelpCategory":1},
      {"Id":101,"Name":"上級","HelpCategory":1,"Params":[1]}]})";

  TestWorld data = TestWorld::Builder()
                       .WithMasterData({{"ShiroData0", kShiro},
                                        {"BushoData0", kBusho},
                                        {"AttackPlanData0", kAttackPlan},
                                        {"ItemData", kItem},
                                        {"HelpData", kHelp}})
                       .Build();
  GameScene* scene = nullptr;
};
