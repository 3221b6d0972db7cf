// The item analysis of PRINT.FIL: for every item the marks of the high and
// the low half of the ranked tests, two estimates of difficulty, and a
// significance level that combines two estimates of discrimination (Yates'
// chi square of the keyed option between the halves, and the point-biserial
// correlation of a right answer with the score).
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "talitems/ranked_deck.h"

namespace tal::talitems {

// Marks are counted as option 0 (the blank, the DONOT KNOW column) and
// options 1 to 5 (A to E); any other character counts nowhere.
inline constexpr int kOptions = 6;

// The option a mark counts for: 0 for a blank, 1 to 5 for A to E, -1 for
// anything else.
int option_of(char mark);

struct MarkDistribution {
  std::array<int, kOptions> high{};
  std::array<int, kOptions> low{};

  int total(int option) const { return high[option] + low[option]; }
};

// The low group is ranked slots 1 .. LG with LG the integer part of
// N / 2 + 0.5, so with an odd N it holds one card more; the high group is
// the rest.
int low_group_size(int card_count);

// The marks in card column `column`, ranked images with the lowest first.
MarkDistribution mark_distribution(const std::vector<std::string_view>& ranked_images, int column);

// The option a key character selects: A to E give 1 to 5, anything else 1.
int keyed_option(char key);

struct Difficulty {
  float know = 0.0f;       // share of the cards that marked an option
  float ease = 0.0f;       // share of those marks on the keyed option
  float know_ease = 0.0f;  // their product, the share of right answers
};

// T cards marked an option, R of them the keyed one, of N cards.
Difficulty difficulty(int marked, int keyed, int card_count);

struct ChiSquare {
  float chi_square = 0.0f;
  float phi = 0.0f;
  int sign = 0;  // the sign of D, 0 while the chi square is 0
};

// Yates' continuity-corrected chi square of the keyed option between the
// two groups: d = H - L of the keyed option, r its total, b the blanks, w
// the marks on other options. A |d| of 0 or 1 gives no chi square.
ChiSquare chi_square(int d, int r, int b, int w, int card_count);

// One item's result sums straight from the cards' result strings and
// scores, in deck order (the ranked deck sums every item while scoring).
ResultSums result_sums(const std::vector<std::string>& results, const std::vector<float>& scores, int item);

// The point-biserial r of a right answer with the score, blanks counted
// with the wrong answers; 0 when nobody or everybody answered right, when
// pq is 0, or when all scores are equal (a spread of 0).
float point_biserial(const ResultSums& sums, float know_ease, int card_count, float spread);

// X: N times the square of the mean of r and the signed phi.
float combined_statistic(int card_count, float r, float phi, int sign);

// The significance level P that X reaches: .01, .05, .10, .20, .30, .50,
// or 0 below the last bound.
float significance_level(float x);

// The percentage of the item's points earned: (2 N2 + N1) / (2 N) x 100.
float item_score(const ResultSums& sums, int card_count);

struct ItemStatistics {
  int item = 0;
  int keyed = 1;
  int weight = 0;
  MarkDistribution marks;
  Difficulty difficulty;
  ChiSquare chi;
  float r = 0.0f;
  float x = 0.0f;
  float p = 0.0f;
  float item_score = 0.0f;
};

// Everything the table shows of items 1 .. Q, from the sums of the tally
// of marks and the result sums. An item of weight 0 gets its mark distribution only.
std::vector<ItemStatistics> analyse_items(const RankedDeck& deck);

// A share as the table prints it, in percent (KNOW, EASE, K X E).
float percent(float share);

// The item's weight as a percentage of the total item weight (ITEM WT); 0
// when the total is 0.
float weight_percent(int weight, int total_weight);

// The empty line and the two table lines of an item.
std::string item_lines(const ItemStatistics& item, float average, int total_weight);

// What an item adds to the chi sum: its chi square, signed by D.
float signed_chi_square(const ItemStatistics& item);

std::string item_analysis_heading(const std::string& stamp);

// The closing lines: the average signed chi square over the items that
// have a weight character (0 when none has), and the form-feed line.
std::string item_analysis_end(float chi_sum, int item_count, int informational);

// The whole section; `progress` hears each item number as its analysis
// starts, and returns.
std::string item_analysis_section(const RankedDeck& deck, const std::string& stamp,
                                  const std::function<void(int)>& progress = {});

}  // namespace tal::talitems
