// The button press animation: input is blocked from the press until the action
// has run, on every path.
#include <gtest/gtest.h>

#include "PanelTestScene.h"
#include "engine/input/InputDispatcher.h"
#include "engine/scene/Button.h"
#include "engine/scene/Image.h"
#include "engine/scene/Node.h"
#include "hub/GameScene.h"
#include "lib/Utils.h"

namespace {

class PanelReactionTest : public ::testing::Test {
 protected:
  // The button gets no image, size or listener here; the reaction needs none of them, and the test
  // that taps adds its own.
  PanelReactionTest() {
    button = scene.Canvas().CreateChild("button");
    button->AddComponent<eng::Button>();
  }
  bool InputOn() const { return eng::InputDispatcher::Instance().IsEnabled(); }

  PanelTestScene scene;
  eng::Node* button = nullptr;
};

TEST_F(PanelReactionTest, InputIsBlockedForTheReactionAndReleasedAfterTheCallback) {
  int calls = 0;
  // Starts as true, so a callback that never ran fails the check for false.
  bool inputDuringCallback = true;
  Utils::PlayButtonReaction(*button, [&] {
    ++calls;
    inputDuringCallback = InputOn();
  });
  EXPECT_FALSE(InputOn()) << "blocked from the press";
  float peak = 1;
  // These twenty frames lie inside the reaction and the 0.2 s after them pass its end. The scale
  // is sampled on every frame to catch the largest value.
  for (int frame = 0; frame < 20; ++frame) {
    scene.Frames(1);
    peak = std::max(peak, button->Rect().localScale.y);
    EXPECT_FALSE(InputOn());
    EXPECT_EQ(calls, 0);
  }
  scene.Run(0.2);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(inputDuringCallback) << "the callback runs before the release";
  EXPECT_TRUE(InputOn());
  // The tolerance is there because the top of the swell may fall between two sampled frames.
  EXPECT_NEAR(peak, Utils::kReactionScale, 0.02) << "swells toward 1.1";
  EXPECT_FLOAT_EQ(button->Rect().localScale.x, 1) << "and comes back to rest";
}

TEST_F(PanelReactionTest, AnElementDestroyedMidReactionReleasesInputAndSkipsTheCallback) {
  int calls = 0;
  Utils::PlayButtonReaction(*button, [&] { ++calls; });
  scene.Run(0.2);
  // Nothing is left to animate, so the block has to be released by the element's end. The later
  // 0.5 s would bring the callback if it were still waiting.
  button->Destroy();
  scene.Frames(3);
  EXPECT_TRUE(InputOn());
  scene.Run(0.5);
  EXPECT_EQ(calls, 0);
}

TEST_F(PanelReactionTest, ACallbackThatBlocksInputItselfKeepsItsOwnBlock) {
  // The callback closes the gate while the reaction's own block is still on. The release that
  // follows gives back only the reaction's share.
  Utils::PlayButtonReaction(*button, [this] { scene.Scene().SetEnabledEventSystem(false); });
  scene.Run(0.5);
  EXPECT_FALSE(InputOn()) << "the panel the callback opened still holds the gate";
  scene.Scene().SetEnabledEventSystem(true);
  EXPECT_TRUE(InputOn());
}

TEST_F(PanelReactionTest, ACallbackThatDestroysItsElementRunsOnceAndReleases) {
  int calls = 0;
  Utils::PlayButtonReaction(*button, [&] {
    ++calls;
    // The element is gone when the callback returns, so finishing the reaction must neither touch
    // it nor depend on it to release input.
    button->DestroyImmediate();
  });
  scene.Run(0.6);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(InputOn());
}

TEST_F(PanelReactionTest, TapsDuringTheReactionAreDropped) {
  int taps = 0;
  button->Get<eng::Button>()->AddListener([&] { ++taps; });
  // The image and the size give the button an area that a tap can hit.
  button->AddComponent<eng::Image>();
  button->Rect().SetSize({200, 100});
  // Started directly and not by a tap, so the listener has counted nothing when the first tap
  // comes.
  Utils::PlayButtonReaction(*button, [] {});
  scene.Driver().TapAt(button->Rect().WorldRect().Center());
  EXPECT_EQ(taps, 0);
  scene.Run(0.5);
  scene.Driver().TapAt(button->Rect().WorldRect().Center());
  // A total of 1 shows that the first tap was dropped and not kept for later, and that the button
  // works again after the reaction.
  EXPECT_EQ(taps, 1);
}

}  // namespace
