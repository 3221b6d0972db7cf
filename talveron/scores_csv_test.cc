// SCORES.CSV as the scoring program's run writes it beside WINNER.FIL.
#include "talveron/scores_csv.h"

#include <gtest/gtest.h>

#include <set>

#include "common/files/csv.h"
#include "common/text/card_text.h"
#include "common/files/text_file.h"
#include "talveron/rankings_stage.h"
#include "talveron/schools_csv.h"
#include "talveron/talveron.h"
#include "tests/csv_reader.h"
#include "tests/test_folder.h"

namespace tal::talveron {
namespace {

using tal::testing::crlf;
using tal::testing::CsvContent;
using tal::testing::DialogueRun;
using tal::testing::read_csv;
using tal::testing::TestFolder;

// A whole run on the deck: <ENTER> at the opening, a new PRINT.FIL, the
// deck, <ENTER> at the closing screen.
void run_on(const TestFolder& folder, const std::string& deck) {
  DialogueRun d(folder, {"", "1", deck, ""});
  ASSERT_TRUE(d.run(&talveron::run));
}

TEST(ScoresCsv, PracticeDeckHoldsWhatWinnerFilPrints) {
  TestFolder folder;
  folder.copy_in("data/TLSAMPLE.DOC", "TLSAMPLE.DOC");
  run_on(folder, "TLSAMPLE.DOC");
  const CsvContent csv = read_csv(folder.read(kScoresCsvFile));
  EXPECT_EQ(csv.header, (std::vector<std::string>{"rank", "id", "test", "school", "part", "wrong", "blank", "right",
                                                  "percent_marked", "percent_right", "score"}));

  // The ranking lines follow WINNER.FIL's heading up to the empty line.
  const std::vector<std::string> winner = split_lines(folder.read(kWinnerFile));
  std::vector<std::string> ranking;
  for (std::size_t i = 5; i < winner.size() && !winner[i].empty(); ++i) ranking.push_back(winner[i]);
  ASSERT_EQ(ranking.size(), 60u);
  ASSERT_EQ(csv.rows.size(), ranking.size());

  struct Column {
    const char* name;
    int first, last;
  } const fixed[] = {{"rank", 1, 3},
                     {"test", 7, 9},
                     {"wrong", 12, 14},
                     {"blank", 17, 19},
                     {"right", 22, 24},
                     {"percent_marked", 28, 30},
                     {"percent_right", 37, 39},
                     {"score", 47, 51},
                     {"school", 58, 60},
                     {"part", 67, 67}};
  for (std::size_t r = 0; r < ranking.size(); ++r) {
    const auto& row = csv.rows[r];
    for (const Column& c : fixed) {
      const std::string printed = trimmed(columns(ranking[r], c.first, c.last));
      EXPECT_EQ(row[csv.column(c.name)], printed) << "row " << r + 1 << ", " << c.name;
      EXPECT_FALSE(printed.empty()) << "row " << r + 1 << ", " << c.name;
    }
  }

  // Every answer card's ID field once, and each agrees with its row's school
  // and test number.
  std::multiset<std::string> deck_ids, csv_ids;
  const std::vector<std::string> deck = split_lines(folder.read("TLSAMPLE.DOC"));
  for (std::size_t i = 2; i < deck.size(); ++i) deck_ids.insert(columns(deck[i], 1, 9));
  for (const auto& row : csv.rows) {
    const std::string& id = row[csv.column("id")];
    csv_ids.insert(id);
    EXPECT_EQ(columns(id, 1, 3), row[csv.column("school")]);
    EXPECT_EQ(std::stoi(columns(id, 7, 9)), std::stoi(row[csv.column("test")]));
  }
  EXPECT_EQ(csv_ids, deck_ids);
}

TEST(ScoresCsv, IdFieldsWithCommasQuotesAndBlanksReadBack) {
  TestFolder folder;
  folder.write("ODD.DOC", crlf({"555002000 AB", "666000000 AA", "1,\"001001 AB", " 2 001002 A ", "003001003 BB"}));
  run_on(folder, "ODD.DOC");
  const CsvContent csv = read_csv(folder.read(kScoresCsvFile));
  ASSERT_EQ(csv.rows.size(), 3u);
  const std::size_t id = csv.column("id"), school = csv.column("school");
  EXPECT_EQ(csv.rows[0][id], "1,\"001001");
  EXPECT_EQ(csv.rows[0][school], "1,\"");
  // The ID field stands as it is, edge blanks included; the printed school
  // field loses its blanks like every other field.
  EXPECT_EQ(csv.rows[1][id], " 2 001002");
  EXPECT_EQ(csv.rows[1][school], "2");
  EXPECT_EQ(csv.rows[2][id], "003001003");
}

// IDs and school codes punched with a leading =, +, - or @ reach both
// spreadsheets behind an apostrophe, so that a spreadsheet shows them as
// text instead of running them; the numbers stand as they are.
TEST(ScoresCsv, CodesThatASpreadsheetWouldRunAreWrittenAsText) {
  TestFolder folder;
  folder.write("ODD.DOC", crlf({"555002000 AB", "666000000 AA", "=01001001 AB", "+02001002 AB", "-03001003 BA",
                                "@04001004 A "}));
  run_on(folder, "ODD.DOC");
  const std::string scores = folder.read(kScoresCsvFile);
  for (const char* id : {"=01001001", "+02001002", "-03001003", "@04001004"}) {
    EXPECT_NE(scores.find(",'" + std::string(id) + ",", 0), std::string::npos) << id;
    EXPECT_NE(scores.find(",'" + std::string(id, 3) + ","), std::string::npos) << id;
  }
  EXPECT_EQ(scores.find(",-"), std::string::npos) << scores;
  const CsvContent schools = read_csv(folder.read(kSchoolsCsvFile));
  ASSERT_FALSE(schools.rows.empty());
  for (const auto& row : schools.rows) EXPECT_EQ(row[0].substr(0, 1), "'") << row[0];
  // The strict reader's values, with the one apostrophe taken away, are the
  // cards' columns.
  const CsvContent csv = read_csv(scores);
  ASSERT_EQ(csv.rows.size(), 4u);
  std::set<std::string> ids;
  for (const auto& row : csv.rows) ids.insert(csv_unescaped(row[csv.column("id")]));
  EXPECT_EQ(ids, (std::set<std::string>{"=01001001", "+02001002", "-03001003", "@04001004"}));
}

}  // namespace
}  // namespace tal::talveron
