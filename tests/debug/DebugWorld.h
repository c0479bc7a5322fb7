#pragma once
// The developer menu in the whole game, launched headless from a fresh data folder:
// the terms accepted, the title on screen, and the debug menu button in its corner.
#include <gtest/gtest.h>

#include <string>

#include "campaign/title/TitlePanel.h"
#include "debug/DebugMenuPanel.h"
#include "engine/core/Time.h"
#include "hub/GameScene.h"
#include "support/TestWorld.h"

class DebugWorld : public ::testing::Test {
 protected:
  DebugWorld() : world(TestWorld::Builder().WithPinnedClock().Launched().Build()) {}
  explicit DebugWorld(const TestWorld::Builder& builder) : world(builder.Build()) {}

  static constexpr const char* kMenu = "DebugCanvas/DebugMenuPanel";
  static constexpr const char* kOldSceneMark = "OldSceneMark";
  static constexpr const char* kOldSceneMarkPath = "GameCanvas/OldSceneMark";

  void SetUp() override {
    Ok(Driver().WaitFor("GameCanvas/KiyakuPanel/windowBg/agreeButton", 5));
    world.Run(1);
    Ok(Driver().Tap("GameCanvas/KiyakuPanel/windowBg/agreeButton"));
    Ok(Driver().WaitGone("GameCanvas/KiyakuPanel", 5));
    world.Run(1);
  }

  static void Ok(const eng::DriverResult& result) { ASSERT_TRUE(result) << result.message; }
  eng::HeadlessDriver& Driver() { return world.Driver(); }
  GameScene& Scene() { return world.Scene(); }

  void OpenMenu() {
    Ok(Driver().Tap("DebugCanvas/debugMenuButton"));
    Ok(Driver().WaitFor(kMenu, 1));
  }
  static std::string Control(const std::string& name) { return std::string(kMenu) + "/**/" + name; }
  // A tap on a control of the menu, then the press reaction's time for its action.
  void Press(const std::string& name) {
    Ok(Driver().Tap(Control(name)));
    world.Run(0.5);
  }
  // Presses the menu's control and runs until the scene has been built again (a
  // node put into the old one is gone).
  void PressAndReload(const std::string& name) {
    TapAndReload([&] { Press(name); });
  }
  template <class Tap>
  void TapAndReload(Tap tap) {
    world.Canvas().CreateChild(kOldSceneMark);
    tap();
    const double end = eng::Time::RealTime() + 10;
    while (Driver().Exists(kOldSceneMarkPath) && eng::Time::RealTime() < end) Driver().RunFrame();
    ASSERT_FALSE(Driver().Exists(kOldSceneMarkPath)) << "the scene was not reloaded";
    world.Run(1);
  }
  // Taps through the notices the title shows at its start.
  void CloseNotices() {
    for (int i = 0; i < 5 && Driver().Exists("GameCanvas/NoticePanel"); ++i) {
      world.Run(1);
      world.TapBackdrop();
      world.Run(1);
    }
  }

  TestWorld world;
};
