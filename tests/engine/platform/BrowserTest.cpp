// The browser is started without a shell: the address reaches xdg-open as its one
// argument, whatever it holds.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "engine/platform/Browser.h"

namespace {

namespace fs = std::filesystem;

// Puts a script named xdg-open in a folder that becomes the whole PATH; it writes its argument
// count and first argument to a file.
class BrowserTest : public testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("tomokaze-browser-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path fake = folder / "xdg-open";
    // The temporary stream closes at the end of this statement, so the script is complete before
    // it is run.
    std::ofstream(fake) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"" << (folder / "args").string()
                        << "\"\n";
    fs::permissions(fake, fs::perms::owner_all);
    // Copied before setenv, which may invalidate the pointer.
    const char* path = std::getenv("PATH");
    oldPath = path ? path : "";
    setenv("PATH", folder.c_str(), 1);
    eng::Browser::SetLogOnly(false);
  }
  void TearDown() override {
    setenv("PATH", oldPath.c_str(), 1);
    eng::Browser::SetLogOnly(false);
    fs::remove_all(folder);
  }
  std::string Args() {
    const fs::path args = folder / "args";
    // Waits up to 200 times 10 ms, as the script runs in its own process.
    for (int i = 0; i < 200 && !fs::exists(args); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The shell creates the file before printf fills it, so its existence alone is not enough. If
    // it never appears, the result is empty.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::ifstream in(args);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  fs::path folder;
  std::string oldPath;
};

TEST_F(BrowserTest, TheAddressIsOneArgumentAndNeverACommand) {
  const std::string url = "https://www.google.com/search?q=a+b;touch ${HOME}/x $(id) `id`&c=1";
  ASSERT_TRUE(eng::Browser::Open(url));
  EXPECT_EQ(Args(), "1\n" + url + "\n");
}

TEST_F(BrowserTest, LoggedOnlyStartsNothing) {
  eng::Browser::SetLogOnly(true);
  EXPECT_TRUE(eng::Browser::Open("https://example.com"));
  // Gives a script started by mistake time to leave its file.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(fs::exists(folder / "args"));
}

TEST_F(BrowserTest, NoBrowserIsAFailureNotACrash) {
  // PATH holds just this folder, so no other xdg-open can be found.
  fs::remove(folder / "xdg-open");
  EXPECT_FALSE(eng::Browser::Open("https://example.com"));
}

}  // namespace
