/*
 * Reads the arguments from left to right into one CommandLine, stopping at the first sub-command,
 * help or version request. Options only fill fields on the way, and whether they fit together is
 * checked after the last one. Errors come back as a result in Help mode with the reason set, so a
 * caller has to look at error to tell a mistake from a plain request for help.
 */
#include "app/CommandLine.h"

#include <string_view>

namespace {

// "--flag VALUE" or "--flag=VALUE"; advances i past the value.
bool TakeValue(int argc, char** argv, int& i, std::string_view flag, std::string& value, std::string& error) {
  std::string_view arg = argv[i];
  // The length test comes first because it keeps arg[flag.size()] inside the text.
  // "--script=a.txt" yields "a.txt".
  if (arg.size() > flag.size() && arg.substr(0, flag.size()) == flag && arg[flag.size()] == '=') {
    value = std::string(arg.substr(flag.size() + 1));
  } else if (i + 1 < argc) {
    // Moves the index of Parse's own loop, so the value is not read again as an argument.
    value = argv[++i];
  } else {
    error = std::string(flag) + " needs a value";
    return false;
  }
  // Catches "--script=" as well as an empty separate argument. The result rests on error being
  // empty on entry, which Parse ensures with a new string for each argument.
  if (value.empty()) error = std::string(flag) + " needs a value";
  return error.empty();
}

// Accepts the same two spellings TakeValue can read; "--scripts" matches neither and ends as an
// unknown argument.
bool IsFlag(std::string_view arg, std::string_view flag) {
  return arg == flag ||
         (arg.size() > flag.size() && arg.substr(0, flag.size()) == flag && arg[flag.size()] == '=');
}

// Starts from a new CommandLine, so nothing parsed before the mistake reaches the caller.
CommandLine Failed(std::string error) {
  CommandLine c;
  c.mode = CommandLine::Mode::Help;
  c.error = std::move(error);
  return c;
}

}  // namespace

CommandLine CommandLine::Parse(int argc, char** argv) {
  CommandLine c;
  bool headless = false;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    std::string error;
    if (arg == "save") {
      // The rest belongs to the save inspector; options before it (--data-dir) still count.
      if (headless || !c.script.empty()) return Failed("save does not go with --headless or --script");
      c.mode = Mode::SaveTool;
      // The sub-command's name becomes its argument 0, like a program name. For "tomokaze
      // --data-dir D save check", i is 3 and argc 5, so subArgc is 2 and subArgv starts at "save".
      c.subArgc = argc - i;
      c.subArgv = argv + i;
      return c;
    } else if (arg == "simulate" || arg == "demo") {
      // Their own temporary saves: a data folder or a script makes no sense with them.
      if (headless || !c.script.empty() || !c.dataDir.empty())
        return Failed(std::string(arg) + " does not go with --headless, --script or --data-dir");
      c.mode = arg == "demo" ? Mode::Demo : Mode::Simulate;
      c.subArgc = argc - i;
      c.subArgv = argv + i;
      return c;
    } else if (arg == "--help" || arg == "-h") {
      c.mode = Mode::Help;
      return c;
    } else if (arg == "--version") {
      c.mode = Mode::Version;
      return c;
    } else if (arg == "--headless") {
      headless = true;
    } else if (arg == "--keep-data-dir") {
      c.keepDataDir = true;
    } else if (IsFlag(arg, "--data-dir")) {
      if (!TakeValue(argc, argv, i, "--data-dir", c.dataDir, error)) return Failed(error);
    } else if (IsFlag(arg, "--script")) {
      if (!TakeValue(argc, argv, i, "--script", c.script, error)) return Failed(error);
    } else {
      return Failed("unknown argument '" + std::string(arg) + "'");
    }
  }
  // These checks wait for the end of the loop because the options may come in any order: "--script
  // F --headless" is as good as the reverse.
  if (headless && c.script.empty()) return Failed("--headless needs --script FILE");
  if (!headless && !c.script.empty()) return Failed("--script runs only with --headless");
  if (c.keepDataDir && !headless) return Failed("--keep-data-dir goes only with --headless");
  c.mode = headless ? Mode::Headless : Mode::Window;
  return c;
}

// Written by hand, not derived from Parse: an option added there must be added here too.
std::string CommandLine::Usage() {
  return "usage:\n"
         "  tomokaze [--data-dir DIR]                            play in a window\n"
         "  tomokaze --headless --script FILE [--data-dir DIR]   play a script without a window\n"
         "      without --data-dir in a fresh folder, removed at the end unless --keep-data-dir\n"
         "  tomokaze [--data-dir DIR] save dump|check [FILE]     print a save file / say whether it opens\n"
         "  tomokaze simulate --region N|--all --campaigns K [--seed S] [--json]   auto-played campaigns "
         "and\n"
         "      their balance table, on temporary saves (tomokaze simulate --help)\n"
         "  tomokaze demo [--shots DIR]                           a short auto-played campaign without a\n"
         "      window, with a screenshot of each screen it passes\n"
         "  tomokaze --version | --help\n"
         "DIR holds the save file and preferences (default: $XDG_DATA_HOME/tomokaze).\n"
         "The script format is described in docs/scripts.md.\n";
}
