#include "talitems/reliability.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tal::talitems {

namespace {

// Both coefficients have the form k / (k - 1) x (1 - sum of the item
// variances / variance of the total). The variances are taken as sums of
// squared deviations: the divisor N is the same above and below the line
// and cancels, so KR-20's p x q per item is exactly the item variance and
// the two coefficients agree when every weight is equal.
double squared_deviations(const std::vector<double>& values) {
  double mean = 0.0;
  for (double v : values) mean += v;
  mean /= static_cast<double>(values.size());
  double sum = 0.0;
  for (double v : values) sum += (v - mean) * (v - mean);
  return sum;
}

// The coefficient over the weighted items, each item scored `score(weight)`
// when right and 0 otherwise.
template <typename Score>
std::optional<double> internal_consistency(const ItemResults& results, Score score) {
  const std::size_t cards = results.right.size();
  std::vector<std::size_t> items;
  for (std::size_t i = 0; i < results.weights.size(); ++i) {
    if (results.weights[i] > 0) items.push_back(i);
  }
  if (cards < 2 || items.size() < 2) return std::nullopt;

  std::vector<double> totals(cards, 0.0);
  double item_variances = 0.0;
  std::vector<double> item_scores(cards);
  for (std::size_t i : items) {
    for (std::size_t c = 0; c < cards; ++c) {
      const auto& row = results.right[c];
      item_scores[c] = i < row.size() && row[i] ? score(results.weights[i]) : 0.0;
      totals[c] += item_scores[c];
    }
    item_variances += squared_deviations(item_scores);
  }
  const double total_variance = squared_deviations(totals);
  if (total_variance <= 0.0) return std::nullopt;
  const double k = static_cast<double>(items.size());
  return k / (k - 1.0) * (1.0 - item_variances / total_variance);
}

}  // namespace

std::optional<double> kr20(const ItemResults& results) {
  return internal_consistency(results, [](int) { return 1.0; });
}

std::optional<double> alpha(const ItemResults& results) {
  return internal_consistency(results, [](int weight) { return static_cast<double>(weight); });
}

std::optional<double> standard_error(const std::vector<double>& percent_scores, std::optional<double> alpha) {
  if (!alpha || percent_scores.size() < 2) return std::nullopt;
  const double sd = std::sqrt(squared_deviations(percent_scores) / static_cast<double>(percent_scores.size() - 1));
  // Alpha never exceeds 1, but rounding may carry it a hair above.
  return sd * std::sqrt(std::max(0.0, 1.0 - *alpha));
}

Reliability reliability(const ItemResults& results, const std::vector<double>& percent_scores) {
  Reliability r{kr20(results), alpha(results), std::nullopt};
  r.sem = standard_error(percent_scores, r.alpha);
  return r;
}

std::string four_decimals(std::optional<double> value) {
  if (!value || !std::isfinite(*value)) return {};
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.4f", *value);
  std::string text(buffer);
  if (text == "-0.0000") text.erase(0, 1);
  return text;
}

}  // namespace tal::talitems
