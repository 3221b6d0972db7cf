/*
 * Runs each sample through markup_text() once per HighBytes choice; only the sample with a byte
 * above 127 expects two different results.
 */
#include "common/text/markup_text.h"

#include <gtest/gtest.h>

namespace tal {
namespace {

// Byte E9 is 233 in decimal, hence "&#233;"; the control bytes 01 and 7F become "?" either way.
TEST(MarkupText, ReferencesMarkupAndKeepsNothingUnreadable) {
  const struct {
    std::string text;
    std::string latin1;
    std::string question_mark;
  } cases[] = {
      {"a<b & \"c\" 'd'>", "a&lt;b &amp; &quot;c&quot; &#39;d&#39;&gt;", "a&lt;b &amp; &quot;c&quot; &#39;d&#39;&gt;"},
      {"tab\tcr\rlf\n", "tab\tcr\rlf\n", "tab\tcr\rlf\n"},
      {std::string("\x01\x7f", 2), "??", "??"},
      {"caf\xe9", "caf&#233;", "caf?"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(markup_text(c.text, HighBytes::kLatin1Reference), c.latin1);
    EXPECT_EQ(markup_text(c.text, HighBytes::kQuestionMark), c.question_mark);
  }
}

}  // namespace
}  // namespace tal
