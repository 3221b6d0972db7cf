// The items a teacher should look at before the test counts: a key that
// may be wrong, an item the weaker students answer right more often than
// the stronger, an item without which the test would be more consistent, a
// distractor nobody chooses, an item everyone or no one answers right.
//
// Every statistic scores the items as the contest and TEST.CSV's alpha do
// (reliability.h): over the weighted items, a right answer earns 2 x the
// weight, a blank 1 x, a wrong answer nothing, and a card's total is the
// sum. The rest score of a card for item i is its total minus item i's
// points. Correlations are Pearson's; variances divide by N - 1.
//
// The upper and lower groups are the top and bottom 27 % of the cards by
// total: the group size is g = round(0.27 N), halves up, and every card
// tied with the g-th card at the cut is in the group too, so a group may be
// larger than g (with all totals equal both groups hold every card).
//
// Everything comes from the sums of the tally of marks (tally_sums.h): per
// item the points, their squares and their products with the total, and
// per option the cards, points and totals of those who chose it: alpha if
// deleted follows from var(T - x) = var(T) - 2 cov(T, x) + var(x) without
// refitting. The points are whole numbers, so the sums are exact.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "talitems/item_analysis.h"
#include "talitems/ranked_deck.h"
#include "talitems/reliability.h"

namespace tal::talitems {

// Cards chosen by fewer than this share of the cards make a distractor
// that does not work.
inline constexpr double kDeadDistractorShare = 0.05;

// One option of an item: the blank (option 0) or A to E (1 to 5), as the
// item analysis counts them; any other mark counts nowhere.
struct OptionReview {
  int count = 0, upper = 0, lower = 0;
  // The mean percent score of the cards that chose it.
  std::optional<double> mean_score;
  // Choosing it (1) or not (0) against the rest score.
  std::optional<double> point_biserial;
};

struct ItemReview {
  int item = 0;  // 1 .. Q
  int weight = 0;
  char key = ' ';
  int key_option = -1;  // 1 .. 5 for a key A to E, else -1
  int right = 0;        // cards that answered it right
  std::array<OptionReview, kOptions> options{};
  // Item points against the rest score.
  std::optional<double> rest_r;
  std::optional<double> alpha_if_deleted;
  // Share right in the upper group minus the share in the lower group.
  std::optional<double> upper_lower_d;

  // Why the item needs a look; none of them for an item of weight 0.
  // A distractor (A to E, not the key) whose point-biserial is above 0 and
  // above the key's (an undefined one counts as 0): the option, else -1.
  int stronger_distractor = -1;
  bool negative_rest = false;  // rest_r below 0
  bool alpha_up = false;       // alpha if deleted above alpha
  std::vector<int> dead_distractors;  // distractors chosen by fewer than 5 %
  bool all_right = false, none_right = false;
};

struct TestReview {
  int cards = 0;
  int upper_size = 0, lower_size = 0;
  // Alpha of the whole test, the same value as TEST.CSV's.
  std::optional<double> alpha;
  std::vector<ItemReview> items;  // every item, in item order
};

// Comparisons are made on the values as four decimals show them, so that a
// reader never sees a flag that the printed numbers do not bear out.
TestReview review_items(const RankedDeck& deck);

bool flagged(const ItemReview& item);

// The flags as short codes separated by ";", in this order: key?,
// negative_rest, alpha_up, dead_distractor:X per option, all_right,
// none_right. Empty when the item is not flagged.
std::string flag_codes(const ItemReview& item);

// The flagged items, worst first: a possibly wrong key, then a negative
// rest correlation, then a rising alpha, then the rest (dead distractors,
// all or none right), each item by its first reason. Within a class rest_r
// ascending, an undefined one last, then by item number.
std::vector<ItemReview> review_order(const TestReview& review);

// "A" to "E" for options 1 to 5, "blank" for option 0.
std::string option_name(int option);

}  // namespace tal::talitems
