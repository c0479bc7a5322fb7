/*
 * Turns taps and waits into frames run on the host, looking the node up again by its path at every
 * check, since a frame may destroy it. RunUntil is the loop under the waits: for the input gate,
 * for a node to take taps, for a node to come or go, and for RunFor. A tap by path passes an
 * active check, the gate, a hit test and the gate again before TapAt sends press and release to
 * the dispatcher. Failures come back as a DriverResult with the cause in words. Between calls the
 * driver keeps only its host, the clock offset and the after-frame callback.
 */
#include "engine/testing/HeadlessDriver.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "engine/core/DateTime.h"
#include "engine/core/Paths.h"
#include "engine/core/Time.h"
#include "engine/input/HitTester.h"
#include "engine/input/InputDispatcher.h"
#include "engine/scene/Image.h"
#include "engine/scene/Node.h"
#include "engine/scene/OpacityGroup.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Text.h"
#include "engine/testing/HeadlessHost.h"

namespace eng {
namespace {

constexpr int kPointerId = 0;
constexpr double kTapInterval = 1;  // tap-until-gone: game seconds between taps
constexpr double kEpsilon = 1e-9;   // absorbs rounding in summed frame steps

// %g drops trailing zeros: 10 gives "10 s" and 0.5 gives "0.5 s".
std::string Seconds(double s) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g s", s);
  return buf;
}

std::string Point(Vec2 p) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "(%.0f, %.0f)", p.x, p.y);
  return buf;
}

// A finger on `node` reaches it when what takes the tap is the node or lies inside
// it (a button's label), or, for a node that takes no taps of its own (a label),
// one of its ancestors. An ancestor taking the tap of a node that does (the dimmed
// backdrop round a button in a window still transparent) means the node is not there.
bool Reaches(const Node& hit, const Node& node) {
  if (&hit == &node || node.IsAncestorOf(hit)) return true;
  return !HitTester::IsTapTarget(node) && hit.IsAncestorOf(node);
}

// Whether DateTime's clock runs on the system time (an offset moves it) or is
// pinned to a fixed moment by a test (only SetFixed moves it).
bool ClockIsPinned(int64_t offset) {
  // A running clock follows the shift of 100 years, so the difference comes out near kProbe, less
  // the moment that passes between the two reads; a pinned clock gives 0. Half the probe tells the
  // two apart.
  constexpr int64_t kProbe = 100 * 365 * DateTime::kTicksPerDay;
  Clock::SetOffset(offset + kProbe);
  const int64_t shifted = Clock::Current();
  // Put back before the second read, which needs the caller's offset, and so that the probe leaves
  // no trace.
  Clock::SetOffset(offset);
  return shifted - Clock::Current() < kProbe / 2;
}

}  // namespace

HeadlessDriver::HeadlessDriver(HeadlessHost& host) : host_(host) {}

// --- time ---------------------------------------------------------------------

void HeadlessDriver::RunFrame() {
  host_.RunFrame(kStep);
  // Calling an empty std::function throws, hence the test.
  if (afterFrame_) afterFrame_();
}

void HeadlessDriver::RunFrames(int count) {
  for (int i = 0; i < count; ++i) RunFrame();
}

// Asks done() before it looks at the clocks, so a condition met by the last frame still counts and
// one that already holds costs no frame. A time-out of 0 is one check without a frame.
template <class Done>
bool HeadlessDriver::RunUntil(Done done, double timeout) {
  const double gameStart = Time::GameTime();
  const double realStart = Time::RealTime();
  while (!done()) {
    // Sixty steps of 1/60 may add up to a hair under 1; without kEpsilon a wait of one second
    // would then run a 61st frame.
    const bool gameOver = Time::GameTime() - gameStart >= timeout - kEpsilon;
    // Ends the loop when the game clock stands still: a time-out of 2 gives up after 20 seconds of
    // real time.
    const bool realOver = Time::RealTime() - realStart >= timeout * kFrozenClockFactor - kEpsilon;
    if (gameOver || realOver) return false;
    RunFrame();
  }
  return true;
}

