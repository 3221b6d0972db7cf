// The page's colours, chosen for text that anyone can read on screen and
// on paper: dark text on light backgrounds.
#pragma once

#include <string>

namespace tal::talreport {

struct Rgb {
  int red, green, blue;
};

// "#rrggbb".
std::string css_colour(Rgb colour);

// The contrast ratio of two colours, 1 to 21, by the relative luminance of
// the sRGB colour space; text needs 4.5 or more to be read well.
double contrast_ratio(Rgb a, Rgb b);

struct PageColours {
  Rgb text, background;      // the body
  Rgb muted;                 // notes and the date, on the background
  Rgb header_text, header;   // table header cells
  Rgb marked;                // a winner's or a flagged row, under `text`
  Rgb rule;                  // table lines (no text on it)
};

inline constexpr PageColours kPageColours{
    {0x1a, 0x1a, 0x1a}, {0xff, 0xff, 0xff}, {0x4d, 0x4d, 0x4d},
    {0x10, 0x2a, 0x43}, {0xe3, 0xea, 0xf2}, {0xff, 0xf3, 0xc4}, {0x8a, 0x99, 0xa8}};

}  // namespace tal::talreport
