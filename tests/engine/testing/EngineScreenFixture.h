#pragma once
// The app, headless, showing the engine test screen, and a driver on it.
#include <gtest/gtest.h>

#include <string>

#include "app/App.h"
#include "app/EngineTestScreen.h"
#include "engine/core/DateTime.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessDriver.h"

class EngineScreenFixture : public testing::Test {
 protected:
  static constexpr const char* kScreen = "GameCanvas/EngineTestScreen";

  static std::string At(const std::string& below) { return std::string(kScreen) + "/" + below; }

  void SetUp() override {
    eng::Settings::SetOverride("scene", "engine-test");
    std::string error;
    ASSERT_TRUE(app.Start(error)) << error;
    driver.RunFrame();  // components start, tweens begin
    eng::Node* root = driver.Find(kScreen);
    ASSERT_NE(root, nullptr);
    screen = root->Get<EngineTestScreen>();
    ASSERT_NE(screen, nullptr);
  }

  void TearDown() override {
    eng::Settings::ClearOverrides();
    eng::Time::SetTimeScale(1);
    eng::Clock::Reset();
  }

  eng::Node& NodeAt(const std::string& below) {
    eng::Node* n = driver.Find(At(below));
    if (!n) throw std::runtime_error("no node " + below);
    return *n;
  }

  App app{App::Mode::Headless};
  eng::HeadlessDriver driver{app};
  EngineTestScreen* screen = nullptr;
};
