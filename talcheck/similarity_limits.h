// The discrimination limits of the similarity report and the test that a
// pair of cards agrees too often to pass unreported.
#pragma once

#include "talcheck/pair_counts.h"

namespace tal::talcheck {

struct SimilarityLimits {
  int gross = 80;            // percent of questions read alike, blanks included
  int net = 90;              // percent of questions marked on both that carry the same mark
  int minimum_answers = 10;  // questions marked on both cards
};

// The limits as typed: a reply of 0 (also the empty reply) takes the
// default; negative values stay as typed.
SimilarityLimits limits_with_defaults(int gross, int net, int minimum_answers);

// GROSS x (Q - |only A - only B|) / Q to the nearest integer, an exact half
// going to the even neighbour: cards with unequal numbers of marks are held
// to a lower gross limit.
int adjusted_gross_limit(int gross, int questions, const PairCounts& counts);

// Whether the pair is reported: at least one same mark, enough questions
// marked on both, and the net and gross percentages at least their limits.
// The tests run in that order and the percentages are compared exactly in
// integers, so a pair that meets a limit exactly is reported.
bool is_reported(const PairCounts& counts, const SimilarityLimits& limits, int questions);

// The percentages the report prints, as single-precision values.
float gross_percentage(const PairCounts& counts, int questions);
float net_percentage(const PairCounts& counts);

}  // namespace tal::talcheck
