// The item window lists what the player holds, in the order it was obtained, once
// the window has settled.
#include <gtest/gtest.h>

#include "GuidanceWorld.h"
#include "engine/core/Log.h"
#include "engine/scene/Text.h"
#include "guidance/ItemListCell.h"
#include "guidance/ItemListController.h"
#include "guidance/ItemListPanel.h"
#include "hub/GameScene.h"

namespace {

// Game seconds to run after Show before reading rows; this is past the moment the list fills,
// while 0.5 s is still before it.
constexpr double kOpening = 1.1;

class ItemListPanelTest : public ::testing::Test {
 protected:
  // (name, count) of the rows on screen, top to bottom.
  std::vector<std::pair<std::string, std::string>> Rows() const {
    std::vector<std::pair<std::string, std::string>> rows;
    for (const auto* cell : ItemListPanel::Instance->itemListController->Cells()) {
      // Cells() can include cells that are switched off, so these are skipped to leave what the
      // player sees.
      if (!cell->GetNode().ActiveSelf()) continue;
      // The controller hands out a general cell type; the cast holds because this list is built of
      // ItemListCell rows.
      const auto* item = static_cast<const ItemListCell*>(cell);
      rows.emplace_back(item->nameText->text, item->numText->text);
    }
    return rows;
  }
  GuidanceWorld world;
};

TEST_F(ItemListPanelTest, OneRowPerHeldItemInTheOrderTheyWereObtained) {
  world.Scene().Record().AddItem(100, 3);
  world.Scene().Record().AddItem(130, 1);
  world.Scene().Record().AddItem(110, 2);
  // A second grant of 100 adds to the first, 3 + 2 = 5, and keeps its first place, so the rows
  // come as 100, 130, 110 and not sorted by id.
  world.Scene().Record().AddItem(100, 2);
  ItemListPanel::CreateInstance()->Show();
  world.Run(0.5);
  EXPECT_TRUE(Rows().empty()) << "filled once the window has settled";
  world.Run(kOpening);
  using Row = std::pair<std::string, std::string>;
  EXPECT_EQ(Rows(), (std::vector<Row>{{"お米券", "5枚"}, {"委任試用券", "1枚"}, {"小判券", "2枚"}}));
}

TEST_F(ItemListPanelTest, AnEmptyInventoryGivesAnEmptyList) {
  ItemListPanel::CreateInstance()->Show();
  world.Run(kOpening);
  EXPECT_TRUE(Rows().empty());
}

TEST_F(ItemListPanelTest, AnItemUnknownToTheMasterDataIsLeftOutWithAWarning) {
  // The unknown item goes in first, so the row for 120 also proves that skipping one item does not
  // end the listing.
  world.Scene().Record().AddItem(999, 1);
  world.Scene().Record().AddItem(120, 1);
  // Capturing starts before Show so that a warning logged at any point up to the filling is
  // caught.
  eng::LogCapture log;
  ItemListPanel::CreateInstance()->Show();
  world.Run(kOpening);
  using Row = std::pair<std::string, std::string>;
  EXPECT_EQ(Rows(), (std::vector<Row>{{"時短試用券", "1枚"}}));
  EXPECT_TRUE(log.Contains(eng::Log::Level::Warning, "999"));
}

}  // namespace
