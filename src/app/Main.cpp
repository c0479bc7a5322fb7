// tomokaze: the game in a window, a headless script run, or a sub-command.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "app/App.h"
#include "app/CommandLine.h"
#include "app/DemoCommand.h"
#include "app/SaveInspector.h"
#include "app/SimulateCommand.h"
#include "engine/core/AppInfo.h"
#include "engine/core/Paths.h"
#include "engine/testing/HeadlessDriver.h"
#include "engine/testing/ScriptRunner.h"

#ifdef __EMSCRIPTEN__
#include "app/web/BrowserLoop.h"
#endif

namespace {

int PlayInWindow() {
  static App app(App::Mode::Window);  // outlives main under a browser's main loop
  std::string error;
  if (!app.Start(error)) {
    std::cerr << "tomokaze: " << error << "\n";
    return 1;
  }
#ifdef __EMSCRIPTEN__
  RunInBrowser(app);
#else
  while (app.IsRunning()) {
    app.RunFrame();
    app.PaceFrame();
  }
#endif
  return 0;
}

int RunScript(const std::string& script) {
  App app(App::Mode::Headless);
  std::string error;
  if (!app.Start(error)) {
    std::cerr << "tomokaze: " << error << "\n";
    return eng::ScriptRunner::kUnreadable;
  }
  eng::HeadlessDriver driver(app);
  eng::ScriptRunner runner(driver, std::cout, std::cerr);
  return runner.RunFile(script);
}

// A script run without --data-dir plays in a fresh folder of its own, so a
// mistyped command never plays over the player's real save.
std::string FreshDataDir(bool keep) {
  std::string pattern = (std::filesystem::temp_directory_path() / "tomokaze-headless-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    std::cerr << "tomokaze: cannot make a fresh data folder like " << pattern << "\n";
    return {};
  }
  std::cout << "tomokaze: headless run in the fresh data folder " << pattern << (keep ? " (kept)" : "")
            << "\n";
  return pattern;
}

// Without a fresh folder the script does not run at all: never on the real save.
int RunScriptInFreshFolder(const CommandLine& cmd) {
  const std::string dir = FreshDataDir(cmd.keepDataDir);
  if (dir.empty()) return eng::ScriptRunner::kUnreadable;
  eng::Paths::SetDataDir(dir);
  const int status = RunScript(cmd.script);
  std::error_code error;
  if (!cmd.keepDataDir) std::filesystem::remove_all(dir, error);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  const CommandLine cmd = CommandLine::Parse(argc, argv);
  if (!cmd.error.empty()) {
    std::cerr << "tomokaze: " << cmd.error << "\n" << CommandLine::Usage();
    return 2;
  }
  if (!cmd.dataDir.empty()) eng::Paths::SetDataDir(cmd.dataDir);
  switch (cmd.mode) {
    case CommandLine::Mode::Help:
      std::cout << CommandLine::Usage();
      return 0;
    case CommandLine::Mode::Version:
      std::cout << eng::AppInfo::Name() << " " << eng::AppInfo::Version() << "\n";
      return 0;
    case CommandLine::Mode::SaveTool:
      return RunSaveCommand(cmd.subArgc, cmd.subArgv);
    case CommandLine::Mode::Simulate:
      return RunSimulateCommand(cmd.subArgc, cmd.subArgv);
    case CommandLine::Mode::Demo:
      return RunDemoCommand(cmd.subArgc, cmd.subArgv);
    case CommandLine::Mode::Headless:
      return cmd.dataDir.empty() ? RunScriptInFreshFolder(cmd) : RunScript(cmd.script);
    case CommandLine::Mode::Window:
      return PlayInWindow();
  }
  return 0;
}
