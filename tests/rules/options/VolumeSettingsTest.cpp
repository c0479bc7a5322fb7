/*
 * Runs the volume settings against a real preferences file in a temporary test world. Each check
 * of persistence opens a second store on the same path, so a level counts as saved only if it
 * reached the file. The tests call Save themselves only to plant a damaged value.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Preferences.h"
#include "progress/ProgressKeys.h"
#include "rules/options/VolumeSettings.h"
#include "support/TestWorld.h"

namespace {

namespace fs = std::filesystem;

class VolumeSettingsTest : public ::testing::Test {
 protected:
  // A fresh store read from the same file, as after quitting and starting the game again.
  eng::Preferences Reopen() const {
    eng::Preferences store;
    store.Open(file);
    return store;
  }

  TestWorld world = TestWorld::Builder().Build();
  // Must stay below world: members are initialised in order of declaration, and this path is built
  // from it.
  fs::path file = world.DataDir() / "preferences.json";
};

TEST_F(VolumeSettingsTest, AFreshInstallPlaysBothChannelsAtFullVolume) {
  eng::Preferences store = Reopen();
  VolumeSettings volumes(store);
  EXPECT_EQ(volumes.GetBGMVolLevel(), 4);
  EXPECT_EQ(volumes.GetSEVolLevel(), 4);
  EXPECT_FLOAT_EQ(VolumeRule::Decibels(volumes.GetBGMVolLevel()), 0);
}

TEST_F(VolumeSettingsTest, FivePressesFromFullCycleThroughEveryLevelAndEachSurvivesARestart) {
  const int expected[] = {0, 1, 2, 3, 4};
  for (int level : expected) {
    // Reopened on each pass, so the press starts from what the last pass wrote. The first starts
    // from the default 4 and wraps to 0.
    eng::Preferences store = Reopen();
    EXPECT_EQ(VolumeSettings(store).ChangeBGMVolLevel(), level);
    eng::Preferences restarted = Reopen();
    EXPECT_EQ(VolumeSettings(restarted).GetBGMVolLevel(), level);
    EXPECT_EQ(VolumeSettings(restarted).GetSEVolLevel(), 4) << "the effects channel is separate";
  }
}

TEST_F(VolumeSettingsTest, TheTwoChannelsAreStoredUnderTheirOwnKeys) {
  eng::Preferences store = Reopen();
  VolumeSettings volumes(store);
  volumes.ChangeSEVolLevel();
  volumes.ChangeSEVolLevel();
  eng::Preferences restarted = Reopen();
  // Two presses from the default 4 go to 0, then 1.
  EXPECT_EQ(restarted.GetInt(ProgressKeys::PPKEY__SE_VOLUME_LEVEL, -1), 1);
  EXPECT_FALSE(restarted.HasKey(ProgressKeys::PPKEY__BGM_VOLUME_LEVEL));
}

TEST_F(VolumeSettingsTest, ADamagedLevelReadsAsFullAndTheNextPressStartsTheCycleAgain) {
  {
    eng::Preferences store = Reopen();
    store.SetInt(ProgressKeys::PPKEY__BGM_VOLUME_LEVEL, 9);
    store.Save();
  }
  eng::Preferences store = Reopen();
  VolumeSettings volumes(store);
  EXPECT_EQ(volumes.GetBGMVolLevel(), 4);
  EXPECT_EQ(volumes.ChangeBGMVolLevel(), 0);
}

}  // namespace