void HeadlessDriver::RunFor(double gameSeconds) {
  // The condition never holds, so the time-out is what ends the loop, and the false that comes
  // back is no failure. Zero or less runs no frame.
  RunUntil([] { return false; }, gameSeconds);
}

void HeadlessDriver::AdvanceClock(double seconds) {
  // Rounded rather than cut, so a product just under a whole tick does not lose it. Negative
  // seconds move the clock back.
  const auto ticks = static_cast<int64_t>(std::llround(seconds * DateTime::kTicksPerSecond));
  if (ClockIsPinned(clockOffset_)) {
    // The offset does not move a pinned clock, so the fixed moment itself is moved and
    // clockOffset_ stays as it was.
    Clock::SetFixed(Clock::Current() + ticks);
    return;
  }
  clockOffset_ += ticks;
  Clock::SetOffset(clockOffset_);
}

// --- taps -----------------------------------------------------------------------

void HeadlessDriver::TapAt(Vec2 canvasPoint) {
  InputDispatcher& input = host_.GetInput();
  input.PointerDown(kPointerId, canvasPoint);
  // Press and release each get a frame, so the game sees them apart and the caller finds the scene
  // as it is after a frame with the tap.
  RunFrame();
  input.PointerUp(kPointerId, canvasPoint);
  RunFrame();
}

DriverResult HeadlessDriver::Type(std::string_view text) {
  InputDispatcher& input = host_.GetInput();
  if (!input.Focused()) return DriverResult::Fail("no text field has the keyboard focus (tap one first)");
  input.TypeText(std::string(text));
  RunFrame();
  return DriverResult::Ok();
}

DriverResult HeadlessDriver::CheckActive(std::string_view path) const {
  Node* node = Find(path);
  if (!node) return DriverResult::Fail(std::string(path) + ": no such node" + ClosestHint(path));
  if (!node->ActiveInHierarchy()) return DriverResult::Fail(std::string(path) + " is inactive");
  return DriverResult::Ok();
}

DriverResult HeadlessDriver::CheckTappable(std::string_view path, Vec2& centre) const {
  if (DriverResult r = CheckActive(path); !r) return r;
  // Find cannot give null here: CheckActive has just found the node and no frame has run since.
  const Node& node = *Find(path);
  centre = node.Rect().WorldRect().Center();
  Node* hit = InputDispatcher::HitTest(centre);
  const std::string name(path);
  if (!hit) return DriverResult::Fail("nothing takes taps at the centre of " + name + " " + Point(centre));
  if (!Reaches(*hit, node))
    return DriverResult::Fail(name + " is covered by " + hit->Path() + " at " + Point(centre));
  return DriverResult::Ok();
}

// While an animation holds the gate closed the screen is still moving: wait for
// it, as a player would, before looking what is where.
DriverResult HeadlessDriver::WaitForInputGate(std::string_view what) {
  InputDispatcher& input = host_.GetInput();
  // An open gate passes at once, without running a frame.
  if (RunUntil([&input] { return input.TakesTaps(); }, kInputGateTimeout)) return DriverResult::Ok();
  return DriverResult::Fail("taps stayed blocked for " + Seconds(kInputGateTimeout) +
                            " (the input gate is closed); " + std::string(what) + " was not tapped");
}

// A window fading in takes no tap until it can be seen: the finger waits for it,
// as a player's eyes do.
DriverResult HeadlessDriver::Tap(std::string_view path) {
  // A missing or inactive node fails here at once instead of after a wait at the gate.
  if (DriverResult r = CheckActive(path); !r) return r;
  if (DriverResult r = WaitForInputGate(path); !r) return r;
  Vec2 centre;
  // Each new try overwrites this result, so a failure after kShowTimeout reports the latest cause,
  // not the first.
  DriverResult tappable = CheckTappable(path, centre);
  if (!tappable &&
      !RunUntil([&] { return static_cast<bool>(tappable = CheckTappable(path, centre)); }, kShowTimeout))
    return tappable;
  // Frames may have run while the node was coming into view, and an animation may have closed the
  // gate in one of them.
  if (DriverResult r = WaitForInputGate(path); !r) return r;
  TapAt(centre);
  return DriverResult::Ok();
}

