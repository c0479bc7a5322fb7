#pragma once
// The real game headless for the map's tests: the test world with the shipped
// master data, a pinned local clock, a log capture and a started scene controller
// on a game canvas, and helpers to reach the map's parts. The map's doors to later screens
// (the openers) are empty at the start and end of every test.
#include <filesystem>
#include <string>
#include <vector>

#include "support/TestWorld.h"

class MapMenuPanel;
class MapPanel;
class Shiro;
struct ShiroDataItem;

class MapWorld : public TestWorld {
 public:
  MapWorld();
  ~MapWorld();

  // The command menu, as the map's continuation makes it.
  MapMenuPanel& OpenMenu();

  // The region's castles in master order.
  std::vector<const ShiroDataItem*> CastlesOf(int areaId);
  Shiro& Marker(int shiroId);
  static std::string MarkerPath(int shiroId);

  // Sound effect `id` nodes playing now.
  int CountSe(int id);
  // A copy of the game's assets (linked) whose map picture index holds `text`.
  std::filesystem::path AssetsWithPictureIndex(const std::string& text);
};
