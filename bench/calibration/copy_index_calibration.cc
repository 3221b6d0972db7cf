// The copy index's calibration on simulated decks: for every cell of deck
// shape, card count and question count, how often honest decks raise false
// alarms and, with --power, how often planted copiers are found, by the
// fitted index beside the index with the model that drew the deck.
#include <cstdio>
#include <string>
#include <vector>

#include "bench/calibration/calibration_cell.h"
#include "bench/calibration/calibration_options.h"
#include "bench/calibration/calibration_table.h"
#include "common/parallel/worker_pool.h"

namespace {

using namespace tal::calibration;

void print_line(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

void run(const CalibrationOptions& options) {
  tal::WorkerPool pool(options.threads);
  tal::talcheck::CopyIndexOptions index;
  index.fit.workers = tal::talcheck::SliceWorkers(pool);
  index.scan.workers = tal::talcheck::SliceWorkers(pool);
  print_line("# seed " + std::to_string(options.seed) + ", up to " + std::to_string(options.decks) +
             " decks a cell, pair budget " + std::to_string(static_cast<long long>(options.pair_budget)) + ", " +
             std::to_string(pool.size()) + " workers");
  print_line(table_heading(options.power));
  for (tal::testing::SimulationKind shape : options.shapes) {
    for (int cards : options.cards) {
      for (int items : options.items) {
        print_line(table_line(run_cell({shape, cards, items}, options, index), options.power));
      }
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  const CommandLine line = parse_command_line(std::vector<std::string>(argv + 1, argv + argc));
  if (line.help) {
    std::printf("%s", usage().c_str());
    return 0;
  }
  if (!line.error.empty()) {
    std::fprintf(stderr, "copy_index_calibration: %s\n\n%s", line.error.c_str(), usage().c_str());
    return 2;
  }
  run(line.options);
  return 0;
}
