// SIMILAR.CSV and UNIQUE.CSV of whole verification runs, read back with the
// strict reader and compared, value for value, with the lines of
// SIMILAR.FIL and CONFIRM.FIL they mirror.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/files/csv.h"
#include "common/files/text_file.h"
#include "talcheck/talcheck.h"
#include "tests/csv_reader.h"
#include "tests/test_folder.h"

namespace tal::talcheck {
namespace {

using tal::testing::crlf;
using tal::testing::CsvContent;
using tal::testing::DialogueRun;
using tal::testing::read_csv;
using tal::testing::TestFolder;

const std::vector<std::string> kSimilarColumns = {
    "id_a",    "id_b",    "card_a", "card_b", "marks_differing", "both_blank", "same_mark",
    "total_a", "total_b", "gross",  "net",    "gross_limit",     "net_limit",  "minimum_answers"};
const std::vector<std::string> kUniqueColumns = {"rank",       "card",  "partner",    "id_card",
                                                 "id_partner", "value", "probability"};

// Replies from the file name through the bar graph, default limits, for a
// deck whose similarity report stops at no continue prompt.
std::vector<std::string> replies(const std::string& deck, const std::vector<std::string>& after_bar_graph) {
  std::vector<std::string> all = {deck, "", "", "", "", "", "", "", "", "", ""};
  all.insert(all.end(), after_bar_graph.begin(), after_bar_graph.end());
  return all;
}

std::vector<std::string> words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> found;
  for (std::string word; in >> word;) found.push_back(word);
  return found;
}

std::string padded(const std::string& id) { return id + std::string(id.size() < 9 ? 9 - id.size() : 0, ' '); }

// The similarity lines of SIMILAR.FIL: the non-empty lines between the
// heading and the closing hyphens (a reset file has none).
std::vector<std::string> similarity_lines(const std::string& file) {
  const std::vector<std::string> lines = split_lines(file);
  std::vector<std::string> found;
  for (std::size_t i = 9; i < lines.size(); ++i) {
    if (!lines[i].empty() && lines[i].find_first_not_of('-') != std::string::npos) found.push_back(lines[i]);
  }
  return found;
}

// Every similarity line against its row: the ID fields in columns 1-9 and
// 12-20, then the nine numbers in the order the line prints them, and the
// limits of the run.
void expect_similar_rows(const std::string& file, const CsvContent& csv, const std::vector<std::string>& limits) {
  ASSERT_EQ(csv.header, kSimilarColumns);
  const std::vector<std::string> lines = similarity_lines(file);
  ASSERT_EQ(csv.rows.size(), lines.size());
  for (std::size_t r = 0; r < lines.size(); ++r) {
    const std::vector<std::string>& row = csv.rows[r];
    EXPECT_EQ(padded(csv_unescaped(row[0])), lines[r].substr(0, 9)) << lines[r];
    EXPECT_EQ(padded(csv_unescaped(row[1])), lines[r].substr(11, 9)) << lines[r];
    EXPECT_EQ(std::vector<std::string>(row.begin() + 2, row.begin() + 11), words(lines[r].substr(20))) << lines[r];
    EXPECT_EQ(std::vector<std::string>(row.begin() + 11, row.end()), limits) << lines[r];
  }
}

// The listed ranking lines of CONFIRM.FIL (from line 10) against the first
// rows: rank, both ID fields, card, partner and value, then the word from
// column 52.
void expect_ranking_rows(const std::string& confirm, const CsvContent& csv, int listed) {
  ASSERT_EQ(csv.header, kUniqueColumns);
  const std::vector<std::string> lines = split_lines(confirm);
  for (int r = 0; r < listed && r < static_cast<int>(csv.rows.size()); ++r) {
    const std::string& line = lines.at(static_cast<std::size_t>(9 + r));
    const std::vector<std::string>& row = csv.rows[static_cast<std::size_t>(r)];
    const std::vector<std::string> numbers = words(line.substr(26, 25));
    EXPECT_EQ(row[0], words(line.substr(0, 5)).at(0)) << line;
    EXPECT_EQ(padded(csv_unescaped(row[3])), line.substr(6, 9)) << line;
    EXPECT_EQ(padded(csv_unescaped(row[4])), line.substr(17, 9)) << line;
    EXPECT_EQ((std::vector<std::string>{row[1], row[2], row[5]}), numbers) << line;
    EXPECT_EQ(row[6], line.size() > 51 ? line.substr(51) : "") << line;
  }
}

TEST(TalcheckSpreadsheets, MirrorTheReportsOfADeckWithCopiers) {
  // The list count reply: the default lists all 14 cards; fewer or more
  // listed ranks leave the spreadsheet at one row per card.
  const struct {
    const char* reply;
    int listed;
  } cases[] = {{"", 14}, {"5", 5}, {"20", 20}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply);
    TestFolder folder;
    folder.copy_in("tests/decks/talcheck_COPIERS.DOC", "COPIERS.DOC");
    DialogueRun d(folder, replies("COPIERS.DOC", {"", "", c.reply, "2", "N"}));
    ASSERT_TRUE(d.run(&talcheck::run));
    EXPECT_EQ(d.console.replies_left(), 0u);
    expect_similar_rows(folder.read("SIMILAR.FIL"), read_csv(folder.read("SIMILAR.CSV")), {"80", "90", "10"});
    const CsvContent unique = read_csv(folder.read("UNIQUE.CSV"));
    ASSERT_EQ(unique.rows.size(), 14u);
    expect_ranking_rows(folder.read("CONFIRM.FIL"), unique, c.listed);
    // Every card once, and the rows run from the highest value down.
    std::set<std::string> cards;
    for (std::size_t r = 0; r < unique.rows.size(); ++r) {
      cards.insert(unique.rows[r][1]);
      if (r > 0) {
        EXPECT_GE(std::stoi(unique.rows[r - 1][5]), std::stoi(unique.rows[r][5]));
      }
    }
    EXPECT_EQ(cards.size(), 14u);
  }
}

