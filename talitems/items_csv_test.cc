// ITEMS.CSV as the item analysis program's run writes it beside the item
// analysis of PRINT.FIL.
#include "talitems/items_csv.h"

#include <gtest/gtest.h>

#include <sstream>

#include "common/files/text_file.h"
#include "talitems/item_analysis.h"
#include "talitems/talitems.h"
#include "tests/csv_reader.h"
#include "tests/test_folder.h"

namespace tal::talitems {
namespace {

using tal::testing::crlf;
using tal::testing::CsvContent;
using tal::testing::DialogueRun;
using tal::testing::read_csv;
using tal::testing::TestFolder;

std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> found;
  for (std::string word; in >> word;) found.push_back(word);
  return found;
}

// Each item's two table lines, split into their printed values.
struct PrintedItem {
  // first: the item number, six totals and, for a weighted item, know, ease and their product.
  // second: six high/low pairs and, for a weighted item, four more words.
  std::vector<std::string> first, second;
};

// Finds the table by its title and reads items until the layout stops matching. Without a title
// the search runs off the end and the result is empty, which the caller's size check catches.
std::vector<PrintedItem> printed_items(const std::string& print) {
  const std::vector<std::string> lines = split_lines(print);
  std::size_t at = 0;
  while (at < lines.size() && lines[at].find("ITEM ANALYSIS") == std::string::npos) ++at;
  at += 11;  // the title, two heading lines, six column headings between two rules
  std::vector<PrintedItem> items;
  // An item takes three lines: an empty one, then its two lines of values. The bound on at + 2
  // comes first, so that neither line is read past the end; a second empty line or the AVERAGE
  // line ends the table.
  while (at + 2 < lines.size() && lines[at].empty() && !lines[at + 1].empty() &&
         lines[at + 1].rfind("AVERAGE", 0) != 0) {
    items.push_back({words(lines[at + 1]), words(lines[at + 2])});
    at += 3;
  }
  return items;
}

TEST(ItemsCsv, PracticeDeckHoldsWhatTheItemAnalysisPrints) {
  TestFolder folder;
  folder.copy_in("data/TLSAMPLE.DOC", "TLSAMPLE.DOC");
  DialogueRun d(folder, {"1", "TLSAMPLE.DOC", "", "N"});
  ASSERT_TRUE(d.run(&talitems::run));
  const CsvContent csv = read_csv(folder.read(kItemsCsvFile));
  const std::vector<PrintedItem> table = printed_items(folder.read("PRINT.FIL"));
  // These sizes are asserted, not just expected, because the loop below indexes both lists with
  // the same r.
  ASSERT_EQ(table.size(), 50u);
  ASSERT_EQ(csv.rows.size(), table.size());
  // Fields are looked up by column name, so this test does not depend on the order of the columns.
  const auto field = [&](std::size_t row, const char* name) { return csv.rows[row][csv.column(name)]; };
  const char* const totals[] = {"blank", "a", "b", "c", "d", "e"};
  const char* const pairs[] = {"blank_high", "blank_low", "a_high", "a_low", "b_high", "b_low",
                               "c_high",     "c_low",     "d_high", "d_low", "e_high", "e_low"};
  int informational = 0;
  for (std::size_t r = 0; r < table.size(); ++r) {
    const PrintedItem& item = table[r];
    SCOPED_TRACE("item " + std::to_string(r + 1));
    // Seven words are the number and six totals, six are the pairs: what every item must have
    // before the option loop indexes them.
    ASSERT_GE(item.first.size(), 7u);
    ASSERT_GE(item.second.size(), 6u);
    EXPECT_EQ(field(r, "item") + ".", item.first[0]);
    for (int option = 0; option < 6; ++option) {
      std::string total = item.first[1 + option];
      // The table stars the total of the keyed option. The star comes off before the counts are
      // compared, and the option's place gives the letter: option 2 is B in "-ABCDE".
      if (total.back() == '*') {
        total.pop_back();
        EXPECT_EQ(field(r, "key"), std::string(1, "-ABCDE"[option]));
      }
      EXPECT_EQ(field(r, totals[option]), total);
      const std::string& pair = item.second[option];
      // Each option owns two neighbouring names: option 2 takes pairs[4] and pairs[5], b_high and
      // b_low, joined with a slash as the table prints them.
      EXPECT_EQ(field(r, pairs[2 * option]) + "/" + field(r, pairs[2 * option + 1]), pair);
    }
    if (field(r, "weight") == "0") {
      ++informational;
      // An informational item's first line stops after the six totals, and its statistics must be
      // empty in the CSV, not zero.
      EXPECT_EQ(item.first.size(), 7u);
      for (const char* name : {"know", "p", "chi_square", "phi", "r", "rest_r", "alpha_if_deleted", "flags"}) {
        EXPECT_EQ(field(r, name), "") << name;
      }
      continue;
    }
    ASSERT_EQ(item.first.size(), 10u);
    ASSERT_EQ(item.second.size(), 10u);
    EXPECT_EQ(field(r, "know"), item.first[7]);
    EXPECT_EQ(field(r, "ease"), item.first[8]);
    EXPECT_EQ(field(r, "know_x_ease"), item.first[9]);
    EXPECT_EQ(field(r, "item_weight_percent"), item.second[7]);
    EXPECT_EQ(field(r, "item_score"), item.second[8]);
    // The table prints sign and value as one word, so "-" and ".05" together must match "-.05".
    EXPECT_EQ(field(r, "p_sign") + field(r, "p"), item.second[9]);
    // The statistics P combines, read back, reach the level it shows.
    const float r_value = std::stof(field(r, "r")), phi = std::stof(field(r, "phi"));
    // An empty p_sign covers both a positive and a zero sign; phi tells them apart.
    const int sign = field(r, "p_sign") == "-" ? -1 : (phi > 0.0f ? 1 : 0);
    const float level = significance_level(combined_statistic(60, r_value, phi, sign));
    // p has two decimals, so this tolerance accepts only the printed level itself, not a
    // neighbouring one.
    EXPECT_NEAR(level, std::stof(field(r, "p")), 1e-6);
  }
  EXPECT_EQ(informational, 3);  // the blank weights of the practice deck
}

TEST(ItemsCsv, KeyCharactersThatNeedQuotesReadBack) {
  // Keys other than A to E are analysed as A; the file keeps the character
  // the key card holds. The blank weight of item 3 leaves its statistics out.
  TestFolder folder;
  // Ten columns precede the items, so the key card holds a comma, a quote and B for items 1 to 3.
  // The second card weights the first two items and leaves the third blank.
  folder.write("K.DOC", crlf({"555003000 ,\"B", "666000000 AA ", "001001001 ABB", "001001002 BAB", "001001003 CCB"}));
  DialogueRun d(folder, {"", "K.DOC", "", "N"});
  ASSERT_TRUE(d.run(&talitems::run));
  const std::string text = folder.read(kItemsCsvFile);
  // The raw text is checked as well as the parsed fields: a comma is wrapped in quotes, and a
  // quote is also doubled, giving four in a row. The leading line break ties each match to the
  // start of a row.
  EXPECT_NE(text.find("\r\n1,\",\",1,"), std::string::npos) << text;
  EXPECT_NE(text.find("\r\n2,\"\"\"\",1,"), std::string::npos) << text;
  const CsvContent csv = read_csv(text);
  ASSERT_EQ(csv.rows.size(), 3u);
  EXPECT_EQ(csv.rows[0][csv.column("key")], ",");
  EXPECT_EQ(csv.rows[1][csv.column("key")], "\"");
  EXPECT_EQ(csv.rows[2][csv.column("weight")], "0");
  // All three cards mark B on item 3, so its marks are counted although its weight is 0.
  EXPECT_EQ(csv.rows[2][csv.column("b")], "3");
  EXPECT_EQ(csv.rows[2][csv.column("know")], "");
}

TEST(ItemsCsv, ReviewColumnsEndEachRow) {
  // The deck worked by hand in ItemReview.HandWorkedDeck.
  TestFolder folder;
  folder.copy_in("tests/decks/talitems_REVIEW.DOC", "REVIEW.DOC");
  DialogueRun d(folder, {"", "REVIEW.DOC", "", "N"});
  ASSERT_TRUE(d.run(&talitems::run));
  const CsvContent csv = read_csv(folder.read(kItemsCsvFile));
  ASSERT_EQ(csv.rows.size(), 3u);
  const std::vector<std::string>& third = csv.rows[2];
  // Guards the step back of four from the end in the next check.
  ASSERT_GE(third.size(), 4u);
  // The last four columns in order: rest_r, alpha_if_deleted, upper_lower_d and flags, the flag
  // codes joined by semicolons within one field.
  EXPECT_EQ(std::vector<std::string>(third.end() - 4, third.end()),
            (std::vector<std::string>{"-0.4575", "0.9302", "0.0000",
                                      "key?;negative_rest;alpha_up;dead_distractor:A;dead_distractor:B;"
                                      "dead_distractor:E"}));
  // A difference of 1 means that everyone in the upper group and no one in the lower had item 1
  // right.
  EXPECT_EQ(csv.rows[0][csv.column("upper_lower_d")], "1.0000");
}

}  // namespace
}  // namespace tal::talitems
