// Files on disk: atomic writes, the preference store, settings, resources, paths.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/FileIO.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Preferences.h"
#include "engine/core/Resources.h"
#include "engine/core/Settings.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// Gives each test an empty scratch folder and afterwards undoes the static state of Paths and
// Settings, which outlives the fixture and would point the next test at a deleted folder.
class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep test programs running side by side out of each
    // other's folders.
    dir = fs::temp_directory_path() / ("tomokaze-core-" + std::to_string(getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids come round again, so a folder left by a run that crashed could bear the same
    // name.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    fs::remove_all(dir);
    Paths::SetAssetsDir({});
    Paths::SetDataDir({});
    Settings::SetConfigDir({});
    Settings::ClearOverrides();
  }
  // Writes test input without going through FileIO. Missing parent folders are made, and binary
  // mode keeps the bytes as given.
  void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
  // Counts the entries directly in the folder, subfolders included, which is how the tests notice
  // a temporary left behind.
  size_t FilesIn(const fs::path& folder) {
    return static_cast<size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
  }
  fs::path dir;
};

TEST_F(FilesTest, AtomicWriteReplacesTheWholeFileAndLeavesNoTemporary) {
  const fs::path file = dir / "tessel.log";
  ASSERT_TRUE(FileIO::WriteFileAtomic(file, "first version, rather long"));
  // The length is given (6 + 1 + 6 = 13) because a bare literal would end at the NUL. The text is
  // also shorter than the first, so a write over the old bytes would leave a tail.
  ASSERT_TRUE(FileIO::WriteFileAtomic(file, std::string("second\0binary", 13)));
  EXPECT_EQ(FileIO::ReadFile(file), std::string("second\0binary", 13));
  EXPECT_EQ(FilesIn(dir), 1u);
}

TEST_F(FilesTest, FailedWriteReportsFailureAndKeepsTheOldFile) {
  const fs::path file = dir / "keep.txt";
  ASSERT_TRUE(FileIO::WriteFileAtomic(file, "old"));
  // A folder in the way of the rename: the write must fail and say so.
  const fs::path blocked = dir / "folder";
  fs::create_directories(blocked / "inside");
  LogCapture log;
  EXPECT_FALSE(FileIO::WriteFileAtomic(blocked, "new"));
  // Fails for another reason: the parent folder does not exist, and the write does not create it,
  // as the count of 2 below confirms.
  EXPECT_FALSE(FileIO::WriteFileAtomic(dir / "missing" / "x.txt", "new"));
  EXPECT_TRUE(log.Contains(Log::Level::Error, "could not write"));
  EXPECT_EQ(FileIO::ReadFile(file), "old");
  EXPECT_EQ(FilesIn(dir), 2u);  // keep.txt and folder: no temporary left behind
}

TEST_F(FilesTest, AKeptCopyStaysAsItWasWhenTheOriginalIsReplaced) {
  const fs::path file = dir / "tessel.log";
  const fs::path copy = dir / "tessel.last-good.log";
  ASSERT_TRUE(FileIO::WriteFileAtomic(file, "first"));
  ASSERT_TRUE(FileIO::KeepCopyAtomic(file, copy));
  // The original changes after the copy was taken; a copy still tied to it would now read
  // "second".
  ASSERT_TRUE(FileIO::WriteFileAtomic(file, "second"));
  EXPECT_EQ(FileIO::ReadFile(copy), "first");
  ASSERT_TRUE(FileIO::KeepCopyAtomic(file, copy)) << "over an older copy";
  EXPECT_EQ(FileIO::ReadFile(copy), "second");
  EXPECT_EQ(FilesIn(dir), 2u) << "no temporary left behind";

  LogCapture log;
  // With no original to copy, the older copy has to survive the failure.
  EXPECT_FALSE(FileIO::KeepCopyAtomic(dir / "missing.log", copy));
  EXPECT_TRUE(log.Contains(Log::Level::Error, "could not write"));
  EXPECT_EQ(FileIO::ReadFile(copy), "second");
}

