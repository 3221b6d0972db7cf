/*
 * Turns the sums of a ranked deck into statistics per item and per option, derives flags from them
 * and sorts the flagged items. review_items goes over the items once and calls flag last for each,
 * because flag reads the correlations and the alpha stored before it. flagged, flag_codes and
 * review_order then work from those results alone, without the deck. A statistic that cannot be
 * computed stays an empty optional and raises no flag by itself.
 */
#include "talitems/item_review.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>

#include "talitems/tally_sums.h"

namespace tal::talitems {

namespace {

std::optional<double> correlation(double cov, double var_a, double var_b) {
  if (var_a <= 0.0 || var_b <= 0.0) return std::nullopt;
  return cov / std::sqrt(var_a * var_b);
}

long long shown(double value) { return std::llround(value * 10000.0); }

std::optional<double> share(int count, int of) {
  if (of <= 0) return std::nullopt;
  return static_cast<double>(count) / of;
}

// The reasons to look at an item, from its statistics.
void flag(ItemReview& r, int cards, std::optional<double> alpha) {
  // Without cards, right == cards and right == 0 would both hold and flag the item.
  if (r.weight <= 0 || cards <= 0) return;
  const std::optional<double> key_pb =
      r.key_option > 0 ? r.options[static_cast<std::size_t>(r.key_option)].point_biserial : std::nullopt;
  // Starting at 0 or the key's value, whichever is higher, makes a distractor beat both. With the
  // key at -0.4575 and D at 0.4575, 4575 > 0 picks D; on a tie the earlier letter stays.
  long long best = std::max(0LL, shown(key_pb.value_or(0.0)));
  for (int option = 1; option < kOptions; ++option) {
    if (option == r.key_option) continue;
    const OptionReview& o = r.options[static_cast<std::size_t>(option)];
    if (o.point_biserial && shown(*o.point_biserial) > best) {
      best = shown(*o.point_biserial);
      r.stronger_distractor = option;
    }
    // Of 60 cards the limit is 3, so two are too few and three are enough; of 4 cards it is 0.2,
    // so only an unchosen option is dead.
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

TestReview review_items(const RankedDeck& deck) {
  const MarkTally& tally = deck.tally;
  const TallySums& s = deck.sums;
  const std::vector<int>& weights = tally.weights();
  TestReview review;
  review.cards = s.cards;
  review.upper_size = s.upper_size;
  review.lower_size = s.lower_size;
  review.alpha = alpha(tally, s);
  const std::int64_t n = s.cards;
  const double var_t = comoment(n, s.tt, s.t, s.t);
  const double item_variances = summed_item_variances(tally, s);
  const int k = weighted_items(tally);
  const double percent = percent_per_point(tally);

  for (std::size_t i = 0; i < weights.size(); ++i) {
    ItemReview r;
    r.item = static_cast<int>(i) + 1;
    r.weight = weights[i];
    r.key = tally.key()[i];
    r.key_option = option_of(r.key) > 0 ? option_of(r.key) : -1;
    const ItemSums& item = s.items[i];
    r.right = item.right;
    const double var_x = comoment(n, item.xx, item.x, item.x);
    const double cov_xt = comoment(n, item.xt, item.x, s.t);
    const double var_rest = var_t - 2.0 * cov_xt + var_x;
    const std::int64_t rest_sum = s.t - item.x;
    for (int option = 0; option < kOptions; ++option) {
      const KindSums& o = item.kinds[static_cast<std::size_t>(option)];
      OptionReview& out = r.options[static_cast<std::size_t>(option)];
      out.count = o.count;
      out.upper = o.upper;
      out.lower = o.lower;
      // Items of weight 0 keep their counts but get no mean or correlation; a count of 0 would
      // divide by zero.
      if (r.weight <= 0 || o.count == 0) continue;
      out.mean_score = static_cast<double>(o.totals) / o.count * percent;
      // Choosing is 0 or 1 and equals its own square, so the count serves as sum and as sum of
      // squares.
      const double var_chosen = comoment(n, o.count, o.count, o.count);
      // Those who chose an option all earned the same points here. Two cards totalling 6 + 2 on a
      // 2-point option leave 8 - 2 x 2 = 4.
      const std::int64_t rest_of_chosen = o.totals - static_cast<std::int64_t>(o.count) * tally.points(i, option);
      out.point_biserial = correlation(comoment(n, rest_of_chosen, o.count, rest_sum), var_chosen, var_rest);
    }
    if (r.weight > 0) {
      // cov(x, T - x) is cov(x, T) - var(x), which takes the item's correlation with itself out.
      r.rest_r = correlation(cov_xt - var_x, var_x, var_rest);
      // Two weighted items must remain, since k = 2 would make the divisor k - 2 zero.
      if (n >= 2 && k >= 3 && var_rest > 0.0) {
        r.alpha_if_deleted = (k - 1.0) / (k - 2.0) * (1.0 - (item_variances - var_x) / var_rest);
      }
      const std::optional<double> upper = share(item.upper_right, s.upper_size);
      const std::optional<double> lower = share(item.lower_right, s.lower_size);
      if (upper && lower) r.upper_lower_d = *upper - *lower;
    }
    flag(r, review.cards, review.alpha);
    review.items.push_back(std::move(r));
  }
  return review;
}

// Tests the same reasons as flag_codes; a reason added to only one would make the list and the
// codes disagree.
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
    // The line above has settled the case of one missing value, so b has a value whenever a has.
    if (a.rest_r && *a.rest_r != *b.rest_r) return *a.rest_r < *b.rest_r;
    return a.item < b.item;
  });
  return listed;
}

// Expects 0 to 5; option 3 gives 'A' + 2, which is C.
std::string option_name(int option) {
  if (option == 0) return "blank";
  return std::string(1, static_cast<char>('A' + option - 1));
}

}  // namespace tal::talitems
