#pragma once
// Opens a web address in the device's browser. On a desktop it starts xdg-open
// with the address as its one argument, never through a shell, so nothing in the
// address is read as a command. Headless runs and tests only log the address
// ("browser: open <url>"): SetLogOnly(true), which the headless app sets.
#include <string>

namespace eng {

class Browser {
 public:
  // False (logged) when the browser could not be started.
  static bool Open(const std::string& url);
  static void SetLogOnly(bool logOnly);
  static bool IsLogOnly();
};

}  // namespace eng
