// The ranking-name editor: two words make the name, which is saved at once, and
// the editor closes two seconds of real time later, whatever the game speed.
#include <gtest/gtest.h>

#include "GuidanceWorld.h"
#include "engine/core/Time.h"
#include "engine/input/InputDispatcher.h"
#include "engine/scene/Button.h"
#include "engine/scene/Text.h"
#include "guidance/NameEditCell.h"
#include "guidance/NameEditController.h"
#include "guidance/NameEditPanel.h"
#include "hub/GameScene.h"

namespace {

constexpr double kOpening = 1.1;
// Covers the 0.4 s reaction of a pressed button plus 0.05 s, so the effect of a tap has happened
// when Choose returns.
constexpr double kReaction = 0.45;

class NameEditPanelTest : public ::testing::Test {
 protected:
  NameEditPanel* Open() {
    NameEditPanel* editor = NameEditPanel::CreateInstance();
    // Counts the calls that tell the opener the window is hiding; it is set before Show so no hide
    // can be missed.
    editor->SetOnHideWindowCallback([this] { ++rankingToldAt; });
    editor->Show();
    world.Run(kOpening);
    return editor;
  }
  // The row showing `word`, when it is on screen.
  const NameEditCell* Row(const std::string& word) const {
    // Searches the cells and not tableData, so a word that is in the list but scrolled out of
    // sight gives nullptr. Cells are re-used while scrolling, so a returned row should not be kept
    // across a Flick.
    for (const auto* cell : NameEditPanel::Instance->nameEditController->Cells()) {
      const auto* row = static_cast<const NameEditCell*>(cell);
      if (row->GetNode().ActiveSelf() && row->wordText->text == word) return row;
    }
    return nullptr;
  }
  void Choose(const std::string& word) {
    const NameEditCell* row = Row(word);
    // A failed ASSERT here leaves only Choose; the calling test carries on and its later
    // expectations fail too.
    ASSERT_NE(row, nullptr) << word << " is not on screen";
    world.Driver().TapAt(row->decideButton->GetNode().Rect().WorldRect().Center());
    world.Run(kReaction);
  }
  // Drags the list up by `distance` units and lets it glide to a stop.
  void Flick(float distance) {
    eng::InputDispatcher& input = eng::InputDispatcher::Instance();
    const eng::Vec2 start =
        NameEditPanel::Instance->nameEditController->GetNode().Rect().WorldRect().Center();
    input.PointerDown(0, start);
    // The drag is spread over six frames so that the list sees a movement and not a jump. With a
    // distance of 900 the pointer stands at 150, 300 and so on up to 900, each measured from the
    // start so that no error adds up.
    for (int step = 1; step <= 6; ++step) {
      world.Driver().RunFrame();
      input.PointerMove(0, start + eng::Vec2{0, distance * static_cast<float>(step) / 6});
    }
    // One more frame lets the last move be handled before the finger lifts at that same point.
    world.Driver().RunFrame();
    input.PointerUp(0, start + eng::Vec2{0, distance});
    // The list has to be at rest before rows are looked up or tapped, as their positions change
    // during the glide.
    world.Run(2);
  }

  GuidanceWorld world;
  int rankingToldAt = 0;
};

TEST_F(NameEditPanelTest, TheWordListIsTheBaseWordsThenTheWordsOfTakenRewards) {
  std::vector<std::string> words = world.Scene().GetNameWordList();
  // The count is asserted because the slice below starts at index 14, just behind the base words.
  ASSERT_EQ(words.size(), 14u);
  world.Scene().Record().AddCompRewardObtainedList(11);      // "独眼,竜"
  world.Scene().Record().AddTrueCompRewardObtainedList(12);  // "足軽" is a base word already
  words = world.Scene().GetNameWordList();
  // The two rewards bring three words, but the one already in the base list is not added again, so
  // the total is 14 + 2 = 16.
  EXPECT_EQ(std::vector<std::string>(words.begin() + 14, words.end()),
            (std::vector<std::string>{"独眼", "竜"}));

  NameEditPanel* editor = Open();
  EXPECT_EQ(editor->nameEditController->tableData.size(), 16u);
}

TEST_F(NameEditPanelTest, ChoosingTwoWordsSavesTheNameAndClosesTwoRealSecondsLaterAtAnySpeed) {
  for (float scale : {1.0f, 2.0f}) {
    SCOPED_TRACE(scale);
    // Both rounds share one world, so the counter is cleared here, and the time scale and the
    // stored name are put back at the end of the round.
    rankingToldAt = 0;
    NameEditPanel* editor = Open();
    // Set only after Open, so the opening runs at normal speed in both rounds.
    eng::Time::SetTimeScale(scale);
    Choose("新米");
    EXPECT_EQ(editor->nameText->text, "新米の○○");
    EXPECT_EQ(world.Scene().Record().GetSengokuName(), "名無しさん") << "nothing saved after one word";
    Choose("足軽");
    EXPECT_EQ(editor->nameText->text, "新米の足軽");
    EXPECT_EQ(world.Scene().Record().GetSengokuName(), "新米の足軽");
    EXPECT_FALSE(eng::InputDispatcher::Instance().IsEnabled()) << "input waits for the editor to close";

    // The delay started as the second reaction ended, kReaction - 0.4 game seconds ago.
    world.Run(1.8 * scale);
    // Run takes game seconds, so multiplying by the scale gives the same real time. At scale 1,
    // 0.05 + 1.8 = 1.85 s have passed since the delay began, and at scale 2 it is 0.025 + 1.8 =
    // 1.825 s; both are short of two seconds. The next 0.3 real seconds carry both past it.
    EXPECT_EQ(editor->State(), WindowPanelBase::kState::Shown);
    world.Run(0.3 * scale);
    EXPECT_EQ(editor->State(), WindowPanelBase::kState::Hiding);
    EXPECT_EQ(rankingToldAt, 1) << "the ranking screen shows the new name";
    EXPECT_TRUE(eng::InputDispatcher::Instance().IsEnabled());
    world.Run(1);
    EXPECT_FALSE(world.IsOpen("NameEditPanel"));
    eng::Time::SetTimeScale(1);
    world.Scene().Record().SetSengokuName("名無しさん");
  }
}

TEST_F(NameEditPanelTest, TheListScrollsByDraggingSoLowerWordsCanBeChosen) {
  world.Scene().Record().AddCompRewardObtainedList(11);
  NameEditPanel* editor = Open();
  // Taken before scrolling, to compare with the number of cells afterwards; one extra is allowed
  // for a row that is partly visible at each edge.
  const size_t rows = editor->nameEditController->Cells().size();
  EXPECT_EQ(Row("竜"), nullptr) << "the last word is below the window";
  // The first word is chosen before the flick, so the final name also shows that scrolling does
  // not lose it.
  Choose("浪人");
  Flick(900);
  EXPECT_LE(editor->nameEditController->Cells().size(), rows + 1) << "rows were re-used, not made";
  ASSERT_NE(Row("竜"), nullptr);
  Choose("竜");
  EXPECT_EQ(world.Scene().Record().GetSengokuName(), "浪人の竜");
}

TEST_F(NameEditPanelTest, AnEditorClosedBeforeItsDelayGivesInputBack) {
  Open();
  Choose("新米");
  Choose("足軽");
  // The second choice has switched input off and the delay is still running, so removing the
  // window must itself switch input on again.
  NameEditPanel::Instance->GetNode().DestroyImmediate();
  // Far less than the two seconds, so the end of the delay cannot be what restores input.
  world.Run(0.1);
  EXPECT_TRUE(eng::InputDispatcher::Instance().IsEnabled());
}

}  // namespace
