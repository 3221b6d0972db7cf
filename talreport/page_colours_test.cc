// The page's text can be read: every colour pair that carries text passes
// the contrast that WCAG AA asks of normal text.
#include "talreport/page_colours.h"

#include <gtest/gtest.h>

namespace tal::talreport {
namespace {

TEST(PageColours, ContrastRatioOfKnownPairs) {
  EXPECT_NEAR(contrast_ratio({0, 0, 0}, {255, 255, 255}), 21.0, 1e-9);
  EXPECT_NEAR(contrast_ratio({255, 255, 255}, {0, 0, 0}), 21.0, 1e-9);
  EXPECT_NEAR(contrast_ratio({0x77, 0x77, 0x77}, {255, 255, 255}), 4.48, 0.01);  // just too light
  EXPECT_NEAR(contrast_ratio({0x76, 0x76, 0x76}, {255, 255, 255}), 4.54, 0.01);
}

TEST(PageColours, EveryTextColourPassesOnItsBackground) {
  const PageColours& c = kPageColours;
  const std::pair<Rgb, Rgb> pairs[] = {
      {c.text, c.background}, {c.muted, c.background}, {c.header_text, c.header}, {c.text, c.marked}};
  for (const auto& [text, background] : pairs) {
    EXPECT_GE(contrast_ratio(text, background), 4.5) << css_colour(text) << " on " << css_colour(background);
  }
  EXPECT_EQ(css_colour(c.background), "#ffffff");
}

}  // namespace
}  // namespace tal::talreport
