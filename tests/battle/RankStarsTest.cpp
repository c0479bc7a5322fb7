// Rank stars: how many, which are filled and which orange, and the star-by-star
// drawing with its timing.
#include <gtest/gtest.h>

#include <string>

#include "battle/RankStars.h"
#include "data/MasterData.h"
#include "engine/scene/Image.h"
#include "engine/scene/LayoutTemplate.h"
#include "engine/scene/Node.h"
#include "hub/GameScene.h"
#include "support/TestWorld.h"

namespace {

// 'o' an orange filled star, 'w' a white filled one, '-' an empty white one,
// '?' an empty orange one (which no look should have).
std::string Row(const std::vector<RankStars::Look>& looks) {
  std::string row;
  for (const auto& look : looks)
    row += !look.filled ? (look.levelColour ? '?' : '-') : look.levelColour ? 'o' : 'w';
  return row;
}

// Reads the row back from the drawn stars. A sprite or colour outside the expected pairs returns a
// message instead of a row, which matches no expected string and so shows up in the failed check.
std::string Row(const RankStars& stars) {
  std::string row;
  for (const eng::Image* star : stars.Stars()) {
    const bool filled = star->sprite == stars.starSprites[RankStars::Filled];
    const bool orange = star->color == RankStars::kLevelColor;
    if (!filled && star->sprite != stars.starSprites[RankStars::Empty]) return "bad sprite " + star->sprite;
    if (!orange && star->color != eng::Color::White()) return "bad colour";
    row += !filled ? (orange ? '?' : '-') : orange ? 'o' : 'w';
  }
  return row;
}

// `max` is the number of stars, `current` how many are filled from the left, and `coloured` how
// many from the left may be orange. For 4, 3, 2 the first two are filled and orange, the third is
// filled and white, and the fourth is empty: "oow-". Colour needs a filled star, so 3, 2, 3 gives
// "oo-", and a level above `max` adds no stars.
TEST(RankStarsTest, LooksFollowRankFatigueAndLevel) {
  struct Case {
    const char* what;
    int max, current, coloured;
    const char* row;
  } cases[] = {
      {"rank 4, level 2, tired", 4, 3, 2, "oow-"},
      {"the same in the level-up window (fatigue not shown, level + 1)", 4, 4, 3, "ooow"},
      {"rank 5, no level", 5, 5, 0, "wwwww"},
      {"level beyond the rank colours every star", 3, 3, 5, "ooo"},
      {"an empty star stays white at a reached level", 3, 2, 3, "oo-"},
      {"rank 1 tired has only an empty star", 1, 0, 0, "-"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Row(RankStars::CalcLooks(c.max, c.current, c.coloured)), c.row) << c.what;
}

class RankStarsWorldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Node* node =
        eng::LayoutTemplate::Instantiate("NewComerPanel", &world.Canvas())->FindDescendant("rankStars");
    // A fatal failure in SetUp keeps the test body from running, so no test meets a null `stars`.
    ASSERT_NE(node, nullptr);
    stars = RankStars::AttachTo(*node);
  }
  // Stars() already holds every star while they are still appearing, so its size says nothing
  // about progress. Only stars active together with all their parents count here.
  int NbVisible() const {
    int n = 0;
    for (const eng::Image* star : stars->Stars()) n += star->GetNode().ActiveInHierarchy() ? 1 : 0;
    return n;
  }

  TestWorld world = TestWorld::Builder().WithPinnedClock().WithCanvases({"GameCanvas"}).Build();
  RankStars* stars = nullptr;
};

