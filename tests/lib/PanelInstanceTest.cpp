// One instance per panel class: made from "Prefabs/<ClassName>", reachable through
// Instance while on screen, replaced at once, bound to its named nodes once.
#include <gtest/gtest.h>

#include "PanelTestScene.h"
#include "engine/core/Log.h"
#include "engine/scene/Text.h"
#include "lib/SimpleInstance.h"

namespace {

// Kept outside the class because it is read after the panels are gone. The fixture resets it,
// since tests in one process share it.
int destroyedHooks = 0;

class TestScreen : public SimpleInstance<TestScreen> {
 public:
  static constexpr std::string_view kClassName = "TestScreen";
  eng::Text* captionText = nullptr;
  eng::Node* badge = nullptr;
  void Init() override {
    // Binding goes by bare name at any depth: captionText sits inside "frame", yet no path is
    // given. The tests use these pointers right after CreateInstance, so Init has already run by
    // then.
    captionText = Bind<eng::Text>("captionText");
    badge = &BindNode("badge");
  }
  void OnDestroyed() override {
    // The override takes the place of the base class's hook, so it has to call that one itself.
    SimpleInstance::OnDestroyed();
    ++destroyedHooks;
  }
};

constexpr const char* kTemplate = R"({
  "rect": {"anchor": "stretch", "pos": [0, 0]},
  "children": [
    {"name": "frame", "rect": {"pos": [10, 20], "size": [300, 200]},
     "children": [{"name": "captionText", "rect": {"size": [200, 40]}, "text": {"text": "見出し"}}]},
    {"name": "badge", "rect": {"pos": [-100, 300], "size": [64, 64]}, "image": {}}
  ]})";

class PanelInstanceTest : public ::testing::Test {
 protected:
  PanelInstanceTest() { destroyedHooks = 0; }
  PanelTestScene scene;
};

TEST_F(PanelInstanceTest, ACopyOfTheTemplateLandsOnTheGameCanvasBoundToItsNamedNodes) {
  scene.WriteTemplate("TestScreen", kTemplate);
  // Opened before the panel is made, so that an empty log proves a complete template binds without
  // any complaint.
  eng::LogCapture log;
  TestScreen* screen = TestScreen::CreateInstance();
  EXPECT_EQ(TestScreen::Instance, screen);
  EXPECT_EQ(screen->GetNode().Parent(), &scene.Canvas());
  EXPECT_EQ(screen->GetNode().Name(), "TestScreen");
  EXPECT_EQ(screen->captionText->text, "見出し");
  EXPECT_EQ(screen->badge->Rect().anchoredPosition, (eng::Vec2{-100, 300})) << "local layout kept";
  EXPECT_TRUE(log.Lines().empty());

  // A parent passed by the caller takes the place of the game canvas.
  eng::Node* other = scene.Canvas().CreateChild("other");
  EXPECT_EQ(TestScreen::CreateInstance(other)->GetNode().Parent(), other);
}

TEST_F(PanelInstanceTest, CreatingAgainDestroysTheOldOneAtOnceAndDestroyEmptiesTheSlotAtFrameEnd) {
  scene.WriteTemplate("TestScreen", kTemplate);
  TestScreen::CreateInstance();
  TestScreen* second = TestScreen::CreateInstance();
  // No frame has run, so the old panel's hook was called inside the second CreateInstance. The
  // canvas holding a single child confirms that its node has left the tree as well.
  EXPECT_EQ(destroyedHooks, 1);
  EXPECT_EQ(TestScreen::Instance, second);
  EXPECT_EQ(scene.Canvas().Children().size(), 1u);

  // Unlike replacement, Destroy is deferred: the slot keeps the panel for the rest of the frame,
  // and the hook count rises from 1 to 2 only when the frame ends.
  second->Destroy();
  EXPECT_EQ(TestScreen::Instance, second) << "still on screen until the frame ends";
  scene.Frames(1);
  EXPECT_EQ(TestScreen::Instance, nullptr);
  EXPECT_EQ(destroyedHooks, 2);
}

TEST_F(PanelInstanceTest, AMissingNodeIsALoadErrorNamingTemplateAndNodeAndAStandInKeepsThePanelWorking) {
  // This template leaves out captionText but has the badge, so exactly one binding fails.
  scene.WriteTemplate("TestScreen",
                      R"({"rect": {"anchor": "stretch"}, "children": [{"name": "badge", "image": {}}]})");
  eng::LogCapture log;
  TestScreen* screen = TestScreen::CreateInstance();
  EXPECT_TRUE(log.Contains(eng::Log::Level::Error, "Prefabs/TestScreen: missing node 'captionText'"));
  // An assertion, because the next line uses the pointer.
  ASSERT_NE(screen->captionText, nullptr);
  screen->captionText->SetText("動く");
  EXPECT_FALSE(screen->captionText->GetNode().ActiveSelf()) << "the stand-in is never shown";
}

TEST_F(PanelInstanceTest, ANodeWithoutTheComponentIsReportedToo) {
  // Here the node exists but carries an image instead of a text, which gets a message different
  // from that of a missing node. The bare badge is no problem, as BindNode asks only for the node.
  scene.WriteTemplate("TestScreen", R"({"rect": {"anchor": "stretch"},
    "children": [{"name": "captionText", "image": {}}, {"name": "badge"}]})");
  eng::LogCapture log;
  TestScreen::CreateInstance();
  EXPECT_TRUE(
      log.Contains(eng::Log::Level::Error, "Prefabs/TestScreen: missing component on node 'captionText'"));
}

TEST_F(PanelInstanceTest, AMissingTemplateGivesAnEmptyPanelAndAnError) {
  eng::LogCapture log;
  // No template was written for this test. The caller still gets a usable panel with the right
  // name, registered in Instance, so it needs no null check.
  TestScreen* screen = TestScreen::CreateInstance();
  EXPECT_TRUE(log.Contains(eng::Log::Level::Error, "TestScreen"));
  EXPECT_EQ(screen->GetNode().Name(), "TestScreen");
  EXPECT_EQ(TestScreen::Instance, screen);
}

}  // namespace
