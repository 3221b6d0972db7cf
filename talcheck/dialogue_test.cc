// The verification program's dialogue on the memory console with scripted
// replies: whole runs against golden report files, and each place where a
// reply or a deck takes the run another way.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "talcheck/talcheck.h"
#include "tests/planted_deck.h"
#include "tests/screen_rows.h"
#include "tests/test_folder.h"

namespace tal::talcheck {
namespace {

using tal::testing::crlf;
using tal::testing::DialogueRun;
using tal::testing::golden;
using tal::testing::occurrences;
using tal::testing::TestFolder;

// Replies from the file name to the uniqueness limits for a deck whose
// similarity report stops for no continue prompt: default limits, the bar
// graph plotted.
std::vector<std::string> through_bar_graph(const std::string& deck, const std::string& order) {
  return {deck, "", order, "", "", "", "", "", "", "", ""};
}

std::vector<std::string> with(std::vector<std::string> replies, const std::vector<std::string>& more) {
  replies.insert(replies.end(), more.begin(), more.end());
  return replies;
}

// A deck of the given answer cards, each line "ID-FIELD" + blank + answers.
std::string deck_of(const std::string& key, const std::vector<std::string>& cards) {
  char head[16];
  std::snprintf(head, sizeof head, "555%03zu000 ", key.size());
  std::vector<std::string> lines{head + key, "666000000 " + std::string(key.size(), 'C')};
  lines.insert(lines.end(), cards.begin(), cards.end());
  return crlf(lines);
}

TEST(TalcheckRun, ReportFilesOfADeckWithTwoCopiersInBothOrders) {
  const struct {
    const char* order;
    const char* suffix;
  } runs[] = {{"", ""}, {"R", "_reverse"}};
  for (const auto& run : runs) {
    SCOPED_TRACE(run.order);
    TestFolder folder;
    folder.copy_in("tests/decks/talcheck_COPIERS.DOC", "COPIERS.DOC");
    // Two paired reports of the top ranks, the collation, then one pair
    // named by its ID fields.
    DialogueRun d(folder, with(through_bar_graph("COPIERS.DOC", run.order),
                               {"", "", "", "2", "", "E", "102001008,102001011", "", ""}));
    EXPECT_TRUE(d.run(&talcheck::run));
    EXPECT_EQ(d.console.replies_left(), 0u);
    const std::string suffix = run.suffix;
    EXPECT_EQ(folder.read("SIMILAR.FIL"), golden("talcheck_copiers_similar" + suffix + ".fil"));
    EXPECT_EQ(folder.read("BARGRAPH.FIL"), golden("talcheck_copiers_bargraph.fil"));
    EXPECT_EQ(folder.read("CONFIRM.FIL"), golden("talcheck_copiers_run_confirm" + suffix + ".fil"));
    const std::string shown = d.console.transcript();
    EXPECT_NE(shown.find(" 2  reports in CONFIRM.FIL \n"), std::string::npos);
    EXPECT_NE(shown.find("The above report was added to the CONFIRM.FIL\n"), std::string::npos);
  }
}

TEST(TalcheckRun, UniquenessPartIsTheComputationsOwn) {
  // The run's CONFIRM.FIL begins with the uniqueness part built from the
  // computation alone for the same deck, limits and reports.
  TestFolder folder;
  folder.copy_in("tests/decks/talcheck_COPIERS.DOC", "COPIERS.DOC");
  DialogueRun d(folder, with(through_bar_graph("COPIERS.DOC", ""), {"", "", "", "2", "N"}));
  EXPECT_TRUE(d.run(&talcheck::run));
  EXPECT_EQ(folder.read("CONFIRM.FIL"), golden("talcheck_copiers_confirm.fil"));
}

TEST(TalcheckRun, SimilarAndBarGraphFilesOfTheSmallDeck) {
  const struct {
    const char* order;
    const char* similar;
  } runs[] = {{"", "talcheck_small_similar.fil"}, {"R", "talcheck_small_similar_reverse.fil"}};
  for (const auto& run : runs) {
    TestFolder folder;
    folder.copy_in("tests/decks/talcheck_SMALL.DOC", "TALCHECK.DOC");
    DialogueRun d(folder, with(through_bar_graph("TALCHECK.DOC", run.order), {"", "", "", "", "N"}));
    EXPECT_TRUE(d.run(&talcheck::run));
    EXPECT_EQ(folder.read("SIMILAR.FIL"), golden(run.similar)) << run.similar;
    EXPECT_EQ(folder.read("BARGRAPH.FIL"), golden("talcheck_small_bargraph.fil"));
  }
}

// The copy index's line below the card count, broken before "see" where it
// would pass the screen's edge, and the same finding in the menu's summary.
TEST(TalcheckScreens, CopyIndexLineGivesBothCountsOnScreenAndInTheSummary) {
  TestFolder folder;
  const auto planted = tal::testing::planted_deck({.cards = 60, .items = 30, .copiers = 1, .near_copiers = 1, .seed = 5});
  std::vector<std::string> lines{planted.key_line, planted.weight_line};
  lines.insert(lines.end(), planted.cards.begin(), planted.cards.end());
  folder.write("SIXTY.DOC", crlf(lines));
  DialogueRun count(folder, {"SIXTY.DOC", ""});
  EXPECT_THROW(count.run(&talcheck::run), InputEnded);
  const std::string shown = count.console.transcript();
  EXPECT_NE(shown.find("Copy index: 2 pairs flagged (Bonferroni 5%), 0 more with q <= 0.05,\n" + std::string(10, ' ') +
                       "see COPYINDEX.FIL"),
            std::string::npos)
      << shown;
  const auto& notes = count.session.summary.notes();
  EXPECT_NE(std::find(notes.begin(), notes.end(), "Copy index: 2 pairs flagged (Bonferroni 5%), 0 more with q <= 0.05"),
            notes.end());
}

TEST(TalcheckScreens, TitleListingAndCountAtTheirRowsAndColumns) {
  TestFolder folder;
  folder.copy_in("tests/decks/talcheck_COPIERS.DOC", "COPIERS.DOC");
  DialogueRun title(folder, {});
  EXPECT_THROW(title.run(&talcheck::run), InputEnded);
  EXPECT_EQ(title.console.screen().row_text(2), std::string(14, ' ') + "Verify Independent Marking of Tests");
  EXPECT_EQ(title.console.screen().row_text(22), std::string(4, ' ') + "TEST DATA FILE NAME [TLSAMPLE.DOC] or BYE?");

  DialogueRun listing(folder, {"COPIERS.DOC"});
  EXPECT_THROW(listing.run(&talcheck::run), InputEnded);
  const std::string rule(65, '-');
  EXPECT_EQ(tal::testing::screen_rows(listing.console.screen(), 3, 18),
            std::string(26, ' ') + "COPIERS.DOC\n\n" + rule +
                "\nLine   I.D.                      Answer Field\n"
                " #    Field    1...5...10....5...20....5...30....5...40....5...50\n" +
                rule +
                "\n\n"
                " 1   KEY OK?   DDCDCEBACCCCCACEAAADEEEEBEEDDB\n\n"
                " 2   WEIGHT?   CCCCCCCCCCCCCCCCCCCCCCCCCCCCCC\n\n"
                " 3   101001001 CDEDCEBABCCBCCDEAEAAEEEEAEA  E\n\n" +
                rule + "\n\n    Please press <ENTER> key to continue or enter BYE?\n");

  DialogueRun count(folder, {"COPIERS.DOC", ""});
  EXPECT_THROW(count.run(&talcheck::run), InputEnded);
  EXPECT_EQ(count.console.screen().row_text(4), std::string(10, ' ') + " 14 answer cards");
  EXPECT_EQ(count.console.screen().row_text(5), std::string(10, ' ') + " 14 cards with 5 or more marks each.");
}

TEST(TalcheckFileName, OnlyByeAsTypedEndsAndAMissingFileAsksAgain) {
  TestFolder folder;
  DialogueRun d(folder, {"Bye", "", "NOSUCH.DOC", "bye"});
  EXPECT_TRUE(d.run(&talcheck::run));
  const std::string shown = d.console.transcript();
  // Bye, the practice deck (not in this folder) and NOSUCH.DOC are tried.
  EXPECT_EQ(occurrences(shown, "File not found\n"), 3);
  EXPECT_EQ(d.console.bells(), 3);
  EXPECT_EQ(occurrences(shown, "TEST DATA FILE NAME [TLSAMPLE.DOC] or BYE? "), 4);
}

TEST(TalcheckListing, LongKeyTakesTwoLinesAndShortLinesFillWithUnderscores) {
  const struct {
    int items;
    std::vector<std::string> rows;  // rows 10 on: the key's lines, then the weight card's
  } cases[] = {
      {50, {" 1   KEY OK?   " + std::string(45, 'A') + std::string(5, '_'), "", " 2   WEIGHT?   " + std::string(50, 'C')}},
      {51,
       {" 1   KEY OK?   " + std::string(45, 'A') + std::string(5, '_'), std::string(15, ' ') + "_", "",
        " 2   WEIGHT?   " + std::string(50, 'C'), std::string(15, ' ') + "C"}},
  };
  for (const auto& c : cases) {
    TestFolder folder;
    folder.write("D.DOC", deck_of(std::string(45, 'A') + std::string(static_cast<std::size_t>(c.items) - 45, ' '),
                                  {"001001001 AAAAA"}));
    DialogueRun d(folder, {"D.DOC", "BYE"});
    EXPECT_TRUE(d.run(&talcheck::run));
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
      EXPECT_EQ(d.console.screen().row_text(10 + static_cast<int>(i)), c.rows[i]) << c.items;
    }
  }
}

TEST(TalcheckScreening, CardsWithFewerThanFiveMarksAreDropped) {
  TestFolder folder;
  folder.write("D.DOC", deck_of("ABCDEABCDE", {"001001001 ABCDE", "001001002 ABCD", "", "001001003 A1?Y  F",
                                               "001001004 A B C D E", "001001005 ABCD      E"}));
  DialogueRun d(folder, {"D.DOC", ""});
  EXPECT_THROW(d.run(&talcheck::run), InputEnded);
  EXPECT_EQ(d.console.screen().row_text(4), std::string(10, ' ') + " 6 answer cards");
  // Kept: 001 and 004 (five marks), 003 (reader codes count); dropped: four
  // marks, the empty line, and 005 whose fifth mark lies past question 10.
  EXPECT_EQ(d.console.screen().row_text(5), std::string(10, ' ') + " 3 cards with 5 or more marks each.");
}

TEST(TalcheckScreening, DeckWithoutAnswerCardsRunsToTheEnd) {
  TestFolder folder;
  folder.write("D.DOC", deck_of("ABCDE", {}));
  DialogueRun d(folder, with(through_bar_graph("D.DOC", ""), {"", "", "", "", ""}));
  EXPECT_TRUE(d.run(&talcheck::run));
  const std::string shown = d.console.transcript();
  EXPECT_NE(shown.find(" 0 answer cards\n"), std::string::npos);
  EXPECT_NE(shown.find("No critical test numbers.\n"), std::string::npos);
  EXPECT_NE(shown.find("No Matching Similar File Data\n"), std::string::npos);
  EXPECT_NE(folder.read("CONFIRM.FIL").find("No pair of cards shares a rare set"), std::string::npos);
}

// Six cards alike: 15 reported pairs, more than one continue prompt's worth.
std::string six_alike() {
  std::vector<std::string> cards;
  for (int n = 1; n <= 6; ++n) cards.push_back("00100100" + std::to_string(n) + " ABCDEABCDEABCDE");
  return deck_of("ABCDEABCDEABCDE", cards);
}

TEST(TalcheckSimilarity, ResetAfterTenPairsKeepsThePairsReportedSoFar) {
  TestFolder folder;
  folder.write("D.DOC", six_alike());
  // "r" at the continue prompt, then the stage is skipped: the file holds
  // the heading and the first ten pairs, and the collation finds all ten.
  DialogueRun d(folder, {"D.DOC", "", "", "", "", "", "", "", "r", "N", "2", "", "", "", "", "", "N"});
  EXPECT_TRUE(d.run(&talcheck::run));
  EXPECT_EQ(d.console.replies_left(), 0u);
  const std::vector<std::string> similar = split_lines(folder.read("SIMILAR.FIL"));
  // Four groups (cards 1 to 4 as card A) of 5, 4 and 1 pairs.
  ASSERT_EQ(similar.size(), 9u + 3u + 10u);
  EXPECT_EQ(similar.back().substr(0, 20), "001001003  001001004");
  EXPECT_NE(d.console.transcript().find(" 10  reports added to CONFIRM.FIL\n"), std::string::npos);
}

TEST(TalcheckSimilarity, ContinuePromptAfterEveryTenPairsAndRepliesAtTheStart) {
  TestFolder folder;
  folder.write("D.DOC", six_alike());
  // "x" asks again, "y" calculates; "abc" is no number; "C" goes on after ten.
  DialogueRun d(folder, {"D.DOC", "", "", "x", "y", "abc", "", "", "", "", "C", "", "2", "", "", "", "", "", "N"});
  EXPECT_TRUE(d.run(&talcheck::run));
  EXPECT_EQ(d.console.replies_left(), 0u);
  const std::string shown = d.console.transcript();
  EXPECT_EQ(occurrences(shown, "Calculate Similarity ([Y], N)? "), 2);
  EXPECT_NE(shown.find("Please enter a whole number.\n"), std::string::npos);
  EXPECT_EQ(occurrences(shown, "(C)ontinue or (R)eset Discrimination Limits? "), 1);
  EXPECT_EQ(split_lines(folder.read("SIMILAR.FIL")).size(), 9u + 5u + 15u + 2u);
}

// Replies refused at the percent limits, each asked again in its place;
// the next valid reply is the limit.
TEST(TalcheckSimilarity, RefusedLimitsAreAskedAgainAndTheNextValidOneTaken) {
  TestFolder folder;
  folder.write("D.DOC", six_alike());
  DialogueRun d(folder, {"D.DOC", "", "", "", "abc", "95%", "200", "85", "-5", "101", "", "", "", "C", "", "2", "",
                         "", "", "", "", "N"});
  EXPECT_TRUE(d.run(&talcheck::run)) << d.console.transcript();
  EXPECT_EQ(d.console.replies_left(), 0u);
  const std::string shown = d.console.transcript();
  EXPECT_EQ(occurrences(shown, "Enter GROSS limit [80]? "), 4);
  EXPECT_EQ(occurrences(shown, "Enter NET limit [90]  ? "), 3);
  EXPECT_EQ(occurrences(shown, "Please enter a percentage from 0 to 100."), 3);
  EXPECT_NE(shown.find("Gross: 85     Net: 90     Minimum Answer count: 10 \n"), std::string::npos) << shown;
  EXPECT_NE(split_lines(folder.read("SIMILAR.FIL"))[2].find("LIMITS: 85 - 90%  10  "), std::string::npos);
}

TEST(TalcheckBarGraph, MenuRepliesPlotSkipRedrawOrEnd) {
  const struct {
    std::vector<std::string> replies;  // from the menu on
    bool bar_graph;
    bool uniqueness;
  } cases[] = {
      {{"bye"}, false, false},
      {{"3"}, false, false},
      {{"4", "2", "", "", "", "", "N"}, false, true},
      {{"P", "B"}, true, false},
      {{"1", "bye"}, true, false},
  };
  for (const auto& c : cases) {
    TestFolder folder;
    folder.copy_in("tests/decks/talcheck_COPIERS.DOC", "COPIERS.DOC");
    DialogueRun d(folder, with({"COPIERS.DOC", "", "", "N"}, c.replies));
    EXPECT_TRUE(d.run(&talcheck::run)) << c.replies.front();
    EXPECT_EQ(d.console.replies_left(), 0u) << c.replies.front();
    EXPECT_EQ(folder.has("BARGRAPH.FIL"), c.bar_graph) << c.replies.front();
    EXPECT_EQ(folder.has("CONFIRM.FIL"), c.uniqueness) << c.replies.front();
    EXPECT_FALSE(folder.has("SIMILAR.FIL"));
  }
}

TEST(TalcheckUniqueness, ListCountAndReportCount) {
  TestFolder folder;
  folder.copy_in("tests/decks/talcheck_COPIERS.DOC", "COPIERS.DOC");
  // 20 ranks of 14 cards: the last 6 empty; "x" is no number; 99 reports
  // become 14.
  DialogueRun d(folder, with(through_bar_graph("COPIERS.DOC", ""), {"", "", "x", "20", "99", "N"}));
  EXPECT_TRUE(d.run(&talcheck::run));
  const std::vector<std::string> confirm = split_lines(folder.read("CONFIRM.FIL"));
  EXPECT_EQ(confirm[9 + 13].substr(0, 4), "  14");
  EXPECT_EQ(confirm[9 + 19], "  20                          0    0       0");
  EXPECT_EQ(occurrences(folder.read("CONFIRM.FIL"), "PAIRED ANSWER SHEET UNIQUENESS"), 14);
  EXPECT_NE(d.console.transcript().find(" 14  reports in CONFIRM.FIL \n"), std::string::npos);

  TestFolder huge;
  huge.copy_in("tests/decks/talcheck_COPIERS.DOC", "COPIERS.DOC");
  DialogueRun most(huge, with(through_bar_graph("COPIERS.DOC", ""), {"", "", "30000", "", "N"}));
  EXPECT_TRUE(most.run(&talcheck::run));
  // Rows past the deck's are listed up to the tables' 500.
  const std::vector<std::string> listed = split_lines(huge.read("CONFIRM.FIL"));
  EXPECT_EQ(listed[9 + 499].substr(0, 4), " 500");
  EXPECT_EQ(listed[9 + 500], "");
}

TEST(TalcheckUniqueness, NoRareSetSaysSoAndWritesNoPairedReport) {
  TestFolder folder;
  folder.write("D.DOC", six_alike());
  // Six cards alike share every run with six cards: above the set count 5.
  DialogueRun d(folder, {"D.DOC", "", "", "N", "2", "", "", "", "", "N"});
  EXPECT_TRUE(d.run(&talcheck::run));
  const std::string confirm = folder.read("CONFIRM.FIL");
  EXPECT_NE(confirm.find("\r\nNo pair of cards shares a rare set: no average or standard deviation.\r\n"),
            std::string::npos);
  EXPECT_EQ(occurrences(confirm, "No rare set"), 6);
  EXPECT_EQ(occurrences(confirm, "PAIRED ANSWER SHEET UNIQUENESS"), 0);
  EXPECT_NE(d.console.transcript().find("Enter number of reports [0]? "), std::string::npos);
}

// Replies that run a COPIERS.DOC run up to the collate prompt without the
// similarity stage, with one paired report.
std::vector<std::string> to_collation() { return {"COPIERS.DOC", "", "", "N", "2", "", "", "", "1"}; }

TEST(TalcheckConfirmation, SimilarFileMissingEmptyOrOfAnotherDeck) {
  TestFolder folder;
  folder.copy_in("tests/decks/talcheck_COPIERS.DOC", "COPIERS.DOC");
  DialogueRun missing(folder, with(to_collation(), {"", "n"}));
  EXPECT_TRUE(missing.run(&talcheck::run));
  EXPECT_NE(missing.console.transcript().find("Could not find Matching Similar File\n 1  reports in CONFIRM.FIL \n"),
            std::string::npos);

  const std::string heading = crlf({"", "", "", "", "", "", "", "", "", ""});
  folder.write("SIMILAR.FIL", heading + crlf({std::string(77, '-')}));
  DialogueRun empty(folder, with(to_collation(), {""}));
  EXPECT_TRUE(empty.run(&talcheck::run));
  EXPECT_NE(empty.console.transcript().find("No Matching Similar File Data\n"), std::string::npos);

  // An older file of another deck: its lines are copied with the reason in
  // place of the paired report.
  folder.write("SIMILAR.FIL", heading + crlf({"999001001  102001005    1    2", "", std::string(77, '-')}));
  DialogueRun other(folder, with(to_collation(), {"", ""}));
  EXPECT_TRUE(other.run(&talcheck::run));
  const std::string confirm = folder.read("CONFIRM.FIL");
  EXPECT_NE(confirm.find("999001001  102001005    1    2\r\n\r\n" + std::string(77, '-') +
                         "\r\n\r\nNo paired report: 999001001 is not in the deck\r\n"),
            std::string::npos);
  EXPECT_NE(other.console.transcript().find(" 1  reports added to CONFIRM.FIL\n"), std::string::npos);
}

TEST(TalcheckConfirmation, NamedPairs) {
  TestFolder folder;
  folder.copy_in("tests/decks/talcheck_COPIERS.DOC", "COPIERS.DOC");
  DialogueRun d(folder, with(to_collation(), {"n"}));
  EXPECT_TRUE(d.run(&talcheck::run));
  const std::string before = folder.read("CONFIRM.FIL");

  // After the collation of the one pair of SIMILAR.FIL: no comma; an ID
  // field not in the deck; N at the echo; a pair; BYE.
  folder.write("SIMILAR.FIL", crlf(std::vector<std::string>(10, "")) +
                                  crlf({"102001002  102001005", "", std::string(77, '-')}));
  DialogueRun named(folder, with(to_collation(), {"", "e", "102001005", "102001005,999999999", "", "1,2", "N",
                                                  "102001008 , 102001011", "", "E", "bye,1"}));
  EXPECT_TRUE(named.run(&talcheck::run));
  EXPECT_EQ(named.console.replies_left(), 0u);
  const std::string shown = named.console.transcript();
  EXPECT_NE(shown.find("Please enter two I.D. fields separated by a comma\n"), std::string::npos);
  EXPECT_NE(shown.find("\n999999999 is not in the deck\n"), std::string::npos);
  EXPECT_NE(shown.find(" 1  reports added to CONFIRM.FIL\n"), std::string::npos);
  EXPECT_NE(shown.find("Are these correct ([Y], N) 1--  2--? "), std::string::npos);
  EXPECT_NE(shown.find("Are these correct ([Y], N) 102-001-008  102-001-011? "), std::string::npos);
  EXPECT_NE(shown.find("The above report was added to the CONFIRM.FIL\n"), std::string::npos);
  // The collated and the named pair's reports follow the run's own, each
  // numbered by its pair's rank.
  const std::string confirm = folder.read("CONFIRM.FIL");
  EXPECT_EQ(confirm.substr(0, before.size()), before);
  EXPECT_EQ(occurrences(confirm, "PAIRED ANSWER SHEET UNIQUENESS"), 3);
  const std::size_t named_report = confirm.rfind("PAIRED ANSWER SHEET UNIQUENESS");
  EXPECT_NE(confirm.find("  # 2 \r\n", named_report), std::string::npos);
  EXPECT_NE(confirm.find("\r\n102001008   8 ", named_report), std::string::npos);
}

TEST(TalcheckDeckSize, MoreThanAHundredQuestionsAndFiveHundredCards) {
  tal::testing::PlantedDeck planted = tal::testing::planted_deck({.cards = 600, .items = 120});
  TestFolder folder;
  folder.write("BIG.DOC", tal::testing::deck_text(planted));
  DialogueRun d(folder, {"BIG.DOC", "", "", "N", "1", "", "", "", "", "1", "N"});
  EXPECT_TRUE(d.run(&talcheck::run));
  EXPECT_EQ(d.console.replies_left(), 0u);
  const std::string shown = d.console.transcript();
  EXPECT_NE(shown.find(" 600 cards with 5 or more marks each.\n"), std::string::npos);
  EXPECT_NE(shown.find("Collating 600 answers to 120 questions = 72000 Data Points\n"), std::string::npos);
  // The screen shows questions 1 to 50 of a paired report, the file all 120.
  EXPECT_NE(shown.find("Questions:    1...5...10....5...20....5...30....5...40....5...50 +\n"), std::string::npos);
  EXPECT_EQ(split_lines(folder.read("BARGRAPH.FIL")).size(), 122u);
  EXPECT_NE(folder.read("CONFIRM.FIL").find("  # 1 \r\n"), std::string::npos);
}

}  // namespace
}  // namespace tal::talcheck
