// Decks far larger than one school's contest: 999 answer cards through the
// scoring program and 5,000 through the item analysis. The reports agree
// with each other and with scores recomputed here from the deck by the
// scoring rule: a right answer earns twice the item's weight, a blank once,
// a wrong answer nothing, and the score is points x 100 / (2 x total weight).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/report_lines.h"
#include "tests/process_run.h"

namespace tal::testing {
namespace {

constexpr int kItems = 20;
const std::string kKey = "ABCDEABCDEABCDEABCDE";
const std::string kWeights = "ABCAB CBAAB ACBABCAA";  // two informational items

struct LargeDeck {
  std::string bytes;
  std::map<int, float> score_of;  // by test number
  std::vector<float> scores;      // in card order
};

// Answer cards of seven schools, test numbers 1 to `cards` (three columns,
// so the scoring program's deck stops at 999), answers drawn from a fixed
// sequence over blank and A to E.
LargeDeck large_deck(int cards) {
  LargeDeck deck;
  deck.bytes = "555020000 " + kKey + "\r\n666000000 " + kWeights + "\r\n";
  int total = 0;
  for (char w : kWeights) total += w == ' ' ? 0 : w - 'A' + 1;
  const float factor = static_cast<float>(100.0 / (2.0 * total));
  unsigned state = 12345;
  for (int card = 1; card <= cards; ++card) {
    char id[16];
    std::snprintf(id, sizeof id, "%03d001%03d ", card % 7 + 1, card % 1000);
    std::string answers;
    int points = 0;
    for (int item = 0; item < kItems; ++item) {
      state = state * 1103515245u + 12345u;
      const char mark = " ABCDE"[(state >> 16) % 6];
      answers += mark;
      const int weight = kWeights[item] == ' ' ? 0 : kWeights[item] - 'A' + 1;
      if (mark == ' ') points += weight;
      else if (mark == kKey[item]) points += 2 * weight;
    }
    const float score = static_cast<float>(points * static_cast<double>(factor));
    deck.score_of[card % 1000] = score;
    deck.scores.push_back(score);
    deck.bytes += std::string(id) + answers + "\r\n";
  }
  return deck;
}

std::string one_decimal(float score) {
  char text[16];
  std::snprintf(text, sizeof text, "%5.1f", std::floor(score * 10.0 + 0.5) / 10.0);
  return text;
}

// The histogram rows' frequencies, by bin, from "FREQ  SCORE  HISTOGRAM" to
// the empty line after the rows.
std::map<int, int> histogram_of(const std::vector<std::string>& lines) {
  std::map<int, int> bins;
  std::size_t at = 0;
  while (at < lines.size() && lines[at] != "FREQ  SCORE  HISTOGRAM") ++at;
  for (++at; at < lines.size() && (lines[at].empty() || lines[at].find(':') != std::string::npos); ++at) {
    if (lines[at].empty()) {
      if (!bins.empty()) break;
      continue;
    }
    std::string freq;
    int bin = 0;
    std::istringstream row(lines[at]);
    row >> freq >> bin;
    if (freq[0] == '%') freq.erase(0, 1);
    if (std::stoi(freq) > 0) bins[bin] = std::stoi(freq);
  }
  return bins;
}

std::map<int, int> plain_histogram(const std::vector<float>& scores) {
  std::map<int, int> bins;
  for (float s : scores) ++bins[static_cast<int>(std::floor(s + static_cast<double>(0.55f)))];
  return bins;
}

TEST(LargeDecks, NineHundredNinetyNineCardsThroughTheScoringProgram) {
  const LargeDeck deck = large_deck(999);
  TestFolder folder;
  folder.write("BIG.DOC", deck.bytes);
  const ProcessResult run = run_program(folder, "talveron", "\n2\nBIG.DOC\n\n");
  ASSERT_EQ(run.status, 0) << run.err;

  // Every card ranked once, in order of score, with the score recomputed.
  const std::vector<std::string> winners = lines_of(folder.read("WINNER.FIL"));
  ASSERT_GT(winners.size(), 5u + 999u);
  std::map<int, int> ranked;
  float previous = 101.0f;
  for (int rank = 1; rank <= 999; ++rank) {
    const std::string& line = winners[4 + rank];
    ASSERT_EQ(line.size(), 67u) << line;
    EXPECT_EQ(std::stoi(line.substr(0, 3)), rank) << line;
    const int test = std::stoi(line.substr(6, 3));
    ++ranked[test];
    EXPECT_EQ(line.substr(46, 5), one_decimal(deck.score_of.at(test))) << line;
    EXPECT_LE(deck.score_of.at(test), previous);
    previous = deck.score_of.at(test);
  }
  EXPECT_EQ(ranked.size(), 999u);

  const std::string print = folder.read("PRINT.FIL");
  const std::vector<std::string> lines = lines_of(print);
  EXPECT_EQ(histogram_of(lines), plain_histogram(deck.scores));
  EXPECT_NE(print.find("\r\nNUMBER =             999\r\n"), std::string::npos);

  // The school table: seven schools of 142 or 143 students, whose counts
  // overflow N and leave the means in the columns the team graph reads.
  int students = 0;
  int rows = 0;
  for (const std::string& line : lines) {
    if (line.size() < 50 || line.substr(7, 1) != "%") continue;
    ++rows;
    students += std::stoi(line.substr(8, 3));
    EXPECT_EQ(line[11], ' ') << line;
    EXPECT_EQ(line[15], '.') << line;  // # POINTS mean in columns 13-17
    EXPECT_EQ(line[46], '.') << line;  // SCORE mean in columns 44-48
  }
  EXPECT_EQ(rows, 7);
  EXPECT_EQ(students, 999);
  EXPECT_NE(print.find("  TOTAL:  999 \r\n"), std::string::npos);
}

TEST(LargeDecks, FiveThousandCardsThroughTheItemAnalysis) {
  const LargeDeck deck = large_deck(5000);
  TestFolder folder;
  folder.copy_in("data/TLGRAPH1.DOC", "TLGRAPH1.DOC");
  folder.write("BIG.DOC", deck.bytes);
  const ProcessResult run = run_program(folder, "talitems", "2\nBIG.DOC\n\nN\n");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string print = folder.read("PRINT.FIL");
  const std::vector<std::string> lines = lines_of(print);
  const std::map<int, int> bins = histogram_of(lines);
  EXPECT_EQ(bins, plain_histogram(deck.scores));
  int counted = 0;
  for (const auto& [bin, frequency] : bins) counted += frequency;
  EXPECT_EQ(counted, 5000);
  // The number of tests overflows its field.
  EXPECT_NE(print.find("\r\nNUMBER =             %5000\r\n"), std::string::npos);

  // Every item's totals of the blank and options 1-5 add up to the cards,
  // and its H/L pairs to those totals.
  int items = 0;
  for (std::size_t at = 0; at + 1 < lines.size(); ++at) {
    const std::string& totals = lines[at];
    if (totals.size() < 47 || totals[3] != '.' || totals.find('*') == std::string::npos) continue;
    ++items;
    std::string text = totals.substr(4, 43);
    for (char& c : text) {
      if (c == '*' || c == '%') c = ' ';
    }
    std::istringstream in(text);
    int sum = 0;
    for (int value; in >> value;) sum += value;
    EXPECT_EQ(sum, 5000) << totals;
    // Each pair holds the H count in its first three columns and the L
    // count in the three after the slash.
    const std::string& pairs = lines[at + 1];
    int pair_sum = 0;
    for (std::size_t pair = 0; pair < 6; ++pair) {
      const std::size_t first = 6 + 7 * pair;
      ASSERT_EQ(pairs[first + 3], '/') << pairs;
      pair_sum += std::stoi(pairs.substr(first, 3)) + std::stoi(pairs.substr(first + 4, 3));
    }
    EXPECT_EQ(pair_sum, 5000) << lines[at + 1];
  }
  EXPECT_EQ(items, kItems);
}

}  // namespace
}  // namespace tal::testing
