// The number of identical answers two independent students give, when on
// question i they agree with probability p_i: a sum of independent
// Bernoulli trials with unequal chances (the generalized binomial of
// van der Linden and Sotaridona 2006), worked out exactly.
#pragma once

#include <span>
#include <vector>

namespace tal::talcheck {

struct MatchLaw {
  double expected = 0;
  double sd = 0;
  // upper[m] = P(M >= m) for m = 0 .. n; a tail below 1e-300 is 0.
  std::vector<double> upper;
};

// By dynamic programming over the questions: the distribution of M after
// each question from the one before, then the tails summed from the top so
// that tiny tails keep their digits.
MatchLaw match_law(std::span<const double> agree);

}  // namespace tal::talcheck
