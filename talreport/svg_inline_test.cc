// Only the suite's own pictures go into the page, rebuilt and escaped.
#include "talreport/svg_inline.h"

#include <gtest/gtest.h>

#include "talitems/score_chart_svg.h"

namespace tal::talreport {
namespace {

TEST(SvgInline, TakesTheSuitesPictureWithItsTextAlternative) {
  // The ampersand in the title has to come out escaped in the text, and the quotation marks in the
  // label escaped in the attribute.
  const std::string document = score_chart_svg({"Scores of A&B.DOC", {0, 2, 0, 5}, 2.5});
  const auto markup = inline_svg(document, "Scores \"here\"");
  ASSERT_TRUE(markup);
  // Searching backwards from position 0 can match only at the start, so a result of 0 means that
  // the markup begins with the role and the label.
  EXPECT_EQ(markup->rfind("<svg role=\"img\" aria-label=\"Scores &quot;here&quot;\"", 0), 0u) << *markup;
  EXPECT_EQ(markup->find("<?xml"), std::string::npos);
  EXPECT_EQ(markup->find("xmlns"), std::string::npos);
  EXPECT_NE(markup->find("<title>Scores of A&amp;B.DOC</title>"), std::string::npos);
  EXPECT_NE(markup->find("class=\"bar\""), std::string::npos);
  EXPECT_EQ(markup->substr(markup->size() - 6), "</svg>");
}

// Besides script, links and outside references, the list holds broken markup: an unquoted value,
// an unclosed element, a second root, a root other than svg, and an empty document.
TEST(SvgInline, RefusesWhatTheSuiteNeverDraws) {
  const char* documents[] = {
      "<svg><script>alert(1)</script></svg>",
      "<svg onload=\"alert(1)\"></svg>",
      "<svg><image href=\"http://example.invalid/x.png\"/></svg>",
      "<svg><a href=\"#x\"><text>x</text></a></svg>",
      "<svg><rect fill=\"url(http://example.invalid/p)\"/></svg>",
      "<svg xmlns=\"http://example.invalid/other\"></svg>",
      "<svg><foreignObject><p>x</p></foreignObject></svg>",
      "<svg><!-- note --></svg>",
      "<svg><text>&ext;</text></svg>",
      "<svg><rect x=1/></svg>",
      "<svg><g></svg>",
      "<svg></svg><svg></svg>",
      "<rect/>",
      "not a picture",
      "",
  };
  for (const char* document : documents) EXPECT_FALSE(inline_svg(document, "label")) << document;
}

// Text is decoded before it is escaped, so &lt; comes back as &lt; and not as &amp;lt;. The plain
// apostrophes become &#39;, and the attribute's single quotes become double ones.
TEST(SvgInline, TextIsEscapedAgain) {
  const auto markup = inline_svg("<svg><text x='1'>a &lt;b&gt; &amp; 'c'</text></svg>", "l");
  ASSERT_TRUE(markup);
  EXPECT_EQ(*markup, "<svg role=\"img\" aria-label=\"l\"><text x=\"1\">a &lt;b&gt; &amp; &#39;c&#39;</text></svg>");
}

}  // namespace
}  // namespace tal::talreport
