#pragma once
// The map's rules that need no screen: how a region is framed, how far it is
// zoomed, where the castles' names go and which castle every attack is aimed at.
#include <vector>

#include "engine/core/Math.h"

class MapRules {
 public:
  // The scale the map is given once a whole region is framed (5 for any other id).
  static float GetAreaZoom(int areaId);
  // How much larger than its marker's scale a castle's name is drawn, so that on a
  // phone no region's names come out smaller than at kNameZoom (九州 and 甲信・北陸,
  // framed from farther away, get larger plates); 1 where the region is framed closer.
  static constexpr float kNameZoom = 5.5f;
  static float GetNameScale(int areaId);

  // The middle of the points' bounding box (not their average), so a region whose
  // castles crowd at one end is still framed whole. (0, 0) for no points.
  static eng::Vec2 FrameCenter(const std::vector<eng::Vec2>& points);

  // One castle's name plate: the places it may take (centres, most wanted first)
  // and its size. Plate i belongs to marker i.
  struct NamePlate {
    std::vector<eng::Vec2> places;
    eng::Vec2 size;
  };
  // The place chosen for each plate, in order: the first that covers no other
  // castle's marker and no plate placed before it, else the first place. Touching
  // edges do not count as covering.
  static std::vector<eng::Vec2> PlaceNames(const std::vector<NamePlate>& plates,
                                           const std::vector<eng::Rect>& markers);

  // One castle as the attack rule sees it.
  struct Castle {
    int id = 0;
    eng::Vec2 position;
  };
  // Index of the castle every attack goes to: among the castles not in `owned`, the
  // one nearest to the home castle `homeId`, ties to the earlier one. -1 when the
  // home castle is not among them or every castle is owned.
  static int FindAttackTarget(const std::vector<Castle>& castles, const std::vector<int>& owned, int homeId);
};
