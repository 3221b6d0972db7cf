// The suite's 8-bit text as the page and the workbook show it.
#include "talreport/shown_text.h"

#include <gtest/gtest.h>

#include "talreport/html_text.h"

namespace tal::talreport {
namespace {

TEST(ShownText, LatinOneBecomesUtf8AndControlBytesQuestionMarks) {
  const struct {
    std::string bytes;
    std::string shown;
  } cases[] = {
      {"Ren\xe9 M\xfcller", "Ren\xc3\xa9 M\xc3\xbcller"},
      {"\xa0\xbf\xc0\xff", "\xc2\xa0\xc2\xbf\xc3\x80\xc3\xbf"},
      {std::string("a\0b", 3), "a?b"},
      {"\x01\t\r\n\x1f\x7f", "??????"},
      {"\x80\x85\x9f", "???"},
      {" ~", " ~"},
  };
  for (const auto& c : cases) EXPECT_EQ(shown_text(c.bytes), c.shown) << c.bytes;
  // The page escapes what markup would read, after the same conversion.
  EXPECT_EQ(html_escaped(std::string("<\xe9>&\"'\0", 7)), "&lt;\xc3\xa9&gt;&amp;&quot;&#39;?");
}

}  // namespace
}  // namespace tal::talreport
