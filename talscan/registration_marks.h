// Finding a sheet's four registration marks on a page: solid black squares
// of the same size at the corners of a rectangle of the frame's shape. The
// marks are looked for on a reduced copy of the page, so that the search
// costs little whatever the scan's resolution, then placed to a fraction
// of a pixel on the page itself.
#pragma once

#include <array>
#include <optional>

#include <opencv2/core.hpp>

namespace tal::talscan {

// The marks' centres on the page in order around the sheet (clockwise as
// seen on the page), the first at a corner where a short side of the frame
// begins: either the sheet's top-left mark, or (on a sheet turned half
// round) its bottom-right one.
using MarkQuad = std::array<cv::Point2f, 4>;

std::optional<MarkQuad> find_registration_marks(const cv::Mat& grey);

}  // namespace tal::talscan
