/*
 * Checks the order and removal of a button's click listeners, and how nested opacity groups
 * combine their alpha, interactable and raycast settings down a node tree.
 */
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "engine/scene/Button.h"
#include "engine/scene/OpacityGroup.h"

namespace eng::testing {
namespace {

using ButtonTest = SceneTest;

TEST_F(ButtonTest, ListenersRunInOrderAndCanBeRemoved) {
  Button* b = canvas->CreateChild("b")->AddComponent<Button>();
  std::string calls;
  const int first = b->AddListener([&] { calls += "1"; });
  // Declared before the listener that captures it by reference; the id is filled in when
  // AddListener returns, well before a click reads it.
  int second = 0;
  second = b->AddListener([&] {
    calls += "2";
    b->RemoveListener(second);  // takes effect from the next click
  });
  b->AddListener([&] { calls += "3"; });
  b->Invoke();
  // The removal made during the first click neither skips listener 3 nor stops the round; the
  // second click then adds only "13".
  EXPECT_EQ(calls, "123");
  b->Invoke();
  EXPECT_EQ(calls, "12313");
  b->RemoveListener(first);
  // An id that was never handed out is ignored.
  b->RemoveListener(12345);
  b->Invoke();
  EXPECT_EQ(calls, "123133");
  b->RemoveAllListeners();
  b->Invoke();
  EXPECT_EQ(calls, "123133");
}

TEST(OpacityGroupTest, GroupsMultiplyDownTheTreeUntilOneIgnoresItsParents) {
  Node root("root");
  Node* a = root.CreateChild("a");
  Node* b = a->CreateChild("b");
  Node* c = b->CreateChild("c");
  auto* ga = a->AddComponent<OpacityGroup>();
  auto* gc = c->AddComponent<OpacityGroup>();
  ga->alpha = 0.5f;
  gc->alpha = 0.5f;
  // b has no group of its own and takes a's 0.5, while c multiplies 0.5 * 0.5 = 0.25.
  EXPECT_FLOAT_EQ(OpacityGroup::EffectiveAlpha(*b), 0.5f);
  EXPECT_FLOAT_EQ(OpacityGroup::EffectiveAlpha(*c), 0.25f);
  ga->interactable = false;
  ga->blocksRaycasts = false;
  EXPECT_FALSE(OpacityGroup::InteractableInHierarchy(*c));
  EXPECT_FALSE(OpacityGroup::BlocksRaycastsInHierarchy(*c));
  gc->ignoreParentGroups = true;
  EXPECT_FLOAT_EQ(OpacityGroup::EffectiveAlpha(*c), 0.5f);
  EXPECT_TRUE(OpacityGroup::InteractableInHierarchy(*c));
  EXPECT_TRUE(OpacityGroup::BlocksRaycastsInHierarchy(*c));
  // Ignoring the parents frees c alone; b still answers to a's group.
  EXPECT_FALSE(OpacityGroup::InteractableInHierarchy(*b));
}

}  // namespace
}  // namespace eng::testing
