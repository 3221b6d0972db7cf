/*
 * Checks the parser from both sides: one document that mixes a declaration, a comment, both quote
 * styles and several references is read back through the tree, and a table of short documents must
 * be refused. The table stays with single faults, so a row that stops throwing points to one rule
 * of the parser.
 */
#include "tests/xml_check.h"

#include <gtest/gtest.h>

namespace tal::testing {
namespace {

TEST(XmlCheck, ParsesNestedElementsAttributesAndReferences) {
  const XmlElement root = parse_xml(
      "<?xml version=\"1.0\"?>\n<!-- picture -->\n<svg a=\"1\" b='x &amp; &quot;y&quot;'>\n"
      "<g><text class=\"t\">&lt;5 &#233; &#x41;</text><rect class=\"t\"/></g>\n</svg>\n");
  EXPECT_EQ(root.name, "svg");
  EXPECT_EQ(root.attribute("b"), "x & \"y\"");
  // A missing attribute reads as an empty text, the same as one written with an empty value.
  EXPECT_EQ(root.attribute("c"), "");
  ASSERT_EQ(root.children.size(), 1u);
  // 233 is above 127, so append_utf8 writes two bytes: 0xC0 | 3 = 0xC3 and 0x80 | 41 = 0xA9.
  EXPECT_EQ(root.children[0].children[0].text, "<5 \xc3\xa9 A");
  EXPECT_EQ(root.find([](const XmlElement& e) { return e.attribute("class") == "t"; }).size(), 2u);
  EXPECT_EQ(root.with_class("rect", "t").size(), 1u);
}

TEST(XmlCheck, RefusesDocumentsThatAreNotWellFormed) {
  const struct {
    const char* why;
    std::string document;
  } faults[] = {
      {"empty", ""},
      {"mismatched end tag", "<a><b></a></b>"},
      {"unclosed element", "<a><b/>"},
      {"unquoted attribute", "<a x=1/>"},
      {"attribute without value", "<a x/>"},
      {"attribute twice", "<a x=\"1\" x=\"2\"/>"},
      {"attributes run together", "<a x=\"1\"y=\"2\"/>"},
      {"bare ampersand", "<a>fish & chips</a>"},
      {"unknown entity", "<a>&nbsp;</a>"},
      {"bare < in a value", "<a x=\"<\"/>"},
      {"bare > in text", "<a>1 > 0</a>"},
      {"two roots", "<a/><b/>"},
      {"text after the root", "<a/>x"},
      {"byte above 127", "<a>\xe9</a>"},
      {"control character", "<a>\x01</a>"},
      {"reference to a control character", "<a>&#1;</a>"},
      {"doctype", "<!DOCTYPE a><a/>"},
      {"cdata", "<a><![CDATA[x]]></a>"},
      {"comment holding --", "<a><!-- x -- y --></a>"},
  };
  // EXPECT_THROW lets the loop go on after a failure, and f.why names the row.
  for (const auto& f : faults) EXPECT_THROW(parse_xml(f.document), XmlFault) << f.why;
}

}  // namespace
}  // namespace tal::testing