// Six cards alike: 15 reported pairs over four card A groups.
std::string six_alike(const std::string& key = "ABCDEABCDEABCDE") {
  std::vector<std::string> lines{"555015000 " + key, "666000000 " + std::string(15, 'C')};
  for (int n = 1; n <= 6; ++n) lines.push_back("00100100" + std::to_string(n) + " " + key);
  return crlf(lines);
}

TEST(TalcheckSpreadsheets, SimilarPairsFollowTheFileThroughAResetAndNewLimits) {
  TestFolder folder;
  folder.write("D.DOC", six_alike());
  // "r" after ten pairs, then a second report under GROSS 95, NET 99 and
  // 12 answers goes on past its continue prompt to its end.
  DialogueRun d(folder, {"D.DOC", "", "", "", "", "", "", "", "r", "", "95", "99", "12", "", "", "", "2", "", "",
                         "", "", "", "N"});
  ASSERT_TRUE(d.run(&talcheck::run));
  EXPECT_EQ(d.console.replies_left(), 0u);
  const CsvContent similar = read_csv(folder.read("SIMILAR.CSV"));
  EXPECT_EQ(similar.rows.size(), 15u);
  expect_similar_rows(folder.read("SIMILAR.FIL"), similar, {"95", "99", "12"});
}

TEST(TalcheckSpreadsheets, ResetAfterTenPairsLeavesTheTenPairsInBoth) {
  TestFolder folder;
  folder.write("D.DOC", six_alike());
  DialogueRun d(folder, {"D.DOC", "", "", "", "", "", "", "", "r", "N", "2", "", "", "", "", "", "N"});
  ASSERT_TRUE(d.run(&talcheck::run));
  const CsvContent similar = read_csv(folder.read("SIMILAR.CSV"));
  EXPECT_EQ(similar.rows.size(), 10u);
  expect_similar_rows(folder.read("SIMILAR.FIL"), similar, {"80", "90", "10"});
}

// ID fields with commas and quotes, and ID fields that a spreadsheet would
// run as formulas, which are written behind an apostrophe.
TEST(TalcheckSpreadsheets, IdFieldsWithCommasQuotesAndFormulaSignsSurvive) {
  const struct {
    std::vector<std::string> ids;
    std::string field;  // how the first one stands in both files
  } cases[] = {
      {{"1,2\"3,567", "A\"quote\"B", " 0,1 ,02 "}, ",\"1,2\"\"3,567\","},
      {{"=1+200001", "-12001013", "@SUM(A1)1"}, ",'=1+200001,"},
  };
  const std::string key = "ABCDEABCDEABCDEABCDE";
  // Near-copies, so that no two percentages of the three pairs agree:
  // the last two answers left blank, the first answered otherwise.
  const std::vector<std::string> answers = {key, key.substr(0, 18) + "  ", "E" + key.substr(1)};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ids[0]);
    std::vector<std::string> lines{"555020000 " + key, "666000000 " + std::string(20, 'C')};
    for (std::size_t i = 0; i < c.ids.size(); ++i) lines.push_back(c.ids[i] + " " + answers[i]);
    lines.push_back("999999999 " + std::string(20, 'E'));
    TestFolder folder;
    folder.write("Q.DOC", crlf(lines));
    DialogueRun d(folder, replies("Q.DOC", {"", "", "", "", "N"}));
    ASSERT_TRUE(d.run(&talcheck::run));
    EXPECT_EQ(d.console.replies_left(), 0u);

    const CsvContent similar = read_csv(folder.read("SIMILAR.CSV"));
    std::set<std::string> seen;
    for (const auto& row : similar.rows) seen.insert({csv_unescaped(row[0]), csv_unescaped(row[1])});
    EXPECT_EQ(seen, std::set<std::string>(c.ids.begin(), c.ids.end()));
    expect_similar_rows(folder.read("SIMILAR.FIL"), similar, {"80", "90", "10"});
    EXPECT_NE(folder.read("SIMILAR.CSV").find(c.field), std::string::npos);

    const CsvContent unique = read_csv(folder.read("UNIQUE.CSV"));
    seen.clear();
    for (const auto& row : unique.rows) seen.insert(csv_unescaped(row[3]));
    for (const std::string& id : c.ids) EXPECT_TRUE(seen.contains(id)) << id;
    expect_ranking_rows(folder.read("CONFIRM.FIL"), unique, 4);
    EXPECT_NE(folder.read("UNIQUE.CSV").find(c.field), std::string::npos);
  }
}

TEST(TalcheckSpreadsheets, RankingGoesWithConfirmFileWhenTheInputEndsEarly) {
  // The input ends at the number of reports: CONFIRM.FIL is dropped, and
  // so is UNIQUE.CSV; the older one stays as it was.
  TestFolder folder;
  folder.copy_in("tests/decks/talcheck_COPIERS.DOC", "COPIERS.DOC");
  folder.write("UNIQUE.CSV", "older\r\n");
  DialogueRun d(folder, replies("COPIERS.DOC", {"", "", ""}));
  EXPECT_THROW(d.run(&talcheck::run), InputEnded);
  EXPECT_FALSE(folder.has("CONFIRM.FIL"));
  EXPECT_EQ(folder.read("UNIQUE.CSV"), "older\r\n");
  EXPECT_TRUE(folder.has("SIMILAR.CSV"));
}

}  // namespace
}  // namespace tal::talcheck
