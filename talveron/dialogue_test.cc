// The scoring program's dialogue on the memory console with scripted replies.
#include <gtest/gtest.h>

#include "talveron/talveron.h"
#include "tests/screen_rows.h"
#include "tests/test_folder.h"

namespace tal::talveron {
namespace {

using tal::testing::crlf;
using tal::testing::DialogueRun;
using tal::testing::occurrences;
using tal::testing::PausedScreens;
using tal::testing::rows_of;
using tal::testing::run_paused;
using tal::testing::screen_rows;
using tal::testing::TestFolder;

// The blank at the end belongs to the printed prompt; the checks of screen rows further down leave
// it out.
const std::string kChoicePrompt = "Please enter 1, [2], 3, or BYE? ";

// Shows how loosely a reply is read: an empty one, 0, 12 and 2X keep the file just as 2 does,
// while 4, X, a and 31 draw the choice screen again.
TEST(TalveronPrintFileChoice, RepliesKeepDeleteRedrawOrEnd) {
  struct Case {
    const char* reply;
    bool kept;      // PRINT.FIL still holds the old text after the choice
    int choices;    // times the choice screen was drawn
    bool file_name_screen;
  } cases[] = {
      {"", true, 1, true},    {"2", true, 1, true},   {"0", true, 1, true},   {"12", true, 1, true},
      {"2X", true, 1, true},  {"1", false, 1, true},  {"4", true, 2, false},  {"X", true, 2, false},
      {"a", true, 2, false},  {"31", true, 2, false}, {"bye", true, 1, false}, {"3", true, 1, false},
  };
  for (const Case& c : cases) {
    TestFolder folder;
    folder.write("PRINT.FIL", "old\r\n");
    // Every path ends with BYE: at the file-name screen, or at the redrawn choice.
    DialogueRun d(folder, {"", c.reply, "BYE", "BYE"});
    // A script that runs out of replies throws InputEnded instead, so a normal return shows that
    // the program came to its own end.
    EXPECT_TRUE(d.run(&talveron::run));
    // The transcript keeps what earlier screens printed, so counting the prompt in it counts how
    // often the screen was drawn.
    const std::string shown = d.console.transcript();
    EXPECT_EQ(occurrences(shown, kChoicePrompt), c.choices) << c.reply;
    EXPECT_EQ(folder.has("PRINT.FIL"), c.kept) << c.reply;
    // BYE at the file-name prompt ends the run, so the prompt appears once at most.
    EXPECT_EQ(occurrences(shown, "TEST DATA FILE NAME? "), c.file_name_screen ? 1 : 0) << c.reply;
  }
}

TEST(TalveronPrintFileChoice, DeletionSaysWhatItDid) {
  TestFolder folder;
  folder.write("PRINT.FIL", "old\r\n");
  // The screen as it stands during the pause before the file-name screen.
  const std::string deleted = "\n\n\n\n" + std::string(19, ' ') + "OLD PRINT.FIL DELETED\n\n" +
                              std::string(20, ' ') + "NEW PRINT.FIL READY\n\n";
  // The replies leave the opening screen, choose deletion and end the run at the file-name screen.
  PausedScreens d({"", "1", "BYE"});
  EXPECT_TRUE(run_paused(folder, d, &talveron::run));
  EXPECT_EQ(d.pauses(), std::vector<int>{2});
  ASSERT_EQ(d.at_pauses.size(), 1u);
  // Rows 1 to 4 are empty, the deletion is reported on row 5 and the new file on row 7.
  EXPECT_EQ(rows_of(d.at_pauses[0], 1, 8), deleted);
  EXPECT_FALSE(folder.has("PRINT.FIL"));

  // With no PRINT.FIL to delete, row 5 stays empty, and the line about the new file keeps its
  // place on row 7.
  TestFolder empty;
  PausedScreens none({"", "1", "BYE"});
  EXPECT_TRUE(run_paused(empty, none, &talveron::run));
  ASSERT_EQ(none.at_pauses.size(), 1u);
  EXPECT_EQ(rows_of(none.at_pauses[0], 1, 8), "\n\n\n\n\n\n" + std::string(20, ' ') + "NEW PRINT.FIL READY\n\n");
}

TEST(TalveronScreens, ChoiceAndFileNameScreensAtTheirRowsAndColumns) {
  TestFolder folder;
  DialogueRun d(folder, {"", "2"});
  // The input ends at the file-name prompt: the screen shows it.
  EXPECT_THROW(d.run(&talveron::run), InputEnded);
  // Unlike the transcript, the screen holds only what stands on it now, by row.
  const Screen& s = d.console.screen();
  EXPECT_EQ(s.row_text(3), std::string(30, ' ') + "TEST DATA FILE NAME");
  EXPECT_EQ(s.row_text(4), std::string(80, '-'));
  EXPECT_EQ(s.row_text(5), std::string(19, ' ') + "Please see/enter practice file: TLSAMPLE.DOC");
  EXPECT_EQ(s.row_text(7), std::string(23, ' ') + "Press <ENTER> key for [sample] file.");
  EXPECT_EQ(s.row_text(10), std::string(14, ' ') + "TEST DATA FILE NAME?");
}

TEST(TalveronScreens, ChoiceScreenLayout) {
  TestFolder folder;
  // The single reply leaves the opening screen, so the input ends at the choice prompt and the
  // screen still shows the choices.
  DialogueRun d(folder, {""});
  EXPECT_THROW(d.run(&talveron::run), InputEnded);
  const Screen& s = d.console.screen();
  EXPECT_EQ(s.row_text(3), std::string(21, ' ') + "All Analyses are Stored in PRINT.FIL");
  EXPECT_EQ(s.row_text(5), std::string(80, '-'));
  EXPECT_EQ(s.row_text(7), std::string(26, ' ') + "Delete old PRINT.FIL  (1)");
  EXPECT_EQ(s.row_text(8), std::string(26, ' ') + "Add to old PRINT.FIL  [2]");
  EXPECT_EQ(s.row_text(9), std::string(26, ' ') + "BYE                   (3)");
  EXPECT_EQ(s.row_text(12), std::string(19, ' ') + "Press <ENTER> key for [suggested] values.");
  EXPECT_EQ(s.row_text(15), std::string(23, ' ') + "Please enter 1, [2], 3, or BYE?");
}

TEST(TalveronFileName, MissingDeckComesBackToTheFileNameScreen) {
  TestFolder folder;
  // The empty reply after NOSUCH.DOC asks for the practice deck, which this folder does not hold
  // either, so both names are reported missing.
  DialogueRun d(folder, {"", "", "NOSUCH.DOC", "", "bye"});
  EXPECT_TRUE(d.run(&talveron::run));
  const std::string shown = d.console.transcript();
  EXPECT_NE(shown.find("COULD NOT FIND NOSUCH.DOC\n"), std::string::npos);
  EXPECT_NE(shown.find("COULD NOT FIND TLSAMPLE.DOC\n"), std::string::npos);  // the empty reply
  // One prompt each for NOSUCH.DOC, the empty reply and bye.
  EXPECT_EQ(occurrences(shown, "TEST DATA FILE NAME? "), 3);
}

TEST(TalveronFileName, UnreadableDeckSaysWhyAndComesBackToTheFileNameScreen) {
  TestFolder folder;
  // A name that leads round in a loop of links: no one can open it.
  std::filesystem::create_symlink("D.DOC", folder / "D.DOC");
  DialogueRun d(folder, {"", "", "D.DOC", "bye"});
  EXPECT_TRUE(d.run(&talveron::run));
  const std::string shown = d.console.transcript();
  EXPECT_NE(shown.find("\nCOULD NOT READ D.DOC: Too many levels of symbolic links\n"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("COULD NOT FIND"), std::string::npos);
  EXPECT_EQ(occurrences(shown, "TEST DATA FILE NAME? "), 2);
}

TEST(TalveronFileName, TypedNameMatchesItsFileInAnyCase) {
  TestFolder folder;
  // The file gets a name in mixed case and the reply is in capitals, so an exact comparison of
  // names would not find it.
  folder.copy_in("tests/decks/DUPLICATE.DOC", "Duplicate.Doc");
  DialogueRun d(folder, {"", "", "DUPLICATE.DOC", ""});
  EXPECT_TRUE(d.run(&talveron::run));
  // The heading shows the name as typed.
  EXPECT_NE(folder.read("PRINT.FIL").find("DUPLICATE.DOC  14:05:09  03-07-1994"), std::string::npos);
}

TEST(TalveronDuplicates, StopAfterTheAnswerSheets) {
  TestFolder folder;
  folder.copy_in("tests/decks/DUPLICATE.DOC", "DUPLICATE.DOC");
  // The earlier section shows that an empty reply at the choice adds to PRINT.FIL: it must still
  // stand, unchanged, before the new answer sheets.
  folder.write("PRINT.FIL", "EARLIER SECTION\r\n\f\r\n");
  DialogueRun d(folder, {"", "", "DUPLICATE.DOC", ""});
  EXPECT_TRUE(d.run(&talveron::run));
  // No reply is left over, so the run asked for exactly as many as were scripted.
  EXPECT_EQ(d.console.replies_left(), 0u);
  // The whole file is compared, so anything printed after the answer sheets would fail the test
  // too.
  EXPECT_EQ(folder.read("PRINT.FIL"), "EARLIER SECTION\r\n\f\r\n" + tal::testing::golden("duplicate_print.fil"));
  const std::string rule(80, '-');
  // The audit row covers six cards: one numbered 0 or below, then 1 and 2, a card not above 2,
  // markers for the missing 3 and 4, then 5 and 6. The two <-= markers make the count of 2. The
  // beeps take no room on the screen.
  EXPECT_EQ(screen_rows(d.console.screen(), 13, 24),
            std::string(27, ' ') + "SCORING  6 TESTS\n\n" + rule + "\n" + std::string(9, ' ') +
                "TEST NUMBER AUDIT:     [-0-] = missing     [<-=] = duplicate\n" + rule +
                "\n"
                "<-=   1   2 <-= -0- -0-   5   6\n"
                "\n"
                " 2 duplicate number(s).\n"
                "Please correct and start again.\n"
                "\n"
                "Please press <ENTER> key to continue?\n"
                "\n");
  // Each audit entry ends in a blank, the last one too.
  EXPECT_NE(d.console.transcript().find("<-=   1   2 <-= -0- -0-   5   6 \n"), std::string::npos);
  // WINNER.FIL belongs to the ranking stage, which a deck with duplicates must not reach.
  EXPECT_FALSE(folder.has("WINNER.FIL"));
}

TEST(TalveronDuplicates, TestNumberTooLargeForItsColumnsStopsBeforeTheTables) {
  TestFolder folder;
  // Columns 7-9 of the fourth line hold 1D3, which reads as 1000. The cards are sorted by the text
  // of those columns, so it comes after 002 although it stands before it in the file, and the
  // audit row ends in the duplicate marker.
  folder.write("D.DOC", crlf({"555002000 AB", "666000000 AA", "001001001 AB", "0010011D3 AB", "001001002 AB"}));
  DialogueRun d(folder, {"", "", "D.DOC", ""});
  EXPECT_TRUE(d.run(&talveron::run));
  EXPECT_EQ(d.console.replies_left(), 0u);
  // Test number 1000 counts as a duplicate in the audit.
  EXPECT_EQ(screen_rows(d.console.screen(), 18, 21), "  1   2 <-=\n\n 1 duplicate number(s).\nPlease correct and start again.\n")
      << d.console.screen_text();
  // The run ends at the duplicates stop, before rank_and_report, so neither file may exist.
  EXPECT_FALSE(folder.has("WINNER.FIL"));
  EXPECT_FALSE(folder.has("SCHOOL.FIL"));
}

// The first deck lacks the weight card and the second has no answer card. The third has 1002
// lines: two are taken as key and weights, which leaves 1000 cards, one more than the 999 allowed.
TEST(TalveronDeckLimits, UnusableDecksGetAMessageAndTheFileNameScreen) {
  struct Case {
    std::vector<std::string> lines;
    const char* message;
  } cases[] = {
      {{"555004000 ABCD"}, "D.DOC DOES NOT HOLD AN ANSWER KEY CARD AND AN ITEM WEIGHT CARD."},
      {{"555004000 ABCD", "666000000 AAAA"}, "D.DOC HOLDS NO ANSWER CARDS."},
      {std::vector<std::string>(2 + 1000, "555004000 ABCD"), "At most 999 answer cards can be scored."},
  };
  for (const Case& c : cases) {
    TestFolder folder;
    folder.write("D.DOC", crlf(c.lines));
    // BYE is answered at the file-name screen, to which a refused deck leads back.
    DialogueRun d(folder, {"", "", "D.DOC", "BYE"});
    EXPECT_TRUE(d.run(&talveron::run));
    EXPECT_NE(d.console.transcript().find(c.message), std::string::npos) << c.message;
    // The deck is refused before the answer sheets are begun, so PRINT.FIL is not even created.
    EXPECT_FALSE(folder.has("PRINT.FIL"));
  }
}

// The percent factor is 100 divided by the total weight, so a total of 0 has to be caught before
// any card is scored.
TEST(TalveronDeckLimits, ZeroTotalWeightStopsBeforeScoring) {
  TestFolder folder;
  // The weight card ends after its first nine columns and gives no weight to any of the four
  // items.
  folder.write("D.DOC", crlf({"555004000 ABCD", "666000000", "001001001 ABCD"}));
  DialogueRun d(folder, {"", "", "D.DOC", "", "BYE"});
  EXPECT_TRUE(d.run(&talveron::run));
  EXPECT_NE(d.console.transcript().find("The item weights add up to 0: no card can be scored."),
            std::string::npos);
  // Scoring would have opened PRINT.FIL for the section heading, so its absence shows that scoring
  // never began.
  EXPECT_FALSE(folder.has("PRINT.FIL"));
}

}  // namespace
}  // namespace tal::talveron
