// The correction log as scripted runs of the correction program leave it.
#include "talfixup/correction_log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/console/hand_over.h"
#include "talfixup/talfixup.h"
#include "tests/leaving_console.h"
#include "tests/test_folder.h"

namespace tal::talfixup {
namespace {

using tal::testing::crlf;
using tal::testing::DialogueRun;
using tal::testing::kTestTime;
using tal::testing::TestFolder;

// Last item 5. Line 3 has a Y in its ID field, line 4 a mark in column 10,
// lines 5 and 6 an F at item 3, line 6 a blank in column 9.
const std::vector<std::string> kRaw = {"555005000 ABCDE", "666000000 AAAAA", "0010010Y1 ABCDE",
                                       "001001002XABCDE", "001001003 ABFDE", "00100100  ABFDE"};

// Searched for Fs only, from line 1.
const std::vector<std::string> kOpen = {"", "D.DOC", "5", "", ""};

std::vector<std::string> joined(std::vector<std::string> first, const std::vector<std::string>& then) {
  first.insert(first.end(), then.begin(), then.end());
  return first;
}

TEST(CorrectionLog, EveryChangeOfARunInOrderAndASecondRunAppends) {
  TestFolder folder;
  folder.write("D.DOC", crlf(kRaw));
  DialogueRun first(folder, joined(kOpen, {
                                              "R", "001001001",        // line 3: the ID field replaced
                                              "2x", "2 ",              // line 4: a search and replace
                                              "RL", "001001003 abcde",  // line 5: the whole line
                                              " ",                     // line 6, column 9: kept, no change
                                              "c",                     // line 6, item 3
                                              "001001005 abcde", "",   // a missing test
                                              "", "",                  // no recheck, no scroll
                                              "NEW.DOC",
                                          }));
  ASSERT_TRUE(first.run(&talfixup::run)) << first.console.transcript();
  const std::string first_section =
      "14:05:09 03-07-1994  D.DOC  LINE 3  ID FIELD\r\n"
      "  WAS 0010010Y1 ABCDE\r\n"
      "  NOW 001001001 ABCDE\r\n"
      "14:05:09 03-07-1994  D.DOC  LINE 4  OLD \"2X\" NEW \"2 \"\r\n"
      "  WAS 001001002XABCDE\r\n"
      "  NOW 001001002 ABCDE\r\n"
      "14:05:09 03-07-1994  D.DOC  LINE 5  WHOLE LINE\r\n"
      "  WAS 001001003 ABFDE\r\n"
      "  NOW 001001003 ABCDE\r\n"
      "14:05:09 03-07-1994  D.DOC  LINE 6  ITEM 3\r\n"
      "  WAS 00100100  ABFDE\r\n"
      "  NOW 00100100  ABCDE\r\n"
      "14:05:09 03-07-1994  D.DOC  LINE 7  MISSING TEST\r\n"
      "  NOW 001001005 ABCDE\r\n"
      "14:05:09 03-07-1994  D.DOC  SAVED 7 RECORDS IN NEW.DOC\r\n"
      "\r\n";
  EXPECT_EQ(folder.read("FIXUP.LOG"), first_section);
  EXPECT_EQ(folder.read("D.DOC"), crlf(kRaw));  // saved under another name

  // A later run, on a later day, corrects the raw deck again, edits slot 0
  // of the scroll check (never saved, so not logged) and saves over it.
  MemoryConsole console(joined(kOpen, {"0", "", "c", " ", "c", "", "", "0", "RL", "X", "", ""}));
  FixedClock later({1994, 3, 8, 9, 30, 0});
  Session session{console, later, folder.path()};
  ASSERT_TRUE(run_dialogue(session, &talfixup::run)) << console.transcript();
  EXPECT_EQ(folder.read("FIXUP.LOG"), first_section +
                                          "09:30:00 03-08-1994  D.DOC  LINE 3  COLUMN 8\r\n"
                                          "  WAS 0010010Y1 ABCDE\r\n"
                                          "  NOW 001001001 ABCDE\r\n"
                                          "09:30:00 03-08-1994  D.DOC  LINE 5  ITEM 3\r\n"
                                          "  WAS 001001003 ABFDE\r\n"
                                          "  NOW 001001003 ABCDE\r\n"
                                          "09:30:00 03-08-1994  D.DOC  LINE 6  ITEM 3\r\n"
                                          "  WAS 00100100  ABFDE\r\n"
                                          "  NOW 00100100  ABCDE\r\n"
                                          "09:30:00 03-08-1994  D.DOC  SAVED 6 RECORDS IN D.DOC\r\n"
                                          "\r\n");
}

using tal::testing::LeavingConsole;

TEST(CorrectionLog, RunsThatSaveNothingOrChangeNothing) {
  struct Case {
    const char* name;
    std::vector<std::string> replies;
    std::string log;  // empty: no log written
  } cases[] = {
      {"left at the save question", joined(kOpen, {"0", "STOP", "<Ctrl-D>"}),
       "14:05:09 03-07-1994  D.DOC  LINE 3  COLUMN 8\r\n"
       "  WAS 0010010Y1 ABCDE\r\n"
       "  NOW 001001001 ABCDE\r\n"
       "14:05:09 03-07-1994  D.DOC  NOT SAVED\r\n"
       "\r\n"},
      {"an empty NEW reply changes nothing", joined(kOpen, {"R", "", "BYE", ""}), ""},
  };
  for (const Case& c : cases) {
    TestFolder folder;
    folder.write("D.DOC", crlf(kRaw));
    LeavingConsole console(c.replies);
    FixedClock clock(kTestTime);
    Session session{console, clock, folder.path()};
    EXPECT_TRUE(run_dialogue(session, &talfixup::run)) << c.name;
    EXPECT_EQ(console.replies_left(), 0u) << c.name;
    EXPECT_EQ(folder.has("FIXUP.LOG") ? folder.read("FIXUP.LOG") : "", c.log) << c.name << console.transcript();
  }
}

TEST(CorrectionLog, ALogThatCannotBeWrittenIsShownAndTheDeckSaved) {
  TestFolder folder;
  folder.write("D.DOC", crlf(kRaw));
  std::filesystem::create_directory(folder / "FIXUP.LOG");
  DialogueRun d(folder, joined(kOpen, {"0", "STOP", ""}));
  EXPECT_TRUE(d.run(&talfixup::run));
  const std::string shown = d.console.transcript();
  EXPECT_NE(shown.find(" 6  RECORDS IN D.DOC\n                 ****** FIXUP.LOG NOT WRITTEN: "), std::string::npos)
      << shown;
  EXPECT_EQ(tal::split_lines(folder.read("D.DOC"))[2], "001001001 ABCDE");
  EXPECT_TRUE(std::filesystem::is_empty(folder / "FIXUP.LOG"));
}

}  // namespace
}  // namespace tal::talfixup
