// The sweep over every pair of cards that the copy index's full pass
// makes. The cards are taken in an order grouped by reach band and class,
// with their bit planes laid out plane by plane, so that a card's pairs
// with one group share one entry of the tables (its weight, its lowest
// score worth a look and its mask of questions) and the counting runs down
// contiguous words, many cards a step where the processor can count bits
// in wide registers.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "talcheck/copy_index/copy_index_pairs.h"

namespace tal::talcheck {

class PairSweep {
 public:
  // `wide`: count in wide registers where the processor can. The sweep
  // reads the planes' masks of questions, so the planes outlive it.
  PairSweep(const CategoryPlanes& planes, const ClassModel& classes, const ReachBands& bands, bool wide = true);

  // visit(worker, a, b, entry, score) for every pair a < b (the cards'
  // own numbers) whose score is at least lowest[entry], the rows shared
  // out on the workers in slices of at least `grain` rows (worker is the
  // slice's worker, as parallel_slices_numbered numbers them).
  using Visit = std::function<void(int, int, int, std::size_t, int)>;
  void each_pair(const PairTables& tables, const int* lowest, int grain, SliceWorkers workers,
                 const Visit& visit) const;
  int rows() const { return cards_ > 0 ? cards_ - 1 : 0; }

 private:
  struct Group {
    int first = 0;  // places in the sweep's order
    int last = 0;
    int cls = 0;
    int band = 0;
  };
  struct Scratch {
    std::vector<std::uint64_t> own;
    std::vector<int> scores;
  };
  void sweep_row(const PairTables& tables, const int* lowest, int i, Scratch& scratch, int worker,
                 const Visit& visit) const;

  int cards_ = 0;
  int words_ = 0;
  bool wide_ = false;            // the processor counts bits in wide registers
  std::vector<int> card_at_;     // the card at each place
  std::vector<Group> groups_;
  std::vector<int> group_of_;    // each place's group
  std::vector<std::uint64_t> planes_;  // [plane * words + word][place]
  std::vector<const std::uint64_t*> plane_rows_;  // where each of those starts
  const std::uint64_t* masks_;  // each band's mask: the planes' own
};

}  // namespace tal::talcheck
