/*
 * Parses the simulation's arguments, runs the campaigns and prints one table per region. Parse
 * stops at the first bad argument, and checks that involve several options wait until all have
 * been read. RunSimulateCommand looks at help first, then at the error, and only then starts the
 * simulator. The table alone goes to `out`; progress, game log lines and errors go to `err`, so
 * the output can be redirected whole.
 */
#include "app/SimulateCommand.h"

#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <iostream>
#include <string_view>

#include "app/App.h"
#include "rules/simulation/SimulationTable.h"

namespace {

// The range check, its message and the usage text also spell out this limit and must change with
// it.
constexpr int kNbRegions = 8;
constexpr const char* kUsage =
    "usage: tomokaze simulate --region N --campaigns K [--seed S] [--all] [--json] [--career C] "
    "[--fixed-step | --step S]\n"
    "  --region N     the region to play (1-8); --all plays every region\n"
    "  --campaigns K  campaigns per region\n"
    "  --seed S       the same seed gives the same table (default 1)\n"
    "  --career C     campaigns one player plays on its save before a new player starts (default 10)\n"
    "  --json         the table as JSON\n"
    "  --fixed-step   every frame 1/60 s (the same outcome, slower)\n"
    "  --step S       seconds per frame while nobody taps (default 0.25, at most 1)\n";

// The whole text has to be consumed: "12" passes, while "12x", an empty text and a number too
// large for T fail.
template <class T>
bool ParseNumber(std::string_view text, T& value) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

// Floating-point from_chars is missing from the browser build's library.
bool ParseNumber(const std::string& text, double& value) {
  // strtod leaves `end` where it stopped, so trailing characters are caught by comparing it with
  // the text's end. An empty text needs its own test, because there both pointers are equal.
  char* end = nullptr;
  value = std::strtod(text.c_str(), &end);
  return !text.empty() && end == text.c_str() + text.size();
}

}  // namespace

SimulateArgs SimulateArgs::Parse(int argc, char** argv) {
  SimulateArgs a;
  int region = 0;
  bool all = false, campaignsGiven = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Reads the argument after the flag into a target of whichever type the option has. `i` moves
    // on only after success, so the loop then skips the number it used; on failure the error names
    // the flag.
    const auto value = [&](auto& target) {
      if (i + 1 >= argc || !ParseNumber(std::string(argv[i + 1]), target)) {
        a.error = std::string(arg) + " needs a number";
        return false;
      }
      ++i;
      return true;
    };
    if (arg == "--region") {
      if (!value(region)) return a;
    } else if (arg == "--campaigns") {
      if (!value(a.options.campaigns)) return a;
      campaignsGiven = true;
    } else if (arg == "--seed") {
      if (!value(a.options.seed)) return a;
    } else if (arg == "--career") {
      if (!value(a.options.career)) return a;
    } else if (arg == "--all") {
      all = true;
    } else if (arg == "--help" || arg == "-h") {
      a.help = true;
      return a;
    } else if (arg == "--json") {
      a.json = true;
    } else if (arg == "--fixed-step") {
      a.options.step = SimulationOptions::kFixedStep;
    } else if (arg == "--step") {
      if (!value(a.options.step)) return a;
      // Written as a negated range so that NaN, which strtod accepts, is refused too: every
      // comparison with it is false.
      if (!(a.options.step > 0 && a.options.step <= SimulationOptions::kMaxStep)) {
        a.error = "--step is above 0 and at most 1 second";
        return a;
      }
    } else {
      a.error = "unknown argument '" + std::string(arg) + "'";
      return a;
    }
  }
  // Region 0 stands for "not given", so the two sides are equal when both options are present or
  // both absent. --region 3 alone compares false with true and passes; with --all added it is true
  // with true and is refused.
  if (all == (region != 0)) {
    a.error = "give either --region N or --all";
  } else if (!all && (region < 1 || region > kNbRegions)) {
    a.error = "--region is 1 to 8";
  } else if (!campaignsGiven || a.options.campaigns < 1) {
    a.error = "--campaigns needs a count of at least 1";
  } else if (a.options.career < 1) {
    a.error = "--career needs a count of at least 1";
  }
  // Filled in even when an error is set; the caller must test `error` before using the options.
  if (all)
    for (int r = 1; r <= kNbRegions; ++r) a.options.regions.push_back(r);
  else
    a.options.regions = {region};
  return a;
}

// Progress is shown only when stderr is a terminal, as its carriage returns would clutter a log
// file.
int RunSimulateCommand(int argc, char** argv) {
  return RunSimulateCommand(argc, argv, std::cout, std::cerr, isatty(STDERR_FILENO) != 0);
}

int RunSimulateCommand(int argc, char** argv, std::ostream& out, std::ostream& err, bool showProgress) {
  const SimulateArgs args = SimulateArgs::Parse(argc, argv);
  if (args.help) {
    out << kUsage;
    return 0;
  }
  if (!args.error.empty()) {
    err << "tomokaze simulate: " << args.error << "\n" << kUsage;
    return 2;
  }
  SimulationOptions options = args.options;
  // The simulator is given its way of starting a game here, so this has to be set before it is
  // constructed from the options.
  options.startGame = &App::StartHeadless;
  Simulator simulator(options);
  std::vector<CampaignRecord> records;
  std::string error;
  // The carriage return redraws the count on one line, and only the last one, such as 20/20, ends
  // it.
  const auto progress = [&err](int done, int total) {
    err << "\rsimulating: " << done << "/" << total << " campaigns" << (done == total ? "\n" : "")
        << std::flush;
  };
  if (!simulator.Run(records, error, showProgress ? Simulator::Progress(progress) : Simulator::Progress())) {
    // The leading newline moves off a progress line that may have been left unfinished.
    err << "\ntomokaze simulate: " << error << "\n";
    return 1;
  }
  for (const auto& [line, count] : simulator.Logged())
    err << "the game logged " << count << "x: " << line << "\n";
  std::vector<SimulationTable> tables;
  // All regions share one list of records, from which each table is built by its region number, in
  // the order of the options.
  for (int region : args.options.regions)
    tables.push_back(SimulationTable::Of(region, records, simulator.Names()));
  out << (args.json ? TablesJson(tables) : TablesText(tables));
  return 0;
}
