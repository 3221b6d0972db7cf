// The sums over the cards that the item review and the test's reliability
// are made of, taken from the tally of marks. Every value summed is a whole
// number of points, so the sums are exact and their order does not matter.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "common/parallel/worker_pool.h"
#include "talitems/mark_tally.h"

namespace tal::talitems {

struct KindSums {
  int count = 0;
  int upper = 0, lower = 0;   // in the item review's 27 % groups
  int high = 0, low = 0;      // in the item analysis' halves
  std::int64_t totals = 0;    // the cards' totals of points
};

struct ItemSums {
  std::int64_t x = 0, xx = 0, xt = 0;  // the item's points, squared, times the total
  int right = 0, upper_right = 0, lower_right = 0;  // weighted items only
  std::array<KindSums, kMarkKinds> kinds{};
};

struct TallySums {
  int cards = 0;
  std::int64_t t = 0, tt = 0;  // the totals of points and their squares
  int upper_size = 0, lower_size = 0;
  std::vector<ItemSums> items;
};

// The review's groups are the top and bottom 27 % of the cards by total:
// the group size is g = round(0.27 N), halves up, and every card tied with
// the g-th card at the cut is in the group too. Both are empty below 2 cards.
struct GroupCuts {
  bool any = false;
  std::int64_t lower = 0, upper = 0;  // lower: total <= lower; upper: total >= upper
};
GroupCuts group_cuts(const MarkTally& tally);

// The sums of the tally's runs, the items' shared out on the workers.
TallySums tally_sums(const MarkTally& tally, WorkerPool& pool);
TallySums tally_sums(const MarkTally& tally);

// N times the sum of the products less the product of the sums: N (N - 1)
// times the covariance, exact in whole numbers and then a real.
double comoment(std::int64_t n, std::int64_t sum_ab, std::int64_t sum_a, std::int64_t sum_b);

// The weighted items, those of weight above 0.
int weighted_items(const MarkTally& tally);

// The weighted items' point variances summed, as comoments.
double summed_item_variances(const MarkTally& tally, const TallySums& sums);

// What one point is of a card's percent score: 100 / (2 x the total
// weight), 0 when no item is weighted (every card then scores 0).
double percent_per_point(const MarkTally& tally);

}  // namespace tal::talitems
