// Castles: every region has its castles, each castle sits where its real site is on
// the map, and the castles of a region can be told apart at the region's zoom.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "ContentFiles.h"

namespace {

const std::vector<ShiroDataItem>& Castles() { return ContentFiles::Get().Data().shiroData().Items; }

// The zoom the map is given after framing a whole region, by region id.
const std::map<int, float> kRegionZoom = {{1, 5.0f}, {2, 5.75f}, {3, 4.5f}, {4, 5.5f},
                                          {5, 5.2f}, {6, 5.0f},  {7, 6.5f}, {8, 4.8f}};
constexpr float kCanvasWidth = 750, kCanvasHeight = 1334;
// Part of the canvas a framed region may fill: the sides keep room for the castle
// markers' names, the top and bottom for the menu and the date bar.
constexpr float kUsableWidth = 0.8f * kCanvasWidth, kUsableHeight = 0.7f * kCanvasHeight;
// Two castle markers closer than this (canvas units, at the region's zoom) overlap.
constexpr float kMinMarkerDistance = 64;

// The map picture covers lon 128.5..146.0 E, lat 30.5..42.0 N.
constexpr float kMapMinX = (128.5f - 136.0f) * 45.3f, kMapMaxX = (146.0f - 136.0f) * 45.3f;
constexpr float kMapMinY = (30.5f - 36.0f) * 56.0f, kMapMaxY = (42.0f - 36.0f) * 56.0f;

std::vector<const ShiroDataItem*> CastlesOf(int areaId) {
  std::vector<const ShiroDataItem*> found;
  for (const auto& castle : Castles())
    if (castle.AreaId == areaId) found.push_back(&castle);
  return found;
}

TEST(CastleContent, IdsAreUniqueAndNotZeroNamesUnique) {
  std::set<int> ids;
  std::set<std::string> names;
  for (const auto& castle : Castles()) {
    EXPECT_NE(castle.Id, 0) << castle.Name;
    EXPECT_TRUE(ids.insert(castle.Id).second) << "castle id twice: " << castle.Id;
    EXPECT_FALSE(castle.Name.empty()) << castle.Id;
    EXPECT_TRUE(names.insert(castle.Name).second) << "castle name twice: " << castle.Name;
    EXPECT_GT(castle.Power, 0) << castle.Name;
  }
}

TEST(CastleContent, EveryRegionHasFiveToNineCastlesAndNoCastleIsOutsideTheRegions) {
  for (const auto& castle : Castles()) EXPECT_TRUE(kRegionZoom.count(castle.AreaId)) << castle.Name;
  for (const auto& [areaId, zoom] : kRegionZoom) {
    const size_t count = CastlesOf(areaId).size();
    EXPECT_GE(count, 5u) << "region " << areaId;
    EXPECT_LE(count, 9u) << "region " << areaId;
  }
}

TEST(CastleContent, RewardWordsAreTwoEntriesOfShortWords) {
  for (const auto& record : ContentFiles::Get().Raw("ShiroData0.json")["Items"]) {
    SCOPED_TRACE(record["Name"].get<std::string>());
    ASSERT_TRUE(record["Words"].is_array());
    ASSERT_EQ(record["Words"].size(), 2u);
    for (const auto& entry : record["Words"]) {
      for (const auto& word : SplitText(entry.get<std::string>(), ',')) {
        EXPECT_FALSE(word.empty()) << "an empty word in \"" << entry.get<std::string>() << "\"";
        EXPECT_EQ(word.find(' '), std::string::npos) << word;
        // The ranking name joins two words as "{0}の{1}"; keep each short.
        EXPECT_LE(Utf8::CodePoints(word), 8u) << word;
      }
    }
  }
}

// The map position comes from the castle's real site, with the projection the map
// picture is drawn in; tools/content/castles.tsv keeps the sites.
TEST(CastleContent, PositionsAreTheProjectedSitesOfCastlesTsv) {
  const std::string table = ContentFiles::ReadText(ContentFiles::SourceDir() / "tools/content/castles.tsv");
  ASSERT_FALSE(table.empty());
  size_t rows = 0;
  for (const auto& line : SplitText(table, '\n')) {
    if (line.empty() || line[0] == '#') continue;
    const auto f = SplitText(line, '\t');
    ASSERT_EQ(f.size(), 9u) << line;
    const auto* castle = ContentFiles::Get().Castle(std::stoi(f[0]));
    ASSERT_NE(castle, nullptr) << "castles.tsv has a castle the data lacks: " << line;
    SCOPED_TRACE(castle->Name);
    ++rows;
    const double lat = std::stod(f[3]), lon = std::stod(f[4]);
    EXPECT_NEAR(castle->PosX, (lon - 136.0) * 45.3, 0.051);
    EXPECT_NEAR(castle->PosY, (lat - 36.0) * 56.0, 0.051);
    EXPECT_EQ(castle->AreaId, std::stoi(f[1]));
    EXPECT_EQ(castle->Name, f[2]);
    EXPECT_EQ(castle->Power, std::stoi(f[5]));
    EXPECT_EQ(castle->Words[0], f[6]);
    EXPECT_EQ(castle->Words[1], f[7]);
  }
  EXPECT_EQ(rows, Castles().size());
}

TEST(CastleContent, EveryCastleLiesOnTheMapPicture) {
  for (const auto& castle : Castles()) {
    EXPECT_TRUE(castle.PosX > kMapMinX && castle.PosX < kMapMaxX) << castle.Name << " x " << castle.PosX;
    EXPECT_TRUE(castle.PosY > kMapMinY && castle.PosY < kMapMaxY) << castle.Name << " y " << castle.PosY;
  }
}

TEST(CastleContent, AFramedRegionFitsTheScreenAndItsMarkersDoNotOverlap) {
  for (const auto& [areaId, zoom] : kRegionZoom) {
    SCOPED_TRACE("region " + std::to_string(areaId));
    const auto castles = CastlesOf(areaId);
    ASSERT_FALSE(castles.empty());
    float minX = castles[0]->PosX, maxX = minX, minY = castles[0]->PosY, maxY = minY;
    for (const auto* c : castles) {
      minX = std::min(minX, c->PosX), maxX = std::max(maxX, c->PosX);
      minY = std::min(minY, c->PosY), maxY = std::max(maxY, c->PosY);
    }
    EXPECT_LE((maxX - minX) * zoom, kUsableWidth);
    EXPECT_LE((maxY - minY) * zoom, kUsableHeight);
    for (size_t i = 0; i < castles.size(); ++i)
      for (size_t k = i + 1; k < castles.size(); ++k) {
        const float distance =
            std::hypot(castles[i]->PosX - castles[k]->PosX, castles[i]->PosY - castles[k]->PosY);
        EXPECT_GE(distance * zoom, kMinMarkerDistance) << castles[i]->Name << " and " << castles[k]->Name;
      }
  }
}

}  // namespace
