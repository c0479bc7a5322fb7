#pragma once
// Plays the game without a window, as a player would: runs frames at a fixed step
// as fast as the CPU allows, taps nodes by path through the input dispatcher (so
// hit-testing decides, exactly as for a real tap), waits for panels to appear or
// go, reads texts and visibility, moves the local clock and takes screenshots.
// Scenario tests, the script runner and the auto-play simulation all stand on it.
//
// Paths are those of Scene::Find ("GameCanvas/TitlePanel/startButton", "**/Shiro_*").
// Every time-out is in game seconds.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Math.h"
#include "engine/testing/DriverResult.h"

namespace eng {

class HeadlessHost;
class Node;

class HeadlessDriver {
 public:
  static constexpr double kStep = 1.0 / 60;
  // How long a tap waits for the game's input gate to open.
  static constexpr double kInputGateTimeout = 10;
  static constexpr double kShowTimeout = 2;
  // A wait gives up after this many times its length in real time even when the
  // game clock stands still (time scale 0), so nothing hangs.
  static constexpr double kFrozenClockFactor = 10;

  explicit HeadlessDriver(HeadlessHost& host);

  // --- time -----------------------------------------------------------------
  void RunFrame();  // one frame of kStep real seconds
  void RunFrames(int count);
  // Called after every frame the driver runs, as a device would draw it; none by
  // default (the screen benchmark draws each frame of its play with both renderers).
  void SetAfterFrame(std::function<void()> afterFrame) { afterFrame_ = std::move(afterFrame); }
  // Runs frames until the game clock has moved by gameSeconds.
  void RunFor(double gameSeconds);
  // Moves the local date and time (DateTime::Now) by seconds; frame clocks are untouched.
  // The driver owns the clock's offset; a clock a test has pinned (Clock::SetFixed)
  // moves as well.
  void AdvanceClock(double seconds);

  // --- taps -----------------------------------------------------------------
  // Press, one frame, release, one frame, at the centre of the node's world rect,
  // once the input gate is open and the node takes taps there (a window fading in
  // takes none until it can be seen). Fails when the node is missing or inactive,
  // when the gate stays closed for kInputGateTimeout, or when for kShowTimeout
  // nothing, or something other than the node or a node inside it, takes taps there.
  DriverResult Tap(std::string_view path);
  // Taps once a (game) second until the node is gone; paged windows close this way.
  DriverResult TapUntilGone(std::string_view path, double timeout);
  // A tap at a canvas point, with the same gate wait and hit-testing as Tap: for
  // what has no node of its own to aim at, such as a window's dimmed backdrop.
  // Fails when the gate stays closed or nothing takes taps there.
  DriverResult TapPoint(Vec2 canvasPoint);
  // Press and release at a canvas point, whatever is there.
  void TapAt(Vec2 canvasPoint);
  // Types text on the keyboard into the text field that has the focus (tap it
  // first), then runs a frame; "\b" deletes a character, "\n" ends the editing.
  // Fails when no field has the focus.
  DriverResult Type(std::string_view text);

  // --- waiting ----------------------------------------------------------------
  DriverResult WaitFor(std::string_view path, double timeout);
  DriverResult WaitGone(std::string_view path, double timeout);

  // --- reading ----------------------------------------------------------------
  // Found by the path and not being destroyed (possibly inactive).
  Node* Find(std::string_view path) const;
  bool Exists(std::string_view path) const { return Find(path) != nullptr; }
  // Null when the node is missing or has no text component.
  std::optional<std::string> ReadText(std::string_view path) const;
  // Active in the hierarchy, effective alpha above 0, and its own image or text
  // colour (when it draws one) not fully transparent.
  static bool IsVisible(const Node& node);
  bool IsVisible(std::string_view path) const;

  // --- pictures ---------------------------------------------------------------
  // Draws the current frame with the software renderer into a PNG; creates folders.
  DriverResult Screenshot(const std::string& file);

  HeadlessHost& Host() { return host_; }

 private:
  // Runs frames until done() or the time-out; true when done() became true.
  template <class Done>
  bool RunUntil(Done done, double timeout);
  DriverResult WaitForInputGate(std::string_view what);
  DriverResult CheckActive(std::string_view path) const;
  DriverResult CheckTappable(std::string_view path, Vec2& centre) const;
  // " (GameCanvas/TitlePanel exists)": the longest leading part of a path that finds a node.
  std::string ClosestHint(std::string_view path) const;

  HeadlessHost& host_;
  int64_t clockOffset_ = 0;  // what AdvanceClock has added to the local clock
  std::function<void()> afterFrame_;
};

}  // namespace eng
