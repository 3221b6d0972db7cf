// Pencil drawn onto a page image: a student's mark in a bubble (a solid
// blob or a dense scribble, with a ragged edge and the graphite's grain),
// the residue and smudge an eraser leaves, and a thin stray line. Pencil
// darkens the page where it lies, over the print as over the paper.
#pragma once

#include <opencv2/core.hpp>

#include "tests/scans/synthetic_scan.h"

namespace tal::talscan::testing {

// The page at `pixels_per_mm`; `centre` is the bubble's centre on it in
// pixels.
void draw_bubble_pencil(cv::Mat& page, double pixels_per_mm, cv::Point2d centre, const BubblePencil& pencil);

// `origin` is the frame's origin on the page in pixels.
void draw_stray_line(cv::Mat& page, double pixels_per_mm, cv::Point2d origin, const StrayLine& line);

}  // namespace tal::talscan::testing
