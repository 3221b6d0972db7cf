// How consistently the test measured: Kuder-Richardson 20, Cronbach's alpha
// and the standard error of measurement of the percent score, computed in
// double precision from every card's item results.
//
// The items counted are the weighted items, those whose weight is above 0:
// an informational item (blank weight, weight 0) earns no points and is left
// out of every sum and of the item count k. An item that every card got
// right (or none did) stays in: it adds no variance but counts in k.
//
// A value is empty where it is undefined: fewer than 2 cards, fewer than 2
// weighted items, or totals that do not vary.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tal::talitems {

struct ItemResults {
  // Per card, per item: true where the card answered the item right. A row
  // shorter than the weights counts its missing items as not right.
  std::vector<std::vector<bool>> right;
  // Per item; 0 for an informational item.
  std::vector<int> weights;
};

struct Reliability {
  std::optional<double> kr20;
  std::optional<double> alpha;
  std::optional<double> sem;
};

// KR-20 of the weighted items scored 1 when right and 0 otherwise, on the
// number of weighted items right.
std::optional<double> kr20(const ItemResults& results);

// Cronbach's alpha of the weighted item scores (the weight when right, else
// 0) on their sum.
std::optional<double> alpha(const ItemResults& results);

// sd x sqrt(1 - alpha), sd the standard deviation of the percent scores with
// divisor N - 1; empty when alpha is, or with fewer than 2 scores.
std::optional<double> standard_error(const std::vector<double>& percent_scores, std::optional<double> alpha);

Reliability reliability(const ItemResults& results, const std::vector<double>& percent_scores);

// Four decimals ("0.7500", "-0.1250"), or an empty text for an undefined
// (or not finite) value. A value that rounds to zero prints without a sign.
std::string four_decimals(std::optional<double> value);

}  // namespace tal::talitems
