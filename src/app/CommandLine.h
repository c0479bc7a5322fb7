#pragma once
// What the player or a test asked `tomokaze` to do. Sub-commands ("save ...") are
// handed on whole to their own parser.
#include <string>
#include <vector>

struct CommandLine {
  enum class Mode { Window, Headless, SaveTool, Simulate, Demo, Help, Version };

  Mode mode = Mode::Window;
  std::string dataDir;  // empty: the default data directory
  std::string script;   // headless script file
  int subArgc = 0;      // for SaveTool, Simulate, Demo: the arguments from the sub-command on
  char** subArgv = nullptr;
  std::string error;  // set when the arguments make no sense; mode is then Help
  // Headless without --data-dir: keep the fresh folder at the end.
  bool keepDataDir = false;

  static CommandLine Parse(int argc, char** argv);
  static std::string Usage();
};
