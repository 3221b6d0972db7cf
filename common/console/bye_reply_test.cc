/*
 * Runs one table of replies through both checks, each row holding the answer expected from either.
 */
#include "common/console/bye_reply.h"

#include <gtest/gtest.h>

namespace tal {
namespace {

TEST(ByeReply, AnyCaseAgainstOnlyUpperOrLower) {
  const struct {
    const char* reply;
    bool any_case;
    bool exact;
  } cases[] = {
      {"BYE", true, true},   {"bye", true, true},   {"Bye", true, false}, {"bYe", true, false},
      {"BY", false, false},  {"BYES", false, false}, {" BYE", false, false}, {"", false, false},
      {"B\xdd" "E", false, false},  // only a-z are upper-cased
  };
  for (const auto& c : cases) {
    // Names the reply in a failure message, since all rows share the two expectations below.
    SCOPED_TRACE(c.reply);
    EXPECT_EQ(is_bye(c.reply), c.any_case);
    EXPECT_EQ(is_exact_bye(c.reply), c.exact);
  }
}

}  // namespace
}  // namespace tal
