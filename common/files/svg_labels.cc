#include "common/files/svg_labels.h"

#include <algorithm>

namespace tal {

namespace {

// The room kept clear between a text and its dot, and around every text.
constexpr double kGap = 2;
constexpr double kPadding = 1;

}  // namespace

Box text_box(double x, double baseline, std::size_t characters, double size, TextStyle::Anchor anchor) {
  const double width = static_cast<double>(characters) * kCharacterWidth * size;
  double left = x;
  if (anchor == TextStyle::Anchor::kMiddle) left -= width / 2;
  if (anchor == TextStyle::Anchor::kEnd) left -= width;
  return {left, baseline - kAscent * size, left + width, baseline + kDescent * size};
}

double fitting_size(std::size_t characters, double room, double size) {
  if (characters == 0) return size;
  return std::min(size, room / (static_cast<double>(characters) * kCharacterWidth));
}

bool LabelPlacer::free(const Box& box) const {
  if (!box.inside(area_)) return false;
  const Box padded{box.left - kPadding, box.top - kPadding, box.right + kPadding, box.bottom + kPadding};
  return std::none_of(taken_.begin(), taken_.end(), [&](const Box& other) { return padded.overlaps(other); });
}

std::optional<TextSpot> LabelPlacer::place(double x, double y, double r, std::size_t characters, int reach) {
  const double width = static_cast<double>(characters) * kCharacterWidth * size_;
  const double height = (kAscent + kDescent) * size_;
  for (int ring = 1; ring <= reach; ++ring) {
    const double d = r + kGap * ring + (ring - 1) * height;
    // A diagonal place keeps its corner off the dot's square.
    const double c = r * 0.75 + kGap * ring + (ring - 1) * height / 2;
    // The top left corner of each place, in the order they are tried.
    const struct {
      double left, top;
    } corners[] = {
        {x + d, y - height / 2},          // right
        {x - d - width, y - height / 2},  // left
        {x - width / 2, y - d - height},  // above
        {x - width / 2, y + d},           // below
        {x + c, y - c - height},          // above right
        {x - c - width, y - c - height},  // above left
        {x + c, y + c},                   // below right
        {x - c - width, y + c},           // below left
    };
    for (const auto& corner : corners) {
      const Box box{corner.left, corner.top, corner.left + width, corner.top + height};
      if (!free(box)) continue;
      taken_.push_back(box);
      return TextSpot{box.left, box.top + kAscent * size_, ring > 1};
    }
  }
  return std::nullopt;
}

}  // namespace tal
