/*
 * Pins down the order of work within one App frame and what a scene reload destroys, keeps and
 * resets. Recorder components, a routine, a tween and a button listener append to one event log,
 * which a test clears after its setup so that the comparison covers just the step in question. The
 * reload tests then check the same screen's tap count and the input gate, both of which must start
 * fresh.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/App.h"
#include "engine/core/Routine.h"
#include "engine/core/Tween.h"
#include "engine/input/InputDispatcher.h"
#include "engine/scene/Button.h"
#include "engine/scene/NodeTweens.h"
#include "engine/scene/Scene.h"
#include "engine/testing/EngineScreenFixture.h"

namespace {

using Events = std::vector<std::string>;

// Writes down when the frame reaches it.
class Recorder : public eng::Component {
 public:
  explicit Recorder(Events& events) : events_(events) {}
  void Update() override { events_.push_back("update"); }
  void OnDestroy() override { events_.push_back("destroy " + GetNode().Name()); }

 protected:
  Events& events_;
};

// Stays silent on updates, so a node carrying it adds nothing but its destruction to the log.
class DestroyRecorder : public Recorder {
 public:
  using Recorder::Recorder;
  void Update() override {}
};

// Waits before it writes, so starting the routine logs nothing by itself. It holds a bare pointer
// to the log, which must outlive the node running it.
eng::Routine RecordEveryFrame(Events* events) {
  for (;;) {
    co_await eng::NextFrame();
    events->push_back("routine");
  }
}

class AppTest : public EngineScreenFixture {};

TEST_F(AppTest, OneFrameRunsInputUpdatesRoutinesTweensThenDestruction) {
  Events events;
  eng::Node& probe = *app.GetScene().Root().CreateChild("probe");
  probe.AddComponent<Recorder>(events);
  probe.StartRoutine(RecordEveryFrame(&events), "probe");
  eng::DoValue(probe, 0, 1, 100, [&events](float) { events.push_back("tween"); });
  NodeAt("controls/tapButton").Get<eng::Button>()->AddListener([&] {
    events.push_back("input");
    // The node is created and destroyed inside the click handler, yet its entry is expected last:
    // Destroy only marks it, and the removal waits for the end of the frame.
    probe.CreateChild("doomed")->AddComponent<DestroyRecorder>(events)->GetNode().Destroy();
  });
  driver.RunFrame();  // the tween and the routine start running from the next frame
  const eng::Vec2 centre = NodeAt("controls/tapButton").Rect().WorldRect().Center();
  app.GetInput().PointerDown(0, centre);
  driver.RunFrame();
  app.GetInput().PointerUp(0, centre);
  // Cleared after PointerUp and before the frame. "input" is still expected in the log, because
  // the dispatcher queues the release and the click fires while the frame runs.
  events.clear();
  driver.RunFrame();
  EXPECT_EQ(events, (Events{"input", "update", "routine", "tween", "destroy doomed"}));
  // The recorder, routine and tween all refer to the local log, so their node has to go before the
  // test returns.
  probe.DestroyImmediate();
}

TEST_F(AppTest, ReloadRebuildsTheSceneAndKeepsThePersistentRoot) {
  Events events;
  eng::Node& managers = *app.GetScene().PersistentRoot().CreateChild("Managers");
  managers.AddComponent<Recorder>(events);
  eng::Node* oldScreen = driver.Find(kScreen);
  oldScreen->AddComponent<Recorder>(events);
  // Raises the tap count above zero, so the zero read after the reload can come only from a new
  // screen.
  ASSERT_TRUE(driver.Tap(At("controls/tapButton")));
  events.clear();

  app.ReloadScene();

  EXPECT_EQ(events, Events{"destroy EngineTestScreen"}) << "the old screen goes, the managers stay";
  EXPECT_EQ(driver.Find("Managers"), &managers);
  eng::Node* newScreen = driver.Find(kScreen);
  ASSERT_NE(newScreen, nullptr);
  EXPECT_EQ(newScreen->Get<Recorder>(), nullptr) << "a new screen, not the old one";
  EXPECT_EQ(driver.ReadText(At("controls/tapCountText")), "タップ 0回");
  events.clear();
  driver.RunFrame();
  EXPECT_EQ(events, Events{"update"}) << "the managers keep running";
  // This node survives reloads and would otherwise go on writing to a log that ends with the test.
  managers.DestroyImmediate();
}

TEST_F(AppTest, AReloadAskedForDuringAFrameHappensAfterIt) {
  // A title button reloads from its click handler: the handler's own node must not
  // be destroyed under it.
  NodeAt("controls/tapButton").Get<eng::Button>()->AddListener([this] {
    app.ReloadScene();
    EXPECT_NE(driver.Find(At("controls/tapButton")), nullptr) << "still there while the handler runs";
  });
  // Tap runs the frames that deliver the click, so the reload requested in the handler is complete
  // once it returns.
  ASSERT_TRUE(driver.Tap(At("controls/tapButton")));
  eng::Node* newScreen = driver.Find(kScreen);
  ASSERT_NE(newScreen, nullptr);
  EXPECT_EQ(newScreen->Get<EngineTestScreen>()->TapCount(), 0) << "the tap counted on the old screen";
  EXPECT_EQ(driver.ReadText(At("controls/tapCountText")), "タップ 0回");
}

TEST_F(AppTest, AReloadOpensAnInputGateTheOldSceneLeftClosed) {
  // Takes an input block when the component is constructed and gives it back when the component is
  // destroyed. Nothing else here releases it, so the gate can open again only if the reload really
  // destroys the old scene's components.
  struct HoldsInput : eng::Component {
    eng::InputBlock block = eng::InputDispatcher::Instance().Block();
  };
  NodeAt("controls").AddComponent<HoldsInput>();
  ASSERT_FALSE(app.GetInput().IsEnabled());
  app.ReloadScene();
  EXPECT_TRUE(app.GetInput().IsEnabled());
  EXPECT_TRUE(driver.Tap(At("controls/tapButton")));
}

TEST_F(AppTest, AReloadDuringThePopupsFadeReleasesItsInputBlock) {
  ASSERT_TRUE(driver.Tap(At("controls/openButton")));
  ASSERT_TRUE(driver.WaitFor(At("Popup"), 5));
  ASSERT_FALSE(app.GetInput().IsEnabled());
  app.ReloadScene();
  EXPECT_TRUE(app.GetInput().IsEnabled());
  // One more second of frames gives a fade that had outlived its popup time to show itself.
  driver.RunFor(1);
  EXPECT_TRUE(app.GetInput().IsEnabled()) << "the killed fade never closes the gate again";
}

}  // namespace