TEST_F(RankStarsWorldTest, AWarlordsLevelAndFatigueOnTheMapDecideItsStars) {
  const int takenaka = 4014;  // 竹中 半兵衛, rank 4
  const BushoDataItem* busho = world.Scene().Data().GetBushoDataItem(takenaka);
  ASSERT_NE(busho, nullptr);
  ASSERT_EQ(busho->Rank, 4);
  world.Scene().Record().AddUnlockedBushoList(takenaka);
  world.Scene().Koban().AddKoban(takenaka, 100);  // level 2
  world.Scene().Record().SetTiredBushoList({takenaka});
  // Level and fatigue are read anew at each call, so a change in the scene shows only after the
  // next draw.
  auto draw = [&] {
    stars->SetNbRankStar(*busho, world.Scene().Koban().CalcBushoLevel(takenaka),
                         world.Scene().IsTiredOnMap(takenaka));
  };

  draw();
  EXPECT_EQ(Row(*stars), "ooww") << "tired counts only while the map is shown";

  // A child of this name on the canvas is enough for the scene to take the map as shown; the tired
  // warlord then loses one filled star.
  world.Canvas().CreateChild("MapPanel");
  draw();
  EXPECT_EQ(Row(*stars), "oow-");
  EXPECT_FALSE(stars->rankStarMaster->GetNode().ActiveSelf()) << "the template star stays hidden";
  // One row centred on the stars, a star's width apart.
  const eng::Vec2 centre = stars->GetNode().Rect().WorldPosition();
  const float width = stars->rankStarMaster->GetNode().Rect().Width();
  // With four stars the offsets from the centre are -1.5, -0.5, 0.5 and 1.5 widths, which is where
  // the 1.5 comes from. Another rank would need another middle.
  for (size_t i = 0; i < stars->Stars().size(); ++i) {
    const eng::Vec2 at = stars->Stars()[i]->GetNode().Rect().WorldPosition();
    EXPECT_FLOAT_EQ(at.x, centre.x + (static_cast<float>(i) - 1.5f) * width) << "star " << i;
    EXPECT_FLOAT_EQ(at.y, centre.y) << "star " << i;
  }

  // The level shown becomes 2 + 1 = 3, and fatigue is left out although the warlord is still tired
  // and the map still there: "ooow" instead of "oow-".
  stars->isLevelUp = true;
  stars->bushoLevelOffset = 1;
  draw();
  EXPECT_EQ(Row(*stars), "ooow") << "a redraw replaces the stars, it does not add to them";
}

TEST_F(RankStarsWorldTest, WithACallbackTheStarsComeOneByOneAndTheCallbackRunsAtTheEnd) {
  int done = 0;
  stars->Draw(5, 5, 0, [&done] { ++done; });
  ASSERT_EQ(stars->Stars().size(), 5u);
  // Drawn at 0, 0.2, 0.4, 0.9 and 1.4 s; each check sits mid-way between two stars.
  const struct {
    double runTo;
    int visible;
  } steps[] = {{0.1, 1}, {0.3, 2}, {0.6, 3}, {1.1, 4}};
  double now = 0;
  // `runTo` counts from the start of the drawing while Run takes a duration, so only the
  // difference is run: 0.1, 0.2, 0.3 and 0.5 s.
  for (const auto& step : steps) {
    world.Run(step.runTo - now);
    now = step.runTo;
    EXPECT_EQ(NbVisible(), step.visible) << "at " << now << " s";
    EXPECT_EQ(done, 0);
  }
  // This reaches 1.5 s, just past the last star at 1.4 s. The callback must have run exactly once
  // by then.
  world.Run(0.4);
  EXPECT_EQ(NbVisible(), 5);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(stars->IsAnimating());
}

TEST_F(RankStarsWorldTest, ARedrawDuringTheAnimationStopsItWithoutItsCallback) {
  int done = 0;
  stars->Draw(4, 4, 0, [&done] { ++done; });
  // At 0.3 s two of the four stars are out, so the redraw comes in the middle of the animation.
  world.Run(0.3);
  stars->Draw(2, 2, 2);
  // Two seconds are more than the first drawing had left. A step of it that survived would show as
  // an extra star or as a raised `done`.
  world.Run(2);
  EXPECT_EQ(Row(*stars), "oo");
  EXPECT_EQ(NbVisible(), 2);
  EXPECT_EQ(done, 0);
}

}  // namespace
