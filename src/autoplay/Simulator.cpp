#include "autoplay/Simulator.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "battle/AttackPanel.h"
#include "battle/AttackerPanel.h"
#include "battle/BushoLevelUpPanel.h"
#include "campaign/map/MapMenuPanel.h"
#include "campaign/title/PreparePanel.h"
#include "campaign/title/SelectAreaPanel.h"
#include "campaign/title/TitlePanel.h"
#include "data/BushoDataItem.h"
#include "data/MasterData.h"
#include "data/ShiroDataItem.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Preferences.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/InputDispatcher.h"
#include "engine/scene/Image.h"
#include "engine/scene/Node.h"
#include "engine/scene/Text.h"
#include "engine/testing/HeadlessDriver.h"
#include "engine/testing/HeadlessHost.h"
#include "guidance/HelpPanel.h"
#include "guidance/NoticePanel.h"
#include "guidance/PromptMessage.h"
#include "hub/GameScene.h"
#include "lib/SaveData.h"
#include "screens/eval/EvalPanel.h"
#include "screens/newcomer/NewComerPanel.h"

namespace fs = std::filesystem;

namespace {

constexpr int kExtension = 100;
// A campaign that has not ended after this much game time has stopped moving.
constexpr double kCampaignTimeout = 4 * 3600;
constexpr int kOccupationEntry = 2;  // chronicle entry "2,days,castle"
constexpr int kJoinEntry = 10;       // "10 + reason,days,warlord"
constexpr eng::Vec2 kBackdrop{375, 40};
constexpr int kRiceOut = 1, kArmySpent = 2;  // the game-over reasons
// Every simulation plays on the same calendar day, so the daily reward and the
// season are the same for every seed.
constexpr int kYear = 2026, kMonth = 4, kDay = 1;

uint64_t Mix(uint64_t seed, int region, int player) {
  uint64_t x =
      seed * 0x9E3779B97F4A7C15ull ^ (static_cast<uint64_t>(region) << 32 | static_cast<uint32_t>(player));
  x ^= x >> 31;
  x *= 0xBF58476D1CE4E5B9ull;
  return x ^ (x >> 29);
}

std::vector<int> SplitInts(const std::string& entry) {
  std::vector<int> fields;
  std::stringstream in(entry);
  std::string field;
  while (std::getline(in, field, ',')) fields.push_back(std::atoi(field.c_str()));
  return fields;
}

// Thousands of campaigns: only what went wrong is worth keeping, counted.
class QuietLog {
 public:
  explicit QuietLog(std::map<std::string, int>& counts)
      : previous_(eng::Log::SetSink([&counts](eng::Log::Level level, std::string_view line) {
          if (level != eng::Log::Level::Info)
            ++counts["[" + std::string(eng::Log::LevelName(level)) + "] " + std::string(line)];
        })) {}
  ~QuietLog() { eng::Log::SetSink(previous_); }
  QuietLog(const QuietLog&) = delete;
  QuietLog& operator=(const QuietLog&) = delete;

