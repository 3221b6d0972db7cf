#include "talfixup/line_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tal::talfixup {
namespace {

TEST(OldStep, RepliesAndTheirEditModes) {
  struct Case {
    const char* typed;
    OldAction action;
    const char* edit_mode;
  };
  const std::vector<Case> cases = {
      {"", OldAction::kNoChange, ""},  {"STOP", OldAction::kSave, ""},   {"bye", OldAction::kSave, ""},
      {"r", OldAction::kEdit, "R"},    {"rl", OldAction::kEdit, "RL"},   {"y", OldAction::kEdit, "Y"},
      {" ", OldAction::kEdit, " "},    {"f f", OldAction::kEdit, "F F"}, {"BYE ", OldAction::kEdit, "BYE "},
  };
  for (const Case& c : cases) {
    const OldReply reply = old_reply(c.typed);
    EXPECT_EQ(reply.action, c.action) << '"' << c.typed << '"';
    EXPECT_EQ(reply.edit_mode, c.edit_mode) << '"' << c.typed << '"';
  }
}

TEST(NewStep, ReplacesTheIdFieldTheLineOrTheFirstOccurrence) {
  struct Case {
    const char* name;
    std::string line;
    std::string edit_mode;
    std::string typed;
    EditResult result;
    std::string after;
  };
  const std::string long_line = "012001007 " + std::string(110, 'b');
  const std::vector<Case> cases = {
      {"Y by 7, wherever the first Y stands", "0120Y1007 AYCY", "Y", "7", EditResult::kChanged, "012071007 AYCY"},
      {"FF by AB: the first two adjacent Fs", "012001007 AFCFFEFF", "FF", "ab", EditResult::kChanged,
       "012001007 AFCABEFF"},
      {"a blank replaces an F", "012001007 AFC", "F", " ", EditResult::kChanged, "012001007 A C"},
      {"a text of another length", "012001007 AFC", "F", "xyz", EditResult::kChanged, "012001007 AXYZC"},
      {"R replaces columns 1 to 9", "Y12 01007 ABC", "R", "123456789", EditResult::kChanged, "123456789 ABC"},
      {"R with 5 characters makes the line 4 shorter", "Y12 01007 ABC", "R", "12345", EditResult::kChanged,
       "12345 ABC"},
      {"R keeps only 9 characters of a longer reply", "Y12 01007 ABC", "R", "123456789XYZ", EditResult::kChanged,
       "123456789 ABC"},
      {"R on a line that ends in its ID field", "Y12", "R", "012001007", EditResult::kChanged, "012001007"},
      {"RL replaces the whole line, longer", "Y12 01007 ABC", "RL", long_line, EditResult::kChanged,
       "012001007 " + std::string(110, 'B')},
      {"RL replaces the whole line, shorter", "Y12 01007 ABC", "RL", "012", EditResult::kChanged, "012"},
      {"an empty NEW reply keeps the line (R)", "Y12 01007 ABC", "R", "", EditResult::kNoChange, "Y12 01007 ABC"},
      {"an empty NEW reply keeps the line (RL)", "Y12 01007 ABC", "RL", "", EditResult::kNoChange,
       "Y12 01007 ABC"},
      {"an empty NEW reply does not search", "012001007 ABC", "Q", "", EditResult::kNoChange, "012001007 ABC"},
      {"a text the line does not hold", "012001007 ABC", "Q", "A", EditResult::kNoFind, "012001007 ABC"},
      {"the search is by upper-cased text", "012001007 abc", "A", "E", EditResult::kNoFind, "012001007 abc"},
  };
  for (const Case& c : cases) {
    std::string line = c.line;
    EXPECT_EQ(apply_edit(line, c.edit_mode, c.typed), c.result) << c.name;
    EXPECT_EQ(line, c.after) << c.name;
  }
}

}  // namespace
}  // namespace tal::talfixup
