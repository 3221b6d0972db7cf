#include "talcheck/copy_index/copy_index_model.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/parallel/vector_forms.h"
#include "talcheck/copy_index/copy_index_threads.h"

namespace tal::talcheck {

// The codes index arrays of kCategories entries, so they must stay within 0 to 6. Matching is by
// exact capital letter: 'C' gives 1 + 2 = 3, while 'c' falls through to 6.
int answer_category(char mark) {
  if (mark == ' ') return 0;
  if (mark >= 'A' && mark <= 'E') return 1 + (mark - 'A');
  return 6;
}

namespace {

void mark_reached(Responses& r) {
  r.reached.assign(static_cast<std::size_t>(r.cards), 0);
  for (int n = 0; n < r.cards; ++n) {
    int last = r.items;
    while (last > 0 && r.at(n, last - 1) == 0) --last;
    r.reached[static_cast<std::size_t>(n)] = last;
  }
}

}  // namespace

Responses responses_of(const CardList& cards) {
  Responses r;
  r.cards = cards.card_count();
  r.items = cards.item_count();
  r.codes.resize(static_cast<std::size_t>(r.cards) * static_cast<std::size_t>(r.items));
  std::size_t at = 0;
  for (int n = 1; n <= r.cards; ++n) {
    for (int j = 1; j <= r.items; ++j) r.codes[at++] = static_cast<std::uint8_t>(answer_category(cards.mark(n, j)));
  }
  mark_reached(r);
  for (int j = 1; j <= r.items; ++j) {
    const std::size_t column = static_cast<std::size_t>(j + 9);
    r.key.push_back(static_cast<std::uint8_t>(
        answer_category(column < cards.key_line.size() ? cards.key_line[column] : ' ')));
  }
  return r;
}

Responses responses_of(const std::vector<std::string>& answers, std::string_view key_answers) {
  Responses r;
  r.cards = static_cast<int>(answers.size());
  r.items = static_cast<int>(key_answers.size());
  for (const std::string& card : answers) {
    for (int i = 0; i < r.items; ++i) {
      const std::size_t at = static_cast<std::size_t>(i);
      r.codes.push_back(static_cast<std::uint8_t>(answer_category(at < card.size() ? card[at] : ' ')));
    }
  }
  for (char c : key_answers) r.key.push_back(static_cast<std::uint8_t>(answer_category(c)));
  mark_reached(r);
  return r;
}

void category_probabilities(const NominalItem& item, double theta, double* out) {
  double top = -std::numeric_limits<double>::infinity();
  for (int k = 0; k < kCategories; ++k) {
    if (item.used[static_cast<std::size_t>(k)]) {
      top = std::max(top, item.slope[static_cast<std::size_t>(k)] * theta + item.intercept[static_cast<std::size_t>(k)]);
    }
  }
  double sum = 0;
  for (int k = 0; k < kCategories; ++k) {
    const auto s = static_cast<std::size_t>(k);
    out[k] = item.used[s] ? std::exp(item.slope[s] * theta + item.intercept[s] - top) : 0.0;
    sum += out[k];
  }
  for (int k = 0; k < kCategories; ++k) out[k] /= sum;
}

namespace {

struct Quadrature {
  std::vector<double> points;
  std::vector<double> log_weights;
};

// Evenly spaced points over [-4, 4] with normal density weights scaled to sum to 1, kept as logs
// because the posterior adds them to log probabilities. The count must be at least 2 for the
// spacing to exist; 21 points lie 0.4 apart, 81 points 0.1.
Quadrature normal_quadrature(int count) {
  Quadrature q;
  double total = 0;
  for (int i = 0; i < count; ++i) {
    const double t = -4.0 + 8.0 * i / (count - 1);
    q.points.push_back(t);
    total += std::exp(-0.5 * t * t);
  }
  for (double t : q.points) q.log_weights.push_back(-0.5 * t * t - std::log(total));
  return q;
}

// log P_ik(theta_q) for every question, category and point: [i][k][q].
std::vector<double> log_probability_table(const NominalModel& model, const Quadrature& quad) {
  const std::size_t points = quad.points.size();
  // The starting value stands for log 0 but is finite. With minus infinity at every point, the
  // posterior would subtract infinity from infinity and get NaN.
  std::vector<double> table(model.size() * kCategories * points, -1e300);
  double p[kCategories];
  for (std::size_t i = 0; i < model.size(); ++i) {
    for (std::size_t q = 0; q < points; ++q) {
      category_probabilities(model[i], quad.points[q], p);
      for (int k = 0; k < kCategories; ++k) {
        if (p[k] > 0) table[(i * kCategories + static_cast<std::size_t>(k)) * points + q] = std::log(p[k]);
      }
    }
  }
  return table;
}

// w[q] += the rows of a card's answers to its reached questions, and the
// other way, rows[q] += w[q]: the E-step's two loops over the points, in
// the wide form where the processor has it.
TAL_WIDE_VECTOR_FORMS
void add_answer_rows(const double* table, const std::uint8_t* x, int reached, std::size_t points, double* w) {
  for (int i = 0; i < reached; ++i) {
    const double* row = table + (static_cast<std::size_t>(i) * kCategories + x[i]) * points;
    for (std::size_t q = 0; q < points; ++q) w[q] += row[q];
  }
}

TAL_WIDE_VECTOR_FORMS
void spread_over_answer_rows(double* table, const std::uint8_t* x, int reached, std::size_t points, const double* w) {
  for (int i = 0; i < reached; ++i) {
    double* row = table + (static_cast<std::size_t>(i) * kCategories + x[i]) * points;
    for (std::size_t q = 0; q < points; ++q) row[q] += w[q];
  }
}

// A card's posterior over the points (normalised into w), and the log of
// its marginal likelihood.
double posterior(const Responses& r, int card, const std::vector<double>& log_table, const Quadrature& quad,
                 double* w) {
  const std::size_t points = quad.points.size();
  for (std::size_t q = 0; q < points; ++q) w[q] = quad.log_weights[q];
  const std::uint8_t* x = r.codes.data() + static_cast<std::size_t>(card) * static_cast<std::size_t>(r.items);
  add_answer_rows(log_table.data(), x, r.reached[static_cast<std::size_t>(card)], points, w);
  const double top = *std::max_element(w, w + points);
  double sum = 0;
  for (std::size_t q = 0; q < points; ++q) {
    w[q] = std::exp(w[q] - top);
    sum += w[q];
  }
  for (std::size_t q = 0; q < points; ++q) w[q] /= sum;
  return top + std::log(sum);
}

// The expected counts of one E-step, r[i][k][q], and the marginal
// log-likelihood. A question's cards at a point are the sum over its
// categories: cards that did not reach it are not among them.
struct Expected {
  std::vector<double> counts;
  double log_likelihood = 0;
};

Expected expectation(const Responses& r, const std::vector<int>& cards, const std::vector<double>& log_table,
                     const Quadrature& quad, SliceWorkers workers) {
  const std::size_t points = quad.points.size();
  const std::size_t cells = static_cast<std::size_t>(r.items) * kCategories * points;
  const int count = static_cast<int>(cards.size());
  // Runs of cards of a size set by the count alone, each summed apart and
  // the runs added in order, so that the fit is the same to the last digit
  // on any number of workers and in any order they finish.
  constexpr int kRun = 256;
  const int runs = std::max(1, (count + kRun - 1) / kRun);
  std::vector<Expected> parts(static_cast<std::size_t>(runs));
  parallel_slices(runs, 1, workers, [&](int first_run, int last_run) {
    std::vector<double> w(points);
    for (int run = first_run; run < last_run; ++run) {
      Expected& e = parts[static_cast<std::size_t>(run)];
      e.counts.assign(cells, 0.0);
      for (int c = run * kRun; c < std::min(count, (run + 1) * kRun); ++c) {
        const int card = cards[static_cast<std::size_t>(c)];
        e.log_likelihood += posterior(r, card, log_table, quad, w.data());
        const std::uint8_t* x = r.codes.data() + static_cast<std::size_t>(card) * static_cast<std::size_t>(r.items);
        spread_over_answer_rows(e.counts.data(), x, r.reached[static_cast<std::size_t>(card)], points, w.data());
      }
    }
  });
  Expected total = std::move(parts[0]);
  for (std::size_t t = 1; t < parts.size(); ++t) {
    for (std::size_t c = 0; c < cells; ++c) total.counts[c] += parts[t].counts[c];
    total.log_likelihood += parts[t].log_likelihood;
  }
  return total;
}

// Solves the symmetric positive definite system a x = b (size n) in place
// by Gaussian elimination; false when it is singular.
bool solve(std::vector<double>& a, std::vector<double>& b, int n) {
  // Both arguments are overwritten: on success b holds the solution, on failure both are left half
  // eliminated and b must not be used. Rows are swapped to bring the largest entry of the column
  // to the diagonal, which keeps the factors f at most 1 in size.
  for (int col = 0; col < n; ++col) {
    int pivot = col;
    for (int row = col + 1; row < n; ++row) {
      if (std::abs(a[static_cast<std::size_t>(row * n + col)]) > std::abs(a[static_cast<std::size_t>(pivot * n + col)])) pivot = row;
    }
    if (std::abs(a[static_cast<std::size_t>(pivot * n + col)]) < 1e-12) return false;
    if (pivot != col) {
      for (int k = 0; k < n; ++k) std::swap(a[static_cast<std::size_t>(col * n + k)], a[static_cast<std::size_t>(pivot * n + k)]);
      std::swap(b[static_cast<std::size_t>(col)], b[static_cast<std::size_t>(pivot)]);
    }
    for (int row = col + 1; row < n; ++row) {
      const double f = a[static_cast<std::size_t>(row * n + col)] / a[static_cast<std::size_t>(col * n + col)];
      for (int k = col; k < n; ++k) a[static_cast<std::size_t>(row * n + k)] -= f * a[static_cast<std::size_t>(col * n + k)];
      b[static_cast<std::size_t>(row)] -= f * b[static_cast<std::size_t>(col)];
    }
  }
  // Back substitution runs from the last row up, because each row needs the unknowns to its right,
  // already stored in b.
  for (int row = n - 1; row >= 0; --row) {
    double s = b[static_cast<std::size_t>(row)];
    for (int k = row + 1; k < n; ++k) s -= a[static_cast<std::size_t>(row * n + k)] * b[static_cast<std::size_t>(k)];
    b[static_cast<std::size_t>(row)] = s / a[static_cast<std::size_t>(row * n + row)];
  }
  return true;
}

// One question's M-step: Newton steps on the expected complete-data
// log-likelihood plus the log priors, each step halved until it does not
// lower the objective. Returns the largest parameter change.
double maximise_item(NominalItem& item, const double* counts, const Quadrature& quad, const FitOptions& options) {
  // The reference is the first category the fit's cards gave (each card's
  // posterior weights sum to one, so a given category has counts above 0).
  const std::size_t points = quad.points.size();
  const auto given = [&](int k) {
    double sum = 0;
    for (std::size_t q = 0; q < points; ++q) sum += counts[static_cast<std::size_t>(k) * points + q];
    return sum > 0;
  };
  std::vector<int> free;  // the categories besides the reference
  int reference = -1;
  for (int k = 0; k < kCategories; ++k) {
    if (!item.used[static_cast<std::size_t>(k)]) continue;
    if (reference < 0 && given(k)) reference = k;
    else free.push_back(k);
  }
  if (reference < 0) return 0;
  const int m = static_cast<int>(free.size());
  if (m == 0) return 0;
  std::vector<double> at_point(points, 0.0);
  for (int k = 0; k < kCategories; ++k) {
    for (std::size_t q = 0; q < points; ++q) at_point[q] += counts[static_cast<std::size_t>(k) * points + q];
  }
  const double va = options.slope_sd * options.slope_sd;
  const double vc = options.intercept_sd * options.intercept_sd;
  const auto objective = [&](const NominalItem& it) {
    double f = 0;
    double p[kCategories];
    for (std::size_t q = 0; q < points; ++q) {
      category_probabilities(it, quad.points[q], p);
      for (int k = 0; k < kCategories; ++k) {
        const double r = counts[static_cast<std::size_t>(k) * points + q];
        if (r > 0) f += r * std::log(std::max(p[k], 1e-300));
      }
    }
    for (int k : free) {
      f -= it.slope[static_cast<std::size_t>(k)] * it.slope[static_cast<std::size_t>(k)] / (2 * va);
      f -= it.intercept[static_cast<std::size_t>(k)] * it.intercept[static_cast<std::size_t>(k)] / (2 * vc);
    }
    return f;
  };
  double largest = 0;
  const int n = 2 * m;
  for (int step = 0; step < 3; ++step) {
    std::vector<double> g(static_cast<std::size_t>(n), 0.0);
    std::vector<double> h(static_cast<std::size_t>(n * n), 0.0);  // minus the Hessian
    double p[kCategories];
    for (std::size_t q = 0; q < points; ++q) {
      category_probabilities(item, quad.points[q], p);
      const double t = quad.points[q];
      const double nq = at_point[q];
      for (int u = 0; u < m; ++u) {
        const int k = free[static_cast<std::size_t>(u)];
        const double resid = counts[static_cast<std::size_t>(k) * points + q] - nq * p[k];
        g[static_cast<std::size_t>(u)] += t * resid;
        g[static_cast<std::size_t>(m + u)] += resid;
        for (int v = 0; v < m; ++v) {
          const int l = free[static_cast<std::size_t>(v)];
          const double cov = nq * p[k] * ((k == l ? 1.0 : 0.0) - p[l]);
          h[static_cast<std::size_t>(u * n + v)] += t * t * cov;
          h[static_cast<std::size_t>(u * n + m + v)] += t * cov;
          h[static_cast<std::size_t>((m + u) * n + v)] += t * cov;
          h[static_cast<std::size_t>((m + u) * n + m + v)] += cov;
        }
      }
    }
    for (int u = 0; u < m; ++u) {
      const auto k = static_cast<std::size_t>(free[static_cast<std::size_t>(u)]);
      g[static_cast<std::size_t>(u)] -= item.slope[k] / va;
      g[static_cast<std::size_t>(m + u)] -= item.intercept[k] / vc;
      h[static_cast<std::size_t>(u * n + u)] += 1 / va;
      h[static_cast<std::size_t>((m + u) * n + m + u)] += 1 / vc;
    }
    std::vector<double> delta = g;
    if (!solve(h, delta, n)) break;
    const double before = objective(item);
    double scale = 1;
    NominalItem tried = item;
    for (int halving = 0; halving < 20; ++halving, scale /= 2) {
      tried = item;
      for (int u = 0; u < m; ++u) {
        const auto k = static_cast<std::size_t>(free[static_cast<std::size_t>(u)]);
        tried.slope[k] += scale * delta[static_cast<std::size_t>(u)];
        tried.intercept[k] += scale * delta[static_cast<std::size_t>(m + u)];
      }
      if (objective(tried) >= before - 1e-9) break;
    }
    double change = 0;
    for (double d : delta) change = std::max(change, std::abs(scale * d));
    item = tried;
    largest = std::max(largest, change);
    if (change < options.tolerance * 0.1) break;
  }
  return largest;
}

// Starting values: each category's intercept from its share against the
// reference category's, its slope from how far the number-right scores of
// the cards that gave it lie above the reference's (in sd of the scores),
// so that the first cycles start near the answer curves and a high theta
// means a strong student. The categories are those any card of the deck
// gave to a question it reached, so that every card's answers have a
// probability under the model, whether or not the card is in the fit; one
// that none of the fit's cards gave starts at half a card's share, with no
// slope, and the priors keep it finite.
NominalModel starting_model(const Responses& r, const std::vector<int>& cards) {
  constexpr double kSlopePerSd = 1.5;  // measured: the fewest EM cycles
  std::vector<double> score;
  double mean = 0;
  for (int card : cards) {
    int right = 0;
    for (int i = 0; i < r.items; ++i) right += r.at(card, i) == r.key[static_cast<std::size_t>(i)];
    score.push_back(right);
    mean += right;
  }
  mean /= std::max<double>(1.0, static_cast<double>(cards.size()));
  double variance = 0;
  for (double x : score) variance += (x - mean) * (x - mean);
  const double sd = std::sqrt(variance / std::max<double>(1.0, static_cast<double>(cards.size()) - 1));
  for (double& x : score) x = sd > 0 ? (x - mean) / sd : 0.0;
  NominalModel model(static_cast<std::size_t>(r.items));
  const std::vector<bool> used = deck_categories(r);
  for (int i = 0; i < r.items; ++i) {
    std::array<double, kCategories> count{};
    std::array<double, kCategories> total{};
    for (std::size_t c = 0; c < cards.size(); ++c) {
      if (i >= r.reached[static_cast<std::size_t>(cards[c])]) continue;
      const int k = r.at(cards[c], i);
      count[static_cast<std::size_t>(k)] += 1;
      total[static_cast<std::size_t>(k)] += score[c];
    }
    NominalItem& item = model[static_cast<std::size_t>(i)];
    int reference = -1;
    for (int k = 0; k < kCategories; ++k) {
      const auto s = static_cast<std::size_t>(k);
      item.used[s] = used[static_cast<std::size_t>(i) * kCategories + s];
      if (item.used[s] && count[s] > 0 && reference < 0) reference = k;
    }
    if (reference < 0) continue;
    const auto ref = static_cast<std::size_t>(reference);
    // The reference (a = c = 0) is the first category the fit's cards gave,
    // as in each M-step.
    for (int k = 0; k < kCategories; ++k) {
      const auto s = static_cast<std::size_t>(k);
      if (!item.used[s] || k == reference) continue;
      if (count[s] == 0) {
        item.intercept[s] = std::log(0.5 / count[ref]);
        continue;
      }
      item.intercept[s] = std::log(count[s] / count[ref]);
      item.slope[s] = kSlopePerSd * (total[s] / count[s] - total[ref] / count[ref]);
    }
  }
  return model;
}

// The cards the item parameters are fitted from: at most max_fit_cards
// spread evenly over the deck, and beside them the first few cards that
// gave an answer to a question none of those gave, so that a rare answer
// of a large deck is fitted from the cards that gave it.
std::vector<int> fit_sample(const Responses& r, int max_fit_cards) {
  constexpr int kCardsPerRareAnswer = 3;
  constexpr int kMostRareCards = 300;
  std::vector<int> cards;
  const int take = std::min(r.cards, std::max(max_fit_cards, 1));
  std::vector<bool> taken(static_cast<std::size_t>(r.cards), false);
  std::vector<int> seen(static_cast<std::size_t>(r.items) * kCategories, 0);
  const auto add = [&](int card) {
    cards.push_back(card);
    taken[static_cast<std::size_t>(card)] = true;
    for (int i = 0; i < r.reached[static_cast<std::size_t>(card)]; ++i) {
      ++seen[static_cast<std::size_t>(i) * kCategories + r.at(card, i)];
    }
  };
  for (int s = 0; s < take; ++s) add(static_cast<int>(static_cast<long long>(s) * r.cards / take));
  if (take == r.cards) return cards;
  int rare = 0;
  for (int n = 0; n < r.cards && rare < kMostRareCards; ++n) {
    if (taken[static_cast<std::size_t>(n)]) continue;
    bool wanted = false;
    for (int i = 0; i < r.reached[static_cast<std::size_t>(n)] && !wanted; ++i) {
      wanted = seen[static_cast<std::size_t>(i) * kCategories + r.at(n, i)] < kCardsPerRareAnswer;
    }
    if (!wanted) continue;
    add(n);
    ++rare;
  }
  return cards;
}

}  // namespace

int quadrature_points(const FitOptions& options, int fit_cards) {
  if (options.quadrature_points > 0) return options.quadrature_points;
  return fit_cards < 1000 ? 21 : 31;
}

std::vector<bool> deck_categories(const Responses& r) {
  std::vector<bool> used(static_cast<std::size_t>(r.items) * kCategories, false);
  for (int n = 0; n < r.cards; ++n) {
    for (int i = 0; i < r.reached[static_cast<std::size_t>(n)]; ++i) {
      used[static_cast<std::size_t>(i) * kCategories + r.at(n, i)] = true;
    }
  }
  return used;
}

NominalFit fit_nominal(const Responses& r, const FitOptions& options) {
  NominalFit fit;
  const std::vector<int> cards = fit_sample(r, options.max_fit_cards);
  const int take = static_cast<int>(cards.size());
  fit.fit_cards = take;
  fit.model = starting_model(r, cards);
  if (take == 0 || r.items == 0) return fit;
  const Quadrature quad = normal_quadrature(quadrature_points(options, take));
  const std::size_t points = quad.points.size();
  for (int iteration = 1; iteration <= options.max_iterations; ++iteration) {
    const Expected e = expectation(r, cards, log_probability_table(fit.model, quad), quad, options.workers);
    fit.log_likelihood = e.log_likelihood;
    fit.iterations = iteration;
    // The questions' M-steps are independent of one another.
    std::vector<double> change(static_cast<std::size_t>(r.items), 0.0);
    parallel_slices(r.items, 4, options.workers, [&](int first, int last) {
      for (int i = first; i < last; ++i) {
        const double* counts = e.counts.data() + static_cast<std::size_t>(i) * kCategories * points;
        change[static_cast<std::size_t>(i)] = maximise_item(fit.model[static_cast<std::size_t>(i)], counts, quad, options);
      }
    });
    double largest = 0;
    for (double c : change) largest = std::max(largest, c);
    if (!std::isfinite(largest)) return fit;
    if (largest < options.tolerance) {
      fit.converged = true;
      break;
    }
  }
  return fit;
}

// A card's ability is the mean of its posterior over 81 points, a finer grid than the fit's
// automatic ones. Being a weighted mean of points in [-4, 4], it stays in that range up to
// rounding. The likelihood that posterior returns is not needed here.
std::vector<double> eap_thetas(const NominalModel& model, const Responses& r, SliceWorkers workers) {
  const Quadrature quad = normal_quadrature(81);
  const std::vector<double> table = log_probability_table(model, quad);
  std::vector<double> thetas(static_cast<std::size_t>(r.cards), 0.0);
  parallel_slices(r.cards, 256, workers, [&](int first, int last) {
    std::vector<double> w(quad.points.size());
    for (int n = first; n < last; ++n) {
      posterior(r, n, table, quad, w.data());
      double mean = 0;
      for (std::size_t q = 0; q < w.size(); ++q) mean += w[q] * quad.points[q];
      thetas[static_cast<std::size_t>(n)] = mean;
    }
  });
  return thetas;
}

}  // namespace tal::talcheck
