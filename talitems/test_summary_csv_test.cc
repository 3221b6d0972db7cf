// TEST.CSV as the item analysis program's run writes it with the histogram
// block.
#include "talitems/test_summary_csv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>

#include "talitems/items_csv.h"
#include "talitems/talitems.h"
#include "tests/csv_reader.h"
#include "tests/test_folder.h"

namespace tal::talitems {
namespace {

using tal::testing::crlf;
using tal::testing::DialogueRun;
using tal::testing::read_csv;
using tal::testing::TestFolder;

const std::vector<std::string> kColumns = {"cards", "items", "mean", "sd", "kr20", "alpha", "sem"};

// TEST.CSV of a run on the deck, the item analysis and the plot declined.
std::string test_csv_of(const std::vector<std::string>& deck) {
  TestFolder folder;
  folder.write("T.DOC", crlf(deck));
  DialogueRun d(folder, {"", "T.DOC", "N", "N"});
  EXPECT_TRUE(d.run(&talitems::run));
  EXPECT_FALSE(folder.has(kItemsCsvFile));
  return folder.read(kTestCsvFile);
}

TEST(TestSummaryCsv, WrittenWithTheHistogramEvenWhenTheAnalysisIsDeclined) {
  struct Case {
    const char* what;
    std::vector<std::string> deck;
    const char* row;
  } cases[] = {
      // Key AAAA, weights 1, 2, blank, 1 (item 3 informational, so k = 3 and
      // the total weight is 4, 8 points in all). Item points (right 2 x w,
      // blank 1 x w, wrong 0) on items 1, 2, 4:
      //   card 1 AAAA: 2 4 2 = 8, 100 %     card 2 "A  B": 2 2 0 = 4, 50 %
      //   card 3 " A B": 1 4 0 = 5, 62.5 %  card 4 "BBB ": 0 0 1 = 1, 12.5 %
      // Mean 225 / 4 = 56.25 (the histogram's rounded running sum gives 56).
      // Squared deviations of the percent scores 43.75^2 x 2 + 6.25^2 x 2 =
      // 3906.25, sd = sqrt(3906.25 / 3) = 36.0844.
      // Alpha: item 1 points 2 2 1 0 (mean 1.25) give 2.75 in squared
      // deviations, item 2 points 4 2 4 0 (mean 2.5) 11, item 4 points
      // 2 0 0 1 (mean 0.75) 2.75, in sum 16.5; the totals 8 4 5 1 (mean 4.5)
      // give 25. Alpha = 3/2 x (1 - 16.5 / 25) = 0.51.
      // KR-20, right or not: cards 111, 100, 010, 000; p = 1/2, 1/2, 1/4,
      // sum of p q = 0.6875; numbers right 3 1 1 0, variance 4.75 / 4 =
      // 1.1875; KR-20 = 3/2 x (1 - 0.6875 / 1.1875) = 0.6316.
      // sem = 36.0844 x sqrt(1 - 0.51) = 36.0844 x 0.7 = 25.2591.
      {"hand-worked deck with blanks",
       {"555004000 AAAA", "666000000 AB A", "001001001 AAAA", "001001002 A  B", "001001003  A B", "001001004 BBB "},
       "4,4,56.2500,36.0844,0.6316,0.5100,25.2591"},
      // One card: the mean only; a deviation of one score is undefined.
      {"one card", {"555002000 AB", "666000000 AA", "001001001 AB"}, "1,2,100.0000,,,,"},
      {"all cards equal",
       {"555002000 AB", "666000000 AA", "001001001 A ", "001001002 A ", "001001003 A "},
       "3,2,75.0000,0.0000,,,"},
      // Key AA, weights 1, 1; cards AB, BA, AA have item points 2 0, 0 2,
      // 2 2 and totals 2, 2, 4: each item gives 8/3 in squared deviations,
      // the totals 8/3, so alpha = 2 x (1 - 16/3 / 8/3) = -2, and so does
      // KR-20. Percent scores 50, 50, 100: mean 66.6667, squared deviations
      // 5000 / 3, sd = sqrt(2500 / 3) = 28.8675. Below 0, alpha gives no sem.
      {"negative alpha",
       {"555002000 AA", "666000000 AA", "001001001 AB", "001001002 BA", "001001003 AA"},
       "3,2,66.6667,28.8675,-2.0000,-2.0000,"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string text = test_csv_of(c.deck);
    EXPECT_EQ(text, "cards,items,mean,sd,kr20,alpha,sem\r\n" + std::string(c.row) + "\r\n");
    EXPECT_NO_THROW(read_csv(text));
  }
}

// A random deck: a key of A to E (now and then a blank), weights of blank
// or A to I (at least one weighted item), and cards whose chance of a right
// answer differs from card to card, so that most decks measure something.
struct RandomDeck {
  std::string key;
  std::string weights;
  std::vector<std::string> answers;

  std::vector<std::string> lines() const {
    char count[32];
    std::snprintf(count, sizeof count, "555%03zu000 ", key.size());
    std::vector<std::string> deck{count + key, "666000000 " + weights};
    for (std::size_t n = 0; n < answers.size(); ++n) {
      char id[32];
      std::snprintf(id, sizeof id, "%09zu ", n + 1);
      deck.push_back(id + answers[n]);
    }
    return deck;
  }
};

RandomDeck random_deck(std::mt19937& random) {
  const auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const int items = 2 + below(14);
  const int cards = 1 + below(30);
  RandomDeck deck;
  for (int j = 0; j < items; ++j) {
    deck.key += below(12) == 0 ? ' ' : "ABCDE"[below(5)];
    deck.weights += below(4) == 0 ? ' ' : "ABCDEFGHI"[below(9)];
  }
  if (deck.weights.find_first_not_of(' ') == std::string::npos) deck.weights[0] = 'C';
  for (int n = 0; n < cards; ++n) {
    const int skill = below(11);
    std::string answers;
    for (int j = 0; j < items; ++j) answers += below(10) < skill ? deck.key[static_cast<std::size_t>(j)] : " ABCDE"[below(6)];
    deck.answers.push_back(answers);
  }
  return deck;
}

// What the row should hold, worked out from the deck's text on its own, in
// the textbook form: variances with divisor N - 1, and alpha on each item's
// share of the percent score.
struct Expected {
  std::vector<double> percents;
  double mean = 0.0;
  double sd = 0.0;
  std::optional<double> alpha;
};

double sample_variance(const std::vector<double>& v) {
  double mean = 0.0;
  for (double x : v) mean += x / static_cast<double>(v.size());
  double sum = 0.0;
  for (double x : v) sum += (x - mean) * (x - mean);
  return sum / static_cast<double>(v.size() - 1);
}

Expected expected_of(const RandomDeck& deck) {
  const std::size_t cards = deck.answers.size();
  std::vector<std::size_t> weighted;
  int total_weight = 0;
  for (std::size_t j = 0; j < deck.weights.size(); ++j) {
    if (deck.weights[j] == ' ') continue;
    weighted.push_back(j);
    total_weight += deck.weights[j] - 'A' + 1;
  }
  Expected e;
  e.percents.assign(cards, 0.0);
  std::vector<std::vector<double>> shares(weighted.size(), std::vector<double>(cards));
  for (std::size_t i = 0; i < weighted.size(); ++i) {
    const std::size_t j = weighted[i];
    const int w = deck.weights[j] - 'A' + 1;
    for (std::size_t n = 0; n < cards; ++n) {
      const char mark = deck.answers[n][j];
      const int points = mark == ' ' ? w : mark == deck.key[j] ? 2 * w : 0;
      shares[i][n] = points * 100.0 / (2.0 * total_weight);
      e.percents[n] += shares[i][n];
    }
  }
  for (double p : e.percents) e.mean += p / static_cast<double>(cards);
  if (cards < 2) return e;
  e.sd = std::sqrt(sample_variance(e.percents));
  const double total = sample_variance(e.percents);
  if (weighted.size() < 2 || total < 1e-9) return e;
  double items = 0.0;
  for (const auto& share : shares) items += sample_variance(share);
  const double k = static_cast<double>(weighted.size());
  e.alpha = k / (k - 1.0) * (1.0 - items / total);
  return e;
}

std::string four_places(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4f", value);
  return text;
}

TEST(TestSummaryCsv, RandomDecksAgreeWithAnIndependentReckoningAndTheRowWithItself) {
  std::mt19937 random(20240611);
  int with_sem = 0;
  int negative = 0;
  for (int run = 0; run < 40; ++run) {
    const RandomDeck deck = random_deck(random);
    SCOPED_TRACE(::testing::PrintToString(deck.lines()));
    const tal::testing::CsvContent csv = read_csv(test_csv_of(deck.lines()));
    ASSERT_EQ(csv.header, kColumns);
    ASSERT_EQ(csv.rows.size(), 1u);
    const std::vector<std::string>& row = csv.rows[0];
    const Expected e = expected_of(deck);
    EXPECT_EQ(row[0], std::to_string(deck.answers.size()));
    EXPECT_EQ(row[1], std::to_string(deck.key.size()));
    // One ten-thousandth, half of it for the printed rounding.
    EXPECT_NEAR(std::stod(row[2]), e.mean, 0.00005 + 1e-9);
    if (deck.answers.size() < 2) {
      EXPECT_EQ(row[3], "");
    } else {
      EXPECT_NEAR(std::stod(row[3]), e.sd, 0.00005 + 1e-9);
    }
    ASSERT_EQ(row[5].empty(), !e.alpha) << row[5];
    if (e.alpha) {
      EXPECT_NEAR(std::stod(row[5]), *e.alpha, 0.00005 + 1e-9);
    }
    // The row checks itself: sem is sd x sqrt(1 - alpha) of the values shown.
    if (!row[5].empty() && std::stod(row[5]) < 0.0) {
      ++negative;
      EXPECT_EQ(row[6], "");
    } else if (!row[5].empty()) {
      ++with_sem;
      EXPECT_EQ(row[6], four_places(std::stod(row[3]) * std::sqrt(1.0 - std::stod(row[5]))));
    } else {
      EXPECT_EQ(row[6], "");
    }
  }
  // The decks cover both sides of alpha's sign.
  EXPECT_GT(with_sem, 10);
  EXPECT_GT(negative, 0);
}

}  // namespace
}  // namespace tal::talitems
