#include "talcheck/copy_index/copy_index_law.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace tal::talcheck {

double normal_upper_tail(double z) { return 0.5 * std::erfc(z / std::numbers::sqrt2); }

namespace {

// The lower deviate x with P(Z <= x) = p for p <= 0.5, by a rational
// approximation refined by a Halley step that works in ratios, so that
// tails near 1e-300 neither overflow nor lose their digits.
double lower_deviate(double p) {
  static constexpr double a[] = {-3.969683028665376e+01, 2.209460984245205e+02, -2.759285104469687e+02,
                                 1.383577518672690e+02,  -3.066479806614716e+01, 2.506628277459239e+00};
  static constexpr double b[] = {-5.447609879822406e+01, 1.615858368580409e+02, -1.556989798598866e+02,
                                 6.680131188771972e+01,  -1.328068155288572e+01};
  static constexpr double c[] = {-7.784894002430293e-03, -3.223964580411365e-01, -2.400758277161838e+00,
                                 -2.549732539343734e+00, 4.374664141464968e+00,  2.938163982698783e+00};
  static constexpr double d[] = {7.784695709041462e-03, 3.224671290700398e-01, 2.445134137142996e+00,
                                 3.754408661907416e+00};
  double x;
  if (p < 0.02425) {
    const double q = std::sqrt(-2 * std::log(p));
    x = (((((c[0] * q + c[1]) * q + c[2]) * q + c[3]) * q + c[4]) * q + c[5]) /
        ((((d[0] * q + d[1]) * q + d[2]) * q + d[3]) * q + 1);
  } else {
    const double q = p - 0.5;
    const double r = q * q;
    x = (((((a[0] * r + a[1]) * r + a[2]) * r + a[3]) * r + a[4]) * r + a[5]) * q /
        (((((b[0] * r + b[1]) * r + b[2]) * r + b[3]) * r + b[4]) * r + 1);
  }
  const double log_root_two_pi = 0.5 * std::log(2 * std::numbers::pi);
  // One Halley step, u = (Phi(x) - p) / phi(x) with p / phi(x) taken
  // through logs.
  const double u = (normal_upper_tail(-x) / p - 1) * std::exp(std::log(p) + 0.5 * x * x + log_root_two_pi);
  return x - u / (1 + 0.5 * x * u);
}

}  // namespace

double normal_upper_deviate(double tail) {
  if (tail <= 0) return std::numeric_limits<double>::infinity();
  if (tail >= 1) return -std::numeric_limits<double>::infinity();
  return tail <= 0.5 ? -lower_deviate(tail) : lower_deviate(1 - tail);
}

std::vector<double> narrowed_mid_p(const MatchLaw& law, double narrower_sd) {
  const std::size_t n = law.upper.size();
  std::vector<double> p(n, 0.0);
  const double widen = narrower_sd > 0 && law.sd > 0 ? law.sd / narrower_sd : 1.0;
  for (std::size_t m = 0; m < n; ++m) {
    const double mid = 0.5 * (law.upper[m] + (m + 1 < n ? law.upper[m + 1] : 0.0));
    // Only the tails above the middle are narrowed: below it p stays over
    // one half either way, and the work is saved.
    double tail = mid;
    if (mid > 0 && mid < 0.5 && widen != 1.0) tail = normal_upper_tail(normal_upper_deviate(mid) * widen);
    p[m] = tail < 1e-300 ? 0.0 : std::min(tail, 1.0);
  }
  return p;
}

PairLaw pair_law(const ClassModel& classes, int g, int h) {
  MatchLaw law = match_law(agreement_chances(classes, g, h));
  if (!classes.has_abilities()) return {law.expected, law.sd, std::move(law.upper)};
  // The first-order account overstates the loss where M runs against its
  // ceiling (strong pairs on an easy test), so at most half the variance
  // goes; measured on simulated decks this keeps the far tail, where the
  // Bonferroni level lies, from turning liberal.
  const double variance = law.sd * law.sd;
  const double kept = std::max(variance - ability_variance_loss(classes, g, h), 0.5 * variance);
  const double sd = std::sqrt(kept);
  return {law.expected, sd, narrowed_mid_p(law, sd)};
}

}  // namespace tal::talcheck
