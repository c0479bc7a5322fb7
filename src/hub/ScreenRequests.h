#pragma once
// The requests that screens send one another through the hub's opener
// (GameScene::Opener()), each taken by the screen named beside it.
#include <vector>

namespace eng {
class Node;
}
struct ShiroDataItem;

namespace ScreenRequest {

// The siege took `castle`: the map shows the occupation (MapPanel::OnOccupation).
struct MapOccupation {
  const ShiroDataItem& castle;
  const std::vector<int>& tiredBushoList;
  int elapsedDays = 0;
  int eval = 0;
};
// The siege was lost: the map shows the game-over screen (MapPanel::OnGameOver).
struct MapGameOver {};
// The map frames the whole country again (MapPanel::FocusArea).
struct MapFocusCountry {};
// A rewarded video brought a new warlord (MapPanel::OnRewardedVideoAd).
struct MapRewardedBusho {};
// The days changed: the map menu's date follows (MapMenuPanel::UpdateDateText).
struct MapMenuDate {};
// The map menu comes back under `parent`, at `siblingIndex` (MapMenuPanel).
struct OpenMapMenu {
  eng::Node* parent = nullptr;
  int siblingIndex = 0;
};
// The title shows the buttons of what is now released (TitlePanel::Refresh).
struct TitleRefresh {};
// The encyclopedia's view of one castle, over `parent` (ZukanPanel::OpenOnShiro).
struct OpenZukanOnShiro {
  eng::Node& parent;
  int shiroId = 0;
};
// Auto-play starts: the flag and its controller (AutoPlayPanel::Begin).
struct BeginAutoPlay {};
// Auto-play ends with its controller, and speed-up with it (AutoPlayPanel::End).
struct EndAutoPlay {};

}  // namespace ScreenRequest