 private:
  eng::Log::Sink previous_;
};

// A temporary data folder, removed with the object. In memory where the system
// has a memory file system: every step of a campaign saves, and a disk's flushes
// would take most of the time.
class TempDir {
 public:
  TempDir() {
    std::error_code error;
    const fs::path memory = "/dev/shm";
    const fs::path base = fs::is_directory(memory, error) && access(memory.c_str(), W_OK) == 0
                              ? memory
                              : fs::temp_directory_path();
    std::string pattern = (base / "tomokaze-simulate-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TempDir() {
    std::error_code error;
    if (!path_.empty()) fs::remove_all(path_, error);
  }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

// One player's campaigns on one save: the game runs, the player answers what
// auto-play does not, and what happened is read off the screens and the record.
class Career {
 public:
  Career(eng::HeadlessHost& app, const SimulationOptions& options, SimulationNames& names, int region,
         int player, uint64_t seed)
      : app_(app),
        driver_(app),
        options_(options),
        names_(names),
        region_(region),
        player_(player),
        choices_(seed) {}

  // Plays the next campaign to its end (back at the title); false when it stalls.
  bool PlayCampaign(CampaignRecord& record) {
    record_ = CampaignRecord{};
    record_.region = region_;
    record_.player = player_;
    started_ = false;
    const double deadline = eng::Time::GameTime() + kCampaignTimeout;
    while (eng::Time::GameTime() < deadline) {
      if (started_ && TitlePanel::Instance) {
        record = record_;
        return true;
      }
      Observe();
      const bool playerTurn = !GameScene::Instance() || !GameScene::Instance()->IsAutoPlay();
      if (playerTurn && (!options_.mayAnswer || options_.mayAnswer())) Answer();
      app_.RunFrame(options_.step);
      if (options_.onFrame) options_.onFrame(app_);
    }
    return false;
  }

 private:
  GameScene& Scene() { return GameScene::Get(); }

  // --- the player ------------------------------------------------------------------------------

  void Answer() {
    if (driver_.Exists("GameCanvas/KiyakuPanel/windowBg/agreeButton")) {
      Tap("GameCanvas/KiyakuPanel/windowBg/agreeButton");
    } else if (HelpPanel::Instance) {
      driver_.TapUntilGone("GameCanvas/HelpPanel", 120);
    } else if (NoticePanel::Instance || PreparePanel::Instance || NewComerPanel::Instance ||
               BushoLevelUpPanel::Instance) {
      if (eng::InputDispatcher::Instance().IsEnabled()) driver_.TapAt(kBackdrop);
    } else if (SelectAreaPanel::Instance) {
      Tap("GameCanvas/SelectAreaPanel/**/PlayButton" + std::to_string(region_));
    } else if (PromptMessage::Instance) {
      ChooseStartingCastle();
    } else if (TitlePanel::Instance) {
      Tap("GameCanvas/TitlePanel/startButton");
    } else if (MapMenuPanel::Instance) {
      if (Tap("GameCanvas/MapMenuPanel/autoButton")) OnAutoPlayStarted();
    } else {
      LeaveEndScreens();
    }
  }

  bool Tap(const std::string& path) {
    if (!driver_.Exists(path)) return false;
    return static_cast<bool>(driver_.Tap(path));
  }

  void ChooseStartingCastle() {
    std::vector<int> castles;
    Scene().Data().LoopShiroDataItem([this, &castles](const ShiroDataItem& shiro) {
      if (shiro.AreaId == region_) castles.push_back(shiro.Id);
    });
    if (castles.empty()) return;
    const int id = castles[static_cast<size_t>(choices_.Range(0, static_cast<int>(castles.size())))];
    if (Tap("**/Shiro_" + std::to_string(id) + "/button")) record_.startShiroId = id;
  }

  // The clear and game-over screens wait for their buttons; auto-play is off there.
  void LeaveEndScreens() {
    for (const char* path :
         {"GameCanvas/GameClearPanel/**/nextButton", "GameCanvas/GameClearPanel/**/exitButton",
          "GameCanvas/GameOverPanel/**/exitButton"}) {
      if (driver_.IsVisible(path)) {
        Tap(path);
        return;
      }
    }
  }

  void OnAutoPlayStarted() {
    if (started_) return;
    started_ = true;
    record_.playCount = Scene().Record().GetPlayCount();
  }

  // --- what happened -----------------------------------------------------------------------------

  void Observe() {
    ObserveAttacker();
    ObserveAttempt();
    // Each fall is in the record before the evaluation opens; the last one stays
    // there until the clear screen is left.
    if (Opened(EvalPanel::Instance, seenEval_)) ReadRecord();
    // Why a campaign was lost: its last siege ended with no rice left, or with
    // every warlord spent. (The record may be cleared in the frame the siege closes.)
    if (AttackPanel::Instance)
      record_.gameOverReason = Scene().Record().GetKomeCount() <= 0 ? kRiceOut : kArmySpent;
  }

  void ObserveAttacker() {
    AttackerPanel* attacker = AttackerPanel::Instance;
    const void* before = attacker_;
    if (Opened(attacker, attacker_) || !attacker) {
      if (before) record_.attacks.push_back(attack_);
      attack_ = {};
      stampSeenOff_ = false;
      if (attacker && attacker->GetBusho())
        attack_.planCategory = attacker->GetBusho()->GetAttackPlanCategory();
    }
    if (!attacker) return;
    // The done stamp is put away when the card is laid out and shows when the technique fires.
    const bool stamp = attacker->sumiIconImage->GetNode().ActiveSelf();
    if (!stamp) stampSeenOff_ = true;
    if (stamp && stampSeenOff_) attack_.fired = true;
  }

  // The notice of a capture or recruit tells its outcome: "捕縛成功！！", "引抜失敗...".
  void ObserveAttempt() {
    NoticePanel* notice = NoticePanel::Instance;
    if (!Opened(notice, seenNotice_)) return;
    const std::string& body = notice->bodyText->text;
    const bool success = body.find("成功") != std::string::npos;
    if (body.find("捕縛") != std::string::npos) {
      ++record_.captureTries;
      record_.captureWins += success;
    } else if (body.find("引抜") != std::string::npos) {
      ++record_.recruitTries;
      record_.recruitWins += success;
    }
  }

  void ReadRecord() {
    GameScene& scene = Scene();
    record_.days = scene.Record().GetDays();
    record_.kome = scene.Record().GetKomeCount();
    record_.castleDays.clear();
    record_.joins.clear();
    int lastDays = 0;
    for (const std::string& entry : scene.Record().GetHistory()) {
      const std::vector<int> f = SplitInts(entry);
      if (f.size() < 3) continue;
      if (f[0] == kOccupationEntry) {
        record_.castleDays.emplace_back(f[2], f[1] - lastDays);
        lastDays = f[1];
        if (const ShiroDataItem* shiro = scene.Data().GetShiroDataItem(f[2]))
          names_.castles[f[2]] = shiro->Name;
      } else if (f[0] >= kJoinEntry) {
        record_.joins.emplace_back(f[2], f[0] - kJoinEntry);
        if (const BushoDataItem* busho = scene.Data().GetBushoDataItem(f[2]))
          names_.busho[f[2]] = busho->Name;
      }
    }
    names_.regions[region_] = scene.GetAreaName(region_);
    record_.cleared =
        static_cast<int>(scene.Record().GetOwnedShiroIdList().size()) >= scene.Data().CalcNbShiro(region_);
  }

  eng::HeadlessHost& app_;
  eng::HeadlessDriver driver_;
  const SimulationOptions& options_;
  SimulationNames& names_;
  int region_;
  int player_;
  eng::Random choices_;  // the player's own choices: the starting castle
  CampaignRecord record_;
  bool started_ = false;
  // The screen of each kind seen on the last frame: a new one is one that was not
  // there then (a panel's address may come back for the next one of its kind).
  static bool Opened(const void* now, const void*& last) {
    const bool opened = now && now != last;
    last = now;
    return opened;
  }
  const void* seenEval_ = nullptr;
  const void* seenNotice_ = nullptr;
  const void* attacker_ = nullptr;
  CampaignRecord::Attack attack_;
  bool stampSeenOff_ = false;
};

}  // namespace

bool Simulator::Run(std::vector<CampaignRecord>& records, std::string& error, const Progress& progress) {
  const int total = options_.campaigns * static_cast<int>(options_.regions.size());
  int done = 0;
  const auto onCampaign = [&] {
    ++done;
    if (progress) progress(done, total);
  };
  for (int region : options_.regions) {
    for (int player = 0, left = options_.campaigns; left > 0; ++player) {
      const int count = std::min(left, options_.career);
      if (!PlayCareer(region, player, count, records, error, onCampaign)) return false;
      left -= count;
    }
  }
  return true;
}

bool Simulator::PlayCareer(int region, int player, int count, std::vector<CampaignRecord>& records,
                           std::string& error, const std::function<void()>& onCampaign) {
  TempDir dir;
  if (dir.Path().empty()) {
    error = "cannot make a temporary data folder";
    return false;
  }
  // A new player: a fresh save, fresh clocks, the same day on the calendar.
  SaveData::Close();
  eng::Time::Reset();
  eng::Clock::SetFixed(eng::DateTime::FromParts(kYear, kMonth, kDay, 9).Ticks());
  eng::Paths::SetDataDir(dir.Path());
  eng::Preferences::Shared().Open(dir.Path() / "preferences.json");
  const uint64_t seed = Mix(options_.seed, region, player);
  eng::Random::Shared().Seed(seed);

  QuietLog quiet(logged_);
  bool ok = true;
  {
    if (!options_.startGame) {
      error = "the simulator was given no way to start the game";
      return false;
    }
    const std::unique_ptr<eng::HeadlessHost> game = options_.startGame(error);
    if (!game) return false;
    if (!GameScene::Instance() || !GameScene::Instance()->IsStarted()) {
      error =
          "the game did not start: " + (GameScene::Instance() ? GameScene::Instance()->StartupError() : "");
      return false;
    }
    GameScene::Get().Record().AddGameExtend(kExtension);
    Career career(*game, options_, names_, region, player, seed ^ 0x5DEECE66Dull);
    for (int i = 0; i < count && ok; ++i) {
      CampaignRecord record;
      ok = career.PlayCampaign(record);
      if (!ok) {
        error = "region " + std::to_string(region) + ", player " + std::to_string(player) + ": campaign " +
                std::to_string(i + 1) + " did not end";
        break;
      }
      records.push_back(record);
      onCampaign();
    }
  }
  SaveData::Close();
  eng::Paths::SetDataDir({});
  eng::Clock::Reset();
  eng::Time::SetTimeScale(1);
  return ok;
}
