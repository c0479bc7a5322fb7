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
#include "engine/input/InputDispatcher.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace fs = std::filesystem;

namespace {

constexpr int kDemoRegion = 7;  // 四国: the shortest region
// A new screen is photographed once it has come in: when it gives taps back (its
// opening has played), but not before half a second nor after three. The attacker's
// window plays its entrance with taps on, then eats its rice: it waits for that.
constexpr double kMinSettle = 0.5;
constexpr double kMaxSettle = 3;
constexpr double kSlowSettle = 5;
const std::set<std::string, std::less<>> kSlowScreens = {"AttackerPanel"};
constexpr std::string_view kUsage = "usage: tomokaze demo [--shots DIR] [--region N]\n";
// Canvas children that are the scene's own furniture, not screens.
const std::set<std::string, std::less<>> kFurniture = {"FrameT", "FrameB", "background"};

// Photographs each screen the first time it is on a canvas.
class ScreenAlbum {
 public:
  explicit ScreenAlbum(fs::path dir) : dir_(std::move(dir)) {}

  void OnFrame(eng::HeadlessHost& app) {
    for (const char* canvas : {"GameCanvas", "AutoPlayCanvas"}) {
      const eng::Node* root = app.GetScene().Root().FindChild(canvas);
      if (!root) continue;
      for (const auto& child : root->Children()) {
        const std::string& name = child->Name();
        if (!kFurniture.count(name) && seen_.insert(name).second) pending_.push_back({name, Now()});
      }
    }
    const bool settled = eng::InputDispatcher::Instance().IsEnabled();
    for (auto it = pending_.begin(); it != pending_.end();) {
      const double age = Now() - it->since;
      const bool slow = kSlowScreens.count(it->name) > 0;
      if (age < kMinSettle || (!settled && age < kMaxSettle) || (slow && age < kSlowSettle)) {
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

 private:
  static double Now() { return eng::Time::RealTime(); }
  struct Pending {
    std::string name;
    double since;
  };
  fs::path dir_;
  std::set<std::string> seen_;
  std::vector<Pending> pending_;
  std::vector<std::string> files_;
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
  return 0;
}
