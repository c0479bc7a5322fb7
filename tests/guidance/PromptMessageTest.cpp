// The standing prompt: its icon pulses every few seconds until it goes, and its
// back button starts the game over at the title.
#include <gtest/gtest.h>

#include "GuidanceWorld.h"
#include "engine/input/InputDispatcher.h"
#include "engine/scene/Image.h"
#include "engine/scene/Text.h"
#include "guidance/PromptMessage.h"
#include "hub/GameScene.h"

namespace {

class PromptMessageTest : public ::testing::Test {
 protected:
  GuidanceWorld world;
};

TEST_F(PromptMessageTest, TheIconShakesThenRestsEveryFiveSeconds) {
  PromptMessage* prompt = PromptMessage::CreateInstance();
  // A reference to the live transform, so each read in the loop sees the scale of the current
  // frame. It holds only while the prompt exists.
  const eng::RectTransform& icon = prompt->promptIcon->GetNode().Rect();
  for (int pulse = 0; pulse < 3; ++pulse) {
    bool moved = false;
    // One frame off the resting scale is enough, because the shake may pass through 1 on its way.
    for (int frame = 0; frame < 30; ++frame) {  // the 0.5 s shake
      world.Driver().RunFrame();
      moved = moved || icon.localScale.x != 1 || icon.localScale.y != 1;
    }
    EXPECT_TRUE(moved) << "pulse " << pulse;
    world.Run(0.1);
    EXPECT_EQ(icon.localScale, (eng::Vec2{1, 1})) << "back at rest between pulses";
    // 0.5 s of shaking, 0.1 s and 4.4 s make 5 s, so each pass begins together with a pulse.
    world.Run(4.4);
  }
}

TEST_F(PromptMessageTest, SetMessageShowsTheTextInFrontOfTheOtherPanels) {
  PromptMessage* prompt = PromptMessage::CreateInstance();
  // A child added later is drawn in front, so SetMessage has to move the prompt back to the last
  // place for the check below to hold.
  world.Canvas().CreateChild("MapPanel");
  prompt->SetMessage("開始する城を選んでください。");
  EXPECT_EQ(prompt->messageText->text, "開始する城を選んでください。");
  EXPECT_EQ(world.Canvas().Children().back().get(), &prompt->GetNode());
}

TEST_F(PromptMessageTest, TheBackButtonReloadsTheSceneAndLeavesInputOpen) {
  PromptMessage::CreateInstance()->SetMessage("開始する城を選んでください。");
  GameScene::Instance()->SetAreaId(7);  // the old controller's; a new one may reuse its address
  ASSERT_TRUE(world.Driver().Tap("GameCanvas/PromptMessage/banner/backButton"));
  world.Run(0.6);
  EXPECT_EQ(GameScene::Instance()->GetAreaId(), 0) << "a new scene controller: the game starts over";
  EXPECT_EQ(PromptMessage::Instance, nullptr);
  EXPECT_TRUE(eng::InputDispatcher::Instance().IsEnabled());
  EXPECT_TRUE(GameScene::Instance()->IsEnabledEventSystem());
}

}  // namespace
