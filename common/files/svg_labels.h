// Where the texts of a picture stand and how much room they take. Every
// text is set in a monospace font, so a text's box follows from its
// character count and font size alone: each character 0.6 of the size
// wide, the box reaching 0.8 of the size above the baseline and 0.2 below.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "common/files/svg.h"

namespace tal {

inline constexpr double kCharacterWidth = 0.6;  // of the font size
inline constexpr double kAscent = 0.8;
inline constexpr double kDescent = 0.2;

struct Box {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;

  bool overlaps(const Box& other) const {
    return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
  }
  bool inside(const Box& area) const {
    return left >= area.left && right <= area.right && top >= area.top && bottom <= area.bottom;
  }
};

// The box of `characters` characters of that size, set at (x, baseline)
// with that anchor.
Box text_box(double x, double baseline, std::size_t characters, double size, TextStyle::Anchor anchor);

// The size, at most `size`, at which `characters` characters fit `room`.
double fitting_size(std::size_t characters, double room, double size);

// A point where a text starts (anchor start) and its baseline, and whether
// it stands off its dot, beyond the nearest ring of places.
struct TextSpot {
  double x = 0;
  double baseline = 0;
  bool far = false;
};

// Places texts beside dots so that no two of them, and no text and a dot,
// share any room, and every text stays within the area. Each text tries the
// places around its dot in a fixed order (right, left, above, below, then
// the four diagonals) and takes the first free one, so the same dots and
// texts in the same order always give the same picture.
class LabelPlacer {
 public:
  LabelPlacer(const Box& area, double size) : area_(area), size_(size) {}

  // Room a text may not take, a dot's for one.
  void block(const Box& room) { taken_.push_back(room); }

  // A free place for `characters` characters beside the dot of radius r at
  // (x, y), in the nearest ring of places or up to `reach` rings out, each
  // a text's height further; the place is then taken. None when every
  // place is taken.
  std::optional<TextSpot> place(double x, double y, double r, std::size_t characters, int reach = 1);

 private:
  bool free(const Box& box) const;

  Box area_;
  double size_;
  std::vector<Box> taken_;
};

}  // namespace tal
