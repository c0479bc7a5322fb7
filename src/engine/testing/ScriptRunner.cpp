/*
 * Plays a parsed script against the driver step by step and stops at the first step that fails.
 * Progress goes to one stream, unreadable files, parse errors and failures to the other, and the
 * returned code tells a pass, a failed step and a script that could not be run apart. RunStep maps
 * each command to driver calls. The expect steps judge the scene as it stands and run no frames,
 * so a script has to wait first for what is still to come.
 */
#include "engine/testing/ScriptRunner.h"

#include <optional>
#include <ostream>
#include <regex>

#include "engine/core/FileIO.h"
#include "engine/core/Time.h"
#include "engine/render/RichTextParser.h"
#include "engine/render/Utf8.h"
#include "engine/testing/HeadlessDriver.h"

namespace eng {
namespace {

using Command = ScriptStep::Command;

// The text as the player sees it: rich-text tags removed, as the renderer reads them.
std::string ShownText(const std::string& text) {
  // Joined as UTF-32, the form the parser's runs have, and encoded once at the end.
  std::u32string shown;
  for (const RichRun& run : RichTextParser::Parse(text)) shown += run.text;
  return Utf8::Encode(shown);
}

// Quotes a text for a message, showing line breaks as \n.
std::string Quote(const std::string& text) {
  std::string out = "\"";
  for (char c : text) out += c == '\n' ? std::string("\\n") : std::string(1, c);
  return out + "\"";
}

DriverResult Expect(bool holds, const std::string& path, const char* otherwise) {
  return holds ? DriverResult::Ok() : DriverResult::Fail(path + " " + otherwise);
}

}  // namespace

ScriptRunner::ScriptRunner(HeadlessDriver& driver, std::ostream& out, std::ostream& err)
    : driver_(driver), out_(out), err_(err) {}

int ScriptRunner::RunFile(const std::string& file) {
  std::optional<std::string> text = FileIO::ReadFile(file);
  if (!text) {
    err_ << "cannot read script " << file << "\n";
    return kUnreadable;
  }
  return Run(Script::Parse(*text), file);
}

int ScriptRunner::Run(const Script& script, const std::string& name) {
  // One broken line keeps the whole script from running, with the same code as a file that cannot
  // be read.
  if (!script.Ok()) {
    for (const ScriptError& e : script.Errors()) err_ << name << ":" << e.line << ": " << e.message << "\n";
    err_ << name << ": not run, " << script.Errors().size() << " broken line(s)\n";
    return kUnreadable;
  }
  // Other frames may have run before this script, so the summary prints a difference.
  const uint64_t firstFrame = Time::FrameCount();
  for (const ScriptStep& step : script.Steps()) {
    // std::endl flushes, so the step is on show before it runs, even if it then takes long or
    // never returns.
    out_ << "[line " << step.line << "] " << step.source << std::endl;
    DriverResult result = RunStep(step);
    if (!result) {
      err_ << "FAILED line " << step.line << ": " << step.source << ": " << result.message << "\n";
      return kStepFailed;
    }
  }
  out_ << name << ": passed, " << script.Steps().size() << " steps in " << Time::FrameCount() - firstFrame
       << " frames\n";
  return kPassed;
}

DriverResult ScriptRunner::RunStep(const ScriptStep& step) {
  const std::string& path = step.path;
  switch (step.command) {
    case Command::Tap:
      return driver_.Tap(path);
    case Command::TapAt:
      return driver_.TapPoint(step.point);
    case Command::TapUntilGone:
      return driver_.TapUntilGone(path, step.seconds);
    case Command::Type:
      return driver_.Type(step.text);
    case Command::Wait:
      driver_.RunFor(step.seconds);
      return DriverResult::Ok();
    case Command::WaitFor:
      return driver_.WaitFor(path, step.seconds);
    case Command::WaitGone:
      return driver_.WaitGone(path, step.seconds);
    case Command::ExpectText:
    case Command::ExpectTextMatches:
      return ExpectText(step);
    case Command::ExpectExists:
      return Expect(driver_.Exists(path), path, "does not exist");
    case Command::ExpectVisible:
      // IsVisible is false for a missing node too; this check gives that case its own message.
      if (!driver_.Exists(path)) return DriverResult::Fail(path + " does not exist");
      return Expect(driver_.IsVisible(path), path, "exists but is not visible (inactive or transparent)");
    case Command::ExpectHidden:
      // Without this check a missing node, or a misspelt path, would pass as hidden.
      if (!driver_.Exists(path)) return DriverResult::Fail(path + " does not exist");
      return Expect(!driver_.IsVisible(path), path, "is visible");
    case Command::AdvanceClock:
      driver_.AdvanceClock(step.seconds);
      return DriverResult::Ok();
    case Command::Screenshot:
      return driver_.Screenshot(path);
  }
  return DriverResult::Fail("unknown step");
}

DriverResult ScriptRunner::ExpectText(const ScriptStep& step) {
  if (!driver_.Exists(step.path)) return DriverResult::Fail(step.path + " does not exist");
  std::optional<std::string> text = driver_.ReadText(step.path);
  if (!text) return DriverResult::Fail(step.path + " has no text");
  if (step.command == Command::ExpectTextMatches) {
    // regex_match must cover the whole text, so "coins" does not match "5 coins"; ".*coins" does.
    // The raw text is tried first, then the text without its tags.
    if (std::regex_match(*text, step.pattern) || std::regex_match(ShownText(*text), step.pattern))
      return DriverResult::Ok();
    return DriverResult::Fail(step.path + ": expected a text matching " + Quote(step.text) +
                              " but the text is " + Quote(*text));
  }
  // Either form will do: a text of "<color=red>5</color> coins" meets both itself and "5 coins".
  // The failure message quotes the raw text, tags included.
  if (*text == step.text || ShownText(*text) == step.text) return DriverResult::Ok();
  return DriverResult::Fail(step.path + ": expected " + Quote(step.text) + " but the text is " +
                            Quote(*text));
}

}  // namespace eng
