// The ranking stages as the scoring program's dialogue runs them: the
// reports on disk and the screen from the progress line to the closing screen.
#include "talveron/rankings_stage.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "talveron/talveron.h"
#include "tests/screen_rows.h"
#include "tests/test_folder.h"

namespace tal::talveron {
namespace {

using tal::testing::crlf;
using tal::testing::DialogueRun;
using tal::testing::golden;
using tal::testing::screen_rows;
using tal::testing::TestFolder;

// The replies of a whole run: <ENTER> at the opening, a new PRINT.FIL, the
// deck, <ENTER> at the closing screen.
std::vector<std::string> replies_for(const std::string& deck) { return {"", "1", deck, ""}; }

// PRINT.FIL from the first section after the answer sheets on.
std::string after_answer_sheets(const std::string& print) {
  const auto end = print.find("\f\r\n");
  return end == std::string::npos ? std::string() : print.substr(end + 3);
}

TEST(TalveronRankings, SmallDeckReportsMatchTheGoldenFiles) {
  // 12 students of schools 005, 012, 030 (two students) and 104; equal
  // scores of 100.0 and 95.5; test 6 marked nothing.
  TestFolder folder;
  folder.copy_in("tests/decks/SMALL.DOC", "SMALL.DOC");
  DialogueRun d(folder, replies_for("SMALL.DOC"));
  EXPECT_TRUE(d.run(&talveron::run));
  EXPECT_EQ(d.console.replies_left(), 0u);
  EXPECT_EQ(folder.read(kWinnerFile), golden("small_winner.fil"));
  EXPECT_EQ(folder.read(kSchoolFile), golden("small_school.fil"));
  EXPECT_EQ(after_answer_sheets(folder.read("PRINT.FIL")), golden("small_print_sections.fil"));
}

TEST(TalveronRankings, ProgressLineMessagesAndClosingScreen) {
  TestFolder folder;
  folder.copy_in("tests/decks/SMALL.DOC", "SMALL.DOC");
  DialogueRun d(folder, replies_for("SMALL.DOC"));
  EXPECT_TRUE(d.run(&talveron::run));
  const std::string rule(80, '-');
  // Each stage writes over the one before at column 1 of the same row; the
  // first school without a team continues the progress line at column 18.
  EXPECT_NE(d.console.transcript().find(" 11  12 \n" + rule +
                                        "\nRANKING WINNERS\nHISTOGRAM              \nSCORES BY SCHOOLS\n"
                                        "SCHOOL WINNERS   ****** 030 HAS NO TEAM OF THREE ******\n"
                                        "ALL SCHOOL STATISTICS\n" +
                                        std::string(25, ' ') + "\n"),
            std::string::npos)
      << d.console.transcript();
  // The closing screen clears the progress line below the message.
  const std::string column18(17, ' ');
  // Rows 6 to 23: the last audit row, the message and the closing screen,
  // which names the spreadsheet files too.
  EXPECT_EQ(screen_rows(d.console.screen(), 6, 23),
            " 11  12\n" + rule + "\n\n" + "SCHOOL WINNERS   ****** 030 HAS NO TEAM OF THREE ******\n\n\n" + rule +
                "\n" + std::string(25, ' ') + "DATA FILES GENERATED\n" + rule + "\n" + column18 +
                "WINNER.FIL   individual winners\n" + column18 + "SCHOOL.FIL   school (or group) winners\n" +
                column18 + "PRINT.FIL    accumulation of all other tables\n" + column18 +
                "SCORES.CSV   individual scores for a spreadsheet\n" + column18 +
                "SCHOOLS.CSV  all-school statistics for a spreadsheet\n" + column18 +
                "AUDIT.CSV    test number audit: missing, duplicate, lower case\n" + rule + "\n\n" +
                std::string(19, ' ') + "Please press <ENTER> key to continue?\n")
      << d.console.screen_text();
}

TEST(TalveronRankings, OneAnswerCardHasDeviationZero) {
  TestFolder folder;
  folder.write("ONE.DOC", crlf({"555004000 ABCD", "666000000 ABCA", "007001001 AB C"}));
  DialogueRun d(folder, replies_for("ONE.DOC"));
  EXPECT_TRUE(d.run(&talveron::run));
  // Weights 1 2 3 1: 2 + 4 + 3 of 14 points, 4 of 7 weight answered.
  EXPECT_NE(folder.read(kWinnerFile).find("\r\n  1     1    1    1    2    57       67        64.3      007      1\r\n"
                                          "\r\nAVERAGE =  64.29 STANDARD DEVIATION =   0.00\r\n"),
            std::string::npos)
      << folder.read(kWinnerFile);
  const std::string print = folder.read("PRINT.FIL");
  EXPECT_NE(print.find("  1     64 : X\r\n\r\nAVERAGE =             64.29\r\nSTANDARD DEVIATION =   0.00\r\n"
                       "NUMBER =               1\r\n"),
            std::string::npos);
  EXPECT_NE(print.find(" 007    1    57.0     0.0    67.0    0.0    64.3    0.0   1\r\n"), std::string::npos);
  EXPECT_NE(print.find("GRAND AVERAGE:  64   TOTAL:  1 \r\n"), std::string::npos);
  EXPECT_NE(d.console.transcript().find("****** 007 HAS NO TEAM OF THREE ******"), std::string::npos);
}

TEST(TalveronRankings, FullDeckOfPerfectCards) {
  std::vector<std::string> lines{"555002000 AB", "666000000 AB"};
  for (int t = 1; t <= 502; ++t) {
    char card[16];
    std::snprintf(card, sizeof card, "%03d001%03d AB", 100 + t / 50, t);
    lines.push_back(card);
  }
  TestFolder folder;
  folder.write("FULL.DOC", crlf(lines));
  DialogueRun d(folder, replies_for("FULL.DOC"));
  EXPECT_TRUE(d.run(&talveron::run));
  const std::string winners = folder.read(kWinnerFile);
  // Equal scores: 502 ranks, the last of them three digits wide.
  EXPECT_NE(winners.find("\r\n  1   "), std::string::npos);
  EXPECT_NE(winners.find("\r\n502   "), std::string::npos);
  const std::string print = folder.read("PRINT.FIL");
  EXPECT_NE(print.find("502    100 : " + std::string(502, 'X') + "\r\n"), std::string::npos);
  EXPECT_NE(print.find("NUMBER =             502\r\n"), std::string::npos);
  // 50200 points in all: past a 16-bit count.
  EXPECT_NE(print.find("GRAND AVERAGE:  100   TOTAL:  502 \r\n"), std::string::npos);
}

}  // namespace
}  // namespace tal::talveron
