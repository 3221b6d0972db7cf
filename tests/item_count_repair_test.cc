// A key card without its item count, or with one below one item, in each
// program that loads a deck: the same question on the same deck, a typed
// count that the run then uses, and an empty reply that ends the program
// through the menu with nothing written.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "talcheck/talcheck.h"
#include "talitems/talitems.h"
#include "talveron/talveron.h"
#include "tests/screen_rows.h"
#include "tests/test_folder.h"

namespace tal::testing {
namespace {

// Four items on the cards, columns 4-6 of the key card blank or negative:
// the count is asked, and the reply 2 leaves items 3 and 4 out.
struct KeyCard {
  const char* card;
  const char* error;  // the second line of the question
};
const KeyCard kKeyCards[] = {
    {"555   000 ABCD", "The Total Number of Questions is Missing (columns 4-6)."},
    {"555-50000 ABCD", "The Total Number of Questions (columns 4-6) is -50, not 1 or more."},
};

std::vector<std::string> deck(const KeyCard& key) { return {key.card, "666000000 AAAA", "001001001 ABCD"}; }

// The question as the transcript keeps it (the empty line before its last
// two lines shows on the screen only).
std::string question(const KeyCard& key) {
  return "Error on Answer Key Card.\n" + std::string(key.error) +
         "\n"
         "Please correct this error or start again.\n"
         "Enter Correct Total Number of Questions\n"
         "or press <ENTER> key to end program? ";
}

struct RepairCase {
  const char* program;
  Dialogue run;
  std::vector<std::string> before_deck;  // replies before the deck's name
  std::vector<std::string> after_count;  // replies after the typed count
  int first_row, last_row;               // the screen rows after the typed count
  std::string rows;
  std::vector<std::string> shown;          // texts of the transcript after the typed count
  const char* report;                      // the report the run writes (and the ended run does not)
  std::vector<std::string> report_has;     // texts the typed run's report holds...
  std::vector<std::string> report_lacks;   // ...and texts it does not
};

const RepairCase kCases[] = {
    // The closing screen has scrolled the key summary off the screen since,
    // so it is read from the transcript, which keeps the blank after the
    // total.
    {"talveron", &talveron::run, {"", ""}, {""}, 1, 0, "",
     {"\n          2  ANSWERS  ( 0  INFORMATIONAL)   TOTAL ITEM WEIGHT = 2 \n" + std::string(27, ' ') +
      "SCORING  1 TESTS\n"},
     "PRINT.FIL",
     {"  1    0    0    2  100.0  EV:22\r\n"},
     {}},
    {"talitems", &talitems::run, {""}, {"", "N"}, 15, 17,
     " 2  ANSWERS  ( 0  INFORMATIONAL)    TOTAL ITEM WEIGHT = 2\n\nSCORING 1 TESTS:    1\n",
     {"TOTAL ITEM WEIGHT = 2 \n", " 2  QUESTIONS BEING ANALYZED"},
     "PRINT.FIL",
     {"\r\n  2.  "},
     {"\r\n  3.  "}},
    // The verification program clears the question's rows: the key line
    // stands where it began, as without a question.
    {"talcheck", &talcheck::run, {}, {}, 9, 12, "\n 1   KEY OK?   ABCD\n\n 2   WEIGHT?   AAAA\n", {},
     "SIMILAR.FIL", {}, {}},
};

// Failures name the program, not the case's bytes.
void PrintTo(const RepairCase& c, std::ostream* out) { *out << c.program; }

class ItemCountRepair : public ::testing::TestWithParam<RepairCase> {};

std::vector<std::string> replies(const RepairCase& c, const std::vector<std::string>& from_count) {
  std::vector<std::string> all = c.before_deck;
  all.push_back("D.DOC");
  all.insert(all.end(), from_count.begin(), from_count.end());
  return all;
}

TEST_P(ItemCountRepair, TypedCountIsTheNumberOfItems) {
  const RepairCase& c = GetParam();
  for (const KeyCard& key : kKeyCards) {
    SCOPED_TRACE(key.card);
    TestFolder folder;
    folder.write("D.DOC", crlf(deck(key)));
    std::vector<std::string> from_count{"2"};
    from_count.insert(from_count.end(), c.after_count.begin(), c.after_count.end());
    DialogueRun d(folder, replies(c, from_count));
    try {
      EXPECT_TRUE(d.run(c.run));
    } catch (const InputEnded&) {
      // The verification program goes on to questions of its own; what
      // matters here is what the count did.
    }
    EXPECT_EQ(occurrences(d.console.transcript(), question(key)), 1) << d.console.transcript();
    // Gone from the screen: the verification program clears its rows, the
    // others draw their key screen over it.
    EXPECT_EQ(d.console.screen_text().find("Error on Answer Key Card."), std::string::npos);
    EXPECT_EQ(screen_rows(d.console.screen(), c.first_row, c.last_row), c.rows) << d.console.screen_text();
    for (const std::string& text : c.shown) EXPECT_NE(d.console.transcript().find(text), std::string::npos) << text;
    if (c.report_has.empty() && c.report_lacks.empty()) continue;
    const std::string report = folder.read(c.report);
    for (const std::string& text : c.report_has) EXPECT_EQ(occurrences(report, text), 1) << text;
    for (const std::string& text : c.report_lacks) EXPECT_EQ(occurrences(report, text), 0) << text;
  }
}

TEST_P(ItemCountRepair, EmptyReplyEndsTheProgramWithNothingWritten) {
  const RepairCase& c = GetParam();
  for (const KeyCard& key : kKeyCards) {
    SCOPED_TRACE(key.card);
    TestFolder folder;
    folder.write("D.DOC", crlf(deck(key)));
    DialogueRun d(folder, replies(c, {""}));
    EXPECT_TRUE(d.run(c.run));
    EXPECT_EQ(d.console.replies_left(), 0u);
    EXPECT_NE(d.console.transcript().find(question(key) + "\n"), std::string::npos) << d.console.transcript();
    EXPECT_FALSE(folder.has(c.report));
  }
}

INSTANTIATE_TEST_SUITE_P(EachDeckProgram, ItemCountRepair, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<RepairCase>& info) { return info.param.program; });

}  // namespace
}  // namespace tal::testing