TEST_F(FilesTest, LeftoverTemporariesOfDeadWritersAreRemoved) {
  const fs::path file = dir / "tessel.log";
  Write(file, "whole");
  // A temporary is named after its target, then ".tmp.", the writer's process id and a number.
  // This id is far above what Linux hands out, so its writer counts as dead.
  Write(dir / "tessel.log.tmp.999999999.1", "half");  // no such process
  // This process is the writer here, and it is running, so the file may still be in use and must
  // stay.
  const fs::path live = dir / ("tessel.log.tmp." + std::to_string(getpid()) + ".7");
  Write(live, "being written");
  // Its writer is dead too, but it belongs to another target. Of the four files, one goes and
  // three remain.
  Write(dir / "other.log.tmp.999999999.1", "not ours");
  FileIO::RemoveLeftoverTemporaries(file);
  EXPECT_TRUE(fs::exists(file));
  EXPECT_TRUE(fs::exists(live));
  EXPECT_TRUE(fs::exists(dir / "other.log.tmp.999999999.1"));
  EXPECT_EQ(FilesIn(dir), 3u);
}

TEST_F(FilesTest, ReadingAMissingFileGivesNothing) {
  EXPECT_FALSE(FileIO::ReadFile(dir / "none").has_value());
  EXPECT_FALSE(FileIO::ReadFile(dir).has_value());
}

TEST_F(FilesTest, PreferencesRoundTrip) {
  const fs::path file = dir / "sub" / "preferences.json";
  Preferences prefs;
  EXPECT_TRUE(prefs.Open(file));  // missing: empty
  EXPECT_EQ(prefs.GetInt("PPKEY__BGM_VOLUME_LEVEL", 4), 4);
  // 0 is a stored value like others: after reopening it must come back as 0, not as the caller's
  // default of 4.
  prefs.SetInt("PPKEY__BGM_VOLUME_LEVEL", 0);
  prefs.SetInt("PPKEY__SE_VOLUME_LEVEL", -7);
  EXPECT_FALSE(fs::exists(file));  // nothing written before Save
  // Save also makes the missing "sub" folder, which nothing in this test has created.
  ASSERT_TRUE(prefs.Save());

  Preferences reopened;
  ASSERT_TRUE(reopened.Open(file));
  EXPECT_EQ(reopened.GetInt("PPKEY__BGM_VOLUME_LEVEL", 4), 0);
  EXPECT_EQ(reopened.GetInt("PPKEY__SE_VOLUME_LEVEL", 4), -7);
  EXPECT_TRUE(reopened.HasKey("PPKEY__SE_VOLUME_LEVEL"));
  reopened.DeleteKey("PPKEY__SE_VOLUME_LEVEL");
  EXPECT_FALSE(reopened.HasKey("PPKEY__SE_VOLUME_LEVEL"));
}

TEST_F(FilesTest, DamagedPreferencesOpenEmptyWithAWarning) {
  // An array is sound JSON but not an object of entries. An empty file counts as damaged, whereas
  // a missing one opens with true.
  const char* damaged[] = {"{not json", "[1, 2]", ""};
  for (const char* text : damaged) {
    Write(dir / "p.json", text);
    LogCapture log;
    Preferences prefs;
    EXPECT_FALSE(prefs.Open(dir / "p.json")) << text;
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "preferences")) << text;
    // A store that failed to open still answers, with the caller's defaults.
    EXPECT_EQ(prefs.GetInt("A", 9), 9);
  }
  // Entries that are not integers are skipped; the rest is kept.
  Write(dir / "p.json", R"({"A": 2, "B": "x", "C": 1.5, "D": 99999999999})");
  LogCapture log;
  Preferences prefs;
  EXPECT_TRUE(prefs.Open(dir / "p.json"));
  EXPECT_EQ(prefs.GetInt("A", 0), 2);
  EXPECT_FALSE(prefs.HasKey("B"));
  EXPECT_FALSE(prefs.HasKey("C"));
  // 99999999999 does not fit a 32-bit int (at most 2147483647) and is dropped, not cut down to
  // some other number.
  EXPECT_FALSE(prefs.HasKey("D"));
}

