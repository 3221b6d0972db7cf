#include "talitems/reliability.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "common/contest/card_scoring.h"

namespace tal::talitems {

namespace {

double mean_of(const std::vector<double>& values) {
  double sum = 0.0;
  for (double v : values) sum += v;
  return sum / static_cast<double>(values.size());
}

// Both coefficients have the form k / (k - 1) x (1 - sum of the item
// variances / variance of the total). The variances are taken as sums of
// squared deviations: the divisor is the same above and below the line and
// cancels, so KR-20's p x q per item is exactly the item variance and the
// two coefficients agree when every weight is equal.
double squared_deviations(const std::vector<double>& values) {
  const double mean = mean_of(values);
  double sum = 0.0;
  for (double v : values) sum += (v - mean) * (v - mean);
  return sum;
}


// The coefficient over the weighted items, each item scored
// `score(code, weight)`.
template <typename Score>
std::optional<double> internal_consistency(const ItemResults& results, Score score) {
  const std::size_t cards = results.results.size();
  const std::vector<std::size_t> items = weighted_items(results);
  if (cards < 2 || items.size() < 2) return std::nullopt;

  // Card by card, each card's codes read once: every item's sum and every
  // card's total add up in the same order as item by item, so the sums are
  // the same to the last bit.
  const auto each_score = [&](auto visit) {
    for (std::size_t c = 0; c < cards; ++c) {
      const std::string& codes = results.results[c];
      for (std::size_t at = 0; at < items.size(); ++at) {
        const std::size_t i = items[at];
        visit(c, at, score(code_of(codes, i), results.weights[i]));
      }
    }
  };
  std::vector<double> totals(cards, 0.0);
  std::vector<double> item_sums(items.size(), 0.0);
  each_score([&](std::size_t c, std::size_t at, double v) {
    totals[c] += v;
    item_sums[at] += v;
  });
  std::vector<double> item_means(items.size());
  for (std::size_t at = 0; at < items.size(); ++at) item_means[at] = item_sums[at] / static_cast<double>(cards);
  std::vector<double> item_deviations(items.size(), 0.0);
  each_score([&](std::size_t, std::size_t at, double v) {
    item_deviations[at] += (v - item_means[at]) * (v - item_means[at]);
  });
  double item_variances = 0.0;
  for (double d : item_deviations) item_variances += d;
  const double total_variance = squared_deviations(totals);
  if (total_variance <= 0.0) return std::nullopt;
  const double k = static_cast<double>(items.size());
  return k / (k - 1.0) * (1.0 - item_variances / total_variance);
}

// The value that four decimals show, read back.
std::optional<double> as_shown(std::optional<double> value) {
  const std::string text = four_decimals(value);
  if (text.empty()) return std::nullopt;
  return std::strtod(text.c_str(), nullptr);
}

}  // namespace

std::vector<std::size_t> weighted_items(const ItemResults& results) {
  std::vector<std::size_t> items;
  for (std::size_t i = 0; i < results.weights.size(); ++i) {
    if (results.weights[i] > 0) items.push_back(i);
  }
  return items;
}

std::vector<double> percent_scores(const ItemResults& results) {
  const std::vector<std::size_t> items = weighted_items(results);
  double total_weight = 0.0;
  for (std::size_t i : items) total_weight += results.weights[i];
  std::vector<double> percents;
  percents.reserve(results.results.size());
  for (const std::string& codes : results.results) {
    double points = 0.0;
    for (std::size_t i : items) points += contest_points(code_of(codes, i), results.weights[i]);
    percents.push_back(total_weight > 0.0 ? points * 100.0 / (kRightPoints * total_weight) : 0.0);
  }
  return percents;
}

std::optional<double> kr20(const ItemResults& results) {
  return internal_consistency(results, [](char code, int) { return code == '2' ? 1.0 : 0.0; });
}

std::optional<double> alpha(const ItemResults& results) {
  return internal_consistency(results, [](char code, int weight) { return contest_points(code, weight); });
}

std::optional<double> standard_error(std::optional<double> sd, std::optional<double> alpha) {
  const std::optional<double> shown_sd = as_shown(sd);
  const std::optional<double> shown_alpha = as_shown(alpha);
  if (!shown_sd || !shown_alpha || *shown_alpha < 0.0) return std::nullopt;
  // Alpha never exceeds 1, but rounding may carry it a hair above.
  return *shown_sd * std::sqrt(std::max(0.0, 1.0 - *shown_alpha));
}

Reliability reliability(const ItemResults& results) {
  const std::vector<double> percents = percent_scores(results);
  Reliability r;
  if (!percents.empty()) r.mean = mean_of(percents);
  if (percents.size() >= 2) {
    r.sd = std::sqrt(squared_deviations(percents) / static_cast<double>(percents.size() - 1));
  }
  r.kr20 = kr20(results);
  r.alpha = alpha(results);
  r.sem = standard_error(r.sd, r.alpha);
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
