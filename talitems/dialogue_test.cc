// The item analysis program's dialogue on the memory console with scripted
// replies.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/console/memory_console.h"
#include "talitems/screens.h"
#include "talitems/talitems.h"
#include "tests/screen_rows.h"
#include "tests/test_folder.h"

namespace tal::talitems {
namespace {

using tal::testing::crlf;
using tal::testing::DialogueRun;
using tal::testing::golden;
using tal::testing::occurrences;
using tal::testing::PausedScreens;
using tal::testing::rows_of;
using tal::testing::run_paused;
using tal::testing::screen_rows;
using tal::testing::source_path;
using tal::testing::TestFolder;

const std::string kChoicePrompt = "Please enter 1, [2], 3, or BYE? ";
const std::string kFileNamePrompt = "TEST DATA FILE NAME? ";

// A folder with the small deck as SMALL.DOC and the graph template.
struct SmallDeckFolder : TestFolder {
  // The deck is enough for the histogram and the item analysis; the template is read for the score
  // plot alone.
  SmallDeckFolder() {
    copy_in("tests/decks/talitems_SMALL.DOC", "SMALL.DOC");
    copy_in("data/TLGRAPH1.DOC", "TLGRAPH1.DOC");
  }
};

TEST(TalitemsRun, SmallDeckAppendsTheThreeSections) {
  SmallDeckFolder folder;
  folder.write("PRINT.FIL", "EARLIER SECTION\r\n\f\r\n");
  // The replies in order: the suggested choice 2, which keeps PRINT.FIL, the deck name, then yes
  // to the item analysis and yes to the score plot, both by an empty reply.
  DialogueRun d(folder, {"", "SMALL.DOC", "", ""});
  EXPECT_TRUE(d.run(&talitems::run));
  EXPECT_EQ(d.console.replies_left(), 0u);
  EXPECT_EQ(folder.read("PRINT.FIL"), "EARLIER SECTION\r\n\f\r\n" + golden("talitems_small_histogram.fil") +
                                          golden("talitems_small_items.fil") + golden("talitems_small_plot.fil"));
  // The transcript keeps each counter number as it was written, while the screen ends up with the
  // last one: Low: 78 here is Low: 11 on the finished screen.
  const std::string shown = d.console.transcript();
  EXPECT_NE(shown.find("SCORING 11 TESTS: 1 \n 2 \n"), std::string::npos) << shown;
  EXPECT_NE(shown.find(" 6  QUESTIONS BEING ANALYZED 1 \n 2 \n 3 \n 4 \n 5 \n 6 \n"), std::string::npos);
  EXPECT_NE(shown.find("Plotting Scores High: 78  to Low: 78\n 77\n"), std::string::npos);
  // The text ends on the lowest score plotted, 11, with nothing after it: the eight characters are
  // two line ends and two numbers of three characters each.
  EXPECT_EQ(shown.substr(shown.size() - 8), "\n 12\n 11");
}

TEST(TalitemsRun, ScreenRowsOfTheKeyScoringAndPlotLines) {
  SmallDeckFolder folder;
  DialogueRun d(folder, {"", "SMALL.DOC", "", ""});
  d.run(&talitems::run);
  const Screen& s = d.console.screen();
  EXPECT_EQ(s.row_text(2), std::string(19, ' ') + "SMALL.DOC");
  EXPECT_EQ(s.row_text(4), "     ANSWER KEY AND INDIVIDUAL ITEM WEIGHTS");
  EXPECT_EQ(s.row_text(7), "ABCDE");
  EXPECT_EQ(s.row_text(8), "120312");
  // One weight per item: 1 + 2 + 0 + 3 + 1 + 2 makes the total of 9 shown in row 15, and the
  // single 0 matches its one informational item.
  EXPECT_EQ(s.row_text(15), " 6  ANSWERS  ( 1  INFORMATIONAL)    TOTAL ITEM WEIGHT = 9");
  EXPECT_EQ(s.row_text(17), "SCORING 11 TESTS:   11");
  EXPECT_EQ(s.row_text(18), "");
  EXPECT_EQ(s.row_text(19), "Plotting Scores High: 78  to Low:  11");
  EXPECT_EQ(s.row_text(20), "");
}

// Up to 1000 cards each number is shown; beyond that the counts fit one number per hundred cards
// and the last card: 1001 gives 10 + 1 = 11 and 25050 gives 250 + 1 = 251.
TEST(TalitemsRun, CardCounterShowsEveryCardOfADeckOfUpTo1000) {
  struct Case {
    int cards;
    std::size_t shown;  // numbers written
  } cases[] = {{11, 11}, {1000, 1000}, {1001, 11}, {25050, 251}};
  for (const Case& c : cases) {
    MemoryConsole console;
    for (int card = 1; card <= c.cards; ++card) show_card_counter(console, card, c.cards);
    const std::string written = console.transcript();
    std::vector<std::string> numbers;
    // Collects each run of digits. When the text ends in a digit the second search finds nothing
    // and returns npos, so end is held to the text's size; going on from there lets the loop
    // finish.
    for (std::size_t at = 0; (at = written.find_first_of("0123456789", at)) != std::string::npos;) {
      const std::size_t end = std::min(written.find_first_not_of("0123456789", at), written.size());
      numbers.push_back(written.substr(at, end - at));
      at = end;
    }
    EXPECT_EQ(numbers.size(), c.shown) << c.cards << " cards";
    EXPECT_EQ(numbers.back(), std::to_string(c.cards));  // the count ends on the last card
  }
}

TEST(TalitemsRun, ScreenAtTheItemAnalysisQuestion) {
  SmallDeckFolder folder;
  // The script stops after the deck name, so the item analysis question finds no reply and throws
  // InputEnded, which leaves the screen as it stood at that question.
  DialogueRun d(folder, {"", "SMALL.DOC"});
  EXPECT_THROW(d.run(&talitems::run), InputEnded);
  const Screen& s = d.console.screen();
  EXPECT_EQ(s.row_text(19), "ITEM ANALYSIS  ([Y], N)?");
  // The histogram block is written before the question.
  EXPECT_EQ(folder.read("PRINT.FIL"), golden("talitems_small_histogram.fil"));
}

TEST(TalitemsRun, DecliningTheItemAnalysisStillOffersThePlot) {
  SmallDeckFolder folder;
  DialogueRun d(folder, {"", "SMALL.DOC", "n", ""});
  EXPECT_TRUE(d.run(&talitems::run));
  EXPECT_EQ(folder.read("PRINT.FIL"), golden("talitems_small_histogram.fil") + golden("talitems_small_plot.fil"));
  // The progress line is missing from the transcript too, which shows that the analysis was not
  // started, rather than made and not printed.
  EXPECT_EQ(d.console.transcript().find("QUESTIONS BEING ANALYZED"), std::string::npos);
  EXPECT_EQ(d.console.screen().row_text(20), "Plotting Scores High: 78  to Low:  11");
}

TEST(TalitemsRun, DecliningThePlotEndsAtOnce) {
  for (const char* reply : {"N", "n"}) {
    // A new folder for each reply: PRINT.FIL is appended to, so a shared one would carry the first
    // pass's sections into the second comparison.
    SmallDeckFolder folder;
    DialogueRun d(folder, {"", "SMALL.DOC", "", reply});
    EXPECT_TRUE(d.run(&talitems::run));
    EXPECT_EQ(folder.read("PRINT.FIL"), golden("talitems_small_histogram.fil") + golden("talitems_small_items.fil"));
    EXPECT_EQ(d.console.row(), 17);  // three rows above the answer's next row
    EXPECT_EQ(d.console.screen().row_text(19), "");
  }
}

TEST(TalitemsScreens, TitleChoiceAndFileNameScreens) {
  TestFolder folder;
  // With no reply at all the run stops at its first question, the print file choice; the second
  // run below answers that one and stops at the file name.
  DialogueRun at_choice(folder, {});
  EXPECT_THROW(at_choice.run(&talitems::run), InputEnded);
  const Screen& c = at_choice.console.screen();
  EXPECT_EQ(c.row_text(2), std::string(11, ' ') + "Item Analysis, Histogram, and Graph of Individual Scores");
  EXPECT_EQ(c.row_text(3), std::string(80, '-'));
  EXPECT_EQ(c.row_text(5), std::string(21, ' ') + "All Analyses are Stored in PRINT.FIL");
  EXPECT_EQ(c.row_text(11), std::string(26, ' ') + "BYE                     (3)");
  EXPECT_EQ(c.row_text(17), std::string(23, ' ') + "Please enter 1, [2], 3, or BYE?");

  DialogueRun at_name(folder, {""});
  EXPECT_THROW(at_name.run(&talitems::run), InputEnded);
  const Screen& s = at_name.console.screen();
  EXPECT_EQ(s.row_text(3), std::string(30, ' ') + "TEST DATA FILE NAME");
  EXPECT_EQ(s.row_text(4), "");
  EXPECT_EQ(s.row_text(5), std::string(80, '-'));
  EXPECT_EQ(s.row_text(6), std::string(18, ' ') + "Please see/enter practice file: TLSAMPLE.DOC");
  EXPECT_EQ(s.row_text(7), std::string(80, '-'));
  EXPECT_EQ(s.row_text(8), std::string(20, ' ') + "Press <ENTER> key for suggested example.");
  EXPECT_EQ(s.row_text(9), std::string(80, '-'));
  EXPECT_EQ(s.row_text(11), std::string(19, ' ') + "TEST DATA FILE NAME?");
}

// Replies that are numbers are rounded: 0.6 and 1.4 count as 1 and remove PRINT.FIL, 3.6 counts as
// 4 and brings the choice again. Replies such as 0, -7 and X keep the file like 2. The reply 3
// leaves as BYE does, but 3.0 goes on to the file name with the file kept, so leaving depends on
// the text of the reply and not on its value.
TEST(TalitemsPrintFileChoice, RepliesAreReadAsNumbers) {
  struct Case {
    const char* reply;
    bool kept;
    int choices;  // times the choice was asked
    bool file_name_screen;
  } cases[] = {
      {"", true, 1, true},    {"2", true, 1, true},    {"0", true, 1, true},   {"3.0", true, 1, true},
      {"-7", true, 1, true},  {"X", true, 1, true},    {"1", false, 1, true},  {"1.4", false, 1, true},
      {"0.6", false, 1, true}, {"4", true, 2, false},  {"10", true, 2, false}, {"12", true, 2, false},
      {"3.6", true, 2, false}, {"bye", true, 1, false}, {"3", true, 1, false},
  };
  for (const Case& c : cases) {
    TestFolder folder;
    folder.write("PRINT.FIL", "old\r\n");
    // Every path ends with BYE: at the file-name screen, or at the redrawn choice.
    DialogueRun d(folder, {c.reply, "BYE", "BYE"});
    // Replies may be left over, so their number is not checked: after 3 or bye neither BYE is
    // read, after 2 one of them.
    EXPECT_TRUE(d.run(&talitems::run)) << c.reply;
    const std::string shown = d.console.transcript();
    EXPECT_EQ(occurrences(shown, kChoicePrompt), c.choices) << c.reply;
    EXPECT_EQ(folder.has("PRINT.FIL"), c.kept) << c.reply;
    EXPECT_EQ(occurrences(shown, kFileNamePrompt), c.file_name_screen ? 1 : 0) << c.reply;
  }
}

TEST(TalitemsFileName, MissingDeckPausesAndComesBack) {
  TestFolder folder;
  // The empty third reply takes the suggested TLSAMPLE.DOC, which this folder lacks as well, so
  // both missing names go through the same message and pause; Bye then ends the run at the third
  // prompt.
  PausedScreens console({"", "NOSUCH.DOC", "", "Bye"});
  EXPECT_TRUE(run_paused(folder, console, &talitems::run));
  EXPECT_EQ(console.pauses(), (std::vector<int>{2, 2}));
  ASSERT_EQ(console.at_pauses.size(), 2u);
  EXPECT_EQ(rows_of(console.at_pauses[0], 11, 14),
            std::string(19, ' ') + kFileNamePrompt + "NOSUCH.DOC\n\nCOULD NOT FIND NOSUCH.DOC\n\n");
  EXPECT_EQ(rows_of(console.at_pauses[1], 13, 13), "COULD NOT FIND TLSAMPLE.DOC\n");  // the empty reply
  EXPECT_EQ(occurrences(console.transcript(), kFileNamePrompt), 3);
}

TEST(TalitemsFileName, TypedNameFindsItsFileInAnyCase) {
  TestFolder folder;
  // Both files lie here in lower case: the deck is asked for as SMALL.DOC, and the plot section
  // below shows that the template was found too.
  folder.copy_in("tests/decks/talitems_SMALL.DOC", "small.doc");
  folder.copy_in("data/TLGRAPH1.DOC", "tlgraph1.doc");
  DialogueRun d(folder, {"", "SMALL.DOC", "", ""});
  EXPECT_TRUE(d.run(&talitems::run));
  EXPECT_EQ(folder.read("PRINT.FIL"), golden("talitems_small_histogram.fil") + golden("talitems_small_items.fil") +
                                          golden("talitems_small_plot.fil"));
}

// The three digits after 555 give the number of items: 004 in most of these decks, 000 in the
// last. A deck with cards but no weight needs further replies, so each case brings those its
// screens ask for before the run is back at the file name.
TEST(TalitemsDeckLimits, UnusableDecksGetAMessageAndTheFileNameScreen) {
  struct Case {
    std::vector<std::string> lines;
    std::vector<std::string> replies;  // after the deck name
    const char* message;
  } cases[] = {
      {{"555004000 ABCD"}, {}, "D.DOC DOES NOT HOLD AN ANSWER KEY CARD AND AN ITEM WEIGHT CARD."},
      {{"555004000 ABCD", "666000000 AAAA"}, {}, "D.DOC HOLDS NO ANSWER CARDS."},
      // Every weight blank, weights of value 0, and no items at all.
      {{"555004000 ABCD", "666000000", "001001001 ABCD"}, {""}, "The item weights add up to 0"},
      {{"555004000 ABCD", "666000000 @@@@", "001001001 ABCD"}, {""}, "The item weights add up to 0"},
      {{"555000000 ABCD", "666000000 AAAA", "001001001 ABCD"}, {"none", ""}, "The item weights add up to 0"},
  };
  for (const Case& c : cases) {
    TestFolder folder;
    folder.write("D.DOC", crlf(c.lines));
    std::vector<std::string> replies{"", "D.DOC"};
    replies.insert(replies.end(), c.replies.begin(), c.replies.end());
    replies.push_back("BYE");
    DialogueRun d(folder, replies);
    EXPECT_TRUE(d.run(&talitems::run)) << c.message;
    EXPECT_EQ(d.console.replies_left(), 0u) << c.message;
    const std::string shown = d.console.transcript();
    EXPECT_NE(shown.find(c.message), std::string::npos) << c.message;
    EXPECT_EQ(occurrences(shown, kFileNamePrompt), 2) << c.message;
    EXPECT_FALSE(folder.has("PRINT.FIL")) << c.message;
  }
}

TEST(TalitemsDeckLimits, MoreCardsThanTheTableHoldsEndsTheRun) {
  TestFolder folder;
  std::vector<std::string> lines{"555004000 ABCD", "666000000 AAAA"};
  // Two lines for the key and weight cards, then one answer card more than the table can hold.
  lines.resize(2 + kMostAnalysedCards + 1, "001001001 ABCD");
  folder.write("D.DOC", crlf(lines));
  // No BYE is scripted: the run has to end by itself after the message, where going back to the
  // file name would run out of replies.
  PausedScreens console({"", "D.DOC"});
  EXPECT_TRUE(run_paused(folder, console, &talitems::run));
  EXPECT_EQ(console.bells(), 1);
  EXPECT_EQ(console.pauses(), std::vector<int>{3});
  ASSERT_EQ(console.at_pauses.size(), 1u);
  EXPECT_EQ(rows_of(console.at_pauses[0], 11, 16),
            std::string(19, ' ') + kFileNamePrompt + "D.DOC\n\n\nOut of String Space.\nTest deck is too large.\n\n");
  EXPECT_FALSE(folder.has("PRINT.FIL"));
}

// A deck of 100 items, every weight A, with the given answer cards.
std::string hundred_item_deck(const std::vector<std::string>& answers) {
  const std::string key(100, 'C');
  std::vector<std::string> lines{"555100000 " + key, "666000000 " + std::string(100, 'A')};
  for (std::size_t i = 0; i < answers.size(); ++i) {
    // Pads the card's number to three digits, so i = 7 gives the ID 001001007. The remainder keeps
    // it at three: from 1000 on the number would have four digits, and 3 minus its length would
    // wrap to a huge count. With it, 1000 becomes 000 again.
    lines.push_back("001001" + std::string(3 - std::to_string(i % 1000).size(), '0') + std::to_string(i % 1000) +
                    " " + answers[i]);
  }
  return crlf(lines);
}

TEST(TalitemsDeckLimits, FullTableOfPerfectScoresKeepsItsAverage) {
  // 501 perfect scores, the table's old limit: a 16-bit running sum would
  // pass 32767 at the 328th.
  TestFolder folder;
  folder.copy_in("data/TLGRAPH1.DOC", "TLGRAPH1.DOC");
  folder.write("D.DOC", hundred_item_deck(std::vector<std::string>(501, std::string(100, 'C'))));
  DialogueRun d(folder, {"", "D.DOC", "", ""});
  EXPECT_TRUE(d.run(&talitems::run));
  const std::string print = folder.read("PRINT.FIL");
  EXPECT_EQ(print.substr(0, print.find("\f")),
            "FREQ  SCORE  HISTOGRAM\r\n501    100 : " + std::string(501, 'X') +
                "\r\n\r\nAVERAGE =            100.00\r\nSTANDARD DEVIATION =   0.00\r\nNUMBER =             501\r\n");
  // One plotted line, its count of 501 at the column of 100 percent marked:
  // the template's frame shows through the 0.
  // The 1 lands on the blank before the score label.
  const std::string plot_line = " |" + std::string(100, ' ') + "5|1100  ";
  EXPECT_NE(print.find("\r\n" + plot_line + "\r\n"), std::string::npos);
  // Everybody right on every item: no discrimination to measure.
  EXPECT_NE(print.find("  1.      0      0      0    501*     0      0     100   100   100   \r\n"
                       "        0/0    0/0    0/0  250/251  0/0    0/0     100   1.0   100      .00\r\n"),
            std::string::npos);
}

// Neither deck has any spread in its scores: one card, or two with 50 right answers each. A
// quotient over the deviation would be undefined here, so the printed reports are searched for the
// marks of such values.
TEST(TalitemsDeckLimits, OneCardAndEqualScoresRunThroughAllReports) {
  struct Case {
    std::vector<std::string> answers;
    const char* deviation;
  } cases[] = {
      {{std::string(60, 'C')}, "STANDARD DEVIATION =   0.00"},
      // Two cards alike in score, each right where the other is wrong.
      {{std::string(50, 'C') + std::string(50, 'A'), std::string(50, 'A') + std::string(50, 'C')},
       "STANDARD DEVIATION =   0.00"},
  };
  for (const Case& c : cases) {
    TestFolder folder;
    folder.copy_in("data/TLGRAPH1.DOC", "TLGRAPH1.DOC");
    folder.write("D.DOC", hundred_item_deck(c.answers));
    DialogueRun d(folder, {"", "D.DOC", "", ""});
    EXPECT_TRUE(d.run(&talitems::run));
    const std::string print = folder.read("PRINT.FIL");
    EXPECT_NE(print.find(c.deviation), std::string::npos);
    EXPECT_EQ(occurrences(print, "\f\r\n"), 3);
    EXPECT_NE(print.find("AVERAGE CHI SQUARE FOR THE TEST ="), std::string::npos);
    // No undefined value reached a report.
    EXPECT_EQ(print.find("NAN"), std::string::npos);
    EXPECT_EQ(print.find("INF"), std::string::npos);
  }
}

TEST(TalitemsGraphTemplate, MissingOrShortTemplateGivesNoPlot) {
  struct Case {
    int lines;  // -1: no template file
    const char* message;
  } cases[] = {
      {-1, "COULD NOT FIND TLGRAPH1.DOC, THE GRAPH TEMPLATE: NO SCORE PLOT."},
      {0, "TLGRAPH1.DOC HOLDS 0 LINES OF ITS 104: NO SCORE PLOT."},
      {103, "TLGRAPH1.DOC HOLDS 103 LINES OF ITS 104: NO SCORE PLOT."},
  };
  for (const Case& c : cases) {
    TestFolder folder;
    folder.copy_in("tests/decks/talitems_SMALL.DOC", "SMALL.DOC");
    // No file and an empty file are different cases: -1 writes nothing, 0 writes a file without
    // lines, and each has its own message.
    if (c.lines >= 0) folder.write("TLGRAPH1.DOC", crlf(std::vector<std::string>(c.lines, "grid")));
    // The last reply answers the request to continue under the message. The suite's folder is
    // named below for the short files alone: with no copy here, the run would take the suite's and
    // draw the plot.
    DialogueRun d(folder, {"", "SMALL.DOC", "", "", ""});
    // A copy in the working folder, even a short one, wins over the suite's.
    if (c.lines >= 0) d.session.data_folder = source_path("data");
    EXPECT_TRUE(d.run(&talitems::run)) << c.message;
    EXPECT_EQ(d.console.replies_left(), 0u);
    EXPECT_EQ(screen_rows(d.console.screen(), 18, 21),
              "\n" + std::string(c.message) + "\nPlease press <ENTER> key to continue?\n\n")
        << c.message;
    // The two earlier sections stand: they were written before the template was looked for.
    EXPECT_EQ(folder.read("PRINT.FIL"), golden("talitems_small_histogram.fil") + golden("talitems_small_items.fil"));
  }
}

TEST(TalitemsGraphTemplate, MissingHereIsReadFromTheSuitesDataFolder) {
  TestFolder folder;
  folder.copy_in("tests/decks/talitems_SMALL.DOC", "SMALL.DOC");
  TestFolder data;
  data.copy_in("data/TLGRAPH1.DOC", "TLGRAPH1.DOC");
  DialogueRun d(folder, {"", "SMALL.DOC", "", ""});
  d.session.data_folder = data.path();
  EXPECT_TRUE(d.run(&talitems::run));
  EXPECT_EQ(folder.read("PRINT.FIL"), golden("talitems_small_histogram.fil") + golden("talitems_small_items.fil") +
                                          golden("talitems_small_plot.fil"));
  EXPECT_FALSE(folder.has("TLGRAPH1.DOC"));  // read there, not copied here
}

TEST(TalitemsGraphTemplate, LinesAfterTheFirst104AreIgnored) {
  SmallDeckFolder folder;
  folder.write("TLGRAPH1.DOC", folder.read("TLGRAPH1.DOC") + "EXTRA LINE\r\n");
  DialogueRun d(folder, {"", "SMALL.DOC", "N", ""});
  EXPECT_TRUE(d.run(&talitems::run));
  // The plot is the same as with the plain template, so the added line changed nothing.
  EXPECT_EQ(folder.read("PRINT.FIL"), golden("talitems_small_histogram.fil") + golden("talitems_small_plot.fil"));
}

}  // namespace
}  // namespace tal::talitems
