/*
 * Gives engine tests an empty world and a hand-driven frame. The scene, input, scheduler, tweens
 * and clock are process-wide, so SceneTest clears them around each test, and the frame helpers
 * step them. Recorder logs component callbacks so that a test can compare their order.
 */
#pragma once
// A clean scene for every test, and a frame that runs the passes in the game's order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/TweenManager.h"
#include "engine/input/InputDispatcher.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace eng::testing {

inline constexpr double kFrame = 1.0 / 60.0;

// The clock goes first so that the later passes see this frame's delta. Destroyed nodes are
// flushed last, which also covers those destroyed by routines and tweens in this frame.
inline void RunSceneFrame(double delta = kFrame) {
  Time::BeginFrame(delta);
  InputDispatcher::Instance().Dispatch();
  Scene::Current().UpdateComponents();
  Scheduler::Instance().Tick();
  TweenManager::Instance().Tick();
  Scene::Current().FlushDestroyed();
}

inline void RunSceneFrames(int count, double delta = kFrame) {
  for (int i = 0; i < count; ++i) RunSceneFrame(delta);
}

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Cleaning here as well as in TearDown covers state left by an earlier test that does not use
    // this fixture.
    Clean();
    canvas = Scene::Current().Root().CreateChild("Canvas");
    canvas->Rect().StretchToParent();
  }
  void TearDown() override { Clean(); }

  static Scene& TheScene() { return Scene::Current(); }
  static InputDispatcher& Input() { return InputDispatcher::Instance(); }

  // A node of the given size whose pivot sits at `center` (canvas units) under `parent`.
  static Node* Box(Node* parent, std::string name, Vec2 center, Vec2 size) {
    Node* n = parent->CreateChild(std::move(name));
    // Sets the real size only because a new node's anchors coincide.
    n->Rect().sizeDelta = size;
    n->Rect().SetWorldPosition(center);
    return n;
  }

  Node* canvas = nullptr;

 private:
  // The scene goes first, so routines or tweens started by a destroy callback are still killed
  // below.
  static void Clean() {
    Scene::Current().DestroyAll();
    Scene::Current().FlushDestroyed();
    InputDispatcher::Instance().Reset();
    Scheduler::Instance().KillAll();
    TweenManager::Instance().KillAll();
    TweenManager::Instance().Tick(0, 0);
    Time::Reset();
  }
};

// Writes what happens to it into a shared list: "tag:Event".
class Recorder : public Component {
 public:
  // The log is kept by reference and written to as late as OnDestroy, which can run in TearDown
  // after the test body's locals are gone. It must outlive the node.
  Recorder(std::vector<std::string>& log, std::string tag) : log_(log), tag_(std::move(tag)) {}
  void OnEnable() override { Add("enable"); }
  void OnDisable() override { Add("disable"); }
  void Start() override { Add("start"); }
  void Update() override {
    Add("update");
    if (onUpdate) onUpdate();
  }
  void OnDestroy() override {
    Add("destroy");
    if (onDestroy) onDestroy();
  }
  std::function<void()> onUpdate, onDestroy;

 private:
  void Add(const char* what) { log_.push_back(tag_ + ":" + what); }
  std::vector<std::string>& log_;
  std::string tag_;
};

}  // namespace eng::testing
