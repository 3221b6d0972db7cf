// A sheet seen square on: the frame of a page's sheet warped, through the
// homography its registration marks give, into an image of fixed scale,
// with the page's own light divided out, so that every bubble's darkness
// (0 white paper, 1 black) is measured alike wherever it stands and however
// the page was lit.
#pragma once

#include <string>

#include <opencv2/core.hpp>

#include "talscan/registration_marks.h"
#include "talscan/sheet_layout.h"

namespace tal::talscan {

// The view's scale.
inline constexpr double kViewPixelsPerMm = 4.0;

class SheetView {
 public:
  // The view of the sheet whose marks, in the order top-left, top-right,
  // bottom-right, bottom-left of the sheet, stand at `marks` on the page.
  SheetView(const cv::Mat& grey, const MarkQuad& marks);

  // The mean darkness of a disc of the given radius round a point of the
  // frame.
  double disc_darkness(Point centre, double radius) const;
  // The mean darkness of a square of the given side round a point.
  double square_darkness(Point centre, double side) const;

  // The view round a rectangle of the frame, as a PNG file's bytes.
  std::string crop_png(Rect area) const;

 private:
  cv::Point pixel(Point frame) const;
  // The paper's brightness at a pixel of the view.
  double light_at(cv::Point pixel) const;

  cv::Mat view_;   // the sheet square on, 8-bit grey as scanned
  cv::Mat light_;  // the paper's brightness, on a reduced grid

};

}  // namespace tal::talscan
