// What the backdrop composes frame by frame as parts of a screen change: the pixels
// are LayerDrawingTest's; here, what each frame costs. A node is a value in a row
// (its signature); a change is a new value.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Backdrop.h"

namespace eng {
namespace {

class BackdropPlans : public ::testing::Test {
 protected:
  void SetUp() override {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 10, 10, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    backdrop_ = std::make_unique<Backdrop>(renderer_, SDL_PIXELFORMAT_ARGB8888);
  }
  void TearDown() override {
    backdrop_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
  // One frame of nodes with these values, composed and copied as the renderer does;
  // each node covers `area` of the 10 x 10 target; the node `dimming` covers all of it.
  Backdrop::Plan Frame(const std::vector<int>& values, double area = 0, size_t dimming = 0) {
    std::string signature;
    std::vector<Backdrop::Stop> stops;
    for (size_t i = 0; i < values.size(); ++i) {
      signature += "node" + std::to_string(i) + "=" + std::to_string(values[i]) + ";";
      stops.push_back({i + 1, signature.size(), i == dimming, static_cast<size_t>((i + 1) * area * 100)});
    }
    const Backdrop::Plan plan = backdrop_->Use(signature, stops, 10, 10);
    if (plan.Composes()) {
      backdrop_->BeginCompose(kCanvas);
      if (plan.split > 0) backdrop_->Split(kCanvas);
      backdrop_->EndCompose();
    }
    if (plan.held > 0) backdrop_->Copy(kCanvas);
    return plan;
  }
  // The siege: a map, the window's top, a count, the rest of the window, a die.
  // The count changes every `period` frames from `first` on, up to `last`.
  static std::vector<int> Siege(int frame, int period, int first = 0, int last = 1 << 30) {
    const int count = frame < first ? 0 : (std::min(frame, last) - first) / period + 1;
    return {0, 0, count, 0, 0};
  }

  static constexpr PixelRect kCanvas{0, 0, 10, 10};
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<Backdrop> backdrop_;
};

TEST_F(BackdropPlans, AStillScreenIsComposedOnceThenCopied) {
  EXPECT_EQ(Frame({0, 0, 0}).held, 0u) << "nothing is known to stand still yet";
  const Backdrop::Plan first = Frame({0, 0, 0});
  EXPECT_EQ(first.held, 3u);
  EXPECT_EQ(first.composeFrom, 0u);
  for (int frame = 0; frame < 20; ++frame) {
    const Backdrop::Plan plan = Frame({0, 0, 0});
    EXPECT_EQ(plan.held, 3u);
    EXPECT_FALSE(plan.Composes());
  }
}

TEST_F(BackdropPlans, AChangeOverTheFallbackIsMadeAgainFromItNeverFromScratch) {
  for (int frame = 0; frame < 100; ++frame) Frame(Siege(frame, 40, 40));
  int composed = 0;
  for (int frame = 100; frame < 400; ++frame) {
    SCOPED_TRACE(frame);
    const Backdrop::Plan plan = Frame(Siege(frame, 40, 40));
    if (frame % 40 == 0) {
      EXPECT_EQ(plan.held, 2u) << "the count changed: the part under it is copied";
    }
    if (!plan.Composes()) continue;
    ++composed;
    EXPECT_EQ(plan.composeFrom, 2u) << "only the nodes from the count on are drawn into it";
    EXPECT_EQ(plan.held, 5u);
  }
  EXPECT_EQ(composed, 7) << "once after each of the seven changes, when it has settled";
}

TEST_F(BackdropPlans, AChangeUnderTheFallbackComposesItFromScratchOnce) {
  for (int frame = 0; frame < 300; ++frame) Frame(Siege(frame, 40, 40));
  // The window's top changes and stays changed; the count goes on changing.
  const auto changed = [](int frame) {
    std::vector<int> values = Siege(frame, 40, 40);
    values[1] = 1;
    return values;
  };
  const Backdrop::Plan plan = Frame(changed(300));
  EXPECT_EQ(plan.composeFrom, 0u);
  EXPECT_EQ(plan.held, 1u) << "what is under the change";
  for (int frame = 301; frame < 500; ++frame) {
    const Backdrop::Plan next = Frame(changed(frame));
    if (next.Composes()) {
      EXPECT_GE(next.composeFrom, 1u) << frame << ": the new fallback stays";
    }
  }
}

TEST_F(BackdropPlans, TheFallbackGrowsOnceTheRunOverItHasStoodForLong) {
  // The count changes until frame 100, then the screen stands still.
  for (int frame = 0; frame < 400; ++frame) Frame(Siege(frame, 40, 0, 100));
  // A die comes over everything and settles, then rolls: all under it is copied.
  for (int frame = 0; frame < 20; ++frame) Frame({0, 0, 3, 0, 0, 1});
  for (int frame = 0; frame < 20; ++frame) EXPECT_EQ(Frame({0, 0, 3, 0, 0, frame + 2}).held, 5u) << frame;
}

TEST_F(BackdropPlans, ALongRunOverTheFallbackIsComposedOverSeveralFrames) {
  // A map and its dimming, then four layers the size of the target come and stay.
  for (int frame = 0; frame < 10; ++frame) Frame({0, 0}, 1);
  for (int frame = 0; frame < 8; ++frame) Frame({0, 0, 0, 0, 0, 0}, 1);  // they settle
  const struct {
    size_t composeFrom, held;
  } expected[] = {
      {2, 3},                  // copied from the fallback, and one layer
      {3, 4},                  // then a layer a frame, drawn on in place
      {4, 5}, {5, 6}, {6, 6},  // all of it composed: only copied
  };
  for (const auto& e : expected) {
    const Backdrop::Plan plan = Frame({0, 0, 0, 0, 0, 0}, 1);
    EXPECT_EQ(plan.composeFrom, e.composeFrom);
    EXPECT_EQ(plan.held, e.held);
  }
}

TEST_F(BackdropPlans, OnAScreenJustComeUpWhatIsUnderTheDimmingIsTheFallback) {
  // A map, its dimming, a window and its count.
  Frame({0, 0, 0, 0}, 0, 1);
  const Backdrop::Plan first = Frame({0, 0, 0, 0}, 0, 1);
  EXPECT_EQ(first.composeFrom, 0u);
  EXPECT_EQ(first.split, 2u) << "the map and its dimming first, the window over a copy of them";
  EXPECT_EQ(first.held, 4u);
  for (int frame = 0; frame < 30; ++frame) {
    const Backdrop::Plan plan = Frame({0, 0, frame / 10, 0}, 0, 1);  // the window changes
    EXPECT_GE(plan.held, 2u) << frame;
    if (plan.Composes()) {
      EXPECT_EQ(plan.composeFrom, 2u) << frame;
    }
  }
}

TEST_F(BackdropPlans, AWindowOpenedSoonAfterTheScreenRestedIsComposedOnceItHasStoodTwoFrames) {
  const struct {
    const char* what;
    int rest;     // frames the screen stood still before
    int opening;  // frames the window moves before it stands
    int settle;   // the still frame it is composed on
  } cases[] = {
      {"after two seconds at rest", 130, 10, 2},
      {"after a second at rest: the usual wait", 60, 10, 8},
      {"long after the rest: the usual wait", 130, 150, 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    backdrop_ = std::make_unique<Backdrop>(renderer_, SDL_PIXELFORMAT_ARGB8888);
    for (int frame = 0; frame < c.rest; ++frame) Frame({0, 0, 0});  // the clear screen, dimmed
    for (int frame = 0; frame < c.opening; ++frame) Frame({0, 0, 0, frame, frame});
    int composedOn = -1;
    for (int frame = 0; frame < 12 && composedOn < 0; ++frame) {
      const Backdrop::Plan plan = Frame({0, 0, 0, -1, -1});
      if (!plan.Composes()) continue;
      composedOn = frame;
      EXPECT_EQ(plan.composeFrom, 3u) << "drawn on the screen's picture";
      EXPECT_EQ(plan.held, 5u);
    }
    EXPECT_EQ(composedOn, c.settle);
  }
}

TEST_F(BackdropPlans, ANodeChangingEveryFrameOnTopIsDrawnOverWhatIsComposed) {
  Frame({0, 0, 0, 0});
  for (int frame = 1; frame < 100; ++frame) {
    const Backdrop::Plan plan = Frame({0, 0, 0, frame});
    EXPECT_EQ(plan.held, 3u);
    EXPECT_EQ(plan.Composes(), frame == 1) << frame;
  }
}

}  // namespace
}  // namespace eng
