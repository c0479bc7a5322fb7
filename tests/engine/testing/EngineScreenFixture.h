/*
 * Launches a fresh app for each test, straight into the engine test screen, and finds the screen's
 * component through the driver.
 */
#pragma once
// The app, headless, showing the engine test screen, and a driver on it.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "app/App.h"
#include "app/EngineTestScreen.h"
#include "engine/scene/Node.h"
#include "engine/testing/HeadlessDriver.h"
#include "support/TestWorld.h"

class EngineScreenFixture : public testing::Test {
 protected:
  static constexpr const char* kScreen = "GameCanvas/EngineTestScreen";

  static std::string At(const std::string& below) { return std::string(kScreen) + "/" + below; }

  void SetUp() override {
    eng::Node* root = driver.Find(kScreen);
    ASSERT_NE(root, nullptr);
    screen = root->Get<EngineTestScreen>();
    ASSERT_NE(screen, nullptr);
  }

  eng::Node& NodeAt(const std::string& below) {
    eng::Node* n = driver.Find(At(below));
    // Throws because a fatal gtest assertion cannot be used in a function that returns a value;
    // gtest reports the exception as a failure.
    if (!n) throw std::runtime_error("no node " + below);
    return *n;
  }

  // Must stay the first member: app and driver are initialised from it, in declaration order.
  TestWorld world = TestWorld::Builder().WithSetting("scene", "engine-test").Launched().Build();
  App& app = world.GetApp();
  eng::HeadlessDriver& driver = world.Driver();
  EngineTestScreen* screen = nullptr;
};
