#include "talcheck/copy_index/copy_index_law.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "common/parallel/vector_forms.h"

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

int weight_halves(const ClassModel& c, int g, int h) {
  // Each identical answer's log-likelihood ratio, weighted by how often a
  // copier would give it (the geometric mean of the two classes' chances).
  constexpr double gamma = kSupposedCopiedShare;
  double right_sum = 0, right_weight = 0, other_sum = 0, other_weight = 0;
  for (int i = 0; i < c.items; ++i) {
    const double* a = c.of(g, i);
    const double* b = c.of(h, i);
    const int key = c.key[static_cast<std::size_t>(i)];
    for (int k = 0; k < kCategories; ++k) {
      const double both = std::sqrt(a[k] * b[k]);
      if (both <= 0) continue;
      const double ratio = std::log(1 - gamma + gamma / both);
      (k == key ? right_sum : other_sum) += both * ratio;
      (k == key ? right_weight : other_weight) += both;
    }
  }
  if (right_weight <= 0 || other_weight <= 0 || right_sum <= 0) return 2;
  const double w = (other_sum / other_weight) / (right_sum / right_weight);
  return std::clamp(static_cast<int>(std::lround(2 * w)), 2, kHeaviestWeightHalves);
}

double ScoreLaw::z(int score) const {
  const double m = mid[static_cast<std::size_t>(std::clamp(score, 0, static_cast<int>(mid.size()) - 1))];
  if (m <= 0) return std::numeric_limits<double>::infinity();
  const double deviate = normal_upper_deviate(m);
  // Only the tails above the middle are narrowed: below it p stays over
  // one half either way.
  return m < 0.5 && narrowed_sd > 0 ? deviate * sd / narrowed_sd : deviate;
}

double ScoreLaw::p(int score, const DeckNull& null) const {
  const double m = mid[static_cast<std::size_t>(std::clamp(score, 0, static_cast<int>(mid.size()) - 1))];
  if (m <= 0) return 0;
  if (m >= 0.5 && null.centre == 0 && null.spread == 1) return m;
  const double tail = normal_upper_tail((z(score) - null.centre) / null.spread);
  return tail < 1e-300 ? 0.0 : std::min(tail, 1.0);
}

namespace {

// One question's step of the score's law: g[s] = f[s] stay + f[s - 2]
// right + f[s - u] other for s = 0 .. top, out of place so that it runs
// many scores a step, in the wide form where the processor has it.
TAL_WIDE_VECTOR_FORMS
void law_step(const double* f, double* g, int top, double stay, double right, double other, int u) {
  for (int s = 0; s <= top; ++s) g[s] = f[s] * stay;
  for (int s = 2; s <= top; ++s) g[s] += f[s - 2] * right;
  for (int s = u; s <= top; ++s) g[s] += f[s - u] * other;
}

// How much of the first-order loss of variance is taken when the two
// classes are expected to give identical answers to `share` of the
// questions: all of it up to one half, none from nine tenths on.
double loss_kept(double share) { return std::clamp((0.9 - share) / 0.4, 0.0, 1.0); }

// The running sums over the questions of one pair of classes.
struct Running {
  double expected_matches = 0, variance_matches = 0;
  double expected = 0, variance = 0;
  double along_g = 0, along_h = 0;  // dE/dtheta of each class
};

ScoreLaw law_at(const std::vector<double>& f, int top, int questions, int u, const Running& run, const ClassModel& c,
                int g, int h) {
  ScoreLaw law;
  law.questions = questions;
  law.halves = u;
  law.expected_matches = run.expected_matches;
  law.sd_matches = std::sqrt(run.variance_matches);
  law.expected = run.expected;
  law.sd = std::sqrt(run.variance);
  double kept = run.variance;
  if (c.estimated() && questions > 0) {
    const double ig = c.information[static_cast<std::size_t>(g)] + 1;
    const double ih = c.information[static_cast<std::size_t>(h)] + 1;
    const double loss = (run.along_g * run.along_g / ig + run.along_h * run.along_h / ih) *
                        loss_kept(run.expected_matches / questions);
    kept = std::max(run.variance - loss, 0.5 * run.variance);
  }
  law.narrowed_sd = std::sqrt(kept);
  law.mid.assign(static_cast<std::size_t>(top) + 1, 0.0);
  double above = 0;  // P(S > s)
  for (int s = top; s >= 0; --s) {
    const double at = f[static_cast<std::size_t>(s)];
    const double mid = above + 0.5 * at;
    law.mid[static_cast<std::size_t>(s)] = mid < 1e-300 ? 0.0 : std::min(mid, 1.0);
    above += at;
  }
  return law;
}

}  // namespace

std::vector<ScoreLaw> score_laws(const ClassModel& c, int g, int h, const std::vector<int>& questions) {
  const int u = weight_halves(c, g, h);
  const int step = std::max(2, u);
  const int most = questions.empty() ? 0 : std::min(questions.back(), c.items);
  std::vector<double> f(static_cast<std::size_t>(step * most) + 1, 0.0);
  std::vector<double> following(f.size(), 0.0);
  f[0] = 1;
  std::vector<ScoreLaw> laws;
  Running run;
  const std::size_t cells = static_cast<std::size_t>(c.items) * kCategories;
  const double* dg = c.estimated() ? c.derivatives.data() + static_cast<std::size_t>(g) * cells : nullptr;
  const double* dh = c.estimated() ? c.derivatives.data() + static_cast<std::size_t>(h) * cells : nullptr;
  std::size_t next = 0;
  for (int i = 0; i <= most; ++i) {
    while (next < questions.size() && questions[next] == i) {
      laws.push_back(law_at(f, step * i, i, u, run, c, g, h));
      ++next;
    }
    if (i == most) break;
    const double* a = c.of(g, i);
    const double* b = c.of(h, i);
    const int key = c.key[static_cast<std::size_t>(i)];
    double right = 0, other = 0;
    for (int k = 0; k < kCategories; ++k) {
      const double both = a[k] * b[k];
      (k == key ? right : other) += both;
      if (!dg) continue;
      const double weight = k == key ? 2.0 : static_cast<double>(u);
      const std::size_t cell = static_cast<std::size_t>(i) * kCategories + static_cast<std::size_t>(k);
      run.along_g += weight * dg[cell] * b[k];
      run.along_h += weight * dh[cell] * a[k];
    }
    const double stay = std::max(0.0, 1 - right - other);
    const double mean = 2 * right + u * other;
    run.expected_matches += right + other;
    run.variance_matches += (right + other) * stay;
    run.expected += mean;
    run.variance += 4 * right + u * u * other - mean * mean;
    law_step(f.data(), following.data(), step * (i + 1), stay, right, other, u);
    f.swap(following);
  }
  return laws;
}

}  // namespace tal::talcheck