// The order, strongest first: override, environment, settings file, the caller's default. The test
// climbs it from the bottom with one key.
TEST_F(FilesTest, SettingsPrecedence) {
  Write(dir / "settings.json", R"({"backend_url": "http://file", "Save_Key": "from-file", "Retries": 3,
                                    "flag": true, "unknown": {"nested": 1}})");
  Settings::SetConfigDir(dir);
  EXPECT_EQ(Settings::Get("BACKEND_URL"), "http://file");  // names match without case
  EXPECT_EQ(Settings::GetInt("RETRIES", 0), 3);
  EXPECT_TRUE(Settings::GetBool("FLAG", false));
  EXPECT_EQ(Settings::Get("UNKNOWN", "def"), "def");  // not a plain value
  EXPECT_EQ(Settings::Get("ABSENT", "def"), "def");

  // Set after the file has been read, and still seen by the next Get.
  setenv("TOMOKAZE_SAVE_KEY", "from-env", 1);
  EXPECT_EQ(Settings::Get("SAVE_KEY"), "from-env");
  Settings::SetOverride("save_key", "from-flag");
  EXPECT_EQ(Settings::Get("SAVE_KEY"), "from-flag");
  // The environment belongs to the whole process and TearDown does not touch it, so later tests
  // would see the variable.
  unsetenv("TOMOKAZE_SAVE_KEY");
}

TEST_F(FilesTest, SettingsWithBadValuesFallBack) {
  Write(dir / "settings.json", "{oops");
  Settings::SetConfigDir(dir);
  // Capturing may start after SetConfigDir because the file is read at the first Get, and the
  // warning comes then.
  LogCapture log;
  EXPECT_EQ(Settings::Get("ANY", "def"), "def");
  EXPECT_TRUE(log.Contains(Log::Level::Warning, "settings file ignored"));
  Settings::SetOverride("COUNT", "12x");
  // The whole text has to be a number: "12x" is not read as 12.
  EXPECT_EQ(Settings::GetInt("COUNT", 5), 5);
  Settings::SetOverride("RATE", "0.25");
  EXPECT_DOUBLE_EQ(Settings::GetDouble("RATE", 1), 0.25);
  Settings::SetOverride("FLAG", "maybe");
  // The default is true, so a bad value taken for false would show.
  EXPECT_TRUE(Settings::GetBool("FLAG", true));
  // Letters go to upper case, dots and dashes become underscores, and the prefix comes in front.
  EXPECT_EQ(Settings::EnvironmentName("ad.placement-id"), "TOMOKAZE_AD_PLACEMENT_ID");
}

TEST_F(FilesTest, ASettingsFilePastItsSizeIsIgnoredUnread) {
  const std::string object = R"({"backend_url": "http://file"})";
  // JSON allows trailing spaces, so the padded file stays valid and its size alone decides. This
  // one is exactly kMaxFileBytes long, the next one byte longer.
  Write(dir / "settings.json", object + std::string(Settings::kMaxFileBytes - object.size(), ' '));
  Settings::SetConfigDir(dir);
  EXPECT_EQ(Settings::Get("BACKEND_URL"), "http://file") << "exactly the bound is read";
  Write(dir / "settings.json", object + std::string(Settings::kMaxFileBytes - object.size() + 1, ' '));
  // The folder is the same as before, so the rewritten file needs a Reload to be noticed. The
  // reading itself waits for the next Get, inside the capture.
  Settings::Reload();
  LogCapture log;
  EXPECT_EQ(Settings::Get("BACKEND_URL", "def"), "def");
  EXPECT_TRUE(log.Contains(Log::Level::Warning, "settings file ignored, it is larger than"));
}

