#include "talitems/reliability.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "common/text/plain_number.h"

namespace tal::talitems {

namespace {

// Both coefficients have the form k / (k - 1) x (1 - sum of the item
// variances / variance of the total). The variances are taken as
// comoments, N (N - 1) times the variance: the divisor is the same above
// and below the line and cancels, so KR-20's p x q per item is exactly the
// item variance and the two coefficients agree when every weight is equal.
std::optional<double> coefficient(int weighted, int cards, double item_variances, double total_variance) {
  if (cards < 2 || weighted < 2 || total_variance <= 0.0) return std::nullopt;
  const double k = weighted;
  return k / (k - 1.0) * (1.0 - item_variances / total_variance);
}

// The value that four decimals show, read back.
std::optional<double> as_shown(std::optional<double> value) {
  const std::string text = four_decimals(value);
  if (text.empty()) return std::nullopt;
  return std::strtod(text.c_str(), nullptr);
}

}  // namespace

std::optional<double> alpha(const MarkTally& tally, const TallySums& sums) {
  return coefficient(weighted_items(tally), sums.cards, summed_item_variances(tally, sums),
                     comoment(sums.cards, sums.tt, sums.t, sums.t));
}

std::optional<double> kr20(const MarkTally& tally, const TallySums& sums) {
  double item_variances = 0.0;
  for (std::size_t i = 0; i < tally.items(); ++i) {
    if (tally.weights()[i] <= 0) continue;
    const std::int64_t right = sums.items[i].right;  // right squared is right
    item_variances += comoment(sums.cards, right, right, right);
  }
  const double total_variance = comoment(sums.cards, tally.right_squares(), tally.right_sum(), tally.right_sum());
  return coefficient(weighted_items(tally), sums.cards, item_variances, total_variance);
}

std::optional<double> standard_error(std::optional<double> sd, std::optional<double> alpha) {
  const std::optional<double> shown_sd = as_shown(sd);
  const std::optional<double> shown_alpha = as_shown(alpha);
  if (!shown_sd || !shown_alpha || *shown_alpha < 0.0) return std::nullopt;
  // Alpha never exceeds 1, but rounding may carry it a hair above.
  return *shown_sd * std::sqrt(std::max(0.0, 1.0 - *shown_alpha));
}

Reliability reliability(const MarkTally& tally, const TallySums& sums) {
  const double percent = percent_per_point(tally);
  const double n = sums.cards;
  Reliability r;
  if (sums.cards > 0) r.mean = static_cast<double>(sums.t) * percent / n;
  if (sums.cards >= 2) r.sd = std::sqrt(comoment(sums.cards, sums.tt, sums.t, sums.t) / (n * (n - 1.0))) * percent;
  r.kr20 = kr20(tally, sums);
  r.alpha = alpha(tally, sums);
  r.sem = standard_error(r.sd, r.alpha);
  return r;
}

std::string four_decimals(std::optional<double> value) {
  if (!value || !std::isfinite(*value)) return {};
  return printf_number("%.4f", *value);
}

}  // namespace tal::talitems
