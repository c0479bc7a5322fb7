// Every guidance window opens from its template without a layout error, settles,
// and is photographed (screens/<Panel>.png beside the test run) so a person can
// look at each one.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "GuidanceWorld.h"
#include "campaign/GameScene.h"
#include "engine/core/Log.h"
#include "guidance/HelpPanel.h"
#include "guidance/ItemListPanel.h"
#include "guidance/KiyakuPanel.h"
#include "guidance/NameEditPanel.h"
#include "guidance/NoticePanel.h"
#include "guidance/OptionPanel.h"
#include "guidance/PromptMessage.h"
#include "guidance/TipsPanel.h"
#include "guidance/YesNoPanel.h"
#include "lib/WaitingPanel.h"

namespace {

// The name does three jobs: it marks failures in the trace, it is the node name that IsOpen looks
// for, and it becomes the file name of the picture. It must therefore match the template's node
// name exactly.
struct PanelCase {
  const char* name;
  std::function<void(GuidanceWorld&)> open;
};

const PanelCase kPanels[] = {
    {"NoticePanel",
     [](GuidanceWorld&) {
       auto* p = NoticePanel::CreateInstance();
       p->Init("機能開放", "献上が開放されました!\n手詰まりになったら、メニューの「献上」で国盗りを終えられます。", 19);
       p->Show();
     }},
    {"YesNoPanel", [](GuidanceWorld&) { YesNoPanel::CreateInstance()->Show(); }},
    {"TipsPanel",
     [](GuidanceWorld&) {
       auto* p = TipsPanel::CreateInstance();
       p->InitMsg("★敵の大将がいる間に技を決めよう", false, -400);
       p->Show();
     }},
    {"KiyakuPanel", [](GuidanceWorld&) { KiyakuPanel::CreateInstance()->Show(); }},
    {"HelpPanel", [](GuidanceWorld&) { HelpPanel::CreateInstance()->ShowTutorial(300); }},
    {"PromptMessage",
     [](GuidanceWorld&) { PromptMessage::CreateInstance()->SetMessage("開始する城を選んでください。"); }},
    {"WaitingPanel", [](GuidanceWorld&) { WaitingPanel::CreateInstance(); }},
    {"OptionPanel", [](GuidanceWorld&) { OptionPanel::CreateInstance()->Show(); }},
    {"ItemListPanel",
     [](GuidanceWorld& world) {
       // The items are added before the list is created, so that it is laid out with entries in
       // it.
       world.Scene().AddItem(100, 3);
       world.Scene().AddItem(110, 2);
       world.Scene().AddItem(120, 1);
       world.Scene().AddItem(130, 5);
       ItemListPanel::CreateInstance()->Show();
     }},
    {"NameEditPanel",
     [](GuidanceWorld&) {
       NameEditPanel::CreateInstance()->Show();
     }},
};

TEST(PanelTemplatesTest, EveryPanelOpensWithoutLayoutErrorsAndIsPhotographed) {
  const std::filesystem::path out = std::filesystem::current_path() / "screens";
  for (const PanelCase& panel : kPanels) {
    SCOPED_TRACE(panel.name);
    // Each panel gets a world of its own, so no window, item or setting from one case shows up in
    // the next picture.
    GuidanceWorld world;
    world.PaintBackground();
    // Capturing starts after the world is built and painted, so only lines logged from the opening
    // onwards can fail the panel.
    eng::LogCapture log;
    panel.open(world);
    // Longer than the 1.1 s opening that the other window tests allow, so the picture shows the
    // window at rest.
    world.Run(1.6);
    // Only lines of level Error fail the test, each reported with its own text; warnings pass.
    for (const auto& line : log.Lines()) EXPECT_NE(line.level, eng::Log::Level::Error) << line.text;
    EXPECT_TRUE(world.IsOpen(panel.name));
    // These checks do not stop the test, so one broken panel still leaves the later ones to be
    // opened and photographed.
    EXPECT_TRUE(world.Driver().Screenshot((out / (std::string(panel.name) + ".png")).string()));
  }
}

}  // namespace
