// The test as a whole: the mean and standard deviation of the percent
// scores, and how consistently the test measured them: Kuder-Richardson 20,
// Cronbach's alpha and the standard error of measurement, all in double
// precision from every card's item results, not from the histogram's
// rounded figures.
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
#include <vector>

#include "common/contest/card_scoring.h"

namespace tal::talitems {

struct ItemResults {
  // Per card, the result string: per item "2" right, "1" blank, "0" wrong.
  // A string shorter than the weights counts its missing items as wrong.
  std::vector<std::string> results;
  // Per item; 0 for an informational item.
  std::vector<int> weights;
};

struct Reliability {
  std::optional<double> mean;
  std::optional<double> sd;
  std::optional<double> kr20;
  std::optional<double> alpha;
  std::optional<double> sem;
};

// The weighted items (weight above 0), by their index from 0.
std::vector<std::size_t> weighted_items(const ItemResults& results);

// The points the contest gives item `item` (from 0) of card `card`: 2 x
// weight right, 1 x weight blank, 0 wrong or missing. Every statistic of
// the items scores them by this.
// Inline: the item passes call it for every item of every card.
inline char code_of(const std::string& codes, std::size_t item) { return item < codes.size() ? codes[item] : '0'; }
// The points the contest gives an item: a right answer twice its weight, a
// blank once, a wrong answer nothing.
inline double contest_points(char code, int weight) {
  const int points = code == '2' ? kRightPoints : code == '1' ? kBlankPoints : 0;
  return static_cast<double>(points * weight);
}
inline double item_points(const ItemResults& results, std::size_t card, std::size_t item) {
  return contest_points(code_of(results.results[card], item), results.weights[item]);
}

// Each card's percent score from its points, exactly: 0 for every card when
// no item is weighted.
std::vector<double> percent_scores(const ItemResults& results);

// KR-20 of the weighted items scored 1 when right and 0 otherwise, on the
// number of weighted items right.
std::optional<double> kr20(const ItemResults& results);

// Cronbach's alpha of the weighted items' points (2 x weight right, 1 x
// weight blank, 0 wrong) on the card's points.
std::optional<double> alpha(const ItemResults& results);

// sd x sqrt(1 - alpha), taken from sd and alpha as four decimals show them,
// so that a reader who works it out from the row gets the same four
// decimals; empty when either is undefined or alpha is below 0.
std::optional<double> standard_error(std::optional<double> sd, std::optional<double> alpha);

// Mean and standard deviation (divisor N - 1) of the percent scores, with
// KR-20, alpha and the standard error of measurement.
Reliability reliability(const ItemResults& results);

// Four decimals ("0.7500", "-0.1250"), or an empty text for an undefined
// (or not finite) value. A value that rounds to zero prints without a sign.
std::string four_decimals(std::optional<double> value);

}  // namespace tal::talitems
