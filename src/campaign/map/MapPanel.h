#pragma once
// The map: the picture of the country with the castles of the region being played,
// moved like a camera. Panning moves the map layer; zooming scales the panel itself
// (its pivot is the centre of the screen, where focused places are brought). It
// chooses every attack's target, plays the war animation that leads into a siege,
// marks a taken castle and decides what follows each step of the campaign: the
// clear screen, the game-over screen or the command menu again.
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/scene/Image.h"
#include "lib/SimpleInstance.h"

class Shiro;
class ScreenOpener;
struct ShiroDataItem;
namespace eng {
class OpacityGroup;
}  // namespace eng

class MapPanel : public SimpleInstance<MapPanel> {
 public:
  static constexpr std::string_view kClassName = "MapPanel";
  static constexpr std::string_view kPictureIndex = "Sprites/map/map.json";
  static constexpr float kMoveTime = 0.5f;
  static constexpr float kZoomTime = 0.5f;
  static constexpr float kRevealTime = 0.5f;  // a new map fades in once framed
  static constexpr int kMapBgm = 0;
  static constexpr int kOccupationSe = 25;

  // What OnContinue opens under `parent` (the map's parent) when the campaign is
  // won or lost. Unset (the game's case): GameClearPanel and GameOverPanel; tests
  // set them to see the decision without playing the screens.
  struct Openers {
    std::function<void(eng::Node& parent)> gameClear;
    std::function<void(eng::Node& parent)> gameOver;
  };
  static inline Openers openers;
  // Takes its requests from the other screens (ScreenRequests.h).
  static void RegisterRequests(ScreenOpener& opener);

  Bound<eng::Node> mapLayer{this, "mapLayer"};
  Bound<eng::Image> areaImage{this, "areaImage"};
  Bound<eng::Node> nameLayer{this, "nameLayer"};
  std::vector<Shiro*> shiroList;  // the region's castles, in master order
  eng::Vec2 centerPos;            // where the map layer stood at Init: focused places come here

  // Builds a marker for every castle of the current region (GameScene::GetAreaId)
  // and puts the region's picture under them.
  void Init() override;

  // Frames the whole region: its castles' bounding-box centre to the middle, then
  // the region's zoom. Input is blocked meanwhile; `callback` runs at the end. The
  // first framing of a new map frames at once and then fades the map in, so the
  // player never sees the small picture of the whole country it starts as.
  void FocusArea(std::function<void()> callback);
  // Brings one castle to the middle, then zooms to `scale`; `callback` runs as
  // the zoom starts. Input stays open.
  void FocusShiro(Shiro& shiro, float scale, std::function<void()> callback);

  // Every castle chooses the starting castle when tapped.
  void OnNewGame();
  // Every castle in Attack mode, with the owned look from the owned-castle list.
  void RefreshShiroAll();
  // After a finished step: the clear screen, else the game-over screen (false for
  // both), else the command menu (true).
  bool OnContinue();

  // The attack command: the home castle's war start and, side by side, the war
  // target on the unowned castle nearest to it, which opens the siege.
  void OnClickAttackButton();
  // Attack target of the current owned list, or null when every castle is owned.
  Shiro* FindAttackTarget() const;
  Shiro* FindShiro(int shiroId) const;
  // The home castle's marker offers the video-ad balloon once the daily reward
  // is released (feature kAdBalloonFeature); any other marker does nothing.
  static constexpr int kAdBalloonFeature = 901;
  void OfferAdBalloon(Shiro& marker);

  // The siege took `shiroDataItem`: evaluation, the owned markers, the newcomers,
  // the region framed again, then OnContinue. The tired list is the siege's.
  void OnOccupation(const ShiroDataItem& shiroDataItem, const std::vector<int>& tiredBushoList,
                    int elapsedDays, int eval);
  // The siege was lost: OnContinue shows the game-over screen.
  void OnGameOver();
  // A rewarded video brought a new warlord: the newcomer presentation.
  void OnRewardedVideoAd();

  // True while a framing or a castle focus is moving or zooming the map.
  bool IsMoving() const;

 private:
  void BuildShiroList();
  void LiftNames();
  void ShowAreaPicture(int areaId);
  void MoveLayerToCenter(eng::Vec2 worldPoint, std::function<void()> then);
  eng::Routine FrameArea(eng::Vec2 centre, float zoom, std::function<void()> callback);
  eng::Routine RevealFramed(eng::Vec2 centre, float zoom, std::function<void()> callback);
  eng::Routine Occupation(const ShiroDataItem* shiro, int elapsedDays, int eval);
  void OpenGameClear();
  void OpenGameOver();

  eng::Tween layerMove;
  eng::Tween panelZoom;
  eng::Tween reveal;
  eng::OpacityGroup* group = nullptr;  // the whole map, faded in once framed
  bool framed = false;                 // a framing has placed the map
};
