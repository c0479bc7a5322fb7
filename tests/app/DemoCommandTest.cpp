// The demo a newcomer sees on a machine without a display: one auto-played
// campaign headless, a picture of each screen once it has come in, and where they are.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/DemoCommand.h"
#include "support/TestWorld.h"

namespace {

namespace fs = std::filesystem;

// The demo's pictures are compared, a quarter of their size, with the committed
// pictures of the same screens (tests/app/demo-reference/). After a change of a
// screen's look, TOMOKAZE_UPDATE_DEMO_REFERENCES=1 writes them anew: look at each.
const fs::path kReferences = fs::path(TOMOKAZE_SOURCE_DIR) / "tests" / "app" / "demo-reference";
constexpr int kShrink = 4;
// Mean difference per colour channel, 0 to 255, that still counts as the same
// picture: text drawn a pixel aside passes; a window missing, half faded or still
// empty does not (those differ by 15 and more).
constexpr double kTolerance = 4;

using Pixels = std::vector<std::array<uint8_t, 3>>;
struct Picture {
  int width = 0, height = 0;
  Pixels pixels;
};

Picture Load(const fs::path& file) {
  Picture picture;
  SDL_Surface* loaded = IMG_Load(file.string().c_str());
  if (!loaded) return picture;
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgb) return picture;
  picture.width = rgb->w;
  picture.height = rgb->h;
  for (int y = 0; y < rgb->h; ++y) {
    const auto* row = static_cast<const uint8_t*>(rgb->pixels) + y * rgb->pitch;
    for (int x = 0; x < rgb->w; ++x) picture.pixels.push_back({row[4 * x], row[4 * x + 1], row[4 * x + 2]});
  }
  SDL_FreeSurface(rgb);
  return picture;
}

// Each kShrink x kShrink block averaged into one pixel.
Picture Shrink(const Picture& full) {
  Picture small;
  small.width = full.width / kShrink;
  small.height = full.height / kShrink;
  for (int y = 0; y < small.height; ++y)
    for (int x = 0; x < small.width; ++x) {
      std::array<int, 3> sum{};
      for (int dy = 0; dy < kShrink; ++dy)
        for (int dx = 0; dx < kShrink; ++dx) {
          const auto& p =
              full.pixels[static_cast<size_t>((y * kShrink + dy) * full.width + x * kShrink + dx)];
          for (int c = 0; c < 3; ++c) sum[static_cast<size_t>(c)] += p[static_cast<size_t>(c)];
        }
      std::array<uint8_t, 3> mean{};
      for (size_t c = 0; c < 3; ++c) mean[c] = static_cast<uint8_t>(sum[c] / (kShrink * kShrink));
      small.pixels.push_back(mean);
    }
  return small;
}

bool Save(const Picture& picture, const fs::path& file) {
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, picture.width, picture.height, 24, SDL_PIXELFORMAT_RGB24);
  if (!surface) return false;
  for (int y = 0; y < picture.height; ++y)
    std::memcpy(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch,
                picture.pixels.data() + static_cast<size_t>(y * picture.width),
                static_cast<size_t>(picture.width) * 3);
  const bool saved = IMG_SavePNG(surface, file.string().c_str()) == 0;
  SDL_FreeSurface(surface);
  return saved;
}

double MeanDifference(const Picture& a, const Picture& b) {
  if (a.width != b.width || a.height != b.height || a.pixels.empty()) return 255;
  double sum = 0;
  for (size_t i = 0; i < a.pixels.size(); ++i)
    for (size_t c = 0; c < 3; ++c) sum += std::abs(a.pixels[i][c] - b.pixels[i][c]);
  return sum / (3.0 * static_cast<double>(a.pixels.size()));
}

// "06-NewComerPanel.png" -> "NewComerPanel"
std::string ScreenOf(const fs::path& file) {
  const std::string stem = file.stem().string();
  return stem.substr(stem.find('-') + 1);
}

std::map<std::string, fs::path> PicturesIn(const fs::path& folder) {
  std::map<std::string, fs::path> pictures;
  if (fs::is_directory(folder))
    for (const auto& entry : fs::directory_iterator(folder))
      if (entry.path().extension() == ".png") pictures[ScreenOf(entry.path())] = entry.path();
  return pictures;
}

TEST(DemoCommand, PlaysACampaignAndPhotographsEachScreenAsItsReferenceShowsIt) {
  TestWorld world = TestWorld::Builder().Build();  // the game's globals reset around it
  const fs::path shots = world.Folder() / "shots";
  std::vector<std::string> args = {"demo", "--shots", shots.string()};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  std::ostringstream out, err;
  ASSERT_EQ(RunDemoCommand(static_cast<int>(argv.size()), argv.data(), out, err), 0) << err.str();
  EXPECT_NE(out.str().find(fs::absolute(shots).string()), std::string::npos) << out.str();

  const std::map<std::string, fs::path> taken = PicturesIn(shots);
  for (const char* screen : {"KiyakuPanel", "TitlePanel", "SelectAreaPanel", "NewComerPanel", "MapMenuPanel",
                             "AutoPlayPanel", "BushoListPanel", "AttackerPanel", "EvalPanel"})
    EXPECT_TRUE(taken.count(screen)) << screen;
  EXPECT_TRUE(taken.count("GameClearPanel") || taken.count("GameOverPanel")) << "the campaign's end";

  if (std::getenv("TOMOKAZE_UPDATE_DEMO_REFERENCES")) {
    fs::remove_all(kReferences);
    fs::create_directories(kReferences);
    for (const auto& [screen, file] : taken)
      ASSERT_TRUE(Save(Shrink(Load(file)), kReferences / (screen + ".png")));
    GTEST_SKIP() << "references written to " << kReferences;
  }
  std::set<std::string> referenced;
  for (const auto& [screen, file] : PicturesIn(kReferences)) {
    referenced.insert(screen);
    ASSERT_TRUE(taken.count(screen)) << screen << " has a reference but no picture";
    EXPECT_LE(MeanDifference(Shrink(Load(taken.at(screen))), Load(file)), kTolerance)
        << screen << ": the picture " << taken.at(screen) << " differs from its reference " << file;
  }
  for (const auto& [screen, file] : taken)
    EXPECT_TRUE(referenced.count(screen)) << screen << " has no reference";
}

TEST(DemoCommand, ABadArgumentIsAUsageError) {
  std::vector<std::string> args = {"demo", "--region", "12"};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  std::ostringstream out, err;
  EXPECT_EQ(RunDemoCommand(static_cast<int>(argv.size()), argv.data(), out, err), 2);
  EXPECT_NE(err.str().find("--region is 1 to 8"), std::string::npos);
}

}  // namespace
