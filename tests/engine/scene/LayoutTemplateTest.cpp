/*
 * Writes small JSON templates into a scratch assets folder and checks what LayoutTemplate makes of
 * them: the error text for bad files, the node tree for good ones. A template goes from Write to
 * disk, from there through Load into a cache, and from the cache through Instantiate into the
 * scene as a copy. The assets folder, the cache and the component registry are static state that
 * outlives a single test, so the fixture sets up the folder and clears the cache around each one.
 * A test that rewrites or deletes a file has to call ClearCache before the change can be seen.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "SceneFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/scene/Button.h"
#include "engine/scene/Image.h"
#include "engine/scene/LayoutTemplate.h"
#include "engine/scene/Mask.h"
#include "engine/scene/OpacityGroup.h"
#include "engine/scene/ScrollView.h"
#include "engine/scene/TemplateFields.h"
#include "engine/scene/Text.h"

namespace eng::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Templates written into a scratch assets folder, which has one sprite: "ui/frame".
class LayoutTemplateTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    // The process id keeps test processes that run side by side out of each other's folders. Tests
    // within one process share the path, which is why TearDown removes the whole folder.
    dir = fs::temp_directory_path() / ("tomokaze-templates-" + std::to_string(::getpid()));
    fs::create_directories(dir / "Prefabs");
    fs::create_directories(dir / "Sprites/ui");
    // Three bytes of text are enough here: templates that name "ui/frame" load in the tests below,
    // so checking a sprite name does not involve decoding the picture.
    std::ofstream(dir / "Sprites/ui/frame.png") << "png";
    Paths::SetAssetsDir(dir);
    // Templates are cached by name, and names such as "Bad" recur between tests, so an entry
    // parsed from another folder must not answer for this one.
    LayoutTemplate::ClearCache();
  }
  void TearDown() override {
    LayoutTemplate::ClearCache();
    Paths::SetAssetsDir({});
    fs::remove_all(dir);
    SceneTest::TearDown();
  }
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // next Load. Writing a name again replaces the file but leaves the cache alone.
  void Write(const std::string& name, const std::string& json) {
    std::ofstream(dir / "Prefabs" / (name + ".json")) << json;
  }

  fs::path dir;
};

// Each row goes through both ways in: Load hands the error back as a string, Instantiate logs it.
// Both must return null.
TEST_F(LayoutTemplateTest, MistakesAreReportedWithFileAndJsonPath) {
  struct Case {
    const char* json;
    // A part of the message is enough, so many rows leave out the file name and start at the JSON
    // path.
    const char* error;
  };
  // The same JSON with "Nope" stands in two rows because one mistake gives two messages, one at
  // the place that embeds and one for the absent file. The first scroll row never writes
  // contentName, yet the error points there, since the default name "Content" is looked up too.
  const Case cases[] = {
      {R"({"colour": "#ffffff"})", "Prefabs/Bad.json: /colour: unknown field or component \"colour\""},
      {R"({"children": [{"name": "a", "slider": {}}]})",
       "Prefabs/Bad.json: /children/0/slider: unknown field or component \"slider\""},
      {R"({"image": {"sprit": "ui/frame"}})", "Prefabs/Bad.json: /image/sprit: unknown field \"sprit\""},
      {R"({"children": [{"name": "a", "children": [{"name": "b", "image": {"sprite": "ui/nope"}}]}]})",
       "Prefabs/Bad.json: /children/0/children/0/image/sprite: no sprite \"ui/nope\""},
      {R"({"image": {"sprite": "../Prefabs/Bad"}})", "/image/sprite: no sprite"},
      {R"({"image": {"color": "red"}})", "/image/color: expected a colour \"#RRGGBB\" or \"#RRGGBBAA\""},
      {R"({"image": {"fillAmount": 2}})", "/image/fillAmount: expected a number from 0 to 1"},
      {R"({"image": "ui/frame"})", "/image: expected an object of fields"},
      {R"({"rect": {"pos": [1]}})", "/rect/pos: expected [x, y]"},
      {R"({"rect": {"anchor": "middle"}})", "/rect/anchor: expected a preset name"},
      {R"({"rect": {"insets": [1, 2, 3, 4], "size": [5, 6]}})", "/rect/insets: give insets or pos and size"},
      {R"({"rect": {"scale": "big"}})", "/rect/scale: expected a number or [x, y]"},
      {R"({"text": {"alignment": "centre"}})", "/text/alignment: expected one of \"top-left\""},
      {R"({"text": {"fontSize": "28"}})", "/text/fontSize: expected a number"},
      {R"({"group": {"alpha": 1, "interactable": 0}})", "/group/interactable: expected true or false"},
      {R"({"children": [{}]})", "/children/0/name: a node needs a name"},
      {R"({"children": [{"name": "a/b"}]})", "/children/0/name: a name must be non-empty and without '/'"},
      {R"({"children": {"name": "a"}})", "/children: expected an array of nodes"},
      {R"({"children": [{"template": "Nope"}]})", "/children/0/template: cannot embed \"Nope\""},
      {R"({"children": [{"template": "Nope"}]})", "Prefabs/Nope.json: no such template"},
      {R"({"scroll": {}, "children": [{"name": "Viewport"}]})",
       "/scroll/contentName: no descendant named \"Content\" to scroll"},
      {R"({"scroll": {"viewportName": "Port"}, "children": [{"name": "Content"}]})",
       "/scroll/viewportName: no descendant named \"Port\""},
      {R"({"scroll": {"indicatorName": "Bar"}, "children": [{"name": "Content"}]})",
       "/scroll/indicatorName: no descendant named \"Bar\""},
      {R"({"children": [{"template": "Part", "override": {"nolabel": {"active": false}}}]})",
       "/children/0/override/nolabel: no node \"nolabel\" below \"Part\""},
      {R"({"children": [{"template": "Part", "override": {"label": {"text": {"txt": "x"}}}}]})",
       "/children/0/override/label/text/txt: unknown field \"txt\""},
      {R"({"name": "X", )", "Prefabs/Bad.json: not valid JSON"},
  };
  // The override rows embed this template. It is written once, but read from disk again on each
  // pass because the loop clears the cache.
  Write("Part", R"({"children": [{"name": "label", "text": {}}]})");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    Write("Bad", c.json);
    // "Bad" has just been overwritten, so nothing kept under that name from an earlier row may be
    // used.
    LayoutTemplate::ClearCache();
    std::string errors;
    EXPECT_EQ(LayoutTemplate::Load("Bad", &errors), nullptr);
    EXPECT_THAT(errors, HasSubstr(c.error));

    // Capturing starts after Load, so the message must come from Instantiate itself: a file that
    // has already failed once is reported again.
    LogCapture logs;
    EXPECT_EQ(LayoutTemplate::Instantiate("Bad", canvas), nullptr);
    EXPECT_TRUE(logs.Contains(Log::Level::Error, c.error));
    // A refused template must not leave a half-built tree under the parent.
    EXPECT_TRUE(canvas->Children().empty());
  }
}

// Reading goes on after the first mistake, into the children as well, so a single Load lists
// everything that has to be corrected.
TEST_F(LayoutTemplateTest, EveryMistakeOfAFileIsListed) {
  Write("Bad", R"({"colour": 1, "children": [{"name": "a", "image": {"sprite": "gone"}}]})");
  std::string errors;
  LayoutTemplate::Load("Bad", &errors);
  EXPECT_THAT(errors, HasSubstr("/colour: unknown"));
  EXPECT_THAT(errors, HasSubstr("/children/0/image/sprite: no sprite"));
}

// Without a check for loops, A would load B and B would load A without end. The message spells out
// the chain, beginning and ending with the repeated name.
TEST_F(LayoutTemplateTest, TemplatesThatEmbedEachOtherAreRefused) {
  Write("A", R"({"children": [{"template": "B"}]})");
  Write("B", R"({"children": [{"template": "A"}]})");
  std::string errors;
  EXPECT_EQ(LayoutTemplate::Load("A", &errors), nullptr);
  EXPECT_THAT(errors, HasSubstr("embeds itself (A -> B -> A)"));
  EXPECT_EQ(LayoutTemplate::Load("Missing..Name/../x", &errors), nullptr);
}

// One template is placed under two parents of different size and scale. Values written in the file
// must come through unchanged, while sizes and positions that depend on the parent must follow it.
TEST_F(LayoutTemplateTest, InstancesKeepTheTemplatesLocalLayout) {
  Write("TitlePanel", R"({
    "rect": {"anchor": "stretch"},
    "group": {"alpha": 0.5, "blocksRaycasts": false},
    "image": {"color": "#10203080", "raycastTarget": false},
    "children": [
      {"name": "logo", "rect": {"anchor": "top", "pivot": [0.5, 1], "pos": [0, -40], "size": [600, 200]},
       "image": {"sprite": "ui/frame", "type": "sliced", "sliceBorder": [8, 8, 12, 12]}},
      {"name": "startButton", "rect": {"anchor": [0.5, 0], "pos": [10, 120], "size": [320, 96], "scale": 1.5,
                                       "rotation": 5},
       "image": {"sprite": "ui/frame", "type": "filled", "fillMethod": "radial360", "fillAmount": 0.25},
       "button": {"interactable": false, "pressedTint": "#808080"},
       "children": [{"name": "label", "rect": {"insets": [4, 6, 8, 10]},
                     "text": {"text": "はじめる", "font": "brush", "fontSize": 40, "color": "#FFFFFF",
                              "alignment": "bottom-right", "wrap": false, "raycastTarget": true}}]},
      {"name": "list", "active": false, "mask": {"showMaskGraphic": false},
       "scroll": {"viewportName": "", "movement": "clamped", "inertia": false, "indicatorMinLength": 24},
       "children": [{"name": "Content"}]}
    ]})");
  Node* holder = Box(canvas, "holder", {200, 300}, {400, 600});
  // The half scale separates local values from world values, which would otherwise differ only by
  // an offset.
  holder->Rect().localScale = {0.5f, 0.5f};
  Node* a = LayoutTemplate::Instantiate("TitlePanel", holder);
  Node* b = LayoutTemplate::Instantiate("TitlePanel", canvas);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(a->Parent(), holder);
  EXPECT_EQ(a->Path(), "Canvas/holder/TitlePanel");
  // Size is measured in the node's own units, so the holder's scale of 0.5 does not reduce it.
  EXPECT_EQ(a->Rect().Size(), (Vec2{400, 600})) << "stretched over its new parent";
  EXPECT_EQ(b->Rect().Size(), (Vec2{750, 1334}));

  const Node* logo = a->FindChild("logo");
  ASSERT_NE(logo, nullptr);
  EXPECT_EQ(logo->Rect().anchorMin, (Vec2{0.5f, 1}));
  EXPECT_EQ(logo->Rect().pivot, (Vec2{0.5f, 1}));
  EXPECT_EQ(logo->Rect().anchoredPosition, (Vec2{0, -40}));
  // The panel is 600 high, so its top edge is 300 above the centre. The logo hangs 40 below that
  // edge, at 260, which the holder's scale halves to 130; added to the holder's y of 300 this
  // gives 430.
  EXPECT_EQ(logo->Rect().WorldPosition(), (Vec2{200, 300 + (300 - 40) * 0.5f}));
  EXPECT_EQ(logo->Get<Image>()->type, Image::Type::Sliced);
  EXPECT_EQ(logo->Get<Image>()->sliceBorder, (Insets{8, 8, 12, 12}));

  const Node* start = a->FindChild("startButton");
  EXPECT_EQ(start->SiblingIndex(), 1);
  // An anchor may be a preset name, as for the logo, or a point as here, which sets minimum and
  // maximum alike.
  EXPECT_EQ(start->Rect().anchorMax, (Vec2{0.5f, 0}));
  EXPECT_EQ(start->Rect().sizeDelta, (Vec2{320, 96}));
  // A single number for the scale counts for both axes.
  EXPECT_EQ(start->Rect().localScale, (Vec2{1.5f, 1.5f}));
  EXPECT_EQ(start->Rect().localRotation, 5);
  EXPECT_EQ(start->Get<Image>()->fillMethod, Image::FillMethod::Radial360);
  EXPECT_EQ(start->Get<Image>()->fillAmount, 0.25f);
  EXPECT_FALSE(start->Get<Button>()->interactable);
  // A colour of six digits is opaque: 0x80 is 128 for each channel and alpha becomes 255.
  EXPECT_EQ(start->Get<Button>()->pressedTint, (Color{128, 128, 128, 255}));

  const Node* label = a->FindChild("startButton/label");
  EXPECT_EQ(label->Rect().anchorMax, (Vec2{1, 1})) << "insets stretch over the parent";
  // Insets are read as left, right, top, bottom. With [4, 6, 8, 10] the width loses 4 + 6 = 10 and
  // the height 8 + 10 = 18, and the lower left corner sits at (4, 10).
  EXPECT_EQ(label->Rect().Size(), (Vec2{320 - 10, 96 - 18}));
  EXPECT_EQ(label->Rect().OffsetMin(), (Vec2{4, 10}));
  const Text& text = *label->Get<Text>();
  EXPECT_EQ(text.text, "はじめる");
  EXPECT_EQ(text.font, Text::Font::Brush);
  EXPECT_EQ(text.fontSize, 40);
  EXPECT_EQ(text.color, Color::White());
  EXPECT_EQ(text.alignment, Text::Align::BottomRight);
  EXPECT_FALSE(text.wrap);
  EXPECT_TRUE(text.raycastTarget);

  EXPECT_EQ(a->Get<OpacityGroup>()->alpha, 0.5f);
  EXPECT_FALSE(a->Get<OpacityGroup>()->blocksRaycasts);
  // With eight digits the last pair is alpha, here 0x80.
  EXPECT_EQ(a->Get<Image>()->color, (Color{0x10, 0x20, 0x30, 0x80}));
  // FindChild also returns inactive nodes; otherwise the lines below would dereference null.
  const Node* list = a->FindChild("list");
  EXPECT_FALSE(list->ActiveSelf());
  EXPECT_FALSE(list->Get<Mask>()->showMaskGraphic);
  EXPECT_EQ(list->Get<ScrollView>()->movement, ScrollView::Movement::Clamped);
  EXPECT_FALSE(list->Get<ScrollView>()->inertia);
  EXPECT_EQ(list->Get<ScrollView>()->indicatorMinLength, 24);
  // The viewport may be the node that carries the scroll view, which here holds the mask as well.
  EXPECT_EQ(list->Get<ScrollView>()->Viewport(), list);
  EXPECT_EQ(list->Rect().sizeDelta, (Vec2{100, 100})) << "omitted fields keep their defaults";

  // Copies are independent of each other and of the template.
  a->FindChild("logo")->Rect().anchoredPosition = {1, 2};
  EXPECT_EQ(b->FindChild("logo")->Rect().anchoredPosition, (Vec2{0, -40}));
  // A third instance, made after the change to the first, shows that the cached template was not
  // touched either.
  EXPECT_EQ(LayoutTemplate::Instantiate("TitlePanel", canvas)->FindChild("logo")->Rect().anchoredPosition,
            (Vec2{0, -40}));
}

// Fields written beside "template" are laid over the embedded root, and "override" does the same
// for nodes below it, found by name. Both merge field by field, so whatever is not mentioned keeps
// the value from StdButton.
TEST_F(LayoutTemplateTest, EmbeddedTemplatesAreWrittenOnceAndAdjustedPerUse) {
  Write("StdButton", R"({
    "rect": {"size": [240, 80]},
    "image": {"sprite": "ui/frame"},
    "button": {},
    "children": [{"name": "label", "rect": {"anchor": "stretch"}, "text": {"text": "OK", "fontSize": 30}}]})");
  Write("YesNoPanel", R"({
    "children": [
      {"template": "StdButton", "name": "yesButton", "rect": {"pos": [-150, 0]},
       "override": {"label": {"text": {"text": "はい"}}}},
      {"template": "StdButton", "name": "noButton", "rect": {"pos": [150, 0]}, "button": {"interactable": false},
       "override": {"label": {"text": {"text": "いいえ", "color": "#C80000"}}},
       "children": [{"name": "badge", "image": {}}]},
      {"template": "StdButton"}
    ]})");
  Node* panel = LayoutTemplate::Instantiate("YesNoPanel", canvas);
  ASSERT_NE(panel, nullptr);
  const Node* yes = panel->FindChild("yesButton");
  const Node* no = panel->FindChild("noButton");
  ASSERT_TRUE(yes && no);
  // The rect beside "template" gives only a position, so the size still comes from StdButton.
  EXPECT_EQ(yes->Rect().sizeDelta, (Vec2{240, 80}));
  EXPECT_EQ(yes->Rect().anchoredPosition, (Vec2{-150, 0}));
  EXPECT_EQ(yes->FindChild("label")->Get<Text>()->text, "はい");
  EXPECT_EQ(yes->FindChild("label")->Get<Text>()->fontSize, 30) << "the rest of the template stays";
  EXPECT_TRUE(yes->Get<Button>()->interactable);
  EXPECT_EQ(no->FindChild("label")->Get<Text>()->text, "いいえ");
  EXPECT_EQ(no->FindChild("label")->Get<Text>()->color, (Color{200, 0, 0, 255}));
  EXPECT_FALSE(no->Get<Button>()->interactable);
  ASSERT_EQ(no->Children().size(), 2u);
  EXPECT_EQ(no->Children()[1]->Name(), "badge") << "added children come after the template's";
  EXPECT_NE(panel->FindChild("StdButton"), nullptr) << "unnamed, it takes the template's name";
  // Overrides work on a copy: the cached StdButton keeps its own label after YesNoPanel has
  // changed it twice.
  EXPECT_EQ(LayoutTemplate::Load("StdButton")->FindChild("label")->Get<Text>()->text, "OK");
}

TEST_F(LayoutTemplateTest, ParsedOnceAndKept) {
  Write("Once", R"({"children": [{"name": "a"}]})");
  const Node* first = LayoutTemplate::Load("Once");
  ASSERT_NE(first, nullptr);
  // With the file gone, the second Load can succeed only from the cache, and it must return the
  // very same node.
  fs::remove(dir / "Prefabs/Once.json");
  EXPECT_EQ(LayoutTemplate::Load("Once"), first);
  EXPECT_NE(LayoutTemplate::Instantiate("Once", nullptr), nullptr) << "no parent: the scene's root";
  EXPECT_NE(TheScene().Find("Once/a"), nullptr);
  LayoutTemplate::ClearCache();
  // Once the cache is empty, Load has to go back to the disk, where the file no longer exists.
  EXPECT_EQ(LayoutTemplate::Load("Once"), nullptr);
}

// Parsing creates real components inside the template, but their hooks must run only for copies
// placed in the scene.
TEST_F(LayoutTemplateTest, InstancesComeAliveTemplatesNever) {
  // Static because member functions of a local struct cannot use the test's ordinary local
  // variables. It is emptied at the end so that a repeated run starts afresh.
  static std::vector<std::string> log;
  struct Spinner : Component {
    float speed = 0;
    void OnEnable() override { log.push_back("enable"); }
    void OnDestroy() override { log.push_back("destroy"); }
    // Instances are made by cloning, so speed reaches the scene through this copy.
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Spinner>(*this); }
  };
  // The reader adds the component and asks for the fields it knows. It has no check for unknown
  // ones, yet "sped" is reported below, so TemplateFields finds the keys nobody asked for.
  LayoutTemplate::RegisterComponent(
      "spinner", [](Node& node, TemplateFields& f) { f.Read("speed", node.AddComponent<Spinner>()->speed); });
  Write("Spin", R"({"children": [{"name": "icon", "spinner": {"speed": 2.5}}]})");
  Write("BadSpin", R"({"spinner": {"sped": 1}})");

  Node* spin = LayoutTemplate::Instantiate("Spin", canvas);
  ASSERT_NE(spin, nullptr);
  EXPECT_EQ(spin->FindChild("icon")->Get<Spinner>()->speed, 2.5f);
  EXPECT_EQ(log, std::vector<std::string>{"enable"}) << "the instance only";
  std::string errors;
  EXPECT_EQ(LayoutTemplate::Load("BadSpin", &errors), nullptr);
  EXPECT_THAT(errors, HasSubstr("Prefabs/BadSpin.json: /spinner/sped: unknown field \"sped\""));

  spin->DestroyImmediate();
  // Clearing the cache frees the template's own Spinner. It was never enabled, so it must not add
  // a second "destroy" to the log.
  LayoutTemplate::ClearCache();
  EXPECT_EQ(log, (std::vector<std::string>{"enable", "destroy"}));
  // The registry is not tied to the fixture, so the reader is taken back here rather than left for
  // later tests.
  LayoutTemplate::RegisterComponent("spinner", nullptr);
  log.clear();
}

}  // namespace
}  // namespace eng::testing
