/*
 * Checks that a manager type has one instance at a time, whether it is made by CreateManager,
 * added by AddTo or placed in the scene as a component. The scene is shared by the whole process,
 * so the fixture clears it before and after each test; a leftover manager would make the next
 * CreateManager return null.
 */
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "lib/SingletonBehaviour.h"

namespace {

// Counts its own callbacks, so a test can tell a new manager from one that was found.
class CounterManager : public SingletonBehaviour<CounterManager> {
 public:
  static constexpr std::string_view kTypeName = "CounterManager";
  void OnCreated() override { ++created; }
  void Init() override { ++inits; }
  int created = 0;
  int inits = 0;
};

class SingletonBehaviourTest : public ::testing::Test {
 protected:
  void SetUp() override { eng::Scene::Current().DestroyAll(); }
  void TearDown() override { eng::Scene::Current().DestroyAll(); }
};

}  // namespace

TEST_F(SingletonBehaviourTest, CreateManagerMakesOneNamedManagerThatSurvivesAReload) {
  auto& scene = eng::Scene::Current();
  EXPECT_EQ(CounterManager::Instance(), nullptr);
  CounterManager* manager = CounterManager::CreateManager();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->created, 1);
  EXPECT_EQ(manager->GetNode().Name(), "CounterManager");
  EXPECT_EQ(manager->GetNode().Parent(), &scene.PersistentRoot());

  // The manager hangs under the persistent root, which a reload leaves alone.
  scene.Reload([](eng::Scene&) {});
  EXPECT_EQ(CounterManager::CreateManager(), nullptr);  // found, nothing new
  EXPECT_EQ(CounterManager::Instance(), manager);
  EXPECT_EQ(scene.PersistentRoot().Children().size(), 1u);
}

TEST_F(SingletonBehaviourTest, ASecondCopyRemovesItselfAndTheFirstKeepsWorking) {
  auto& scene = eng::Scene::Current();
  CounterManager* first = CounterManager::CreateManager();
  eng::Node* other = scene.Root().CreateChild("Other");
  // The refused copy is gone from its node at once, with no flush of destroyed objects needed.
  EXPECT_EQ(CounterManager::AddTo(*other), nullptr);
  EXPECT_EQ(other->Get<CounterManager>(), nullptr);
  EXPECT_EQ(CounterManager::Instance(), first);
  first->Init();
  EXPECT_EQ(first->inits, 1);
}

TEST_F(SingletonBehaviourTest, InstanceFindsAManagerPlacedInTheSceneAndForgetsADestroyedOne) {
  auto& scene = eng::Scene::Current();
  eng::Node* node = scene.Root().CreateChild("Holder")->CreateChild("Deep");
  auto* placed = node->AddComponent<CounterManager>();
  EXPECT_EQ(CounterManager::Instance(), placed);
  // Instance has to notice the destruction, or it would hand out a dangling pointer.
  node->DestroyImmediate();
  EXPECT_EQ(CounterManager::Instance(), nullptr);
}
