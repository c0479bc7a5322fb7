#pragma once
// `tomokaze demo [--shots DIR] [--region N]`: a short auto-played campaign headless,
// for a newcomer on a machine without a display. The simulated player starts a
// campaign, switches auto-play on, and the game plays itself to the end of the
// campaign; the first time each screen appears it is photographed into DIR
// (default: a fresh folder under the temporary directory), and the folder is named
// at the end. Plays on a temporary save, like the simulator.
#include <iosfwd>

// argv[0] is "demo". Exit status: 0 done, 1 the demo failed, 2 a usage error.
int RunDemoCommand(int argc, char** argv);
int RunDemoCommand(int argc, char** argv, std::ostream& out, std::ostream& err);
