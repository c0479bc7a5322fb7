// Every region as a player first sees it — framed at its zoom, the command menu
// with every button open over it — keeps its castles readable: no castle's name
// covers another castle or another name, and no menu button covers a castle or a
// name. The frames are saved as map-area<N> beside the test run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MapWorld.h"
#include "campaign/map/MapMenuPanel.h"
#include "campaign/map/MapPanel.h"
#include "campaign/map/Shiro.h"
#include "data/ShiroDataItem.h"
#include "engine/scene/Image.h"
#include "engine/scene/Node.h"
#include "engine/scene/Text.h"
#include "hub/GameScene.h"

namespace {

struct Box {
  std::string what;
  eng::Rect rect;
};

bool Covers(const eng::Rect& a, const eng::Rect& b) {
  return a.Left() < b.Right() && b.Left() < a.Right() && a.Bottom() < b.Top() && b.Bottom() < a.Top();
}

std::string Describe(const eng::Rect& r) {
  return "(" + std::to_string(int(r.x)) + ", " + std::to_string(int(r.y)) + ", " +
         std::to_string(int(r.width)) + " x " + std::to_string(int(r.height)) + ")";
}

class MapNamePlates : public testing::TestWithParam<int> {};

TEST_P(MapNamePlates, NoNameOrButtonCoversACastleOrAName) {
  const int areaId = GetParam();
  MapWorld world;
  world.Scene().Record().AddTutorialHistoryList(300);
  world.Scene().Record().AddItem(120, 1);
  world.Scene().Record().AddItem(130, 1);
  const auto castles = world.CastlesOf(areaId);
  ASSERT_FALSE(castles.empty());
  world.StartCampaign(castles.front()->Id);
  world.Scene().Record().AddClearedAreaList(areaId == 1 ? 2 : 1);  // the offering shows too
  world.OpenMap();
  world.OpenMenu();
  world.Run(0.5);
  world.Screenshot("map-area" + std::to_string(areaId));

  std::vector<Box> markers, names, buttons;
  for (const ShiroDataItem* castle : castles) {
    Shiro& shiro = world.Marker(castle->Id);
    markers.push_back({castle->Name, shiro.buttonImage->GetNode().Rect().WorldRect()});
    names.push_back({castle->Name + "'s name", shiro.nameText->GetNode().Rect().WorldRect()});
  }
  for (const char* name : {"infoBar", "titleButton", "autoButton", "changeSpeedButton", "commandBar"}) {
    eng::Node* node = world.Driver().Find(std::string("GameCanvas/MapMenuPanel/**/") + name);
    ASSERT_NE(node, nullptr) << name;
    EXPECT_TRUE(node->ActiveInHierarchy()) << name << " is hidden: the frame would not show every button";
    buttons.push_back({name, node->Rect().WorldRect()});
  }

  for (size_t i = 0; i < names.size(); ++i) {
    for (size_t j = 0; j < markers.size(); ++j) {
      if (j == i) continue;
      EXPECT_FALSE(Covers(names[i].rect, markers[j].rect))
          << names[i].what << " " << Describe(names[i].rect) << " covers " << markers[j].what;
    }
    for (size_t j = i + 1; j < names.size(); ++j)
      EXPECT_FALSE(Covers(names[i].rect, names[j].rect)) << names[i].what << " covers " << names[j].what;
  }
  for (const Box& button : buttons) {
    for (const std::vector<Box>* boxes : {&markers, &names})
      for (const Box& box : *boxes)
        EXPECT_FALSE(Covers(button.rect, box.rect)) << button.what << " " << Describe(button.rect)
                                                    << " covers " << box.what << " " << Describe(box.rect);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryRegion, MapNamePlates, testing::Range(1, 9));

}  // namespace
