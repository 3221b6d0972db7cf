// The law of the number M of identical answers for a pair of classes, as
// the copy index tests it.
//
// Under an answer model with abilities, each card's ability is estimated
// from the very answers that M counts, and given both estimates M varies
// less than the generalized binomial says: an estimate fixes, to first
// order, the card's weighted number of answers of each kind. The variance
// lost is (dE/dtheta_a)^2 / (I(theta_a) + 1) + the same for b, with E the
// expected M and I + 1 the precision of an EAP ability (test information
// plus the prior's), as for any statistic with an estimated person
// parameter (Snijders 2001); at most half the variance is taken. The p value is then the exact
// mid-p tail P(M > m) + P(M = m) / 2 (Lancaster 1961), its normal deviate
// widened by the ratio of the two standard deviations where it is below
// one half. Classes without
// abilities (the score groups) keep the exact tail P(M >= m).
#pragma once

#include <vector>

#include "talcheck/copy_index/copy_index_classes.h"
#include "talcheck/copy_index/copy_index_tail.h"

namespace tal::talcheck {

// The standard normal upper tail P(Z >= z), and its inverse: the z whose
// upper tail is `tail`, accurate down to tails of 1e-300.
double normal_upper_tail(double z);
double normal_upper_deviate(double tail);

// M's law for classes g and h: expected, sd (after the variance that the
// abilities' estimation takes) and p[m] for m = 0 .. items.
struct PairLaw {
  double expected = 0;
  double sd = 0;
  std::vector<double> p;
};
PairLaw pair_law(const ClassModel& classes, int g, int h);

// The mid-p tail of a match law with the deviates of its tails below one
// half scaled by sd / narrower_sd.
std::vector<double> narrowed_mid_p(const MatchLaw& law, double narrower_sd);

}  // namespace tal::talcheck
