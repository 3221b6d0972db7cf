// The calibration run's command line: the cells (deck shapes, card counts,
// question counts), the decks drawn for each, whether copiers are planted,
// and the seed every deck's own seed is drawn from.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/copy_index_simulation.h"

namespace tal::calibration {

struct CalibrationOptions {
  std::vector<testing::SimulationKind> shapes{std::begin(testing::kSimulationKinds),
                                              std::end(testing::kSimulationKinds)};
  std::vector<int> cards{100, 300, 1000};
  std::vector<int> items{40, 100};
  int decks = 20;             // the most decks of a cell
  double pair_budget = 2e8;   // fewer decks for large cells; 0: always `decks`
  bool power = false;         // plant copiers and count those found
  std::uint64_t seed = 1;
  int threads = 0;            // 0: every usable core
};

struct CommandLine {
  CalibrationOptions options;
  bool help = false;
  std::string error;  // empty when the line was understood
};

CommandLine parse_command_line(const std::vector<std::string>& args);

// The --help text.
std::string usage();

}  // namespace tal::calibration
