#include "engine/platform/Browser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <vector>

#include "engine/core/Log.h"

extern char** environ;

namespace eng {

namespace {

bool& LogOnly() {
  static bool logOnly = false;
  return logOnly;
}

// Children that have not been waited for yet, reaped without blocking.
std::vector<pid_t>& Children() {
  static std::vector<pid_t> children;
  return children;
}

void ReapFinished() {
  auto& children = Children();
  for (size_t i = 0; i < children.size();) {
    if (waitpid(children[i], nullptr, WNOHANG) != 0) {
      children.erase(children.begin() + static_cast<long>(i));
    } else {
      ++i;
    }
  }
}

}  // namespace

void Browser::SetLogOnly(bool logOnly) { LogOnly() = logOnly; }
bool Browser::IsLogOnly() { return LogOnly(); }

bool Browser::Open(const std::string& url) {
  Log::Info("browser: open " + url);
  if (LogOnly()) return true;
  ReapFinished();
  std::string program = "xdg-open";
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  if (const int err = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ); err != 0) {
    Log::Warning("browser: xdg-open cannot be started: " + std::string(std::strerror(err)));
    return false;
  }
  Children().push_back(pid);
  return true;
}

}  // namespace eng
