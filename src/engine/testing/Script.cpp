/*
 * Turns the text of a script into steps, or into an error for each broken line. Parse cuts the
 * text into lines; ParseStep takes the command name off a line and lets an ArgumentReader consume
 * the rest from left to right until nothing is left over. A malformed line is thrown as a
 * LineError, which Parse stores with the line number before it goes on to the next. Steps and
 * errors can both be filled, so a caller asks Ok() before running the steps.
 */
#include "engine/testing/Script.h"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <stdexcept>

namespace eng {
namespace {

using Command = ScriptStep::Command;

struct CommandInfo {
  std::string_view name;
  Command command;
};

// Read in both directions, by FindCommand and by CommandName. A new command needs a row here, a
// case in ParseStep and one in the runner's RunStep.
constexpr CommandInfo kCommands[] = {
    {"tap", Command::Tap},
    {"tap-at", Command::TapAt},
    {"tap-until-gone", Command::TapUntilGone},
    {"type", Command::Type},
    {"wait", Command::Wait},
    {"waitfor", Command::WaitFor},
    {"waitgone", Command::WaitGone},
    {"expect-text", Command::ExpectText},
    {"expect-text-matches", Command::ExpectTextMatches},
    {"expect-exists", Command::ExpectExists},
    {"expect-visible", Command::ExpectVisible},
    {"expect-hidden", Command::ExpectHidden},
    {"advance-clock", Command::AdvanceClock},
    {"screenshot", Command::Screenshot},
};

// Counting '\r' as a blank lets files with "\r\n" line ends parse like the others.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

// A malformed line; the message becomes the script error of that line.
struct LineError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

double ToNumber(const std::string& word, std::string_view what) {
  char* end = nullptr;
  double value = std::strtod(word.c_str(), &end);
  // The whole word must be used up, so "5s" fails, and isfinite turns away "inf", "nan" and
  // overflows such as 1e999. An empty word, which a quoted "" gives, needs its own test: strtod
  // stops at its end at once and returns 0.
  if (word.empty() || *end != '\0' || !std::isfinite(value))
    throw LineError(std::string(what) + " is not a number: '" + word + "'");
  return value;
}

// Reads the arguments of one line: words separated by blanks, or "quoted words"
// with \" \\, \n and \b (a backspace, for typed text) escapes.
class ArgumentReader {
 public:
  explicit ArgumentReader(std::string_view rest) : rest_(Trim(rest)) {}

  bool AtEnd() const { return rest_.empty(); }

  std::string Word(std::string_view what) {
    if (AtEnd()) throw LineError("missing " + std::string(what));
    if (rest_.front() == '"') return Quoted(what);
    size_t end = 0;
    while (end < rest_.size() && !IsSpace(rest_[end])) ++end;
    std::string word(rest_.substr(0, end));
    Advance(end);
    return word;
  }

  // The rest of the line as written, or one quoted word.
  std::string RestOfLine(std::string_view what) {
    if (AtEnd()) throw LineError("missing " + std::string(what) + " (write \"\" for an empty text)");
    // Text after the closing quote is left for ExpectEnd to reject. Unquoted text has lost its
    // outer blanks and keeps its backslashes, so quotes are needed for a leading blank or an
    // escape.
    if (rest_.front() == '"') return Quoted(what);
    std::string all(rest_);
    rest_ = {};
    return all;
  }

  double Number(std::string_view what) { return ToNumber(Word(what), what); }

  double Seconds(std::string_view what, bool allowNegative) {
    std::string word = Word(what);
    double value = ToNumber(word, what);
    if (!allowNegative && value < 0) throw LineError(std::string(what) + " must not be negative: " + word);
    return value;
  }

  // Only a missing word gives nullopt; one that is there but malformed throws and does not fall
  // back to the default.
  std::optional<double> OptionalSeconds(std::string_view what) {
    if (AtEnd()) return std::nullopt;
    return Seconds(what, false);
  }

  void ExpectEnd() {
    if (!AtEnd()) throw LineError("unexpected '" + std::string(rest_) + "' at the end of the line");
  }

 private:
  std::string Quoted(std::string_view what) {
    std::string out;
    for (size_t i = 1; i < rest_.size(); ++i) {
      char c = rest_[i];
      if (c == '"') {
        // Steps past the closing quote too: for "a b" 5 the reader is left at 5.
        Advance(i + 1);
        return out;
      }
      if (c == '\\' && i + 1 < rest_.size()) {
        char e = rest_[++i];
        // Any other escaped character stands for itself, so a quoted \d becomes a plain d. A
        // regular expression in quotes needs \\d, while an unquoted one keeps \d as written.
        out += e == 'n' ? '\n' : e == 'b' ? '\b' : e;
        continue;
      }
      out += c;
    }
    throw LineError("unterminated quote in " + std::string(what));
  }

