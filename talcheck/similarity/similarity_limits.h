// The discrimination limits of the similarity report and the test that a
// pair of cards agrees too often to pass unreported.
#pragma once

#include <cstdint>

#include "talcheck/cards/pair_counts.h"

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

// The first three tests of a pair, which need only its questions marked
// alike and marked on both: at least one same mark, at least the minimum
// answer count marked on both, and the net percentage at least the NET
// limit (100 x same >= NET x marked on both, exactly in integers).
inline bool meets_net_limits(int same, int marked_on_both, const SimilarityLimits& limits) {
  return same >= 1 && marked_on_both >= limits.minimum_answers &&
         std::int64_t{100} * same >= std::int64_t{limits.net} * marked_on_both;
}

// Whether the pair is reported: at least one same mark, enough questions
// marked on both, and the net and gross percentages at least their limits.
// The tests run in that order and the percentages are compared exactly in
// integers, so a pair that meets a limit exactly is reported.
bool is_reported(const PairCounts& counts, const SimilarityLimits& limits, int questions);

// The percentages the report prints, as single-precision values.
float gross_percentage(const PairCounts& counts, int questions);
float net_percentage(const PairCounts& counts);

}  // namespace tal::talcheck
