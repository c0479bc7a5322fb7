/*
 * Plays tweens and sequences frame by frame and checks the values they write, their callbacks and
 * their handles' state. A tween reads and writes its value through the getter and setter it was
 * given, and moves when RunFrame ticks the manager with the frame's length. The lengths are often
 * 0.25 or 0.5 s, which binary floats hold exactly, so positions can be worked out by hand. The
 * sequence tests check the same tweens placed on one shared timeline.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Sequence.h"
#include "engine/core/Tween.h"

namespace eng {
namespace {

using testing::FrameLoopTest;
using testing::RunFrame;
using testing::RunFrames;
using testing::RunUntil;

// A value some tweens animate, with its owner's address as their target.
struct Prop {
  // The lambdas below capture this, which is also the target KillTarget looks for, so a Prop must
  // stay at its address while its tweens run.
  float value = 0;
  Vec2 point;
  Tween To(float end, float duration) {
    return Tween::To(
        this, [this] { return value; }, [this](float v) { value = v; }, end, duration);
  }
  Tween MoveTo(Vec2 end, float duration) {
    return Tween::To(
        this, [this] { return point; }, [this](Vec2 v) { point = v; }, end, duration);
  }
  Tween MoveBy(Vec2 by, float duration) {
    return Tween::BlendBy(
        this, [this] { return point; }, [this](Vec2 v) { point = v; }, by, duration);
  }
};

class TweenTest : public FrameLoopTest {};

TEST_F(TweenTest, EndsExactlyOnItsEndValueAfterItsDuration) {
  Prop p;
  p.value = 0.1f;
  bool completed = false;
  Tween t = p.To(0.7f, 0.25f).SetEase(Ease::InOutSine).OnComplete([&] { completed = true; });
  const int frames = RunUntil([&] { return completed; });
  EXPECT_EQ(frames, 15);  // 0.25 s at 60 frames per second
  EXPECT_EQ(p.value, 0.7f);
  EXPECT_TRUE(t.IsComplete());
  EXPECT_FALSE(t.IsPlaying());
}

TEST_F(TweenTest, DoesNotMoveInTheFrameItIsCreated) {
  RunFrame();
  Prop p;
  p.To(1, 1).SetEase(Ease::Linear);
  // Ticks again without a new frame, while 1/60 s is still the current delta; the new tween must
  // not use it up, or it would already stand at 0.0167.
  TweenManager::Instance().Tick();  // the rest of this frame
  EXPECT_EQ(p.value, 0);
  RunFrame(0.5);
  EXPECT_FLOAT_EQ(p.value, 0.5f);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
  Prop p;
  p.To(1, 1);
  RunFrame(0.5);
  // Halfway, OutQuad gives 1 - (1 - 0.5)^2 = 0.75, where linear would give 0.5.
  EXPECT_FLOAT_EQ(p.value, 0.75f);
}

TEST_F(TweenTest, ReadsItsStartValueWhenTheDelayIsOver) {
  Prop p;
  p.To(10, 1).SetEase(Ease::Linear).SetDelay(0.5f);
  RunFrame(0.25);
  EXPECT_EQ(p.value, 0);
  p.value = 4;  // moved by someone else during the delay
  // The delay of 0.5 s ends here and the start is read as 4, so the next half second reaches 4 + 6
  // / 2 = 7.
  RunFrame(0.25);
  EXPECT_EQ(p.value, 4);
  RunFrame(0.5);
  EXPECT_FLOAT_EQ(p.value, 7);
  RunFrame(0.5);
  EXPECT_EQ(p.value, 10);
}

TEST_F(TweenTest, RelativeEndIsAChangeFromTheStart) {
  Prop p;
  p.value = 3;
  p.To(-2, 0.5f).SetRelative();
  RunFrames(30);
  EXPECT_EQ(p.value, 1);
}

TEST_F(TweenTest, SnappingLandsOnWholeUnits) {
  Prop p;
  p.MoveTo({10, -10}, 1).SetEase(Ease::Linear).SetSnapping();
  RunFrame(0.33);
  EXPECT_EQ(p.point, (Vec2{3, -3}));
}

TEST_F(TweenTest, LoopTypesTable) {
  struct Case {
    LoopType type;
    int loops;
    std::vector<float> expected;  // after each 0.5 s of a 1 s linear tween 0 -> 10
  };
  // At the 1 s mark Restart already shows the start of the next loop, 0, but after the last loop
  // it stays at 10. Incremental starts each loop where the one before ended, and Yoyo turns back,
  // so two loops end at 0 and three at 10.
  const std::vector<Case> cases = {
      {LoopType::Restart, 2, {5, 0, 5, 10}},
      {LoopType::Yoyo, 2, {5, 10, 5, 0}},
      {LoopType::Incremental, 2, {5, 10, 15, 20}},
      {LoopType::Yoyo, 3, {5, 10, 5, 0, 5, 10}},
  };
  for (const Case& c : cases) {
    Prop p;
    int steps = 0;
    p.To(10, 1).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnStepComplete([&] { ++steps; });
    std::vector<float> seen;
    for (size_t i = 0; i < c.expected.size(); ++i) {
      RunFrame(0.5);
      seen.push_back(p.value);
    }
    EXPECT_EQ(seen, c.expected) << static_cast<int>(c.type) << " x" << c.loops;
    EXPECT_EQ(steps, c.loops);
    TweenManager::Instance().KillAll();
  }
}

TEST_F(TweenTest, EndlessLoopsNeverComplete) {
  Prop p;
  int steps = 0;
  Tween t = p.To(-360, 3).SetEase(Ease::Linear).SetLoops(-1).OnStepComplete([&] { ++steps; });
  // 10 s hold three full turns of 3 s and 1 s of the fourth, and a new turn begins again from 0,
  // hence -360 / 3 = -120.
  RunFrames(60 * 10);
  EXPECT_TRUE(t.IsPlaying());
  EXPECT_EQ(steps, 3);
  EXPECT_NEAR(p.value, -120, 0.5f);  // a third into the fourth turn
}

TEST_F(TweenTest, TimeScaleTwoHalvesGameTimeButNotRealTime) {
  Time::SetTimeScale(2);
  Prop game;
  Prop real;
  bool gameDone = false;
  bool realDone = false;
  game.To(1, 1).OnComplete([&] { gameDone = true; });
  real.To(1, 1).SetUpdate(true).OnComplete([&] { realDone = true; });
  bool gameCall = false;
  bool realCall = false;
  Tween::DelayedCall(nullptr, 1, [&] { gameCall = true; });
  Tween::DelayedCall(
      nullptr, 1, [&] { realCall = true; }, true);
  // 30 frames are 0.5 s of real time and 1 s of game time at scale 2. SetUpdate(true) and the last
  // DelayedCall argument choose the real clock.
  RunFrames(30);
  EXPECT_TRUE(gameDone);
  EXPECT_TRUE(gameCall);
  EXPECT_FALSE(realDone);
  EXPECT_FALSE(realCall);
  RunFrames(30);
  EXPECT_TRUE(realDone);
  EXPECT_TRUE(realCall);
}

TEST_F(TweenTest, KillTargetStopsItsTweensWithoutCompleting) {
  Prop a;
  Prop b;
  bool aCompleted = false;
  Tween ta = a.To(1, 1).OnComplete([&] { aCompleted = true; });
  Tween tb = b.To(1, 1);
  RunFrames(10);
  const float frozen = a.value;
  TweenManager::Instance().KillTarget(&a);
  EXPECT_FALSE(ta.IsPlaying());
  EXPECT_FALSE(ta.IsComplete());
  RunFrames(60);
  EXPECT_EQ(a.value, frozen);
  EXPECT_FALSE(aCompleted);
  EXPECT_EQ(b.value, 1);  // another target is untouched
  EXPECT_TRUE(tb.IsComplete());
}

TEST_F(TweenTest, KillTargetReachesTweensInsideSequences) {
  Prop a;
  Prop b;
  Sequence s = Sequence::Create(nullptr);
  s.Append(a.To(1, 0.5f)).Append(b.To(1, 0.5f));
  RunFrames(10);
  TweenManager::Instance().KillTarget(&b);
  RunUntil([&] { return !s.IsPlaying(); });
  EXPECT_EQ(a.value, 1);
  EXPECT_EQ(b.value, 0);
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEnd) {
  Prop p;
  int completions = 0;
  Tween t = p.To(5, 2).SetDelay(1).OnComplete([&] { ++completions; });
  // The kill comes during the delay, yet the value jumps to 5 and OnComplete runs once. The second
  // kill and the later frames must not run it again.
  t.Kill(true);
  EXPECT_EQ(p.value, 5);
  EXPECT_TRUE(t.IsComplete());
  t.Kill(true);
  RunFrames(200);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, BlendableRelativeMovesAddUp) {
  Prop p;
  p.point = {100, 100};
  p.MoveBy({50, 0}, 0.5f);
  p.MoveBy({0, -30}, 0.25f).SetDelay(0.1f);
  // Both moves write the same point in overlapping frames. Each adds just its own change, so
  // neither overwrites the other: 100 + 50 = 150 and 100 - 30 = 70.
  RunFrames(40);
  EXPECT_NEAR(p.point.x, 150, 1e-3f);
  EXPECT_NEAR(p.point.y, 70, 1e-3f);
}

TEST_F(TweenTest, PunchSwingsAndReturnsExactlyToRest) {
  struct Case {
    Vec2 punch;
    float elasticity;
  };
  for (const Case c : {Case{{0.1f, 0.1f}, 1}, Case{{0.25f, 0.25f}, 0.5f}, Case{{20, 0}, 0}}) {
    Prop p;
    p.point = {1, 1};
    Tween t = Tween::Punch(
        &p, [&] { return p.point; }, [&](Vec2 v) { p.point = v; }, c.punch, 0.5f, 10, c.elasticity);
    float highest = 1;
    float lowest = 1;
    while (t.IsPlaying()) {
      RunFrame();
      highest = std::max(highest, p.point.x);
      lowest = std::min(lowest, p.point.x);
    }
    EXPECT_EQ(p.point, (Vec2{1, 1}));
    EXPECT_GT(highest, 1 + c.punch.x * 0.6f);  // the first swing goes most of the way
    EXPECT_LE(highest, 1 + c.punch.x);
    if (c.elasticity == 0) {
      EXPECT_EQ(lowest, 1);  // never swings back past rest
    } else {
      EXPECT_LT(lowest, 1);
    }
  }
}

TEST_F(TweenTest, ShakeStaysWithinItsStrengthAndEndsAtRest) {
  for (bool fadeOut : {true, false}) {
    Prop p;
    p.point = {300, 500};
    Tween t = Tween::Shake(
        &p, [&] { return p.point; }, [&](Vec2 v) { p.point = v; }, {100, 100}, 1, 10, 90, fadeOut);
    float farthest = 0;
    float lateFarthest = 0;
    int frame = 0;
    while (t.IsPlaying()) {
      RunFrame();
      const Vec2 d = p.point - Vec2{300, 500};
      const float distance = std::max(std::fabs(d.x), std::fabs(d.y));
      farthest = std::max(farthest, distance);
      if (++frame > 48) lateFarthest = std::max(lateFarthest, distance);
    }
    EXPECT_EQ(p.point, (Vec2{300, 500}));
    EXPECT_LE(farthest, 100.01f);
    EXPECT_GT(farthest, 30);
    if (fadeOut) {
      EXPECT_LT(lateFarthest, 35);  // the last fifth has faded
    }
  }
}

TEST_F(TweenTest, JumpHopsAndLandsOnTheEnd) {
  Prop p;
  float top = 0;
  Tween t = Tween::Jump(
      &p, [&] { return p.point; }, [&](Vec2 v) { p.point = v; }, {0, 0}, 32, 1, 0.5f);
  while (t.IsPlaying()) {
    RunFrame();
    top = std::max(top, p.point.y);
  }
  // Start and end are the same point, so the hop shows in y alone; its top is seen just at frame
  // steps, hence the tolerance.
  EXPECT_NEAR(top, 32, 0.1f);
  EXPECT_EQ(p.point, (Vec2{0, 0}));
}

TEST_F(TweenTest, CustomCurveRisesAndComesBack) {
  // The button reaction: scale toward 1.1 along a curve that returns to 0.
  const AnimationCurve punch = AnimationCurve::Polyline({{0, 0}, {0.3f, 1}, {1, 0}});
  Prop p;
  p.value = 1;
  float highest = 1;
  Tween t = p.To(1.1f, 0.4f).SetEase(punch);
  while (t.IsPlaying()) {
    RunFrame();
    highest = std::max(highest, p.value);
  }
  // The peak lies at 0.3 * 0.4 s = 0.12 s, between frames 7 and 8. Frame 7 is at 0.2917 of the
  // duration, where the curve gives 0.972 and the value is 1.097.
  EXPECT_NEAR(highest, 1.1f, 0.005f);
  // The curve ends at 0, so the tween ends on its start value, not on 1.1.
  EXPECT_EQ(p.value, 1);
}

TEST_F(TweenTest, RotateModes) {
  Prop fast;
  fast.value = 350;
  Tween::Rotate(
      &fast, [&] { return fast.value; }, [&](float v) { fast.value = v; }, 10, 1, RotateMode::Fast);
  // 0 and -360 are the same direction, so the shortest way would not turn at all; this mode keeps
  // the full turn.
  Prop beyond;
  Tween::Rotate(
      &beyond, [&] { return beyond.value; }, [&](float v) { beyond.value = v; }, -360, 1,
      RotateMode::FastBeyond360)
      .SetEase(Ease::Linear);
  RunFrame(0.5);
  EXPECT_NEAR(beyond.value, -180, 1e-3f);
  RunFrame(0.5);
  EXPECT_FLOAT_EQ(fast.value, 370);  // 20 degrees forward, not 340 back
  EXPECT_EQ(beyond.value, -360);
}

TEST_F(TweenTest, ValueCountUpReportsEveryFrameAndEndsOnTarget) {
  std::vector<float> seen;
  Tween::Value(nullptr, 0, 250, 0.25f, [&](float v) { seen.push_back(v); });
  RunFrames(20);
  ASSERT_EQ(seen.size(), 15u);
  EXPECT_EQ(seen.back(), 250);
  for (size_t i = 1; i < seen.size(); ++i) EXPECT_GT(seen[i], seen[i - 1]);
}

TEST_F(TweenTest, CallbacksMayStartAndKillTweens) {
  Prop p;
  Prop q;
  Tween second;
  // This runs inside the manager's tick, so the manager must cope with a tween added and a target
  // killed, the completing one's own, while it goes through its tweens.
  p.To(1, 0.1f).OnComplete([&] {
    second = q.To(2, 0.1f);
    TweenManager::Instance().KillTarget(&p);
  });
  RunFrames(30);
  EXPECT_EQ(p.value, 1);
  EXPECT_EQ(q.value, 2);
  EXPECT_TRUE(second.IsComplete());
  EXPECT_EQ(TweenManager::Instance().Count(), 0u);
}

TEST_F(TweenTest, EmptyHandleIsHarmless) {
  Tween t;
  t.SetEase(Ease::OutBack).SetDelay(1).OnComplete([] {});
  t.Kill(true);
  EXPECT_FALSE(t.IsPlaying());
  EXPECT_FALSE(t.IsComplete());
}

// --- sequences ---------------------------------------------------------------------

class SequenceTest : public FrameLoopTest {};

TEST_F(SequenceTest, AppendedTweensChainFromWhereTheLastEnded) {
  Prop p;
  Sequence s = Sequence::Create(&p);
  s.Append(p.To(10, 0.5f).SetEase(Ease::Linear)).Append(p.To(20, 0.5f).SetEase(Ease::Linear));
  EXPECT_FLOAT_EQ(s.Duration(), 1);
  RunFrame(0.25);
  EXPECT_FLOAT_EQ(p.value, 5);
  // This frame crosses the joint at 0.5 s. The first tween must reach 10 before the second reads
  // its start there, then 0.25 s of it gives 10 + 5 = 15.
  RunFrame(0.5);
  EXPECT_FLOAT_EQ(p.value, 15);
  RunFrame(0.25);
  EXPECT_EQ(p.value, 20);
  EXPECT_TRUE(s.IsComplete());
}

TEST_F(SequenceTest, JoinInsertIntervalsAndCallbacksKeepTheirTimes) {
  Prop a;
  Prop b;
  std::vector<std::string> log;
  auto mark = [&](std::string what) { return [&log, what] { log.push_back(what); }; };
  Sequence s = Sequence::Create(nullptr);
  // a runs from 0 to 0.5 s, b joins it at 0 and ends at 0.25, and the interval lasts to 1 s.
  // "middle" is added after "end" but fires at 0.75 s, because the time counts and not the order
  // of the calls.
  s.AppendCallback(mark("begin"))
      .Append(a.To(1, 0.5f).OnComplete(mark("a")))
      .Join(b.To(1, 0.25f).OnComplete(mark("b")))
      .AppendInterval(0.5f)
      .AppendCallback(mark("end"))
      .InsertCallback(0.75f, mark("middle"))
      .OnComplete(mark("complete"));
  EXPECT_FLOAT_EQ(s.Duration(), 1);
  RunFrames(15);  // 0.25 s
  EXPECT_EQ(b.value, 1);
  EXPECT_LT(a.value, 1);
  RunUntil([&] { return !s.IsPlaying(); });
  EXPECT_EQ(log, (std::vector<std::string>{"begin", "b", "a", "middle", "end", "complete"}));
}

TEST_F(SequenceTest, LoopsReplayFromTheStart) {
  Prop p;
  int begins = 0;
  Sequence s = Sequence::Create(nullptr);
  s.AppendCallback([&] { ++begins; }).Append(p.To(10, 1).SetEase(Ease::Linear));
  s.SetLoops(3);
  RunFrame(0.5);
  EXPECT_FLOAT_EQ(p.value, 5);
  // 0.5 + 0.6667 s is 0.1667 s into the second loop, which starts from 0 again and not from 10.
  RunFrame(2.0 / 3);
  EXPECT_NEAR(p.value, 1.667f, 1e-3f);  // 1.1667 s: second loop
  RunUntil([&] { return !s.IsPlaying(); });
  EXPECT_EQ(begins, 3);
  EXPECT_EQ(p.value, 10);
}

TEST_F(SequenceTest, YoyoSequenceEndsBackAtTheStart) {
  Prop p;
  Sequence s = Sequence::Create(nullptr);
  s.Append(p.To(10, 0.5f)).Append(p.To(30, 0.5f));
  s.SetLoops(2, LoopType::Yoyo);
  // 60 frames are one pass forward; the pass back goes through both tweens in reverse, down to 0.
  RunFrames(60);
  EXPECT_NEAR(p.value, 30, 1e-3f);
  RunUntil([&] { return !s.IsPlaying(); });
  EXPECT_EQ(p.value, 0);
}

TEST_F(SequenceTest, TweensInsideDoNotPlayOnTheirOwn) {
  Prop p;
  Sequence s = Sequence::Create(nullptr);
  s.AppendInterval(1).Append(p.To(10, 0.5f));
  RunFrames(30);
  // 0.5 s would have finished the tween by itself, but the sequence is still in its 1 s interval.
  EXPECT_EQ(p.value, 0);
  EXPECT_EQ(TweenManager::Instance().Count(), 1u);  // the sequence alone
}

TEST_F(SequenceTest, ItemsAddedAfterStartAreIgnoredWithAWarning) {
  Prop p;
  Sequence s = Sequence::Create(nullptr);
  s.AppendInterval(1);
  RunFrames(2);
  LogCapture log;
  s.Append(p.To(1, 0.1f));
  EXPECT_TRUE(log.Contains(Log::Level::Warning, "sequence"));
  EXPECT_FLOAT_EQ(s.Duration(), 1);
}

}  // namespace
}  // namespace eng
