/*
 * Answers the map's layout questions from plain data, keeping no state between calls. The zoom
 * table feeds the name scale, so a region framed from farther away gets larger plates. Name
 * placement is one greedy pass: a plate is fixed before the next is considered, and nothing is
 * moved afterwards. The attack target comes from a linear scan by straight-line distance from the
 * home castle.
 */
#include "rules/campaign/MapRules.h"

#include <algorithm>
#include <cmath>

float MapRules::GetAreaZoom(int areaId) {
  switch (areaId) {
    case 1:
      return 5.0f;
    case 2:
      return 5.75f;
    case 3:
      return 4.5f;
    case 4:
      return 5.5f;
    case 5:
      return 5.2f;
    case 6:
      return 5.0f;
    case 7:
      return 6.5f;
    case 8:
      return 4.8f;
    default:
      return 5.0f;
  }
}

// Area 3 gives 5.5 / 4.5, about 1.22; area 7 gives 5.5 / 6.5, about 0.85, which is raised to 1.
float MapRules::GetNameScale(int areaId) { return std::max(1.0f, kNameZoom / GetAreaZoom(areaId)); }

eng::Vec2 MapRules::FrameCenter(const std::vector<eng::Vec2>& points) {
  if (points.empty()) return {0, 0};
  // The box starts from a real point, not from zero, so a region lying far from the origin is not
  // stretched to include it.
  eng::Vec2 lo = points.front(), hi = points.front();
  for (const eng::Vec2& p : points) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return {lo.x + (hi.x - lo.x) / 2, lo.y + (hi.y - lo.y) / 2};
}

namespace {

bool Overlap(const eng::Rect& a, const eng::Rect& b) {
  return a.Left() < b.Right() && b.Left() < a.Right() && a.Bottom() < b.Top() && b.Bottom() < a.Top();
}

eng::Rect Around(eng::Vec2 centre, eng::Vec2 size) {
  return {centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y};
}

}  // namespace

std::vector<eng::Vec2> MapRules::PlaceNames(const std::vector<NamePlate>& plates,
                                            const std::vector<eng::Rect>& markers) {
  std::vector<eng::Vec2> chosen;
  std::vector<eng::Rect> placed;
  for (size_t i = 0; i < plates.size(); ++i) {
    const NamePlate& plate = plates[i];
    const auto isFree = [&](eng::Vec2 place) {
      const eng::Rect rect = Around(place, plate.size);
      // Marker i belongs to this very plate and never blocks it. Markers beyond the last plate
      // still count as obstacles.
      for (size_t m = 0; m < markers.size(); ++m)
        if (m != i && Overlap(rect, markers[m])) return false;
      for (const eng::Rect& other : placed)
        if (Overlap(rect, other)) return false;
      return true;
    };
    const auto free = std::find_if(plate.places.begin(), plate.places.end(), isFree);
    const eng::Vec2 place = free != plate.places.end() ? *free
                            : plate.places.empty()     ? eng::Vec2{}
                                                       : plate.places.front();
    chosen.push_back(place);
    // Recorded even when the place is only the fallback, so later plates also keep clear of a
    // plate that overlaps something.
    placed.push_back(Around(place, plate.size));
  }
  return chosen;
}

int MapRules::FindAttackTarget(const std::vector<Castle>& castles, const std::vector<int>& owned,
                               int homeId) {
  const auto home =
      std::find_if(castles.begin(), castles.end(), [homeId](const Castle& c) { return c.id == homeId; });
  if (home == castles.end()) return -1;
  const auto isOwned = [&owned](int id) { return std::find(owned.begin(), owned.end(), id) != owned.end(); };
  int target = -1;
  // Means nothing until target is set: the `target < 0` test lets the first castle in, since no
  // distance is below 0.
  float best = 0;
  for (size_t i = 0; i < castles.size(); ++i) {
    // The home castle is skipped only through `owned`. If it were absent from that list, it would
    // win at distance 0.
    if (isOwned(castles[i].id)) continue;
    const float d =
        std::hypot(castles[i].position.x - home->position.x, castles[i].position.y - home->position.y);
    // Strictly nearer: an equal distance keeps the earlier castle.
    if (target < 0 || d < best) {
      target = static_cast<int>(i);
      best = d;
    }
  }
  return target;
}