  // Keeps rest_ trimmed at both ends, on which AtEnd and the looks at its first character rely.
  void Advance(size_t n) { rest_ = Trim(rest_.substr(n)); }

  std::string_view rest_;
};

std::regex Pattern(const std::string& text) {
  try {
    return std::regex(text, std::regex::ECMAScript);
  } catch (const std::regex_error& e) {
    // Parse catches LineError only; a regex_error let through would end the parsing and lose the
    // report on the other lines.
    throw LineError("REGEX is not a valid regular expression: '" + text + "' (" + e.what() + ")");
  }
}

std::optional<Command> FindCommand(std::string_view name) {
  for (const auto& info : kCommands)
    if (info.name == name) return info.command;
  return std::nullopt;
}

// Expects a trimmed line that is not empty, as Parse passes it, so the name has at least one
// character.
ScriptStep ParseStep(int line, std::string_view source) {
  ScriptStep step;
  step.line = line;
  step.source = std::string(source);
  size_t nameEnd = 0;
  while (nameEnd < source.size() && !IsSpace(source[nameEnd])) ++nameEnd;
  std::string_view name = source.substr(0, nameEnd);
  std::optional<Command> command = FindCommand(name);
  if (!command) throw LineError("unknown command '" + std::string(name) + "'");
  step.command = *command;

  ArgumentReader args(source.substr(nameEnd));
  switch (step.command) {
    case Command::Tap:
    case Command::ExpectExists:
    case Command::ExpectVisible:
    case Command::ExpectHidden:
      step.path = args.Word("PATH");
      break;
    case Command::TapAt:
      step.point.x = static_cast<float>(args.Number("X"));
      step.point.y = static_cast<float>(args.Number("Y"));
      break;
    case Command::TapUntilGone:
    case Command::WaitFor:
    case Command::WaitGone:
      step.path = args.Word("PATH");
      // Without a time-out tap-until-gone gets 60 s, waitfor and waitgone 10 s.
      step.seconds = args.OptionalSeconds("TIMEOUT").value_or(step.command == Command::TapUntilGone
                                                                  ? Script::kDefaultTapUntilGoneTimeout
                                                                  : Script::kDefaultWaitTimeout);
      break;
    case Command::Type:
      step.text = args.RestOfLine("TEXT");
      break;
    case Command::Wait:
      step.seconds = args.Seconds("SECONDS", false);
      break;
    case Command::AdvanceClock:
      // Negative values are allowed here, to set the clock back.
      step.seconds = args.Seconds("SECONDS", true);
      break;
    case Command::ExpectText:
      step.path = args.Word("PATH");
      step.text = args.RestOfLine("TEXT");
      break;
    case Command::ExpectTextMatches:
      step.path = args.Word("PATH");
      step.text = args.RestOfLine("REGEX");
      // Compiled while parsing, so a bad pattern is reported before any step has run.
      step.pattern = Pattern(step.text);
      break;
    case Command::Screenshot:
      step.path = args.RestOfLine("FILE");
      // A quoted "" gets past RestOfLine, which objects only to a missing argument.
      if (step.path.empty()) throw LineError("FILE is empty");
      break;
  }
  args.ExpectEnd();
  return step;
}

}  // namespace

Script Script::Parse(std::string_view text) {
  Script script;
  constexpr std::string_view kBom = "\xEF\xBB\xBF";  // editors on some systems add one
  // Left in place, the mark would become part of the first line and make its command unknown, or
  // hide its '#'.
  if (text.substr(0, kBom.size()) == kBom) text.remove_prefix(kBom.size());
  int line = 0;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view raw = text.substr(0, end);
    // The last line may lack a '\n'. Then end is npos, and npos + 1 would wrap to 0 and read the
    // same text for ever.
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    // Counted before blank lines and comments are skipped, so the numbers match the file.
    ++line;
    std::string_view source = Trim(raw);
    if (source.empty() || source.front() == '#') continue;
    // Caught line by line, so one pass reports all broken lines.
    try {
      script.steps_.push_back(ParseStep(line, source));
    } catch (const LineError& e) {
      script.errors_.push_back({line, e.what()});
    }
  }
  return script;
}

std::string_view Script::CommandName(ScriptStep::Command command) {
  for (const auto& info : kCommands)
    if (info.command == command) return info.name;
  return "?";
}

}  // namespace eng
