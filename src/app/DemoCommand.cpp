#include "app/DemoCommand.h"

#include <cstdlib>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/App.h"
#include "autoplay/Simulator.h"
#include "engine/core/Time.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/testing/ScreenRest.h"

namespace fs = std::filesystem;

namespace {

constexpr int kDemoRegion = 7;  // 四国: the shortest region
// A new screen is photographed once it has finished appearing and stands on top of
// its canvas (eng::RestWatch: nothing of it still to move or count by itself), so the
// picture shows what it is named after; the player's answer waits for it. One that
// never rests (a pulsing icon, the attacker's turn playing on) is taken this long
// after it appeared, at a frame where it is on top.
constexpr double kRestLimit = 10;
constexpr std::string_view kUsage = "usage: tomokaze demo [--shots DIR] [--region N]\n";
// Canvas children that are the scene's own furniture, not screens.
const std::set<std::string, std::less<>> kFurniture = {"FrameT", "FrameB", "background"};
// Hint balloons come with the screen under them: it counts as on top beneath one,
// and they are in its picture rather than in one of their own.
constexpr std::string_view kBalloon = "TipsPanel";

// The screen drawn over the others of a canvas: its last active child that is not
// furniture, beneath any hint balloon.
const eng::Node* TopScreen(const eng::Node& canvas) {
  for (auto it = canvas.Children().rbegin(); it != canvas.Children().rend(); ++it) {
    const std::string& name = (*it)->Name();
    if ((*it)->ActiveSelf() && !kFurniture.count(name) && name != kBalloon) return it->get();
  }
  return nullptr;
}

// Photographs each screen the first time it is on a canvas, once it is on top and at rest.
class ScreenAlbum {
 public:
  explicit ScreenAlbum(fs::path dir) : dir_(std::move(dir)) {}

  void OnFrame(eng::HeadlessHost& app) {
    for (const char* canvasName : {"GameCanvas", "AutoPlayCanvas"}) {
      const eng::Node* canvas = app.GetScene().Root().FindChild(canvasName);
      if (!canvas) continue;
      for (const auto& child : canvas->Children()) {
        const std::string& name = child->Name();
        if (!kFurniture.count(name) && name != kBalloon && seen_.insert(name).second)
          pending_.push_back({name, canvasName, Now(), {}});
      }
    }
    waitsOnTop_ = false;
    for (auto it = pending_.begin(); it != pending_.end();) {
      const eng::Node* canvas = app.GetScene().Root().FindChild(it->canvas);
      const eng::Node* screen = canvas ? canvas->FindChild(it->name) : nullptr;
      if (!screen) {  // gone before it rested on top
        missed_.push_back(it->name);
        it = pending_.erase(it);
        continue;
      }
      const bool onTop = TopScreen(*canvas) == screen;
      const bool atRest = it->rest.Update(*screen);
      if (!onTop || (!atRest && Now() - it->since < kRestLimit)) {
        waitsOnTop_ = waitsOnTop_ || onTop;
        ++it;
        continue;
      }
      std::ostringstream file;
      file << std::setw(2) << std::setfill('0') << ++count_ << "-" << it->name << ".png";
      if (app.SaveScreenshot((dir_ / file.str()).string())) files_.push_back(file.str());
      it = pending_.erase(it);
    }
  }
  const std::vector<std::string>& Files() const { return files_; }
  // Whether a screen on top of its canvas still waits for its picture: answering it
  // now would take it away first.
  bool WaitsOnTop() const { return waitsOnTop_; }
  // Screens that were gone, or never on top, before their picture could be taken.
  const std::vector<std::string>& Missed() const { return missed_; }

 private:
  static double Now() { return eng::Time::RealTime(); }
  struct Pending {
    std::string name;
    std::string canvas;
    double since;
    eng::RestWatch rest;
  };
  fs::path dir_;
  std::set<std::string> seen_;
  std::vector<Pending> pending_;
  std::vector<std::string> files_;
  std::vector<std::string> missed_;
  bool waitsOnTop_ = false;
  int count_ = 0;
};

fs::path FreshFolder() {
  std::string pattern = (fs::temp_directory_path() / "tomokaze-demo-XXXXXX").string();
  return mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
}

}  // namespace

int RunDemoCommand(int argc, char** argv) { return RunDemoCommand(argc, argv, std::cout, std::cerr); }

int RunDemoCommand(int argc, char** argv, std::ostream& out, std::ostream& err) {
  fs::path dir;
  int region = kDemoRegion;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--shots" && i + 1 < argc) {
      dir = argv[++i];
    } else if (arg == "--region" && i + 1 < argc) {
      region = std::atoi(argv[++i]);
      if (region < 1 || region > 8) {
        err << "tomokaze demo: --region is 1 to 8\n" << kUsage;
        return 2;
      }
    } else {
      err << "tomokaze demo: unknown argument '" << arg << "'\n" << kUsage;
      return 2;
    }
  }
  std::error_code error;
  if (dir.empty()) dir = FreshFolder();
  if (dir.empty() || (!fs::create_directories(dir, error) && !fs::is_directory(dir))) {
    err << "tomokaze demo: cannot make the folder " << dir << " for the screenshots\n";
    return 1;
  }
  out << "tomokaze demo: one auto-played campaign of region " << region << ", headless...\n" << std::flush;

  ScreenAlbum album(dir);
  SimulationOptions options;
  options.regions = {region};
  options.campaigns = 1;
  options.step = SimulationOptions::kFixedStep;  // every animation as a player sees it
  options.startGame = &App::StartHeadless;
  options.onFrame = [&album](eng::HeadlessHost& app) { album.OnFrame(app); };
  options.mayAnswer = [&album] { return !album.WaitsOnTop(); };
  std::vector<CampaignRecord> records;
  std::string reason;
  if (!Simulator(options).Run(records, reason)) {
    err << "tomokaze demo: " << reason << "\n";
    return 1;
  }
  const CampaignRecord& campaign = records.front();
  out << "The campaign " << (campaign.cleared ? "unified the region" : "was lost") << " after "
      << campaign.castleDays.size() << " castles and " << campaign.days << " days.\n"
      << album.Files().size() << " screenshots, one of each screen on the way, are in "
      << fs::absolute(dir).string() << "\n";
  if (!album.Missed().empty()) {
    out << "Covered or gone before they had come in (in the pictures of the screens over them):";
    for (const std::string& name : album.Missed()) out << " " << name;
    out << "\n";
  }
  return 0;
}
