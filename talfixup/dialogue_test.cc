// The correction program's dialogue on the memory console with scripted
// replies.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "common/console/hand_over.h"
#include "talfixup/talfixup.h"
#include "tests/file_size_limit.h"
#include "tests/leaving_console.h"
#include "tests/test_folder.h"
#include "tests/tlraw_replies.h"

namespace tal::talfixup {
namespace {

using tal::testing::crlf;
using tal::testing::DialogueRun;
using tal::testing::golden;
using tal::testing::kTlrawReplies;
using tal::testing::occurrences;
using tal::testing::TestFolder;

// The heading of a check pass and, below it, that of the scroll check. Counting them in the
// transcript tells how many passes ran and whether the scroll check was reached.
const std::string kCheckPass = "OLD-replaced-by-NEW line editor + special codes";
const std::string kScrollCheck = "SCROLL AND LINE EDITOR, FINAL VISUAL CHECK";
// Ends at the bracket because the default that follows is the raw deck's name as the operator
// typed it, which differs from test to test.
const std::string kSaveQuestion = "CORRECTED DATA FILE NAME [";
// Under a slot of the scroll check that the save step does not write.
const std::string kNotWritten = "    (NOT A LINE OF THE FILE: AN EDIT HERE IS NOT SAVED)\n";

// A deck without reading failures when searched for Fs only.
const std::vector<std::string> kCleanLines = {"555005000 ABCDE", "666000000 AAAAA", "001001001 ABCDE",
                                              "001001002 BBCDE", "001001003 CBCDE", "001001004 DBCDE",
                                              "001001005 EBCDE"};

// From the introduction to the check pass of D.DOC: last item 5, Fs only.
const std::vector<std::string> kToCheckPass = {"", "D.DOC", "5", "", ""};
// After a pass without failures: no missing test, no recheck, no scroll,
// saved over the raw deck.
const std::vector<std::string> kToSave = {"", "", "", ""};

// Replies are used up strictly in order, so the order of the parts is the order of the prompts.
// The first list is taken by value, which leaves shared lists such as kToCheckPass unchanged for
// the next test.
std::vector<std::string> joined(std::vector<std::string> first, const std::vector<std::string>& then) {
  first.insert(first.end(), then.begin(), then.end());
  return first;
}

// Compares decks line by line, without their line ends. Where the exact bytes matter, the tests
// compare the file with crlf() or a literal instead.
std::vector<std::string> lines_of(const std::string& bytes) { return tal::split_lines(bytes); }

// The reply list ends with the answer at the save question, since a successful save hands over at
// once. The log joins the deck in the folder because lines were changed.
TEST(TalfixupDialogue, PracticeDeckCorrectedByEveryKindOfReply) {
  TestFolder folder;
  folder.copy_in("data/TLRAW.DOC", "TLRAW.DOC");
  DialogueRun d(folder, kTlrawReplies);
  EXPECT_TRUE(d.run(&talfixup::run));
  EXPECT_EQ(folder.read("TLRAW.DOC"), golden("talfixup_tlraw_corrected.doc"));
  EXPECT_EQ(d.console.replies_left(), 0u);
  const std::string shown = d.console.transcript();
  // Two headings mean that the recheck was accepted once and declined after the second pass.
  EXPECT_EQ(occurrences(shown, kCheckPass), 2);
  // An OLD text that is not in the line leads back to the OLD step, not out of the editor.
  EXPECT_NE(shown.find("NO FIND ZZ\nOLD? \n"), std::string::npos) << shown;
  EXPECT_NE(shown.find("\n 14  RECORDS IN TLRAW.DOC"), std::string::npos) << shown;
  EXPECT_EQ(folder.names(), (std::set<std::string>{"TLRAW.DOC", "FIXUP.LOG"}));
}

// The introduction takes only BYE or bye as leaving, while the file name screen takes mixed case
// too. So "Bye" at the introduction moves on to one file name screen, where the next reply ends
// the run. At the instructions BYE merely stops the repetition, and the file name screen still
// follows.
TEST(TalfixupDialogue, OpeningRepliesEndOrGoOn) {
  struct Case {
    const char* name;
    std::vector<std::string> replies;
    int file_name_screens;
    bool loaded;  // the line count was shown
  } cases[] = {
      {"bye at the introduction", {"bye"}, 0, false},
      {"Bye at the introduction is no BYE", {"Bye", "BYE"}, 1, false},
      {"instructions twice", {"y", "Y", "n", "bye"}, 1, false},
      {"BYE is no command at the instructions", {"Y", "BYE", "Bye"}, 1, false},
      {"a missing deck asks again", {"", "NONE.DOC", "", "bYe"}, 3, false},
      {"a folder is no deck", {"", ".", "BYE"}, 2, false},
      {"BYE at the search mode", {"", "d.doc", "40", "bye"}, 1, false},
      {"BYE at the start line: the file name again", {"", "D.DOC", "", "", "BYE", "BYE"}, 2, true},
  };
  for (const Case& c : cases) {
    TestFolder folder;
    folder.write("D.DOC", crlf(kCleanLines));
    DialogueRun d(folder, c.replies);
    EXPECT_TRUE(d.run(&talfixup::run)) << c.name;
    const std::string shown = d.console.transcript();
    EXPECT_EQ(occurrences(shown, "NAME OF TEST DATA STORAGE FILE FROM CARD READER? "), c.file_name_screens) << c.name;
    // The count is shown only after the search mode is answered and the deck loaded. BYE at the
    // search mode therefore gives 0, and BYE at the start line gives 1, although the file name
    // screen then comes up a second time.
    EXPECT_EQ(occurrences(shown, "7 LINES OF DATA IN FILE."), c.loaded ? 1 : 0) << c.name;
    // Guards against a dialogue that ends too early. One that asks too often is caught as well,
    // because running out of replies throws InputEnded.
    EXPECT_EQ(d.console.replies_left(), 0u) << c.name;
    EXPECT_EQ(folder.read("D.DOC"), crlf(kCleanLines)) << c.name;
  }
}

TEST(TalfixupDialogue, MissingDeckMessageAndPause) {
  TestFolder folder;
  DialogueRun d(folder, {"", "nofile.doc", "BYE"});
  EXPECT_TRUE(d.run(&talfixup::run));
  EXPECT_NE(d.console.transcript().find("\nCould not find: nofile.doc\nEnter BYE if you do not have a valid file name."),
            std::string::npos);
  // One failed name gives exactly one pause and one bell; BYE at the second file name screen adds
  // neither.
  EXPECT_EQ(d.console.pauses(), std::vector<int>{3});
  EXPECT_EQ(d.console.bells(), 1);
}

// Every STOP or BYE of the editing dialogue saves every line held, cut to
// the last item, corrected or not.
TEST(TalfixupDialogue, StopOrByeAnywhereInEditingSavesEveryLine) {
  const std::vector<std::string> raw = {"555003000 ABCFFF", "666000000 AAA", "0010010Y1 ABFXX", "001001002 ABC"};
  const std::vector<std::string> cut = {"555003000 ABC", "666000000 AAA", "0010010Y1 ABF", "001001002 ABC"};
  const std::vector<std::string> open = {"", "D.DOC", "3", "", ""};
  struct Case {
    const char* name;
    std::vector<std::string> replies;
    std::vector<std::string> saved;
  } cases[] = {
      {"STOP at the first flagged position", {"STOP", ""}, cut},
      {"bye at the first flagged position", {"bye", ""}, cut},
      {"stop at a flagged item", {"0", "stop", ""}, {cut[0], cut[1], "001001001 ABF", cut[3]}},
      {"STOP at the OLD step of a mark in column 10",
       {"R", "12345678", "STOP", ""},
       {cut[0], cut[1], "12345678 ABF", cut[3]}},
      {"STOP in the missing-test entry", {"0", "C", "012001003 ABC", "STOP", ""},
       {cut[0], cut[1], "001001001 ABC", cut[3], "012001003 ABC"}},
      {"BYE at the recheck", {"0", "C", "", "BYE", ""}, {cut[0], cut[1], "001001001 ABC", cut[3]}},
      {"STOP at a scrolled line", {"0", "C", "", "", "S", "STOP", ""}, {cut[0], cut[1], "001001001 ABC", cut[3]}},
  };
  // The final empty reply in each case accepts the raw deck's name at the save question. In the R
  // case the new ID has 8 characters for a field of 9, so the answers move one column left:
  // "12345678 ABF" has its A in column 10, and that mark brings up the OLD step where STOP is
  // typed.
  for (const Case& c : cases) {
    TestFolder folder;
    folder.write("D.DOC", crlf(raw));
    DialogueRun d(folder, joined(open, c.replies));
    EXPECT_TRUE(d.run(&talfixup::run)) << c.name;
    EXPECT_EQ(lines_of(folder.read("D.DOC")), c.saved) << c.name;
    // However deep in the dialogue STOP or BYE is typed, it must lead to the save step once,
    // without passing through the stages in between.
    EXPECT_EQ(occurrences(d.console.transcript(), kSaveQuestion), 1) << c.name;
    EXPECT_EQ(d.console.replies_left(), 0u) << c.name;
  }
}

// In the first case column 3 keeps its blank and column 4 takes 7, giving "00 701001"; then a and
// c are raised to capitals at items 1 and 3. An accepted blank is a decision to keep the blank,
// whereas an empty reply decides nothing and the position is asked again.
TEST(TalfixupDialogue, FlaggedPositionsTakeOnlyTheirReplacements) {
  // Blanks at ID columns 3 and 4, Fs at items 1 and 3.
  const std::vector<std::string> raw = {"00  01001 FBF"};
  struct Case {
    const char* name;
    std::vector<std::string> replies;
    std::string saved;
    int asked_alone;  // times "? " was read without a number before it
  } cases[] = {
      // The missing-test entry reads with "? " alone once in every case.
      {"a blank and a digit, letters in either case", {" ", "7", "a", "c"}, "00 701001 ABC", 1},
      {"empty or invalid replies are asked again", {"", "X", "12", " ", "7", "F", "", "a", "c"}, "00 701001 ABC", 4},
      {"R with an empty NEW asks the column again", {"R", "", "1", "2", "b", "b"}, "001201001 BBB", 1},
      {"R ends the ID check, the answers are asked", {"R", "123456789", "d", "e"}, "123456789 DBE", 1},
      {"RL at an item ends the line's check", {"1", "2", "RL", "999"}, "999", 1},
      {"R at an item: the rest of the line is not asked", {"1", "2", "r", "0090"}, "0090 FBF", 1},
  };
  // R changes the ID field and leaves the answers alone, RL retypes the whole line. R during the
  // ID check still goes on to the items, so "123456789" is followed by d and e; R at an item ends
  // the line, which leaves "0090 FBF" with both Fs.
  for (const Case& c : cases) {
    TestFolder folder;
    folder.write("D.DOC", crlf(raw));
    DialogueRun d(folder, joined(joined({"", "D.DOC", "", "", ""}, c.replies), kToSave));
    EXPECT_TRUE(d.run(&talfixup::run)) << c.name;
    // Comparing with a single line also shows that the empty reply at the missing-test entry adds
    // no line.
    EXPECT_EQ(lines_of(folder.read("D.DOC")), std::vector<std::string>{c.saved}) << c.name;
    const std::string shown = d.console.transcript();
    EXPECT_EQ(occurrences(shown, "\n? "), c.asked_alone) << c.name << "\n" << shown;
    EXPECT_EQ(d.console.replies_left(), 0u) << c.name;
  }
}

// In the missing-test entry only STOP or an empty reply ends the typing. BYE is stored as a line,
// and so is a line of two blanks, since it is not empty.
TEST(TalfixupDialogue, MissingTestsAreStoredAsTypedBYEIncluded) {
  TestFolder folder;
  folder.write("D.DOC", crlf(kCleanLines));
  // 130 characters, far past the last item of 5. Lines of the raw deck are cut when loaded, but a
  // typed line is kept at full length and only raised to capitals.
  const std::string long_card = "017001099 " + std::string(120, 'b');
  DialogueRun d(folder, joined(kToCheckPass, {"bye", long_card, "  ", "STOP", ""}));
  EXPECT_TRUE(d.run(&talfixup::run));
  std::vector<std::string> saved = kCleanLines;
  saved.insert(saved.end(), {"BYE", "017001099 " + std::string(120, 'B'), "  "});
  EXPECT_EQ(lines_of(folder.read("D.DOC")), saved);
  // STOP here goes straight to the save step; an empty reply would have led to the recheck
  // question first.
  EXPECT_EQ(occurrences(d.console.transcript(), "RECHECK FOR ERROR"), 0);
}

// An empty reply, n or N declines the recheck and goes on to the scroll check, and STOP or BYE
// skips that too. Other replies, here y and X, start a second pass.
TEST(TalfixupDialogue, RecheckRepliesPassAgainScrollOrSave) {
  struct Case {
    const char* reply;
    int passes;
    bool scrolled;
  } cases[] = {{"y", 2, true}, {"X", 2, true}, {"", 1, true},     {"n", 1, true},
               {"N", 1, true}, {"stop", 1, false}, {"Bye", 1, false}};
  for (const Case& c : cases) {
    TestFolder folder;
    folder.write("D.DOC", crlf(kCleanLines));
    // The list has to match the path of each case exactly: a second pass asks for missing tests
    // and a recheck again, and the scroll command is asked only if the scroll check is reached.
    // The last reply, at the save question, is common to them all.
    std::vector<std::string> replies = joined(kToCheckPass, {"", c.reply});
    if (c.passes == 2) replies = joined(replies, {"", ""});  // no missing test, no recheck
    if (c.scrolled) replies.push_back("");                   // the scroll command saves
    replies.push_back("");
    DialogueRun d(folder, replies);
    EXPECT_TRUE(d.run(&talfixup::run)) << c.reply;
    const std::string shown = d.console.transcript();
    EXPECT_EQ(occurrences(shown, kCheckPass), c.passes) << c.reply;
    EXPECT_EQ(occurrences(shown, kScrollCheck), c.scrolled ? 1 : 0) << c.reply;
    EXPECT_EQ(occurrences(shown, kSaveQuestion), 1) << c.reply;
    EXPECT_EQ(d.console.replies_left(), 0u) << c.reply;
  }
}

// The first pass sees only the header line, so the flaws typed afterwards stay unflagged until y
// starts the second pass. There 1 replaces the Y in column 8 and C the F at item 3, which turns
// "0010010Y2 ABF" into "001001012 ABC".
TEST(TalfixupDialogue, RecheckSearchesTheAppendedLines) {
  TestFolder folder;
  folder.write("D.DOC", crlf({"555003000 ABC"}));
  DialogueRun d(folder, {"", "D.DOC", "3", "", "", "0010010Y2 ABF", "", "y", "1", "C", "", "", "", ""});
  EXPECT_TRUE(d.run(&talfixup::run));
  EXPECT_EQ(lines_of(folder.read("D.DOC")), (std::vector<std::string>{"555003000 ABC", "001001012 ABC"}));
}

TEST(TalfixupDialogue, ScrollCommands) {
  struct Case {
    std::vector<std::string> replies;  // at the scroll command and after
    std::string shown;                 // what follows the first command
  } cases[] = {
      {{"S", "S", ""}, "PRESS <RETURN> FOR NEXT LINE OR (S)TOP OR (E)DIT\n" + std::string(64, '-') +
                           "\n1>  555005000 ABCDE\n  ? S\n"},
      {{"s0", "S", ""}, "\n1>  555005000 ABCDE\n  ? S\n"},
      {{"S5", "", "S", ""}, "\n5>  001001003 CBCDE\n  ? \n6>  001001004 DBCDE\n  ? S\n"},
      {{"S7", "", "S", ""}, "\n7>  001001005 EBCDE\n  ? \n8>  \n" + kNotWritten + "  ? S\n(S)CROLL"},
      {{"S806", "", ""}, "\n806>\n" + kNotWritten + "  ? \nNO LINE 807 (LINE NUMBERS ARE 0 TO 806)\n(S)CROLL"},
      {{"S6", "x", "S", ""}, "\n6>  001001004 DBCDE\n  ? x\nPRESS <RETURN>"},
      {{"5", "", ""}, "? 5\n5>  001001003 CBCDE\nOLD? \n(S)CROLL"},
      {{"0", "", ""}, "? 0\n0>  \n" + kNotWritten + "OLD? \n(S)CROLL"},
      {{"X", "", ""}, "? X\n0>  \n" + kNotWritten + "OLD? \n(S)CROLL"},
      {{"8", "", ""}, "? 8\n8>  \n" + kNotWritten + "OLD? \n(S)CROLL"},
      {{"806", "", ""}, "? 806\n806>\n" + kNotWritten + "OLD? \n(S)CROLL"},
      {{"807", ""}, "? 807\nNO LINE 807 (LINE NUMBERS ARE 0 TO 806)\n(S)CROLL"},
      {{"S900", ""}, "? S900\nNO LINE 900 (LINE NUMBERS ARE 0 TO 806)\n(S)CROLL"},
      {{"-3", ""}, "? -3\nNO LINE -3 (LINE NUMBERS ARE 0 TO 806)\n(S)CROLL"},
  };
  for (const Case& c : cases) {
    TestFolder folder;
    folder.write("D.DOC", crlf(kCleanLines));
    // Two empty replies pass the missing tests and the recheck, so that the case's own replies
    // start at the scroll command. The one added at the end answers the save question.
    DialogueRun d(folder, joined(joined(kToCheckPass, {"", ""}), joined(c.replies, {""})));
    EXPECT_TRUE(d.run(&talfixup::run)) << c.replies[0];
    const std::string shown = d.console.transcript();
    // The search starts at the first scroll command, so that text from the check pass cannot
    // satisfy a case.
    const std::size_t command = shown.find("(S)CROLL &/OR LINE # or <ENTER> key");
    ASSERT_NE(command, std::string::npos) << c.replies[0];
    EXPECT_NE(shown.find(c.shown, command), std::string::npos) << c.replies[0] << "\n" << shown.substr(command);
    EXPECT_EQ(lines_of(folder.read("D.DOC")), kCleanLines) << c.replies[0];
    EXPECT_EQ(d.console.replies_left(), 0u) << c.replies[0];
  }
}

TEST(TalfixupDialogue, ScrollCheckEditsShowTheLineAgain) {
  TestFolder folder;
  folder.write("D.DOC", crlf(kCleanLines));
  DialogueRun d(folder, joined(kToCheckPass, {"", "", "S3", "e", "bb", "xx", "bc", "xx", "", "S", "2", "rl",
                                              "7", "", ""}));
  EXPECT_TRUE(d.run(&talfixup::run));
  std::vector<std::string> saved = kCleanLines;
  saved[2] = "001001001 AXXDE";
  saved[1] = "7";
  EXPECT_EQ(lines_of(folder.read("D.DOC")), saved);
  const std::string shown = d.console.transcript();
  EXPECT_NE(shown.find("\n3>  001001001 ABCDE\n  ? e\nOLD? bb\nNEW? xx\nNO FIND BB\nOLD? bc\n"), std::string::npos)
      << shown;
  EXPECT_NE(shown.find("\n3>  001001001 AXXDE\n  ? \n4>"), std::string::npos) << shown;
}

// Slot 0 and the slots past the last line are shown and edited like lines,
// each reply landing at its own prompt, and none of them is saved.
TEST(TalfixupDialogue, ScrollCheckSlotsOutsideTheFileAreEditedButNotSaved) {
  TestFolder folder;
  folder.write("D.DOC", crlf(kCleanLines));
  const std::vector<std::string> scroll = {
      "0",   "RL", "999999999 XXXXX",  // slot 0 retyped
      "X",   "",                       // slot 0 again, left as it is
      "8",   "RL", "008008008 AAAAA",  // the slot after the last line
      "806", "",                       // the last slot
      "S7",  "",   "e", "A", "B", "", "S",  // scrolled on to slot 8, edited, on to 9
      "S806", "",                      // past the last slot: back to the command
      "",    "NEW.DOC"};
  // The last two replies leave the scroll check and name a new file, so the untouched raw deck and
  // the saved one can both be compared with the seven clean lines.
  DialogueRun d(folder, joined(joined(kToCheckPass, {"", ""}), scroll));
  EXPECT_TRUE(d.run(&talfixup::run));
  EXPECT_EQ(d.console.replies_left(), 0u);
  EXPECT_EQ(folder.read("D.DOC"), crlf(kCleanLines));
  EXPECT_EQ(folder.read("NEW.DOC"), crlf(kCleanLines));
  const std::string shown = d.console.transcript();
  EXPECT_EQ(occurrences(shown, kSaveQuestion), 1);
  // The count covers the lines of the file alone, although slots 0 and 8 now hold text.
  EXPECT_NE(shown.find(" 7  RECORDS IN NEW.DOC"), std::string::npos) << shown;
  const std::vector<std::string> in_order = {
      "? X\n0>  999999999 XXXXX\n" + kNotWritten + "OLD? \n",
      "? 806\n806>\n" + kNotWritten + "OLD? \n",
      "\n7>  001001005 EBCDE\n  ? \n8>  008008008 AAAAA\n" + kNotWritten + "  ? e\nOLD? A\nNEW? B\n",
      "\n8>  008008008 BAAAA\n" + kNotWritten + "  ? \n9>  \n" + kNotWritten + "  ? S\n",
      "\n806>\n" + kNotWritten + "  ? \nNO LINE 807 (LINE NUMBERS ARE 0 TO 806)\n"};
  // Moving the start past each match makes the order count as well as the presence. The parts also
  // show that a replacement takes the first match only: A to B turns AAAAA into BAAAA.
  std::size_t from = 0;
  for (const std::string& part : in_order) {
    const std::size_t at = shown.find(part, from);
    ASSERT_NE(at, std::string::npos) << part << "\n" << shown.substr(from);
    from = at + part.size();
  }
}

// A deck longer than 806 lines is scrolled to its last line, and no further.
TEST(TalfixupDialogue, ScrollCheckOfALongDeckEndsAtItsLastLine) {
  TestFolder folder;
  std::vector<std::string> raw(900, "001001001 ABCDE");
  raw.back() = "001001900 EDCBA";
  folder.write("D.DOC", crlf(raw));
  DialogueRun d(folder, joined(kToCheckPass, {"", "", "S900", "", "901", "", ""}));
  EXPECT_TRUE(d.run(&talfixup::run));
  EXPECT_EQ(d.console.replies_left(), 0u);
  EXPECT_NE(d.console.transcript().find("\n900>001001900 EDCBA\n  ? \nNO LINE 901 (LINE NUMBERS ARE 0 TO 900)\n(S)CROLL &/OR LINE # "
                                        "or <ENTER> key? 901\nNO LINE 901 (LINE NUMBERS ARE 0 TO 900)\n"),
            std::string::npos)
      << d.console.transcript();
  EXPECT_EQ(lines_of(folder.read("D.DOC")), raw);
}

TEST(TalfixupDialogue, SaveStepNames) {
  struct Case {
    const char* raw_typed;  // the name typed for the raw deck
    const char* reply;      // at the save question
    const char* written;    // the file that gets the corrected deck
    const char* shown;
  } cases[] = {
      {"D.DOC", "", "D.DOC", " 7  RECORDS IN D.DOC"},
      {"d.doc", "", "D.DOC", " 7  RECORDS IN d.doc"},  // the raw deck, typed in another case
      {"D.DOC", "NEW.DOC", "NEW.DOC", " 7  RECORDS IN NEW.DOC"},
  };
  for (const Case& c : cases) {
    TestFolder folder;
    // The first line carries Fs past item 5, which the cut removes. The corrected deck thus
    // differs from the raw one, and a save that wrote nothing would be noticed.
    const std::vector<std::string> raw = {"555005000 ABCDEFFFFF", "666000000 AAAAA", "001001001 ABCDE",
                                          "001001002 BBCDE",      "001001003 CBCDE", "001001004 DBCDE",
                                          "001001005 EBCDE"};
    folder.write("D.DOC", crlf(raw));
    DialogueRun d(folder, {"", c.raw_typed, "5", "", "", "", "", "", c.reply});
    EXPECT_TRUE(d.run(&talfixup::run)) << c.reply;
    EXPECT_EQ(folder.read(c.written), crlf(kCleanLines)) << c.reply;
    // No line was corrected, so no log adds to the count. For d.doc a count of 1 shows that the
    // existing D.DOC was replaced and no second file was made under the typed spelling.
    EXPECT_EQ(folder.names().size(), std::string(c.written) == "D.DOC" ? 1u : 2u) << c.reply;
    EXPECT_NE(d.console.transcript().find(std::string(kSaveQuestion) + c.raw_typed + "]? " + c.reply + "\n" +
                                          c.shown),
              std::string::npos)
        << d.console.transcript();
  }
}

// A corrected deck that cannot be written says why, keeps the raw deck and
// asks for a name again.
TEST(TalfixupDialogue, UnwritableNameIsAskedAgain) {
  TestFolder folder;
  std::filesystem::create_directory(folder / "SUB");
  folder.write("RO.DOC", "KEPT\r\n");
  std::filesystem::permissions(folder / "RO.DOC", std::filesystem::perms::owner_read);
  // A raw deck longer than the 806 lines of old is held and saved whole.
  std::vector<std::string> raw(900, "001001001 ABCDE");
  folder.write("D.DOC", crlf(raw));
  DialogueRun d(folder, joined(kToCheckPass, {"", "", "", "SUB", "no/such/folder.doc", "RO.DOC", ""}));
  EXPECT_TRUE(d.run(&talfixup::run));
  const std::string shown = d.console.transcript();
  EXPECT_EQ(occurrences(shown, kSaveQuestion), 4);
  // A folder and a name of another folder are refused by their names.
  EXPECT_NE(shown.find("\nSUB is not a file: a folder, device or pipe cannot be read or replaced.\n"),
            std::string::npos)
      << shown;
  EXPECT_NE(shown.find("\nPlease give the name of a file in this folder (no /, and not . or ..).\n"),
            std::string::npos);
  EXPECT_NE(shown.find("COULD NOT WRITE RO.DOC:\ncannot replace RO.DOC: it is read-only\n"
                       "NOTHING WAS CHANGED ON DISK.  PLEASE ENTER ANOTHER NAME."),
            std::string::npos)
      << shown;
  EXPECT_EQ(occurrences(shown, "COULD NOT WRITE "), 1);
  EXPECT_EQ(d.console.bells(), 3);
  EXPECT_NE(shown.find(" 900  RECORDS IN D.DOC"), std::string::npos);
  EXPECT_EQ(lines_of(folder.read("D.DOC")), raw);
  EXPECT_EQ(folder.read("RO.DOC"), "KEPT\r\n");
  EXPECT_EQ(folder.names(), (std::set<std::string>{"D.DOC", "SUB", "RO.DOC"}));
  EXPECT_TRUE(std::filesystem::is_empty(folder / "SUB"));
}

// Runs the dialogue in a child process whose files may not grow beyond
// `limit` bytes, as on a disk that fills up: 0 when the save failed with its
// message and the input then ended, 3 when the input ended without that
// message, 1 when the dialogue ended on its own, anything else when
// something else went wrong.
int run_with_size_limit(const TestFolder& folder, const std::vector<std::string>& replies, rlim_t limit) {
  // The size limit holds for a whole process, so it is set in a child; the test itself can go on
  // writing files afterwards.
  return tal::testing::in_child_with_file_size_limit(limit, [&] {
    DialogueRun d(folder, replies);
    try {
      d.run(&talfixup::run);
    } catch (const InputEnded&) {
      // The replies run out on purpose at the question that follows the failed save, so InputEnded
      // is the expected end. The transcript then tells a refused write (0) from input that ended
      // for another reason (3).
      return d.console.transcript().find("COULD NOT WRITE D.DOC:") != std::string::npos ? 0 : 3;
    }
    return 1;
  });
}

TEST(TalfixupDialogue, FullDiskLeavesTheRawDeckIntact) {
  TestFolder folder;
  std::string raw;
  // Each line takes 10 + 100 + 2 = 112 bytes, so 300 of them make 33600, well over the limit of
  // 8192 set below. The write must fail partway through the deck.
  for (int n = 1; n <= 300; ++n) raw += "0010010Y1 " + std::string(100, 'A') + "\r\n";
  folder.write("D.DOC", raw);
  // Every ID flag corrected, then saved over the raw deck: the write fails.
  std::vector<std::string> replies = {"", "D.DOC", "", "", ""};
  // One 0 for the Y in column 8 of each line. The four empty replies after them pass the missing
  // tests, the recheck and the scroll command, and accept the raw deck's name.
  replies.insert(replies.end(), 300, "0");
  replies = joined(replies, {"", "", "", ""});
  EXPECT_EQ(run_with_size_limit(folder, replies, 8192), 0);
  EXPECT_EQ(folder.read("D.DOC"), raw);
  // The corrections are not logged either: the log is written after a successful save or when the
  // operator leaves at the save question, and input that ends does neither.
  EXPECT_EQ(folder.names(), std::set<std::string>{"D.DOC"});
}

TEST(TalfixupDialogue, InputEndingMidDialogueWritesNothing) {
  // The largest count holds back only the answer at the save question, so all corrections have
  // been typed and still nothing may reach the disk. The casts give the list a single element
  // type, which the loop needs.
  for (std::size_t kept : {std::size_t{2}, std::size_t{6}, kTlrawReplies.size() - 1}) {
    TestFolder folder;
    folder.copy_in("data/TLRAW.DOC", "TLRAW.DOC");
    DialogueRun d(folder, std::vector<std::string>(kTlrawReplies.begin(), kTlrawReplies.begin() + kept));
    // InputEnded is not treated as leaving: it passes through the run to the caller, where a
    // hand-over would have returned true.
    EXPECT_THROW(d.run(&talfixup::run), InputEnded) << kept;
    EXPECT_EQ(folder.read("TLRAW.DOC"), tal::testing::read_file(tal::testing::source_path("data/TLRAW.DOC")))
        << kept;
    EXPECT_EQ(folder.names(), std::set<std::string>{"TLRAW.DOC"}) << kept;
  }
}

using tal::testing::LeavingConsole;

// Leaving arrives as a HandOver, and run() looks at the change log to decide. With an empty log it
// goes on out; after the 0 that corrects column 8 it leads to the save step. A second Ctrl-D there
// leaves the deck as it was, and the change goes into the log as not saved.
TEST(TalfixupDialogue, LeavingAtATerminalKeepsTypedCorrections) {
  const std::vector<std::string> raw = {"0010010Y1 ABC", "001001002 ABC"};
  struct Case {
    const char* name;
    std::vector<std::string> replies;
    bool save_asked;
    std::vector<std::string> on_disk;
  } cases[] = {
      {"before the check pass", {"", "D.DOC", "", "<Ctrl-D>"}, false, raw},
      {"at a flag, nothing corrected yet", {"", "D.DOC", "", "", "", "<Ctrl-D>"}, false, raw},
      {"after a correction: the save step", {"", "D.DOC", "", "", "", "0", "<Ctrl-D>", ""}, true,
       {"001001001 ABC", "001001002 ABC"}},
      {"and again at the save question: nothing saved", {"", "D.DOC", "", "", "", "0", "<Ctrl-D>", "<Ctrl-D>"}, true,
       raw},
  };
  for (const Case& c : cases) {
    TestFolder folder;
    folder.write("D.DOC", crlf(raw));
    LeavingConsole console(c.replies);
    FixedClock clock(tal::testing::kTestTime);
    // The session is put together by hand because DialogueRun brings its own console, which would
    // not turn the Ctrl-D entry into leaving.
    Session session{console, clock, folder.path()};
    EXPECT_TRUE(run_dialogue(session, &talfixup::run)) << c.name;
    EXPECT_EQ(occurrences(console.transcript(), kSaveQuestion), c.save_asked ? 1 : 0) << c.name;
    EXPECT_EQ(lines_of(folder.read("D.DOC")), c.on_disk) << c.name;
    EXPECT_EQ(console.replies_left(), 0u) << c.name;
  }
}

// A negative last item does not cut everything away: the 10 leading columns and 100 answers stay,
// and the three Fs at items 101 to 103 are dropped. They are gone before the check pass, so
// kToSave needs no reply for them.
TEST(TalfixupDialogue, NegativeLastItemKeepsTheWholeAnswerField) {
  TestFolder folder;
  const std::string card = "001001001 " + std::string(100, 'A');
  folder.write("D.DOC", crlf({card + "FFF"}));
  DialogueRun d(folder, joined({"", "D.DOC", "-5", "", ""}, kToSave));
  EXPECT_TRUE(d.run(&talfixup::run));
  EXPECT_EQ(lines_of(folder.read("D.DOC")), std::vector<std::string>{card});
}

TEST(TalfixupDialogue, EmptyRawDeckGoesStraightToTheMissingTests) {
  TestFolder folder;
  folder.write("D.DOC", "");
  DialogueRun d(folder, joined(kToCheckPass, {"555001000 A", "", "", "1", "", "", ""}));
  EXPECT_TRUE(d.run(&talfixup::run));
  const std::string shown = d.console.transcript();
  EXPECT_NE(shown.find("\n 0 LINES OF DATA IN FILE.\n"), std::string::npos) << shown;
  EXPECT_NE(shown.find("? 1\n1>  555001000 A\nOLD? \n"), std::string::npos) << shown;
  // Compared as bytes, to show that a line typed into an empty deck is saved with its CR and LF
  // and with nothing before or after it.
  EXPECT_EQ(folder.read("D.DOC"), "555001000 A\r\n");
}

}  // namespace
}  // namespace tal::talfixup
