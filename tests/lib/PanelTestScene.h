#pragma once
// The panel framework tests' world: small master data of their own, only the layout
// templates a test writes (WriteTemplate), and a started scene controller on a game
// canvas and a debug canvas.
#include "support/TestWorld.h"

class PanelTestScene : public TestWorld {
 public:
  PanelTestScene()
      : TestWorld(Builder()
                      .WithMasterData({
                          {"ShiroData0", R"({"Items":[{"Id":11,"AreaId":1,"Name":"米沢城","Power":10}]})"},
                          {"BushoData0",
                           R"({"Items":[{"Id":1,"Name":"伊達 政宗","ShiroId":11,"Rank":5,"Start":1}]})"},
                          {"AttackPlanData0", R"({"Items":[{"Id":100,"Name":"封鎖","NbDice":2}]})"},
                          {"ItemData", R"({"Items":[{"Id":100,"Name":"お米券","Params":[3]}]})"},
                          {"HelpData", R"({"Items":[{"Id":100,"Name":"遊び方","HelpCategory":0}]})"},
                      })
                      .WithCanvases({"GameCanvas", "DebugCanvas"})) {}
};
