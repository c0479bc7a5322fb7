// The screens on the way from the title to the map, played in the real game, open
// from their templates without a layout error and are photographed
// (screens/<name>.png beside the test run) so a person can look at each one.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "campaign/title/TitleAnnouncement.h"
#include "engine/core/Log.h"
#include "hub/GameScene.h"
#include "support/TestWorld.h"

namespace {

class TitleScreensTest : public ::testing::Test {
 protected:
  void Ok(eng::DriverResult result) { ASSERT_TRUE(result) << result.message; }
  void Photograph(const std::string& name) {
    EXPECT_TRUE(
        world.Driver().Screenshot((std::filesystem::current_path() / "screens" / (name + ".png")).string()));
  }

  TestWorld world = TestWorld::Builder().WithPinnedClock().Launched().Build();
};

TEST_F(TitleScreensTest, EveryScreenOpensWithoutLayoutErrorsAndIsPhotographed) {
  eng::LogCapture log;
  world.Run(1.5);
  Photograph("terms");
  GameScene& first = world.Scene();
  first.Record().AgreeKiyaku();
  for (int id : {TitleAnnouncement::kFeatureZukan, TitleAnnouncement::kFeatureDailyReward,
                 TitleAnnouncement::kFeatureRankingAndShop})
    first.Record().AddFeatureReleaseList(id);
  first.Record().AddItem(100, 2);

  world.Restart();
  world.Run(1.5);
  Photograph("title");

  Ok(world.Driver().Tap("GameCanvas/TitlePanel/startButton"));
  Ok(world.Driver().WaitFor("GameCanvas/SelectAreaPanel", 2));
  world.Run(1);
  Photograph("select-area");

  Ok(world.Driver().Tap("GameCanvas/SelectAreaPanel/**/PlayButton4"));
  Ok(world.Driver().WaitFor("GameCanvas/HelpPanel", 10));
  Ok(world.Driver().TapUntilGone("GameCanvas/HelpPanel", 60));
  Ok(world.Driver().WaitFor("GameCanvas/PromptMessage", 5));
  world.Run(0.5);
  Ok(world.Driver().Tap("**/Shiro_401/button"));
  Ok(world.Driver().WaitFor("GameCanvas/NewComerPanel", 2));
  world.Run(3.2);  // the padlock has opened and the unlock caption rises
  Photograph("newcomer");
  Ok(world.Driver().TapUntilGone("GameCanvas/NewComerPanel", 90));

  Ok(world.Driver().WaitFor("GameCanvas/PreparePanel", 2));
  world.Run(4);
  Photograph("prepare");

  for (const auto& line : log.Lines()) EXPECT_NE(line.level, eng::Log::Level::Error) << line.text;
}

}  // namespace