TEST_F(FilesTest, ARangedNumberOutsideItsRangeIsTheDefault) {
  struct Case {
    const char* value;
    double expected;
  };
  // The range is 0.1 to 120 with the upper bound included. NaN compares false with both bounds, so
  // a plain test for "below or above" would let it through.
  const Case cases[] = {{"0.3", 0.3}, {"120", 120}, {"1e308", 10}, {"nan", 10},  {"inf", 10},
                        {"-1", 10},   {"0", 10},    {"0.05", 10},  {"1e15", 10}, {"ten", 10}};
  for (const Case& c : cases) {
    Settings::SetOverride("TIMEOUT", c.value);
    LogCapture log;
    EXPECT_DOUBLE_EQ(Settings::GetDoubleInRange("TIMEOUT", 10, 0.1, 120), c.expected) << c.value;
    // An expected 10 doubles as the mark of a refused value, so a valid "10" cannot be added as a
    // case: it would be expected to warn.
    EXPECT_EQ(log.Contains(Log::Level::Warning, "setting TIMEOUT"), c.expected == 10) << c.value;
  }
}

TEST_F(FilesTest, ResourcesResolveByNameWithExtensionsInOrder) {
  Paths::SetAssetsDir(dir);
  Write(dir / "kiyaku.txt", "terms");
  Write(dir / "Jsons" / "ShiroData0.bytes", "cipher");
  Write(dir / "Prefabs" / "TitlePanel.json", "{}");
  // Both files answer to the name "Prefabs/TitlePanel"; spelling out the extension, as below,
  // still reaches the .json one.
  Write(dir / "Prefabs" / "TitlePanel.txt", "shadowed by nothing: .txt comes first");
  EXPECT_EQ(Resources::LoadText("kiyaku"), "terms");
  EXPECT_EQ(Resources::LoadText("Jsons/ShiroData0"), "cipher");
  EXPECT_EQ(Resources::LoadText("Prefabs/TitlePanel"), "shadowed by nothing: .txt comes first");
  EXPECT_EQ(Resources::LoadText("Prefabs/TitlePanel.json"), "{}");
  EXPECT_TRUE(Resources::Exists("kiyaku"));
  EXPECT_FALSE(Resources::Exists("Jsons/None"));
  EXPECT_FALSE(Resources::LoadText("Prefabs").has_value());  // a folder is no resource
}

TEST_F(FilesTest, ResourceNamesReachingOutsideAssetsAreRefused) {
  // The assets folder lies one level down, so that "../secret" names a file that exists. A refusal
  // then cannot be mistaken for a missing file.
  Paths::SetAssetsDir(dir / "assets");
  Write(dir / "secret.txt", "outside");
  Write(dir / "assets" / "ok.txt", "inside");
  // "a/../../secret" starts inside and climbs out midway. The last name has its length given (2 +
  // 1 + 4 = 7) to keep the NUL, where a C path call would stop and see just "ok".
  const std::string refused[] = {
      "../secret", "/etc/passwd", "\\share", "a/../../secret", "..", "", std::string("ok\0.txt", 7)};
  for (const std::string& name : refused) {
    LogCapture log;
    EXPECT_FALSE(Resources::LoadText(name).has_value()) << name;
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "resource name refused")) << name;
    EXPECT_FALSE(Resources::Exists(name));
  }
  EXPECT_EQ(Resources::LoadText("ok"), "inside");
}

TEST_F(FilesTest, DataDirFollowsTheOverrideAndXdg) {
  Paths::SetDataDir(dir / "data");
  EXPECT_EQ(Paths::DataDir(), dir / "data");
  // An empty path lifts the override, and the environment is asked again.
  Paths::SetDataDir({});
  const char* saved = std::getenv("XDG_DATA_HOME");
  // Copied before setenv, which may invalidate the pointer from getenv; afterwards "saved" serves
  // just to tell a set variable from an unset one.
  const std::string keep = saved ? saved : "";
  setenv("XDG_DATA_HOME", dir.c_str(), 1);
  // The game's own folder is appended to the XDG path, while an override is used as it stands.
  EXPECT_EQ(Paths::DataDir(), dir / "tomokaze");
  if (saved) {
    setenv("XDG_DATA_HOME", keep.c_str(), 1);
  } else {
    unsetenv("XDG_DATA_HOME");
  }
  EXPECT_TRUE(Paths::EnsureDir(dir / "a" / "b"));
  EXPECT_TRUE(fs::is_directory(dir / "a" / "b"));
}

}  // namespace
}  // namespace eng
