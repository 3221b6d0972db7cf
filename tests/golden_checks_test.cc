// Checks of the golden reports that do not trust the code that wrote them:
// each reads a golden and its deck with a reader of its own, works the
// numbers out again with plain loops over the cards (the contest's rules:
// a right answer earns twice the item's weight, a blank once, a wrong answer
// nothing), and compares the lines the golden prints. tests/golden/README.md
// lists which lines of which golden each check confirms.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/report_lines.h"
#include "tests/test_folder.h"

namespace tal::testing {
namespace {

// Columns first..last (from 1) of a line, blanks where the line is short.
std::string columns(const std::string& line, std::size_t first, std::size_t last) {
  std::string text = line.size() >= first ? line.substr(first - 1, last - first + 1) : "";
  text.resize(last - first + 1, ' ');
  return text;
}

double number(const std::string& line, std::size_t first, std::size_t last) {
  return std::stod(columns(line, first, last));
}

// One answer card as the contest scores it.
struct Card {
  std::string line;
  int test = 0;
  int wrong = 0, blank = 0, right = 0;
  int points = 0, marked = 0;  // points earned; weight of the items answered
  std::string results;         // "2" right, "1" blank, "0" wrong, every item
  float score = 0;             // single precision, as the reports store it
};

struct Deck {
  int items = 0;
  std::string key;
  std::vector<int> weights;
  int total_weight = 0;
  std::vector<Card> cards;  // in the deck's order
};

Deck read_deck(const std::string& relative) {
  const std::vector<std::string> lines = lines_of(read_file(source_path(relative)));
  Deck deck;
  deck.items = std::stoi(columns(lines[0], 4, 6));
  deck.key = columns(lines[0], 11, 10 + static_cast<std::size_t>(deck.items));
  const std::string weights = columns(lines[1], 11, 10 + static_cast<std::size_t>(deck.items));
  for (char w : weights) {
    deck.weights.push_back(w == ' ' ? 0 : w - 'A' + 1);
    deck.total_weight += deck.weights.back();
  }
  const float factor = 100.0f / static_cast<float>(2 * deck.total_weight);
  for (std::size_t n = 2; n < lines.size(); ++n) {
    Card card;
    card.line = lines[n];
    card.test = static_cast<int>(number(card.line, 7, 9));
    const std::string marks = columns(card.line, 11, 10 + static_cast<std::size_t>(deck.items));
    for (int j = 0; j < deck.items; ++j) {
      const char mark = marks[static_cast<std::size_t>(j)];
      const int w = deck.weights[static_cast<std::size_t>(j)];
      if (mark == ' ') {
        card.results += '1';
        if (w > 0) ++card.blank, card.points += w;
      } else if (mark == deck.key[static_cast<std::size_t>(j)]) {
        card.results += '2';
        if (w > 0) ++card.right, card.points += 2 * w, card.marked += w;
      } else {
        card.results += '0';
        if (w > 0) ++card.wrong, card.marked += w;
      }
    }
    card.score = static_cast<float>(card.points) * factor;
    deck.cards.push_back(card);
  }
  return deck;
}

const Card& card_of_test(const Deck& deck, int test) {
  for (const Card& card : deck.cards) {
    if (card.test == test) return card;
  }
  ADD_FAILURE() << "no card numbered " << test;
  return deck.cards.front();
}

// The number after a label on a line of the golden.
double value_after(const std::string& text, const std::string& label) {
  const auto at = text.find(label);
  EXPECT_NE(at, std::string::npos) << label;
  return at == std::string::npos ? NAN : std::stod(text.substr(at + label.size()));
}

double mean(const std::vector<double>& values) {
  double sum = 0;
  for (double v : values) sum += v;
  return sum / static_cast<double>(values.size());
}

// The standard deviation dividing by n - 1; 0 for one value.
double deviation(const std::vector<double>& values) {
  if (values.size() < 2) return 0;
  const double m = mean(values);
  double spread = 0;
  for (double v : values) spread += (v - m) * (v - m);
  return std::sqrt(spread / static_cast<double>(values.size() - 1));
}

// The histogram's bin of a score: a score and 0.55 in single precision.
int bin_of(float score) { return static_cast<int>(score + 0.55f); }

// The ranking lines of WINNER.FIL: below its five heading lines up to the
// empty line.
std::vector<std::string> ranking_lines(const std::string& winner) {
  const std::vector<std::string> lines = lines_of(winner);
  std::vector<std::string> ranked;
  for (std::size_t n = 5; n < lines.size() && !lines[n].empty(); ++n) ranked.push_back(lines[n]);
  return ranked;
}

// Every ranking line against its card; ranks in order of score; the
// average and standard deviation of the scores.
void check_winners(const Deck& deck, const std::string& winner) {
  const std::vector<std::string> ranked = ranking_lines(winner);
  ASSERT_EQ(ranked.size(), deck.cards.size());
  std::vector<double> scores;
  for (std::size_t n = 0; n < ranked.size(); ++n) {
    const std::string& line = ranked[n];
    SCOPED_TRACE(line);
    EXPECT_EQ(number(line, 1, 3), static_cast<double>(n + 1));
    const Card& card = card_of_test(deck, static_cast<int>(number(line, 7, 9)));
    EXPECT_EQ(number(line, 12, 14), card.wrong);
    EXPECT_EQ(number(line, 17, 19), card.blank);
    EXPECT_EQ(number(line, 22, 24), card.right);
    EXPECT_NEAR(number(line, 28, 30), 100.0 * card.marked / deck.total_weight, 0.5);
    const int answered = card.right + card.wrong;
    EXPECT_NEAR(number(line, 37, 39), answered == 0 ? 0.0 : 100.0 * card.right / answered, 0.5);
    EXPECT_NEAR(number(line, 47, 51), card.score, 0.05 + 1e-4);
    EXPECT_EQ(columns(line, 58, 60), columns(card.line, 1, 3));
    EXPECT_EQ(columns(line, 67, 67), columns(card.line, 6, 6));
    if (n > 0) {
      EXPECT_LE(number(line, 47, 51), number(ranked[n - 1], 47, 51));
    }
    scores.push_back(card.score);
  }
  EXPECT_NEAR(value_after(winner, "AVERAGE ="), mean(scores), 0.005 + 1e-4);
  EXPECT_NEAR(value_after(winner, "STANDARD DEVIATION ="), deviation(scores), 0.005 + 1e-4);
}

// The histogram rows from a "FREQ  SCORE  HISTOGRAM" line on: every bin
// from the highest to the lowest occupied one, its frequency, one X per
// card.
void check_histogram(const std::vector<float>& scores, const std::string& report) {
  std::map<int, int> expected;
  for (float s : scores) ++expected[bin_of(s)];
  const std::vector<std::string> lines = lines_of(report.substr(report.find("FREQ  SCORE  HISTOGRAM")));
  std::size_t n = 1;
  while (n < lines.size() && lines[n].find(':') == std::string::npos) ++n;
  for (int bin = expected.rbegin()->first; bin >= expected.begin()->first; --bin, ++n) {
    ASSERT_LT(n, lines.size());
    const std::string& row = lines[n];
    SCOPED_TRACE(row);
    const int count = expected.count(bin) ? expected[bin] : 0;
    std::istringstream fields(row);
    int freq = -1, score = -1;
    std::string colon;
    fields >> freq >> score >> colon;
    EXPECT_EQ(freq, count);
    EXPECT_EQ(score, bin);
    EXPECT_EQ(colon, ":");
    EXPECT_EQ(std::count(row.begin(), row.end(), 'X'), count);
  }
  EXPECT_TRUE(n >= lines.size() || lines[n].find(':') == std::string::npos) << "a row past the lowest bin";
}

// A table row of "AVERAGE OF ALL SCORES FOR EACH SCHOOL", taken apart at
// its blanks rather than by the columns the graph program reads.
struct SchoolRow {
  std::string school;
  double n, points, points_sd, right, right_sd, score, score_sd;
  std::string part;
};

std::vector<SchoolRow> school_rows(const std::string& print) {
  const std::vector<std::string> lines =
      lines_of(print.substr(print.find("AVERAGE OF ALL SCORES FOR EACH SCHOOL")));
  std::vector<SchoolRow> rows;
  for (std::size_t n = 5; n < lines.size() && lines[n][0] != '-'; ++n) {
    std::istringstream fields(lines[n]);
    SchoolRow row;
    fields >> row.school >> row.n >> row.points >> row.points_sd >> row.right >> row.right_sd >> row.score >>
        row.score_sd >> row.part;
    rows.push_back(row);
  }
  return rows;
}

// Each school's row from the ranking lines of its students (the table
// averages the values as WINNER.FIL prints them), and the grand average.
void check_all_school_table(const Deck& deck, const std::string& winner, const std::string& print) {
  std::map<int, std::vector<std::string>> by_school;  // ascending school code
  for (const std::string& line : ranking_lines(winner)) by_school[static_cast<int>(number(line, 58, 60))].push_back(line);
  const std::vector<SchoolRow> rows = school_rows(print);
  ASSERT_EQ(rows.size(), by_school.size());
  double score_total = 0;
  std::size_t r = 0;
  for (const auto& [code, lines] : by_school) {
    const SchoolRow& row = rows[r++];
    SCOPED_TRACE(row.school);
    EXPECT_EQ(std::stoi(row.school), code);
    EXPECT_EQ(row.n, static_cast<double>(lines.size()));
    std::vector<double> points, right, score;
    for (const std::string& line : lines) {
      points.push_back(number(line, 28, 30));
      right.push_back(number(line, 37, 39));
      score.push_back(number(line, 47, 51));
    }
    const double tolerance = 0.05 + 1e-3;
    EXPECT_NEAR(row.points, mean(points), tolerance);
    EXPECT_NEAR(row.points_sd, deviation(points), tolerance);
    EXPECT_NEAR(row.right, mean(right), tolerance);
    EXPECT_NEAR(row.right_sd, deviation(right), tolerance);
    EXPECT_NEAR(row.score, mean(score), tolerance);
    EXPECT_NEAR(row.score_sd, deviation(score), tolerance);
    // The part of the school's best student.
    EXPECT_EQ(row.part, columns(*std::max_element(lines.begin(), lines.end(),
                                                  [](const std::string& a, const std::string& b) {
                                                    return number(a, 47, 51) < number(b, 47, 51);
                                                  }),
                                67, 67));
    double sum = 0;
    for (double s : score) sum += s;
    // The running total is made whole after each school, halves to even.
    score_total = std::nearbyint(score_total + sum);
  }
  EXPECT_NEAR(value_after(print, "GRAND AVERAGE:"), score_total / static_cast<double>(deck.cards.size()), 0.01);
  EXPECT_EQ(value_after(print, "TOTAL:"), static_cast<double>(deck.cards.size()));
}

// SCHOOL.FIL: each school's three best scores and their tests, the average
// of those, and the ranking of the schools of each hundred by it.
void check_school_winners(const Deck& deck, const std::string& school) {
  const std::vector<std::string> lines = lines_of(school);
  std::map<int, std::vector<const Card*>> by_school;
  for (const Card& card : deck.cards) by_school[static_cast<int>(number(card.line, 1, 3))].push_back(&card);
  std::size_t n = 8;
  for (auto& [code, cards] : by_school) {
    std::stable_sort(cards.begin(), cards.end(), [](const Card* a, const Card* b) { return a->score > b->score; });
    const std::string& line = lines[n++];
    SCOPED_TRACE(line);
    EXPECT_EQ(number(line, 3, 5), code);
    double sum = 0;
    const std::size_t top = std::min<std::size_t>(3, cards.size());
    for (std::size_t k = 0; k < 3; ++k) {
      const std::string score = columns(line, 9 + 7 * k, 13 + 7 * k);
      const std::string test = columns(line, 40 + 5 * k, 42 + 5 * k);
      if (k >= top) {
        EXPECT_EQ(score + test, std::string(8, ' '));
        continue;
      }
      EXPECT_NEAR(std::stod(score), cards[k]->score, 0.05 + 1e-4);
      // Equal scores may stand in either order: the test is one with that score.
      EXPECT_NEAR(card_of_test(deck, std::stoi(test)).score, std::stod(score), 0.05 + 1e-4);
      sum += std::stod(score);
    }
    EXPECT_NEAR(number(line, 31, 35), sum / static_cast<double>(top), 0.05 + 1e-4);
  }
  // The ranking: the same lines, each hundred's block in descending average.
  const auto ranked_at = school.find("***** WINNING SCHOOLS RANKED BY TOP THREE SCORES *****");
  ASSERT_NE(ranked_at, std::string::npos);
  const std::vector<std::string> ranked = lines_of(school.substr(ranked_at));
  std::vector<std::string> listed(lines.begin() + 8, lines.begin() + static_cast<long>(n));
  std::vector<std::string> again;
  std::string previous;
  for (std::size_t k = 2; k < ranked.size() && ranked[k] != "\f"; ++k) {
    if (ranked[k].empty()) {
      previous.clear();
      continue;
    }
    if (!previous.empty()) {
      EXPECT_EQ(previous[2], ranked[k][2]) << "a hundred's block without its two empty lines";
      EXPECT_GE(number(previous, 31, 35), number(ranked[k], 31, 35)) << ranked[k];
    }
    previous = ranked[k];
    again.push_back(ranked[k]);
  }
  std::sort(listed.begin(), listed.end());
  std::sort(again.begin(), again.end());
  EXPECT_EQ(again, listed);
}

std::vector<float> scores_of(const Deck& deck) {
  std::vector<float> scores;
  for (const Card& card : deck.cards) scores.push_back(card.score);
  return scores;
}

TEST(GoldenChecks, SmallDeckScoredAndRankedByHand) {
  const Deck deck = read_deck("tests/decks/SMALL.DOC");
  ASSERT_EQ(deck.total_weight, 22);  // 1+1+2+2+3+0+3+4+5+1, item 6 informational
  // The cards worked by hand in tests/golden/README.md.
  EXPECT_FLOAT_EQ(card_of_test(deck, 3).score, 40.0f * 100 / 44);  // 90.9
  EXPECT_FLOAT_EQ(card_of_test(deck, 2).score, 31.0f * 100 / 44);  // 70.5
  EXPECT_EQ(card_of_test(deck, 5).right, 2);
  const std::string winner = golden("small_winner.fil");
  check_winners(deck, winner);
  check_school_winners(deck, golden("small_school.fil"));
  const std::string sections = golden("small_print_sections.fil");
  check_histogram(scores_of(deck), sections);
  check_all_school_table(deck, winner, sections);
}

TEST(GoldenChecks, PracticeDeckScoredAndRanked) {
  const Deck deck = read_deck("data/TLSAMPLE.DOC");
  ASSERT_EQ(deck.cards.size(), 60u);
  const std::string winner = golden("tlsample_winner.fil");
  check_winners(deck, winner);
  check_school_winners(deck, golden("tlsample_school.fil"));
  const std::string print = golden("tlsample_print.fil");
  check_histogram(scores_of(deck), print);
  check_all_school_table(deck, winner, print);
  // Every answer sheet's EV line: the card's result string, in test number order.
  std::vector<Card> by_test = deck.cards;
  std::sort(by_test.begin(), by_test.end(), [](const Card& a, const Card& b) { return a.test < b.test; });
  std::size_t at = 0;
  for (const Card& card : by_test) {
    at = print.find("EV:", at);
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(print.substr(at + 3, card.results.size() + 2), card.results + "\r\n") << card.line;
    ++at;
  }
}

TEST(GoldenChecks, ItemAnalysisHistogramOfTheSmallDeck) {
  // Six items weighted 1 2 0 3 1 2 (total 9); the key of item 6 is blank, so
  // every mark there is wrong. By hand: card 011 (ABCDEA) earns 2 x (1 + 2
  // + 3 + 1) = 14 of 18 points, 77.8, bin 78.
  const Deck deck = read_deck("tests/decks/talitems_SMALL.DOC");
  ASSERT_EQ(deck.total_weight, 9);
  const std::string histogram = golden("talitems_small_histogram.fil");
  check_histogram(scores_of(deck), histogram);
  // The average of this block is a whole-number running sum over the cards
  // divided by their number.
  int sum = 0;
  for (float s : scores_of(deck)) sum = static_cast<int>(std::nearbyint(sum + s));
  EXPECT_NEAR(value_after(histogram, "AVERAGE ="), static_cast<double>(sum) / deck.cards.size(), 0.005 + 1e-4);
  EXPECT_EQ(value_after(histogram, "NUMBER ="), static_cast<double>(deck.cards.size()));
}

// Every question's marks of all cards: "-" blank, the letter when right,
// lower case when wrong, sorted by character code, then the question.
void check_bar_graph(const Deck& deck, const std::string& bar_graph) {
  const std::vector<std::string> lines = lines_of(bar_graph);
  ASSERT_EQ(lines.size(), 2u + static_cast<std::size_t>(deck.items));
  for (int j = 0; j < deck.items; ++j) {
    std::string marks;
    for (const Card& card : deck.cards) {
      const char mark = columns(card.line, 11 + j, 11 + j)[0];
      marks += mark == ' ' ? '-' : mark == deck.key[static_cast<std::size_t>(j)] ? mark : static_cast<char>(mark + 32);
    }
    std::sort(marks.begin(), marks.end());
    EXPECT_EQ(lines[2 + static_cast<std::size_t>(j)], marks + "   " + std::to_string(j + 1) + " ");
  }
}

TEST(GoldenChecks, BarGraphsOfTheVerificationDecks) {
  // No card of these decks has fewer than five marks, so every card is drawn.
  check_bar_graph(read_deck("tests/decks/talcheck_SMALL.DOC"), golden("talcheck_small_bargraph.fil"));
  check_bar_graph(read_deck("tests/decks/talcheck_COPIERS.DOC"), golden("talcheck_copiers_bargraph.fil"));
  check_bar_graph(read_deck("data/TLSAMPLE.DOC"), golden("talcheck_tlsample_bargraph.fil"));
}

TEST(GoldenChecks, ItemAnalysisHistogramOfThePracticeDeck) {
  const Deck deck = read_deck("data/TLSAMPLE.DOC");
  check_histogram(scores_of(deck), golden("talitems_sample_print.fil"));
}

// The tables of a file in the all-school layout: each title and its rows.
std::vector<std::pair<std::string, int>> tables_in(const std::string& text) {
  const std::vector<std::string> lines = lines_of(text);
  std::vector<std::pair<std::string, int>> tables;
  for (std::size_t n = 0; n < lines.size(); ++n) {
    if (lines[n].find("AVERAGE OF ALL SCORES") == std::string::npos) continue;
    int rows = 0;
    for (std::size_t k = n + 5; k < lines.size() && !lines[k].empty() && lines[k][0] != '-'; ++k) ++rows;
    tables.emplace_back(lines[n].substr(lines[n].find_first_not_of(' ')), rows);
  }
  return tables;
}

// The graphs of a text: each title, and the counts standing inside its
// frame added up (a point shows how many rows stand on it).
std::vector<std::pair<std::string, int>> graphs_in(const std::string& text) {
  std::vector<std::pair<std::string, int>> graphs;
  for (const std::string& line : lines_of(text)) {
    if (line.find("AVERAGE OF ALL SCORES") != std::string::npos) {
      graphs.emplace_back(line.substr(line.find_first_not_of(' ')), 0);
    } else if (!graphs.empty() && line.size() > 2 && line[1] == '|') {
      const std::size_t right = line.rfind('|');
      for (std::size_t c = 2; c < right; ++c) {
        if (line[c] >= '1' && line[c] <= '9') graphs.back().second += line[c] - '0';
      }
    }
  }
  return graphs;
}

TEST(GoldenChecks, TeamGraphsPlotEveryRowOfTheirTables) {
  // Each table gives one graph under its own title, every row a point.
  const std::vector<std::pair<std::string, int>> example = tables_in(read_file(source_path("data/TLAVERAG.DOC")));
  ASSERT_EQ(example.size(), 2u);
  EXPECT_EQ(graphs_in(golden("talgraph_tlaverag_print.fil")), example);
  const std::vector<std::pair<std::string, int>> practice = tables_in(golden("tlsample_print.fil"));
  ASSERT_EQ(practice.size(), 1u);
  EXPECT_EQ(graphs_in(golden("talgraph_tlsample_graph.fil")), practice);
}

TEST(GoldenChecks, CorrectedPracticeRawDeck) {
  // The raw deck after the walk-through's corrections: every line cut to
  // the 30 items, the lines without a fault as the reader wrote them, no
  // reader code left, the missed card 007 added at the end.
  const std::vector<std::string> raw = lines_of(read_file(source_path("data/TLRAW.DOC")));
  const std::vector<std::string> fixed = lines_of(golden("talfixup_tlraw_corrected.doc"));
  ASSERT_EQ(fixed.size(), raw.size() + 1);
  for (std::size_t n = 0; n < fixed.size(); ++n) {
    SCOPED_TRACE(fixed[n]);
    EXPECT_EQ(fixed[n].size(), 40u);
    EXPECT_EQ(fixed[n].find_first_not_of("0123456789"), 9u);
    EXPECT_EQ(fixed[n][9], ' ');
    EXPECT_EQ(fixed[n].find_first_not_of(" ABCDE", 10), std::string::npos);
  }
  for (std::size_t n : {0, 2, 12}) EXPECT_EQ(fixed[n], raw[n].substr(0, 40));
  EXPECT_EQ(fixed.back().substr(0, 9), "012001007");
}

}  // namespace
}  // namespace tal::testing
