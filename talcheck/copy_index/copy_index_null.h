// The deck's own null for the copy index: the centre and spread of the
// normal deviates of the model's p values over the bulk of the deck's
// pairs, as Efron's empirical null (2004) reads them. Copying touches a few
// pairs of the many, so the bulk shows how honest pairs of this deck
// spread; where answers follow habits the model does not know (guessing,
// schools with habits of their own, a test too easy for its model), they
// spread wider than the model says, and the deck's far tail is read
// against that spread. How the bulk and the far tail choose the null the p
// values are read against is copy_index.cc's (narrowest_null) and the
// pass's (chosen_step in copy_index_pairs.cc).
#pragma once

#include "talcheck/copy_index/copy_index_law.h"
#include "talcheck/copy_index/copy_index_pairs.h"

namespace tal::talcheck {

// Every pair of a deck of up to this many, else this many pairs drawn at
// random (the same ones for the same deck).
inline constexpr long long kNullPairs = 200000;

struct NullEstimate {
  double centre = 0;      // as measured
  double spread = 1;      // as measured from the bulk
  long long pairs = 0;    // the pairs measured for the bulk
};

// The centre is the median deviate; the spread is measured from it to the
// upper quantile at `upper` (or at the 100th of the pairs measured, where
// that is higher).
NullEstimate deck_null(const CategoryPlanes& planes, const ClassModel& classes, const ReachBands& bands,
                       const PairTables& tables, SliceWorkers workers, double upper = 0.001);

// The far tail of a deck with pairs of many kinds (two schools, each with
// its answer habits) can be heavier than its bulk shows. So the pass over
// every pair also counts them against the deviate of `tail_level` under
// each spread from the bulk's up (PassLevels), and the far tail chooses
// the spread. The level is 1e-5, or 500 pairs' worth where that is more,
// so that a few copiers among the pairs move the count little.
double tail_level(double pairs);

}  // namespace tal::talcheck
