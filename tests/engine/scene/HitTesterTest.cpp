/*
 * Checks which node a tap at a canvas point lands on. The fixture builds a small tree of
 * overlapping boxes, and a table of cases changes one aspect of it, such as order, activity,
 * opacity, masking or transform, then names the node expected on top. Every case gets a freshly
 * built tree, so changes do not add up. A second test starts the search at a given node and checks
 * that its ancestors can still rule it out.
 */
#include <gtest/gtest.h>

#include <functional>

#include "SceneFixture.h"
#include "engine/input/HitTester.h"
#include "engine/scene/Image.h"
#include "engine/scene/Mask.h"
#include "engine/scene/OpacityGroup.h"
#include "engine/scene/Text.h"

namespace eng::testing {
namespace {

// back: the whole canvas; panel: 400 x 400 in the middle; button: 100 x 100 in the
// panel's middle, with a label; edge: 100 x 100 straddling the panel's right edge.
class HitTesterTest : public SceneTest {
 public:
  // Public, like the other members, because the case lambdas reach them through a HitTesterTest
  // reference, which the class derived by TEST_F could not do with protected ones.
  void SetUp() override {
    SceneTest::SetUp();
    back = canvas->CreateChild("back");
    back->Rect().StretchToParent();
    back->AddComponent<Image>();
    panel = Box(canvas, "panel", center, {400, 400});
    panel->AddComponent<Image>();
    button = Box(panel, "button", center, {100, 100});
    button->AddComponent<Image>();
    label = Box(button, "label", center, {80, 40});
    label->AddComponent<Text>();
    // Added after the button, so edge is drawn over it where the two overlap. It spans x 525 to
    // 625, and the panel's right side is at 575.
    edge = Box(panel, "edge", center + Vec2{200, 0}, {100, 100});
    edge->AddComponent<Image>();
  }

  void TearDown() override { SceneTest::TearDown(); }
  using SceneTest::TheScene;

  // An empty string stands for no hit, so the table can compare names throughout.
  std::string HitAt(Vec2 p) {
    Node* n = HitTester::Topmost(TheScene(), p);
    return n ? n->Name() : "";
  }

