/*
 * Drives the reachability answer through the backend_url setting: an empty value reads as not
 * reachable, a localhost address as reachable over the local network.
 */
#include <gtest/gtest.h>

#include "engine/core/Settings.h"
#include "engine/platform/Reachability.h"

namespace {

using eng::Reachability;

class ReachabilityTest : public testing::Test {
 protected:
  // Overrides are set through static calls, so one left behind would reach the next test.
  void TearDown() override { eng::Settings::ClearOverrides(); }
};

TEST_F(ReachabilityTest, NoBackendConfiguredMeansNoNetwork) {
  eng::Settings::SetOverride("backend_url", "");
  EXPECT_EQ(Reachability::Current(), Reachability::kStatus::NotReachable);
  EXPECT_FALSE(Reachability::IsReachable());
}

TEST_F(ReachabilityTest, AConfiguredBackendIsTriedOverTheLocalNetwork) {
  eng::Settings::SetOverride("backend_url", "http://localhost:1337/parse");
  EXPECT_EQ(Reachability::Current(), Reachability::kStatus::ReachableViaLocalAreaNetwork);
  EXPECT_TRUE(Reachability::IsReachable());
}

}  // namespace
