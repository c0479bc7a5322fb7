#pragma once
// Log lines (info, warning, error). The game reports problems here and goes on.
// Lines go to stderr unless a sink is set (tests capture them).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Log {
 public:
  enum class Level { Info, Warning, Error };
  using Sink = std::function<void(Level, std::string_view)>;

  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);

  // Replaces where lines go; an empty sink restores stderr. Returns the previous sink.
  static Sink SetSink(Sink sink);

  // Development builds (Debug by default) keep extra files and menus for developers.
  // The environment variable TOMOKAZE_DEVELOPMENT_BUILD (0 or 1) overrides the build's
  // default; SetDevelopmentBuild overrides both (tests).
  static bool IsDevelopmentBuild();
  static void SetDevelopmentBuild(bool on);

  static std::string_view LevelName(Level level);  // "info", "warning", "error"
};

// Captures log lines while alive and restores the previous sink on destruction.
class LogCapture {
 public:
  struct Line {
    Log::Level level;
    std::string text;
  };
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Line>& Lines() const { return lines_; }
  // True when some line of this level contains `part`.
  bool Contains(Log::Level level, std::string_view part) const;

 private:
  std::vector<Line> lines_;
  Log::Sink previous_;
};

}  // namespace eng
