#pragma once
// A warlord's rank stars: one star per die it throws (its Rank), the last ones
// empty while it is tired, the first `level` ones orange. Drawn all at once, or
// one by one with their sounds when a callback waits for the end.
//
//   rankStars = RankStars::AttachTo(BindNode("rankStars"));
//   rankStars->SetNbRankStar(*busho, level, tired);                     // at once
//   rankStars->SetNbRankStar(*busho, level, tired, shown.Callback());  // animated
//
// Node names below the stars node: rankStarMaster (Image: the star copied once
// per star; hidden from the start). The copies stand in a row centred on the
// stars node, starSpacing apart (the master's width when 0).
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/scene/Component.h"

struct BushoDataItem;
namespace eng {
class Image;
class Node;
}  // namespace eng

class RankStars : public eng::Component {
 public:
  static constexpr eng::Color kLevelColor{255, 168, 59, 255};
  static constexpr float kEarlyStarDelay = 0.2f;  // before the second and third star
  static constexpr float kLateStarDelay = 0.5f;   // before the fourth and fifth
  static constexpr int kEarlyStarSe = 9;
  static constexpr int kFourthStarSe = 10;
  static constexpr int kFifthStarSe = 11;
  static constexpr float kPunchStrength = 0.25f;
  static constexpr float kPunchTime = 0.5f;

  enum kSprite { Filled = 0, Empty = 1 };

  // How one star looks: filled or empty, orange (a level reached) or white.
  struct Look {
    bool filled = false;
    bool levelColour = false;
    bool operator==(const Look&) const = default;
  };
  // The row for `max` stars of which the first `current` are filled and the first
  // `coloured` orange; an empty star is always white.
  static std::vector<Look> CalcLooks(int max, int current, int coloured);

  eng::Image* rankStarMaster = nullptr;
  std::array<std::string, 2> starSprites{"ui/star_filled", "ui/star_empty"};
  int bushoLevelOffset = 0;  // added to the level when colouring
  bool isLevelUp = false;    // the level-up window: fatigue is not shown
  float starSpacing = 0;

  // Puts the stars on `node` (or takes the ones there) and binds its star template.
  static RankStars* AttachTo(eng::Node& node);

  // Draws the warlord's stars: its rank, its current rank (one less while tired on
  // the map: GameScene::IsTiredOnMap), its `level`. With a callback, star by star;
  // the callback runs at the end.
  void SetNbRankStar(const BushoDataItem& busho, int level, bool isTiredOnMap,
                     std::function<void()> callback = {});
  // The same from the numbers themselves.
  void Draw(int max, int current, int level, std::function<void()> callback = {});

  // The drawn stars, in order (some may still be hidden while the animation runs).
  const std::vector<eng::Image*>& Stars() const { return stars; }
  bool IsAnimating() const;

  void OnDestroy() override;

 private:
  void Clear();
  eng::Image& MakeStar(int index, int count, const Look& look);
  eng::Routine DrawOneByOne(std::vector<Look> looks, std::function<void()> callback);

  std::vector<eng::Image*> stars;
  eng::RoutineId animation = 0;
};
