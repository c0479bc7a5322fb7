// Looking a warlord up on the web: the question, the address with the name escaped,
// and the siege's name tap that asks it. Headless, the browser is only logged.
#include <gtest/gtest.h>

#include <string>

#include "RewardsWorld.h"
#include "battle/AttackPanel.h"
#include "data/BushoDataItem.h"
#include "data/MasterData.h"
#include "engine/core/Settings.h"
#include "engine/platform/Url.h"
#include "hub/GameScene.h"
#include "rewards/GameRewards.h"
#include "rules/siege/Siege.h"

namespace {

constexpr const char* kQuestion = "GameCanvas/YesNoPanel/windowBg/msgText";
constexpr const char* kYes = "GameCanvas/YesNoPanel/windowBg/yesButton";
constexpr const char* kNo = "GameCanvas/YesNoPanel/windowBg/noButton";

void Tap(RewardsWorld& world, const std::string& path) {
  const auto tapped = world.Driver().Tap(path);
  ASSERT_TRUE(tapped.ok) << tapped.message;
}

// Each UTF-8 byte outside the plain set becomes a percent sign and two hex digits, so 織 gives
// %E7%B9%94. A blank becomes +, which is why a real + has to be written as %2B, while letters and
// - _ . ~ stay as they are.
TEST(WebSearch, TheAddressEscapesTheWord) {
  struct Case {
    const char* word;
    const char* query;
  };
  const Case cases[] = {
      {"織田信長", "%E7%B9%94%E7%94%B0%E4%BF%A1%E9%95%B7"},
      {"織田 信長", "%E7%B9%94%E7%94%B0+%E4%BF%A1%E9%95%B7"},
      {"A&B#C", "A%26B%23C"},
      {"a+b/c?d=e", "a%2Bb%2Fc%3Fd%3De"},
      {"x-y_z.~", "x-y_z.~"},
  };
  for (const auto& c : cases) EXPECT_EQ(eng::Url::EscapeQueryValue(c.word), c.query) << c.word;
  eng::Settings::SetOverride("web_search_url", "https://search.example");
  EXPECT_EQ(GameRewards::GoogleSearchUrl("A&B"), "https://search.example/search?q=A%26B");
  // Overrides outlive the test; the later tests expect the usual search address.
  eng::Settings::ClearOverrides();
}

TEST(WebSearch, YesOpensTheSearchAndNoLeavesTheGameAsItWas) {
  RewardsWorld world;
  GameRewards::LaunchGoogle(world.Scene(), "毛利 元就&#");
  world.Run(1);
  EXPECT_EQ(world.Text("GameCanvas/YesNoPanel/windowBg/titleText"), "Google検索");
  EXPECT_EQ(world.Text(kQuestion), "「毛利 元就&#」をググりますか？");
  Tap(world, kNo);
  world.Run(1);
  EXPECT_FALSE(world.IsOpen("YesNoPanel"));
  // No is tried before Yes, as a browser line logged by Yes would spoil this check.
  EXPECT_FALSE(world.Logged("browser: open"));

  GameRewards::LaunchGoogle(world.Scene(), "毛利 元就&#");
  world.Run(1);
  Tap(world, kYes);
  world.Run(1);
  EXPECT_TRUE(world.Logged("browser: open https://www.google.com/search?q=" +
                           eng::Url::EscapeQueryValue("毛利 元就&#")));
  // The check above builds its expected text with the same escaping function the game can use;
  // these written-out bytes would still catch an error in that function.
  EXPECT_TRUE(world.Logged("q=%E6%AF%9B%E5%88%A9+%E5%85%83%E5%B0%B1%26%23"));
}

// A tap on the siege's leader asks for the leader's name without its blank.
TEST(WebSearch, TheSiegesLeaderNameAsksForItsSearch) {
  RewardsWorld world;
  world.StartCampaign(401);
  // The campaign holds castle 401 and the siege is opened on 402; the pointer is kept to read whom
  // the panel shows.
  AttackPanel* siege = AttackPanel::Open(*world.Scene().Data().GetShiroDataItem(402));
  world.Run(3.5);
  Tap(world, "GameCanvas/AttackPanel/**/leaderNameText");
  world.Run(1);
  // The expected name comes from the panel's focused leader, so the test does not depend on who
  // leads the castle.
  std::string name = siege->GetFocusedBusho()->Name;
  // Removes the first blank alone, and the name must have one: erasing at npos would throw.
  name.erase(name.find(' '), 1);
  EXPECT_EQ(world.Text(kQuestion), "「" + name + "」をググりますか？");
  world.Screenshot("rewards-web-search");
  Tap(world, kYes);
  world.Run(1);
  EXPECT_TRUE(
      world.Logged("browser: open https://www.google.com/search?q=" + eng::Url::EscapeQueryValue(name)));
}

}  // namespace
