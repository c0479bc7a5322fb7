#pragma once
// The chronicle as the clear and game-over screens open it beside them: a tap
// writes it out at once, its last line is the screen's closing words, and closing it
// gives no map menu back (the results screen stays).
#include <gtest/gtest.h>

#include <string>

#include "support/TestWorld.h"

inline void ExpectChronicleEndsWith(TestWorld& world, const std::string& historyButton,
                                    const std::string& lastLine) {
  const auto tapped = world.Driver().Tap(historyButton);
  ASSERT_TRUE(tapped) << tapped.message;
  world.Run(1.5);
  world.TapBackdrop();  // written out at once
  world.Run(1);
  const std::string body = world.Text("GameCanvas/HistoryPanel/**/bodyText");
  EXPECT_EQ(body.substr(body.rfind('\n') + 1), lastLine);
  world.TapBackdrop();
  world.Run(0.5);
  EXPECT_FALSE(world.IsOpen("HistoryPanel"));
  EXPECT_FALSE(world.IsOpen("MapMenuPanel")) << "the results screen stays, with no menu over it";
}
