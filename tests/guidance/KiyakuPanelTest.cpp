// The terms of use: the text comes from the resource "kiyaku"; only agreeing
// records anything, and the backdrop never closes the window.
#include <gtest/gtest.h>

#include "GuidanceWorld.h"
#include "engine/core/Resources.h"
#include "engine/scene/Button.h"
#include "engine/scene/Text.h"
#include "guidance/KiyakuPanel.h"
#include "hub/GameScene.h"
#include "lib/SaveData.h"

namespace {

constexpr double kOpening = 1.1;
// Also serves as the waiting time when a window is expected to stay open.
constexpr double kClosing = 0.6;

class KiyakuPanelTest : public ::testing::Test {
 protected:
  // Returns with the opening finished, so that the next tap meets a window that reacts.
  KiyakuPanel* Open() {
    KiyakuPanel* kiyaku = KiyakuPanel::CreateInstance();
    kiyaku->Show();
    world.Run(kOpening);
    return kiyaku;
  }
  GuidanceWorld world;
};

// Does not use Open(), because text and sound must be there after a single frame and not just when
// the opening ends. The expected text is loaded through the same resource name, so the terms can
// be reworded without touching the test.
TEST_F(KiyakuPanelTest, TheWholeTermsTextIsShownWithThePageSoundOnItsFirstFrame) {
  KiyakuPanel* kiyaku = KiyakuPanel::CreateInstance();
  kiyaku->Show();
  world.Driver().RunFrame();
  EXPECT_EQ(kiyaku->bodyText->text, eng::Resources::LoadText("kiyaku").value());
  EXPECT_NE(world.Scene().GetNode().FindChild("se_6"), nullptr);
}

TEST_F(KiyakuPanelTest, AgreeingRecordsTheAgreementAndCloses) {
  ASSERT_FALSE(world.Scene().Record().IsAgreeKiyaku());
  Open();
  ASSERT_TRUE(world.Driver().Tap("GameCanvas/KiyakuPanel/windowBg/agreeButton"));
  EXPECT_TRUE(world.Scene().Record().IsAgreeKiyaku());
  EXPECT_TRUE(SaveData::ContainsKey(GameScene::PPKEY__KIYAKU_AGREE_DATE));
  world.Run(kClosing);
  EXPECT_FALSE(world.IsOpen("KiyakuPanel"));
}

TEST_F(KiyakuPanelTest, DisagreeingClosesAndLeavesNoAgreementStored) {
  Open();
  ASSERT_TRUE(world.Driver().Tap("GameCanvas/KiyakuPanel/windowBg/disagreeButton"));
  world.Run(kClosing);
  EXPECT_FALSE(world.IsOpen("KiyakuPanel"));
  EXPECT_FALSE(world.Scene().Record().IsAgreeKiyaku());
  EXPECT_FALSE(SaveData::ContainsKey(GameScene::PPKEY__KIYAKU_AGREE_DATE));
}

// A finger where the agree button will be agrees only once the terms can be seen:
// never while the window is still transparent, and without waiting once it is in place.
TEST_F(KiyakuPanelTest, TheAgreeButtonTakesTapsOnlyOnceTheTermsCanBeSeen) {
  struct Case {
    const char* when;
    double after;
    bool agrees;
  };
  const Case cases[] = {
      {"on the first frame", 0, false},
      {"while the backdrop fades in", 0.2, false},
      {"as soon as the window is in place", 0.55, true},  // last: it agrees for good
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.when);
    KiyakuPanel* kiyaku = KiyakuPanel::CreateInstance();
    const eng::Vec2 button = kiyaku->agreeButton->GetNode().Rect().WorldRect().Center();
    kiyaku->Show();
    world.Run(c.after);
    world.Driver().TapAt(button);
    world.Run(0.1);
    EXPECT_EQ(world.Scene().Record().IsAgreeKiyaku(), c.agrees);
    KiyakuPanel::Instance->GetNode().DestroyImmediate();
  }
}

TEST_F(KiyakuPanelTest, BackdropTapsNeverCloseTheTerms) {
  Open();
  for (int i = 0; i < 3; ++i) world.TapBackdrop();
  // Waits as long as a closing takes, so a tap that had started one would show.
  world.Run(kClosing);
  EXPECT_TRUE(world.IsOpen("KiyakuPanel"));
}

}  // namespace
