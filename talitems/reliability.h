// The test as a whole: the mean and standard deviation of the percent
// scores, and how consistently the test measured them: Kuder-Richardson 20,
// Cronbach's alpha and the standard error of measurement, from every card's
// item results, not from the histogram's rounded figures: the sums are
// exact whole numbers (tally_sums.h), and each figure is one expression in
// double precision on them.
//
// The items counted are the weighted items, those whose weight is above 0:
// an informational item (blank weight, weight 0) earns no points and is left
// out of every sum and of the item count k. An item that every card got
// right (or none did) stays in: it adds no variance but counts in k.
//
// Alpha, the deviation and the standard error describe one score, the one
// the contest gives: an item earns 2 x its weight when right, 1 x its weight
// when blank and 0 when wrong, and the percent score is the card's points x
// 100 / (2 x total weight), a linear function of the points, so alpha is the
// same on either. KR-20 scores an item 1 when right and 0 otherwise.
//
// A value is empty where it is undefined: the mean without cards; the
// deviation with fewer than 2 cards; KR-20 and alpha with fewer than 2 cards,
// fewer than 2 weighted items, or totals that do not vary; the standard error
// where alpha is undefined or below 0.
#pragma once

#include <optional>
#include <string>

#include "talitems/mark_tally.h"
#include "talitems/tally_sums.h"

namespace tal::talitems {

struct Reliability {
  std::optional<double> mean;
  std::optional<double> sd;
  std::optional<double> kr20;
  std::optional<double> alpha;
  std::optional<double> sem;
};

// Cronbach's alpha of the weighted items' points (2 x weight right, 1 x
// weight blank, 0 wrong) on the card's points.
std::optional<double> alpha(const MarkTally& tally, const TallySums& sums);

// KR-20 of the weighted items scored 1 when right and 0 otherwise, on the
// number of weighted items right.
std::optional<double> kr20(const MarkTally& tally, const TallySums& sums);

// sd x sqrt(1 - alpha), taken from sd and alpha as four decimals show them,
// so that a reader who works it out from the row gets the same four
// decimals; empty when either is undefined or alpha is below 0.
std::optional<double> standard_error(std::optional<double> sd, std::optional<double> alpha);

// Mean and standard deviation (divisor N - 1) of the percent scores, with
// KR-20, alpha and the standard error of measurement.
Reliability reliability(const MarkTally& tally, const TallySums& sums);

// Four decimals ("0.7500", "-0.1250"), or an empty text for an undefined
// (or not finite) value. A value that rounds to zero prints without a sign.
std::string four_decimals(std::optional<double> value);

}  // namespace tal::talitems
