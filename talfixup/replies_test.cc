/*
 * Checks which choice each operator reply leads to, mostly through tables of typed text and
 * expected result. The functions are called directly on text, with no console or file, so the
 * cases depend on no setup and no order. They gather at the edges: letter case, the empty reply,
 * lone and trailing blanks, and numbers outside the accepted range.
 */
#include "talfixup/replies.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace tal::talfixup {
namespace {

TEST(OpeningReplies, IntroductionInstructionsAndBye) {
  EXPECT_EQ(intro_choice("bye"), IntroChoice::kBye);
  EXPECT_EQ(intro_choice("BYE"), IntroChoice::kBye);
  EXPECT_EQ(intro_choice("Bye"), IntroChoice::kFileName);  // only the two exact spellings
  EXPECT_EQ(intro_choice("y"), IntroChoice::kInstructions);
  EXPECT_EQ(intro_choice("Y"), IntroChoice::kInstructions);
  EXPECT_EQ(intro_choice(""), IntroChoice::kFileName);
  EXPECT_EQ(intro_choice("YES"), IntroChoice::kFileName);
  // BYE has no special meaning at this question: like the empty reply, it just shows nothing
  // again.
  EXPECT_TRUE(repeat_instructions("y"));
  EXPECT_FALSE(repeat_instructions("BYE"));
  EXPECT_FALSE(repeat_instructions(""));
}

TEST(OpeningReplies, LastItemSearchModeAndStartLine) {
  // 0 and 101 lie just outside the range 1 to 100. Both give 100, so a value that is too low is
  // not raised to 1.
  for (const auto& [value, item] : std::vector<std::pair<long, int>>{
           {40, 40}, {1, 1}, {100, 100}, {0, 100}, {101, 100}, {-5, 100}, {-32768, 100}}) {
    EXPECT_EQ(last_item_from(value), item) << value;
  }
  for (const char* reply : {"", "2"}) EXPECT_EQ(search_mode_from(reply), SearchMode::kFsOnly) << reply;
  // "22" and "2X" show that the whole reply is compared, not just its first character.
  for (const char* reply : {"1", "3", "X", "22", "2X"}) {
    EXPECT_EQ(search_mode_from(reply), SearchMode::kBlanksAndFs) << reply;
  }
  // Halves go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4. A blank inside a number is
  // skipped ("1 2" is 12), and 9E20 stops at INT_MAX instead of overflowing the int.
  for (const auto& [reply, line] : std::vector<std::pair<const char*, int>>{
           {"", 1}, {"0", 1}, {"-5", 1}, {"7", 7}, {"2.5", 2}, {"3.5", 4}, {"1 2", 12}, {"X", 1}, {"9E20", INT_MAX}}) {
    EXPECT_EQ(start_line_from(reply), line) << reply;
  }
}

TEST(FlaggedPositionReplies, ValidReplacementsEditsAndStops) {
  struct Case {
    const char* typed;
    FlagAction id_action;
    FlagAction answer_action;
    char replacement;
  };
  const auto again = FlagAction::kAskAgain;
  const auto replace = FlagAction::kReplace;
  // Each row goes to both functions. "7" replaces at an ID column but asks again at an item, and
  // "c" does the reverse.
  const std::vector<Case> cases = {
      {"", again, again, ' '},
      {" ", replace, replace, ' '},  // a single blank is a valid replacement
      {"  ", again, again, ' '},
      {"7", replace, again, '7'},
      {"0", replace, again, '0'},
      {"c", again, replace, 'C'},
      {"E", again, replace, 'E'},
      {"F", again, again, ' '},
      {"Y", again, again, ' '},
      {"AB", again, again, ' '},
      {"12", again, again, ' '},
      {"stop", FlagAction::kSave, FlagAction::kSave, ' '},
      {"Bye", FlagAction::kSave, FlagAction::kSave, ' '},
  };
  for (const Case& c : cases) {
    const FlagReply id = id_flag_reply(c.typed);
    const FlagReply answer = answer_flag_reply(c.typed);
    EXPECT_EQ(id.action, c.id_action) << '"' << c.typed << '"';
    EXPECT_EQ(answer.action, c.answer_action) << '"' << c.typed << '"';
    // The replacement is compared only for kReplace; in the other rows the blank is a filler. "c"
    // must come back as 'C'.
    if (id.action == replace) {
      EXPECT_EQ(id.replacement, c.replacement) << c.typed;
    }
    if (answer.action == replace) {
      EXPECT_EQ(answer.replacement, c.replacement) << c.typed;
    }
  }
  for (const auto& [typed, mode] : std::vector<std::pair<const char*, const char*>>{{"r", "R"}, {"RL", "RL"}}) {
    EXPECT_EQ(id_flag_reply(typed).action, FlagAction::kEdit);
    EXPECT_EQ(id_flag_reply(typed).edit_mode, mode);
    EXPECT_EQ(answer_flag_reply(typed).edit_mode, mode);
  }
}

TEST(MissingTestEntry, BlankLineEndsStopSavesEverythingElseIsStored) {
  EXPECT_EQ(missing_test_reply("").action, MissingAction::kEnd);
  EXPECT_EQ(missing_test_reply("stop").action, MissingAction::kSave);
  // "STOP " with its trailing blank is stored as data, not taken as a stop. The long case, 15 +
  // 100 characters, shows that nothing is trimmed or cut.
  for (const auto& [typed, stored] : std::vector<std::pair<std::string, std::string>>{
           {"BYE", "BYE"}, {"bye", "BYE"}, {" ", " "}, {"STOP ", "STOP "},
           {"012001007 abc  " + std::string(100, 'd'), "012001007 ABC  " + std::string(100, 'D')}}) {
    const MissingTest reply = missing_test_reply(typed);
    EXPECT_EQ(reply.action, MissingAction::kAppend) << typed;
    EXPECT_EQ(reply.line, stored);
  }
}

TEST(RecheckAndSave, RecheckRepliesAndTheDefaultName) {
  for (const char* reply : {"", "n", "N"}) EXPECT_EQ(recheck_choice(reply), RecheckChoice::kScroll) << reply;
  // "NO" starts a recheck, because only the single letter is taken as a refusal.
  for (const char* reply : {"y", "Y", "X", "NO"}) EXPECT_EQ(recheck_choice(reply), RecheckChoice::kRecheck) << reply;
  for (const char* reply : {"stop", "BYE"}) EXPECT_EQ(recheck_choice(reply), RecheckChoice::kSave) << reply;
  EXPECT_EQ(corrected_file_name("", "raw.doc"), "raw.doc");
  EXPECT_EQ(corrected_file_name("FIXED.DOC", "raw.doc"), "FIXED.DOC");
}

}  // namespace
}  // namespace tal::talfixup
