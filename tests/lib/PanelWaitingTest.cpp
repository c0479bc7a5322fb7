// The busy indicator spins for as long as it lives.
#include <gtest/gtest.h>

#include <cmath>

#include "PanelTestScene.h"
#include "engine/scene/Image.h"
#include "lib/WaitingPanel.h"

namespace {

// a - b on the circle, in -180..180 degrees.
float CircularGap(float a, float b) {
  float d = std::fmod(a - b, 360.0f);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return d;
}

TEST(PanelWaitingTest, TheIconTurnsClockwiseOnceEveryThreeSecondsForAsLongAsThePanelLives) {
  PanelTestScene scene;
  scene.WriteTemplate("WaitingPanel", R"({"rect": {"anchor": "stretch"}, "image": {},
    "children": [{"name": "waitingIcon_", "rect": {"size": [96, 96]}, "image": {}}]})");
  WaitingPanel* waiting = WaitingPanel::CreateInstance();
  const eng::Node& icon = waiting->waitingIcon_->GetNode();
  // (time since creation, angle): a quarter turn clockwise every 0.75 s, loop after loop.
  const std::pair<double, float> samples[] = {{0.75, -90}, {1.5, -180}, {3.75, -90}, {7.5, -180}};
  double now = 0;
  for (const auto& [at, angle] : samples) {
    scene.Run(at - now);
    now = at;
    EXPECT_NEAR(CircularGap(icon.Rect().localRotation, angle), 0, 4) << "at " << at << " s";
  }
  EXPECT_LE(icon.Rect().localRotation, 0) << "clockwise is negative";
  waiting->Destroy();
  scene.Frames(2);
  EXPECT_EQ(WaitingPanel::Instance, nullptr);
}

}  // namespace