DriverResult HeadlessDriver::TapPoint(Vec2 canvasPoint) {
  if (DriverResult r = WaitForInputGate(Point(canvasPoint)); !r) return r;
  if (!InputDispatcher::HitTest(canvasPoint))
    return DriverResult::Fail("nothing takes taps at " + Point(canvasPoint));
  TapAt(canvasPoint);
  return DriverResult::Ok();
}

DriverResult HeadlessDriver::TapUntilGone(std::string_view path, double timeout) {
  const double gameStart = Time::GameTime();
  while (Exists(path)) {
    // Looked at between taps only, so the waits inside Tap can carry the time past the limit
    // before it is noticed.
    if (Time::GameTime() - gameStart >= timeout - kEpsilon)
      return DriverResult::Fail(std::string(path) + " is still there after " + Seconds(timeout) +
                                " of tapping");
    if (DriverResult r = Tap(path); !r) return r;
    // Stops early once the node goes, so that a window that has closed is not tapped again.
    RunUntil([this, path] { return !Exists(path); }, kTapInterval);
  }
  return DriverResult::Ok();
}

// --- waiting ----------------------------------------------------------------------

DriverResult HeadlessDriver::WaitFor(std::string_view path, double timeout) {
  // An inactive node exists too, so this can succeed before the node can be seen or tapped.
  if (RunUntil([this, path] { return Exists(path); }, timeout)) return DriverResult::Ok();
  return DriverResult::Fail(std::string(path) + " did not appear within " + Seconds(timeout) +
                            ClosestHint(path));
}

DriverResult HeadlessDriver::WaitGone(std::string_view path, double timeout) {
  // Deactivating a node does not make it gone: Find still returns it and the wait goes on.
  if (RunUntil([this, path] { return !Exists(path); }, timeout)) return DriverResult::Ok();
  return DriverResult::Fail(std::string(path) + " is still there after " + Seconds(timeout));
}

// --- reading ------------------------------------------------------------------------

Node* HeadlessDriver::Find(std::string_view path) const {
  Node* node = host_.GetScene().Find(path);
  // A node marked for destruction counts as absent, so waits see it go at once and no tap is aimed
  // at it.
  return node && !node->IsPendingDestroy() ? node : nullptr;
}

std::string HeadlessDriver::ClosestHint(std::string_view path) const {
  // For "A/B/C" this tries "A/B", then "A". The test slash > 0 stops at a leading slash and keeps
  // slash - 1 from wrapping round.
  for (size_t slash = path.rfind('/'); slash != std::string_view::npos && slash > 0;
       slash = path.rfind('/', slash - 1)) {
    const std::string_view prefix = path.substr(0, slash);
    if (Find(prefix)) return " (" + std::string(prefix) + " exists)";
  }
  return {};
}

std::optional<std::string> HeadlessDriver::ReadText(std::string_view path) const {
  Node* node = Find(path);
  const Text* text = node ? node->Get<Text>() : nullptr;
  if (!text) return std::nullopt;
  // The raw string, with any rich-text tags still in it.
  return text->text;
}

bool HeadlessDriver::IsVisible(const Node& node) {
  if (!node.ActiveInHierarchy() || OpacityGroup::EffectiveAlpha(node) <= 0) return false;
  const Image* image = node.Get<Image>();
  const Text* text = node.Get<Text>();
  // A node with neither component counts as visible; with both, one colour above alpha 0 is
  // enough.
  if (!image && !text) return true;
  return (image && image->color.a > 0) || (text && text->color.a > 0);
}

bool HeadlessDriver::IsVisible(std::string_view path) const {
  Node* node = Find(path);
  return node && IsVisible(*node);
}

// --- pictures -------------------------------------------------------------------------

DriverResult HeadlessDriver::Screenshot(const std::string& file) {
  // A bare name such as "shot.png" has an empty parent, so no folder is made.
  const std::filesystem::path parent = std::filesystem::path(file).parent_path();
  if (!parent.empty() && !Paths::EnsureDir(parent))
    return DriverResult::Fail("cannot make the folder " + parent.string() + " for " + file);
  if (!host_.SaveScreenshot(file))
    return DriverResult::Fail("cannot write the screenshot " + file + " (see the log)");
  return DriverResult::Ok();
}

}  // namespace eng