  const Vec2 center{375, 667};
  Node *back, *panel, *button, *label, *edge;
};

TEST_F(HitTesterTest, TopmostTargetInReverseDrawOrder) {
  struct Case {
    const char* what;
    // A null setup leaves the tree as SetUp built it.
    std::function<void(HitTesterTest&)> setup;
    Vec2 offset;  // from the canvas centre
    const char* hit;
  };
  // Offset 230 is x 605, on edge but past the panel, so a mask on the panel cuts it off there;
  // offset 180 is x 555, inside both. In the turned case, (190, 190) lies about 269 from the
  // centre along one of the panel's turned axes, beyond its half side of 200 and beyond edge's far
  // side at 250.
  const Case cases[] = {
      {"a child is over its parent", nullptr, {0, 0}, "button"},
      {"a child outside its parent", nullptr, {230, 0}, "edge"},
      {"the panel around the button", nullptr, {150, 150}, "panel"},
      {"outside the panel", nullptr, {0, 250}, "back"},
      {"the rect's edge counts", nullptr, {50, 50}, "button"},
      {"off the canvas", nullptr, {-400, 0}, ""},
      {"a later sibling is over an earlier one",
       [](auto& t) { t.edge->Rect().anchoredPosition = {}; },
       {0, 0},
       "edge"},
      {"sent to the back",
       [](auto& t) {
         // A zero anchored position centres edge on the panel, right over the button.
         t.edge->Rect().anchoredPosition = {};
         t.edge->SetAsFirstSibling();
       },
       {0, 0},
       "button"},
      {"inactive", [](auto& t) { t.button->SetActive(false); }, {0, 0}, "panel"},
      {"inactive parent", [](auto& t) { t.panel->SetActive(false); }, {0, 0}, "back"},
      {"raycastTarget off",
       [](auto& t) { t.button->template Get<Image>()->raycastTarget = false; },
       {0, 0},
       "panel"},
      {"a text that takes taps",
       [](auto& t) { t.label->template Get<Text>()->raycastTarget = true; },
       {0, 0},
       "label"},
      {"a node without a target is see-through",
       [](auto& t) { t.button->RemoveComponent(t.button->template Get<Image>()); },
       {0, 0},
       "panel"},
      {"a group that lets taps through",
       [](auto& t) { t.panel->template AddComponent<OpacityGroup>()->blocksRaycasts = false; },
       {0, 0},
       "back"},
      {"a group below that ignores it",
       [](auto& t) {
         // The panel's group would let taps through for the whole subtree; the button's group cuts
         // that inheritance, so the button is hit although its parent is not.
         t.panel->template AddComponent<OpacityGroup>()->blocksRaycasts = false;
         t.button->template AddComponent<OpacityGroup>()->ignoreParentGroups = true;
       },
       {0, 0},
       "button"},
      {"what cannot be seen takes no tap",
       [](auto& t) { t.panel->template AddComponent<OpacityGroup>()->alpha = 0; },
       {0, 0},
       "back"},
      {"nor what lies under an unseen group",
       [](auto& t) {
         // Alphas multiply down the tree, so the button's 1 under the panel's 0 is still 0.
         t.panel->template AddComponent<OpacityGroup>()->alpha = 0;
         t.button->template AddComponent<OpacityGroup>()->alpha = 1;
       },
       {0, 0},
       "back"},
      {"a backdrop still unseen holds the tap back from what is behind, not its children",
       [](auto& t) {
         auto* group = t.panel->template AddComponent<OpacityGroup>();
         group->alpha = 0;
         // The panel takes the tap in spite of its alpha of 0. The button inside has no such flag
         // in a group of its own and stays out of reach, so the hit is the panel.
         group->takesTapsUnseen = true;
       },
       {0, 0},
       "panel"},
      {"a window barely faded in takes taps",
       [](auto& t) { t.panel->template AddComponent<OpacityGroup>()->alpha = 0.01f; },
       {0, 0},
       "button"},
      {"a group that ignores its parents is seen on its own",
       [](auto& t) {
         t.panel->template AddComponent<OpacityGroup>()->alpha = 0;
         auto* own = t.button->template AddComponent<OpacityGroup>();
         // Cut off from the panel's alpha of 0, the button is visible by its own group and takes
         // the tap.
         own->ignoreParentGroups = true;
       },
       {0, 0},
       "button"},
      {"a mask clips its children",
       [](auto& t) { t.panel->template AddComponent<Mask>(); },
       {230, 0},
       "back"},
      {"inside the mask", [](auto& t) { t.panel->template AddComponent<Mask>(); }, {180, 0}, "edge"},
      {"scaled down",
       [](auto& t) {
         // At half scale the panel reaches only 100 from its centre, so a point 150 away misses
         // it.
         t.panel->Rect().localScale = {0.5f, 0.5f};
       },
       {150, 150},
       "back"},
      {"scaled up",
       [](auto& t) {
         // Three times the size, the button reaches 150 from its centre and covers a point 140
         // away.
         t.button->Rect().localScale = {3, 3};
       },
       {140, 140},
       "button"},
      {"turned", [](auto& t) { t.panel->Rect().localRotation = 45; }, {190, 190}, "back"},
      {"on its way out", [](auto& t) { t.button->Destroy(); }, {0, 0}, "panel"},
      {"the persistent root is on top",
       [](auto& t) {
         Node* overlay = t.TheScene().PersistentRoot().CreateChild("overlay");
         overlay->Rect().StretchToParent();
         overlay->template AddComponent<Image>();
       },
       {0, 0},
       "overlay"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The fixture has already been set up once for the test, so each round tears down first. The
    // last round's tree is left for the framework's own TearDown.
    TearDown();
    SetUp();
    // Calling an empty std::function throws, so cases without a setup are skipped here.
    if (c.setup) c.setup(*this);
    EXPECT_EQ(HitAt(center + c.offset), c.hit);
  }
}

TEST_F(HitTesterTest, TopmostUnderHonoursTheAncestors) {
  // The search covers the node's descendants too: from the panel it finds the button.
  EXPECT_EQ(HitTester::TopmostUnder(*panel, center), button);
  panel->AddComponent<OpacityGroup>()->blocksRaycasts = false;
  EXPECT_EQ(HitTester::TopmostUnder(*button, center), nullptr);
  // Each obstacle is undone before the next is tried, so every null result has a single cause.
  panel->RemoveComponent(panel->Get<OpacityGroup>());
  panel->SetActive(false);
  EXPECT_EQ(HitTester::TopmostUnder(*button, center), nullptr);
  panel->SetActive(true);
  panel->AddComponent<OpacityGroup>()->alpha = 0;
  EXPECT_EQ(HitTester::TopmostUnder(*button, center), nullptr);
}

}  // namespace
}  // namespace eng::testing
