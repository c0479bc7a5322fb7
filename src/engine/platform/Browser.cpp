#include "engine/platform/Browser.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <vector>

extern char** environ;
#endif

#include "engine/core/Log.h"

namespace eng {

namespace {

bool& LogOnly() {
  static bool logOnly = false;
  return logOnly;
}

#ifdef __EMSCRIPTEN__
// In a browser tab: a new tab, opened without a handle back to the game's page.
// Only web addresses: anything else (a "javascript:" address) is not opened.
bool OpenAddress(const std::string& url) {
  if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
    Log::Warning("browser: not a web address, not opened: " + url);
    return false;
  }
  const int opened = EM_ASM_INT(
      {
        const tab = window.open(UTF8ToString($0), '_blank');
        if (tab) tab.opener = null;
        return tab ? 1 : 0;
      },
      url.c_str());
  if (!opened) Log::Warning("browser: the page could not open a tab (a pop-up blocker?)");
  return opened != 0;
}
#else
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

bool OpenAddress(const std::string& url) {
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
#endif

}  // namespace

void Browser::SetLogOnly(bool logOnly) { LogOnly() = logOnly; }
bool Browser::IsLogOnly() { return LogOnly(); }

bool Browser::Open(const std::string& url) {
  Log::Info("browser: open " + url);
  if (LogOnly()) return true;
  return OpenAddress(url);
}

}  // namespace eng
