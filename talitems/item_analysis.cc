#include "talitems/item_analysis.h"

#include <cmath>

#include "common/text/card_text.h"
#include "common/text/numeric.h"
#include "common/text/picture.h"
#include "talitems/tally_sums.h"

// Every real the analysis keeps is a single-precision value: each
// expression is evaluated in double and rounded once, when it is stored
// (single()), so sums accumulate in single precision step by step.

namespace tal::talitems {

int option_of(char mark) {
  // A key of a blank is no other character's, so only the options keep
  // their kind.
  const int kind = mark_kind(mark, ' ');
  return kind < kOptions ? kind : -1;
}

int low_group_size(int card_count) { return static_cast<int>(card_count / 2.0 + 0.5); }

MarkDistribution mark_distribution(const std::vector<std::string_view>& ranked_images, int column) {
  MarkDistribution marks;
  const int n = static_cast<int>(ranked_images.size());
  const int low = low_group_size(n);
  for (int slot = n; slot >= 1; --slot) {
    const int option = option_of(column_char(ranked_images[slot - 1], column));
    if (option < 0) continue;
    ++(slot > low ? marks.high : marks.low)[option];
  }
  return marks;
}

int keyed_option(char key) {
  const int option = option_of(key);
  return option >= 1 ? option : 1;
}

Difficulty difficulty(int marked, int keyed, int card_count) {
  Difficulty d;
  if (card_count > 0) d.know = single(static_cast<double>(marked) / card_count);
  if (marked > 0) d.ease = single(static_cast<double>(keyed) / marked);
  d.know_ease = single(static_cast<double>(d.know) * d.ease);
  return d;
}

ChiSquare chi_square(int d, int r, int b, int w, int card_count) {
  ChiSquare chi;
  if (d == 0 || card_count <= 0) return chi;
  // 4 x (|D / 2| - 0.5) squared, that is (|D| - 1) squared.
  const float c0 = single(4.0 * std::pow(std::fabs(d / 2.0) - 0.5, 2));
  const int others = b + w;
  if (r == 0 && others == 0) return chi;
  if (r == 0) {
    chi.chi_square = single(static_cast<double>(c0) / others);
  } else if (others == 0) {
    chi.chi_square = single(static_cast<double>(c0) / r);
  } else {
    chi.chi_square = single(static_cast<double>(c0) / r + static_cast<double>(c0) / others);
  }
  if (chi.chi_square != 0.0f) {
    chi.phi = single(std::sqrt(static_cast<double>(chi.chi_square) / card_count));
    chi.sign = d > 0 ? 1 : -1;
  }
  return chi;
}

namespace {

// One card's result of an item into the item's sums.
void add_result(ResultSums& sums, char result, double score) {
  switch (result) {
    case '2':
      sums.right_sum = single(sums.right_sum + score);
      sums.right = single(sums.right + 1.0);
      break;
    case '1':
      sums.blank_sum = single(sums.blank_sum + score);
      sums.blank = single(sums.blank + 1.0);
      break;
    case '0':
      sums.wrong_sum = single(sums.wrong_sum + score);
      sums.wrong = single(sums.wrong + 1.0);
      break;
    default:
      break;
  }
}

}  // namespace

ResultSums result_sums(const std::vector<std::string>& results, const std::vector<float>& scores, int item) {
  ResultSums sums;
  const auto at = static_cast<std::size_t>(item - 1);
  for (std::size_t n = 0; n < results.size() && n < scores.size(); ++n) {
    if (at >= results[n].size()) continue;
    add_result(sums, results[n][at], scores[n]);
  }
  return sums;
}

float point_biserial(const ResultSums& sums, float know_ease, int card_count, float spread) {
  const float pq = single(static_cast<double>(know_ease) * (1.0 - know_ease));
  const double others = static_cast<double>(sums.wrong) + sums.blank;
  // pq is never negative for a share between 0 and 1; the check keeps the
  // square root defined all the same. A spread of 0 (all scores equal)
  // leaves no correlation to measure.
  if (sums.right == 0.0f || others == 0.0 || !(pq > 0.0f) || !(spread > 0.0f) || card_count <= 0) return 0.0f;
  const double right_mean = static_cast<double>(sums.right_sum) / sums.right;
  const double other_mean = (static_cast<double>(sums.wrong_sum) + sums.blank_sum) / others;
  return single((right_mean - other_mean) * std::sqrt(card_count * static_cast<double>(pq)) /
                std::sqrt(static_cast<double>(spread)));
}

float combined_statistic(int card_count, float r, float phi, int sign) {
  const double signed_phi = sign == -1 ? -static_cast<double>(phi) : phi;
  const double mean = (r + signed_phi) / 2.0;
  return single(card_count * mean * mean);
}

float significance_level(float x) {
  struct Level {
    float bound;
    float p;
  };
  // The last bound is 0.046, not 0.46.
  static constexpr Level kLevels[] = {{5.02f, 0.01f}, {3.84f, 0.05f}, {2.71f, 0.10f},
                                      {1.64f, 0.20f}, {1.07f, 0.30f}, {0.046f, 0.50f}};
  for (const Level& level : kLevels) {
    if (x >= level.bound) return level.p;
  }
  return 0.0f;
}

float item_score(const ResultSums& sums, int card_count) {
  if (card_count <= 0) return 0.0f;
  return single((2.0 * sums.right + sums.blank) / (2.0 * card_count) * 100.0);
}

namespace {

// Everything the table shows of an item, from its mark distribution and its
// result sums.
ItemStatistics item_statistics(const RankedDeck& deck, int item, const MarkDistribution& marks,
                               const ResultSums& sums) {
  const int column = item + 10;
  const int n = deck.card_count();
  ItemStatistics s;
  s.item = item;
  s.keyed = keyed_option(column_char(deck.key_line, column));
  s.weight = item_weight(deck.weights, column);
  s.marks = marks;
  if (s.weight == 0) return s;

  int marked = 0;
  for (int option = 1; option < kOptions; ++option) marked += s.marks.total(option);
  const int r = s.marks.total(s.keyed);
  const int d = s.marks.high[s.keyed] - s.marks.low[s.keyed];
  s.difficulty = difficulty(marked, r, n);
  s.chi = chi_square(d, r, s.marks.total(0), marked - r, n);
  s.r = point_biserial(sums, s.difficulty.know_ease, n, deck.statistics.spread);
  s.x = combined_statistic(n, s.r, s.chi.phi, s.chi.sign);
  s.p = significance_level(s.x);
  s.item_score = item_score(sums, n);
  return s;
}

}  // namespace

std::vector<ItemStatistics> analyse_items(const RankedDeck& deck) {
  const TallySums& sums = deck.sums;
  std::vector<ItemStatistics> statistics;
  statistics.reserve(sums.items.size());
  for (std::size_t i = 0; i < sums.items.size() && i < deck.cards.item_sums.size(); ++i) {
    MarkDistribution marks;
    for (int option = 0; option < kOptions; ++option) {
      const KindSums& kind = sums.items[i].kinds[static_cast<std::size_t>(option)];
      marks.high[static_cast<std::size_t>(option)] = kind.high;
      marks.low[static_cast<std::size_t>(option)] = kind.low;
    }
    statistics.push_back(item_statistics(deck, static_cast<int>(i) + 1, marks, deck.cards.item_sums[i]));
  }
  return statistics;
}

float signed_chi_square(const ItemStatistics& item) {
  return single(item.chi.sign * static_cast<double>(item.chi.chi_square));
}

float percent(float share) { return single(100.0 * share); }

float weight_percent(int weight, int total_weight) {
  return total_weight > 0 ? single(100.0 * weight / total_weight) : 0.0f;
}

namespace {

// The "*" follows the keyed option's total.
const char* const kTotalsTemplates[] = {
    "###.    ###    ###*   ###    ###    ###    ### ",
    "###.    ###    ###    ###*   ###    ###    ### ",
    "###.    ###    ###    ###    ###*   ###    ### ",
    "###.    ###    ###    ###    ###    ###*   ### ",
    "###.    ###    ###    ###    ###    ###    ###*",
};

}  // namespace

namespace {

// The H/L pairs of the blank and options 1-5: each H count right-aligned in
// three places, a slash and the L count left-aligned in three, seven columns
// a pair behind six blanks. A count of four digits or more is printed whole
// ("%" before an H count, as a number too wide for its field); the blanks of
// the pairs after it give the room back, so the later pairs stay in their
// columns where they can.
std::string mark_pairs(const MarkDistribution& m) {
  std::string line(6, ' ');
  std::size_t owed = 0;  // columns the line runs past its template
  for (int option = 0; option <= 5; ++option) {
    const std::string pair = picture("###!", {m.high[option], "/"}) + std::to_string(m.low[option]);
    const std::size_t blanks = std::min(pair.find_first_not_of(' '), pair.size());
    const std::size_t kept = line.back() != ' ' ? 1 : 0;
    line += pair.substr(std::min(owed, blanks > kept ? blanks - kept : 0));
    const std::size_t end = 6 + 7 * static_cast<std::size_t>(option + 1);
    owed = line.size() > end ? line.size() - end : 0;
    if (line.size() < end) line.append(end - line.size(), ' ');
  }
  return line;
}

}  // namespace

std::string item_lines(const ItemStatistics& s, float average, int total_weight) {
  const MarkDistribution& m = s.marks;
  std::string text = "\n";
  text += picture_in_columns(kTotalsTemplates[s.keyed - 1],
                             {s.item, m.total(0), m.total(1), m.total(2), m.total(3), m.total(4), m.total(5)});
  if (s.weight != 0) {
    text += picture("    ###   ###   ###   ", {percent(s.difficulty.know), percent(s.difficulty.ease),
                                               percent(s.difficulty.know_ease)});
  }
  text += "\n";
  text += mark_pairs(m);
  if (s.weight != 0) {
    text += picture_in_columns("   ###  ##.#   ###",
                               {average, weight_percent(s.weight, total_weight), s.item_score}) +
            "    " +
            picture(" !.##", {s.chi.sign == -1 ? "-" : " ", s.p});
  }
  return text + "\n";
}

std::string item_analysis_heading(const std::string& stamp) {
  const std::string dashes(78, '-');
  return std::string(31, ' ') + "ITEM ANALYSIS\n" +
         "   MARK DISTRIBUTION AND TWO ESTIMATES EACH OF DIFFICULTY AND DISCRIMINATION\n" +
         std::string(26, ' ') + stamp + "\n" + dashes + "\n" +
         "TEST           MARK OPTION DISTRIBUTION            DIFFICULTY (%)     DISCRIM-\n"
         "ITEM   ---------------------------------------    -----------------   INATION\n"
         "       DONOT        KNOW, BELIEVE, OR GUESS       KNOW  EASE  K X E   -------\n"
         "       KNOW      1      2      3      4      5    -----------------   CHI SQR\n"
         "       ---------------------------------------    TEST  ITEM   ITEM   PT BI R\n"
         "        H/L    H/L    H/L    H/L    H/L    H/L    MEAN   WT   SCORE     P<=\n" +
         dashes + "\n";
}

std::string item_analysis_end(float chi_sum, int item_count, int informational) {
  const int weighted = item_count - informational;
  const float average = weighted > 0 ? single(static_cast<double>(chi_sum) / weighted) : 0.0f;
  return "\nAVERAGE CHI SQUARE FOR THE TEST =" + picture("###.##", {average}) +
         " (3.84 = 5% LEVEL OF SIGNIFICANCE)\n\f\n";
}

std::string item_analysis_section(const RankedDeck& deck, const std::string& stamp,
                                  const std::function<void(int)>& progress) {
  std::string text = item_analysis_heading(stamp);
  float chi_sum = 0.0f;
  const std::vector<ItemStatistics> statistics = analyse_items(deck);
  for (int item = 1; item <= deck.item_count(); ++item) {
    if (progress) progress(item);
    const ItemStatistics& s = statistics[static_cast<std::size_t>(item - 1)];
    chi_sum = single(static_cast<double>(chi_sum) + signed_chi_square(s));
    text += item_lines(s, deck.statistics.average, deck.weights.total);
  }
  return text + item_analysis_end(chi_sum, deck.item_count(), deck.weights.informational);
}

}  // namespace tal::talitems
