#pragma once
// A headless play script: one step per line ("tap GameCanvas/TitlePanel/startButton").
// The format is described in docs/scripts.md. Parsing is separate from running so a
// broken script is reported whole, line by line, before any frame runs.
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

struct ScriptStep {
  enum class Command {
    Tap,
    TapAt,
    TapUntilGone,
    Type,
    Wait,
    WaitFor,
    WaitGone,
    ExpectText,
    ExpectTextMatches,
    ExpectExists,
    ExpectVisible,
    ExpectHidden,
    AdvanceClock,
    Screenshot,
  };

  int line = 0;  // 1-based line in the script file
  Command command = Command::Wait;
  std::string path;    // node path, or the file of a screenshot
  std::string text;    // typed text (type), expected text (expect-text), or the pattern as written
                       // (expect-text-matches)
  std::regex pattern;  // expect-text-matches
  Vec2 point;          // tap-at, in canvas coordinates
  double seconds = 0;  // wait, advance-clock, or the time-out of waits
  std::string source;  // the line as written, for the step log
};

struct ScriptError {
  int line = 0;
  std::string message;
};

class Script {
 public:
  // Time-outs used when a waiting step gives none, in game seconds.
  static constexpr double kDefaultWaitTimeout = 10;
  static constexpr double kDefaultTapUntilGoneTimeout = 60;

  static Script Parse(std::string_view text);

  bool Ok() const { return errors_.empty(); }
  const std::vector<ScriptStep>& Steps() const { return steps_; }
  const std::vector<ScriptError>& Errors() const { return errors_; }

  static std::string_view CommandName(ScriptStep::Command command);

 private:
  std::vector<ScriptStep> steps_;
  std::vector<ScriptError> errors_;
};

}  // namespace eng
