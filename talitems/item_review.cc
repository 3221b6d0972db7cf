#include "talitems/item_review.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>

#include "common/contest/card_scoring.h"
#include "common/text/card_text.h"

namespace tal::talitems {

namespace {

// Sums over the cards; every value summed is a whole number of points, so
// each sum is exact in double precision.
struct ItemSums {
  double x = 0.0, xx = 0.0, xt = 0.0;
  int right = 0, upper_right = 0, lower_right = 0;
};

struct OptionSums {
  int count = 0, upper = 0, lower = 0;
  double totals = 0.0, points = 0.0;  // of the cards that chose it
};

struct Sums {
  double t = 0.0, tt = 0.0;
  std::vector<ItemSums> items;
  std::vector<std::array<OptionSums, kOptions>> options;
};

// N times the sum of the products less the product of the sums: N (N - 1)
// times the covariance. The divisor is the same in every ratio taken of
// these and cancels.
double comoment(double n, double sum_ab, double sum_a, double sum_b) { return n * sum_ab - sum_a * sum_b; }

std::optional<double> correlation(double cov, double var_a, double var_b) {
  if (var_a <= 0.0 || var_b <= 0.0) return std::nullopt;
  return cov / std::sqrt(var_a * var_b);
}

long long shown(double value) { return std::llround(value * 10000.0); }

std::vector<double> card_totals(const ItemResults& scores, const std::vector<std::size_t>& items) {
  std::vector<double> totals(scores.results.size(), 0.0);
  for (std::size_t c = 0; c < totals.size(); ++c) {
    for (std::size_t i : items) totals[c] += item_points(scores, c, i);
  }
  return totals;
}

Sums sums_of(const ReviewInput& input, const std::vector<double>& totals, const ScoreGroups& groups) {
  const std::size_t item_count = input.scores.weights.size();
  Sums s;
  s.items.resize(item_count);
  s.options.resize(item_count);
  for (std::size_t c = 0; c < totals.size(); ++c) {
    const double t = totals[c];
    s.t += t;
    s.tt += t * t;
    const std::string& answers = input.answers[c];
    for (std::size_t i = 0; i < item_count; ++i) {
      const int weight = input.scores.weights[i];
      const double x = weight > 0 ? item_points(input.scores, c, i) : 0.0;
      ItemSums& item = s.items[i];
      item.x += x;
      item.xx += x * x;
      item.xt += x * t;
      if (weight > 0 && x == kRightPoints * weight) {
        ++item.right;
        item.upper_right += groups.upper[c];
        item.lower_right += groups.lower[c];
      }
      const int option = option_of(i < answers.size() ? answers[i] : ' ');
      if (option < 0) continue;
      OptionSums& o = s.options[i][static_cast<std::size_t>(option)];
      ++o.count;
      o.upper += groups.upper[c];
      o.lower += groups.lower[c];
      o.totals += t;
      o.points += x;
    }
  }
  return s;
}

std::optional<double> share(int count, int of) {
  if (of <= 0) return std::nullopt;
  return static_cast<double>(count) / of;
}

// The reasons to look at an item, from its statistics.
void flag(ItemReview& r, int cards, std::optional<double> alpha) {
  if (r.weight <= 0 || cards <= 0) return;
  const std::optional<double> key_pb =
      r.key_option > 0 ? r.options[static_cast<std::size_t>(r.key_option)].point_biserial : std::nullopt;
  long long best = std::max(0LL, shown(key_pb.value_or(0.0)));
  for (int option = 1; option < kOptions; ++option) {
    if (option == r.key_option) continue;
    const OptionReview& o = r.options[static_cast<std::size_t>(option)];
    if (o.point_biserial && shown(*o.point_biserial) > best) {
      best = shown(*o.point_biserial);
      r.stronger_distractor = option;
    }
    if (o.count < kDeadDistractorShare * cards) r.dead_distractors.push_back(option);
  }
  r.negative_rest = r.rest_r && shown(*r.rest_r) < 0;
  r.alpha_up = alpha && r.alpha_if_deleted && shown(*r.alpha_if_deleted) > shown(*alpha);
  r.all_right = r.right == cards;
  r.none_right = r.right == 0;
}

// The class an item is listed in: its worst reason.
int review_class(const ItemReview& r) {
  if (r.stronger_distractor > 0) return 0;
  if (r.negative_rest) return 1;
  if (r.alpha_up) return 2;
  return 3;
}

}  // namespace

ReviewInput review_input(const RankedDeck& deck) {
  const CardTable& table = deck.cards;
  const int items = deck.item_count();
  ReviewInput input{.scores = ItemResults{.results = table.results, .weights = {}},
                    .answers = std::vector<std::string>(table.results.size()),
                    .key = {}};
  for (int item = 1; item <= items; ++item) {
    input.scores.weights.push_back(item_weight(deck.weights, item + 10));
    input.key += column_char(deck.key_line, item + 10);
  }
  const bool ranked = table.deck_index.size() == table.images.size();
  for (std::size_t slot = 0; slot < table.images.size(); ++slot) {
    const std::size_t at = ranked ? static_cast<std::size_t>(table.deck_index[slot]) : slot;
    if (at >= input.answers.size()) continue;
    // Columns 11 onward, a blank for each item past the card's end.
    const std::string_view image = table.images[slot];
    const std::size_t wanted = static_cast<std::size_t>(std::max(items, 0));
    std::string& answers = input.answers[at];
    answers += image.size() > 10 ? image.substr(10, wanted) : std::string_view();
    answers.resize(answers.size() + wanted - std::min(wanted, image.size() > 10 ? image.size() - 10 : 0), ' ');
  }
  return input;
}

ScoreGroups score_groups(const std::vector<double>& totals) {
  const std::size_t n = totals.size();
  ScoreGroups g{.upper = std::vector<bool>(n), .lower = std::vector<bool>(n)};
  const std::size_t size = (27 * n + 50) / 100;  // round(0.27 N), halves up
  if (size == 0) return g;
  std::vector<double> sorted = totals;
  std::sort(sorted.begin(), sorted.end());
  const double lower_cut = sorted[size - 1];
  const double upper_cut = sorted[n - size];
  for (std::size_t c = 0; c < n; ++c) {
    g.upper[c] = totals[c] >= upper_cut;
    g.lower[c] = totals[c] <= lower_cut;
    g.upper_size += g.upper[c];
    g.lower_size += g.lower[c];
  }
  return g;
}

TestReview review_items(const ReviewInput& input) {
  const ItemResults& scores = input.scores;
  const std::vector<std::size_t> weighted = weighted_items(scores);
  const std::vector<double> totals = card_totals(scores, weighted);
  const ScoreGroups groups = score_groups(totals);
  const Sums s = sums_of(input, totals, groups);

  TestReview review;
  review.cards = static_cast<int>(totals.size());
  review.upper_size = groups.upper_size;
  review.lower_size = groups.lower_size;
  const double n = review.cards;
  const double k = static_cast<double>(weighted.size());
  const double var_t = comoment(n, s.tt, s.t, s.t);
  double item_variances = 0.0;
  for (std::size_t i : weighted) item_variances += comoment(n, s.items[i].xx, s.items[i].x, s.items[i].x);
  if (n >= 2 && k >= 2 && var_t > 0.0) review.alpha = k / (k - 1.0) * (1.0 - item_variances / var_t);

  double total_weight = 0.0;
  for (std::size_t i : weighted) total_weight += scores.weights[i];
  const double percent = total_weight > 0.0 ? 100.0 / (kRightPoints * total_weight) : 0.0;

  for (std::size_t i = 0; i < scores.weights.size(); ++i) {
    ItemReview r;
    r.item = static_cast<int>(i) + 1;
    r.weight = scores.weights[i];
    r.key = i < input.key.size() ? input.key[i] : ' ';
    r.key_option = option_of(r.key) > 0 ? option_of(r.key) : -1;
    const ItemSums& item = s.items[i];
    r.right = item.right;
    const double var_x = comoment(n, item.xx, item.x, item.x);
    const double cov_xt = comoment(n, item.xt, item.x, s.t);
    const double var_rest = var_t - 2.0 * cov_xt + var_x;
    const double rest_sum = s.t - item.x;
    for (int option = 0; option < kOptions; ++option) {
      const OptionSums& o = s.options[i][static_cast<std::size_t>(option)];
      OptionReview& out = r.options[static_cast<std::size_t>(option)];
      out.count = o.count;
      out.upper = o.upper;
      out.lower = o.lower;
      if (r.weight <= 0 || o.count == 0) continue;
      out.mean_score = o.totals / o.count * percent;
      const double var_chosen = comoment(n, o.count, o.count, o.count);
      out.point_biserial = correlation(comoment(n, o.totals - o.points, o.count, rest_sum), var_chosen, var_rest);
    }
    if (r.weight > 0) {
      r.rest_r = correlation(cov_xt - var_x, var_x, var_rest);
      if (n >= 2 && k >= 3 && var_rest > 0.0) {
        r.alpha_if_deleted = (k - 1.0) / (k - 2.0) * (1.0 - (item_variances - var_x) / var_rest);
      }
      const std::optional<double> upper = share(item.upper_right, groups.upper_size);
      const std::optional<double> lower = share(item.lower_right, groups.lower_size);
      if (upper && lower) r.upper_lower_d = *upper - *lower;
    }
    flag(r, review.cards, review.alpha);
    review.items.push_back(std::move(r));
  }
  return review;
}

bool flagged(const ItemReview& r) {
  return r.stronger_distractor > 0 || r.negative_rest || r.alpha_up || !r.dead_distractors.empty() || r.all_right ||
         r.none_right;
}

std::string flag_codes(const ItemReview& r) {
  std::vector<std::string> codes;
  if (r.stronger_distractor > 0) codes.emplace_back("key?");
  if (r.negative_rest) codes.emplace_back("negative_rest");
  if (r.alpha_up) codes.emplace_back("alpha_up");
  for (int option : r.dead_distractors) codes.push_back("dead_distractor:" + option_name(option));
  if (r.all_right) codes.emplace_back("all_right");
  if (r.none_right) codes.emplace_back("none_right");
  std::string text;
  for (const std::string& code : codes) text += (text.empty() ? "" : ";") + code;
  return text;
}

std::vector<ItemReview> review_order(const TestReview& review) {
  std::vector<ItemReview> listed;
  for (const ItemReview& r : review.items) {
    if (flagged(r)) listed.push_back(r);
  }
  std::stable_sort(listed.begin(), listed.end(), [](const ItemReview& a, const ItemReview& b) {
    if (review_class(a) != review_class(b)) return review_class(a) < review_class(b);
    if (a.rest_r.has_value() != b.rest_r.has_value()) return a.rest_r.has_value();
    if (a.rest_r && *a.rest_r != *b.rest_r) return *a.rest_r < *b.rest_r;
    return a.item < b.item;
  });
  return listed;
}

std::string option_name(int option) {
  if (option == 0) return "blank";
  return std::string(1, static_cast<char>('A' + option - 1));
}

}  // namespace tal::talitems
