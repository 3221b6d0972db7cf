// Only the suite's own pictures go into the page, rebuilt and escaped:
// every element, attribute and value one that the suite's writer makes.
#include "talreport/svg_inline.h"

#include <gtest/gtest.h>

#include <random>

#include "talgraph/team_plot_svg.h"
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

// Every kind of element and value the writers make: the mean, bars with
// their tooltips, a rotated axis title, labels, crowded points with their
// numbers, leader lines and legend, and a title in 8-bit text.
TEST(SvgInline, TakesEveryPictureTheSuiteDraws) {
  TeamGraph graph{"\xc9" "coles 1994", "AVERAGE OF ALL SCORES", {}};
  // Schools scattered over a corner of the graph, close enough to crowd.
  std::mt19937 random(1);
  for (int n = 0; n < 150; ++n) {
    const int marked = 20 + static_cast<int>(random() % 15);
    graph.teams.push_back({marked, 20 + static_cast<int>(random() % 15), "school " + std::to_string(n)});
  }
  const std::string pictures[] = {
      score_chart_svg({"\xc9" "coles 1994", {0, 1, 3, 0, 8, 2}, 3.25}),
      score_chart_svg({"none", {}, std::nullopt}),
      team_plot_svg(graph),
      team_plot_svg({"empty", "", {}}),
  };
  for (const std::string& document : pictures) {
    const auto markup = inline_svg(document, "picture");
    ASSERT_TRUE(markup) << document;
    if (document.find("&#201;coles") != std::string::npos) {
      EXPECT_NE(markup->find(">\xc3\x89" "coles 1994"), std::string::npos) << *markup;
    }
  }
  const std::string team = team_plot_svg(graph);
  for (const char* part : {"class=\"leader\"", "class=\"point-number\"", "class=\"legend\"", "transform=\"rotate("}) {
    EXPECT_NE(team.find(part), std::string::npos) << part << " is not drawn: the test no longer covers it";
  }
}

TEST(SvgInline, RefusesWhatTheSuiteNeverDraws) {
  const char* documents[] = {
      "<svg><script>alert(1)</script></svg>",
      "<svg onload=\"alert(1)\"></svg>",
      "<svg><image href=\"http://example.invalid/x.png\"/></svg>",
      "<svg><a href=\"#x\"><text>x</text></a></svg>",
      "<svg xmlns=\"http://example.invalid/other\"></svg>",
      "<svg><foreignObject><p>x</p></foreignObject></svg>",
      "<svg><!-- note --></svg>",
      "<svg><![CDATA[x]]></svg>",
      "<svg><text>&ext;</text></svg>",
      "<svg><text>&#x41;</text></svg>",
      "<svg><rect x=1/></svg>",
      "<svg><g></svg>",
      "<svg></svg><svg></svg>",
      "<rect/>",
      "not a picture",
      "",
      // Elements and attributes the writer never makes.
      "<svg><g><rect/></g></svg>",
      "<svg><path d=\"M0 0\"/></svg>",
      "<svg style=\"background: red\"></svg>",
      "<svg><text style=\"fill: black\">x</text></svg>",
      "<svg><rect cx=\"1\"/></svg>",
      "<svg><title class=\"title\">x</title></svg>",
      "<svg><rect x=\"1\" x=\"2\"/></svg>",
      // Text where the writer puts none, elements inside a text.
      "<svg><rect>x</rect></svg>",
      "<svg>x<rect/></svg>",
      "<svg><text><title>x</title></text></svg>",
      // Every way of spelling url() in every kind of value, and values the
      // writer never writes.
      "<svg><rect fill=\"url(http://example.invalid/p)\"/></svg>",
      "<svg><rect fill=\"URL(#p)\"/></svg>",
      "<svg><rect fill=\"Url(#p)\"/></svg>",
      "<svg><rect fill=\"\\75 rl(#p)\"/></svg>",
      "<svg><rect fill=\"&#117;rl(#p)\"/></svg>",
      "<svg><rect fill=\"&#x75;rl(#p)\"/></svg>",
      "<svg><rect fill=\"white url(#p)\"/></svg>",
      "<svg><rect class=\"bar url(#p)\"/></svg>",
      "<svg><text transform=\"rotate(-90 1 2) url(#p)\">x</text></svg>",
      "<svg><text transform=\"translate(1 2)\">x</text></svg>",
      "<svg><text font-family=\"url(#p)\">x</text></svg>",
      "<svg><rect fill=\"red\"/></svg>",
      "<svg><rect fill=\"#4A7AB5\"/></svg>",
      "<svg><rect x=\"1e3\"/></svg>",
      "<svg><rect width=\"100%\"/></svg>",
      "<svg><rect x=\" 1\"/></svg>",
      "<svg viewBox=\"0 0 720\"></svg>",
      "<svg version=\"2\"></svg>",
  };
  for (const char* document : documents) EXPECT_FALSE(inline_svg(document, "label")) << document;
}

TEST(SvgInline, TextIsEscapedAgain) {
  const auto markup = inline_svg("<svg><text x='1'>a &lt;b&gt; &amp; 'c' &#233;</text></svg>", "l");
  ASSERT_TRUE(markup);
  EXPECT_EQ(*markup,
            "<svg role=\"img\" aria-label=\"l\"><text x=\"1\">a &lt;b&gt; &amp; &#39;c&#39; \xc3\xa9</text></svg>");
}

}  // namespace
}  // namespace tal::talreport
