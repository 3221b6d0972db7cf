// Pencil as a density map over a small patch of the page (0 none, 1 the
// blackest graphite), multiplied into the page's grey: the shape drawn
// with sub-pixel, anti-aliased outlines, the strokes of a scribble, and a
// grain of blurred noise that makes graphite uneven on paper.
#include "tests/scans/pencil_marks.h"

#include <algorithm>
#include <cmath>
#include <opencv2/imgproc.hpp>
#include <vector>

namespace tal::talscan::testing {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Sub-pixel bits of the outlines drawn.
constexpr int kShift = 4;
constexpr double kSubpixel = 1 << kShift;

struct Patch {
  cv::Rect area;       // on the page
  cv::Point2d centre;  // the bubble's centre, in the patch's pixels
  double scale = 0;    // pixels per millimetre
};

// The patch round a point of the page reaching `reach` millimetres each
// way, cut to the page; empty when off it.
Patch patch_round(const cv::Mat& page, double scale, cv::Point2d centre, double reach) {
  const int r = static_cast<int>(std::ceil(reach * scale)) + 2;
  const cv::Point corner(static_cast<int>(std::floor(centre.x)) - r, static_cast<int>(std::floor(centre.y)) - r);
  const cv::Rect area = cv::Rect(corner.x, corner.y, 2 * r + 1, 2 * r + 1) & cv::Rect(0, 0, page.cols, page.rows);
  return {area, centre - cv::Point2d(area.x, area.y), scale};
}

cv::Point subpixel(cv::Point2d p) {
  return {static_cast<int>(std::lround(p.x * kSubpixel)), static_cast<int>(std::lround(p.y * kSubpixel))};
}

// A point given in millimetres from the bubble's centre, in the patch.
cv::Point in_patch(const Patch& patch, cv::Point2d mm) { return subpixel(patch.centre + mm * patch.scale); }

// A closed, irregular outline round `offset` whose mean radius is
// `radius`: a few slow lobes, as a hand fills a circle, and a ragged edge.
std::vector<cv::Point2d> blob_outline(cv::RNG& rng, double radius, cv::Point2d offset) {
  double amplitude[3];
  double phase[3];
  for (int k = 0; k < 3; ++k) {
    amplitude[k] = rng.uniform(0.0, 0.07);
    phase[k] = rng.uniform(0.0, 2 * kPi);
  }
  constexpr int kPoints = 72;
  std::vector<cv::Point2d> outline;
  for (int i = 0; i < kPoints; ++i) {
    const double angle = 2 * kPi * i / kPoints;
    double r = radius;
    for (int k = 0; k < 3; ++k) r += radius * amplitude[k] * std::cos((k + 2) * angle + phase[k]);
    r += rng.gaussian(0.04);
    outline.push_back(offset + cv::Point2d(std::cos(angle), std::sin(angle)) * std::max(r, 0.1));
  }
  return outline;
}

// 1 inside the outline and 0 outside, anti-aliased.
cv::Mat filled_outline(const Patch& patch, const std::vector<cv::Point2d>& outline) {
  std::vector<cv::Point> points;
  for (const cv::Point2d& p : outline) points.push_back(in_patch(patch, p));
  cv::Mat mask = cv::Mat::zeros(patch.area.size(), CV_8UC1);
  cv::fillPoly(mask, std::vector<std::vector<cv::Point>>{points}, cv::Scalar(255), cv::LINE_AA, kShift);
  cv::Mat unit;
  mask.convertTo(unit, CV_32F, 1.0 / 255);
  return unit;
}

// A scribble's back-and-forth strokes over the whole patch, 1 on a stroke.
cv::Mat scribble(cv::RNG& rng, const Patch& patch, double reach) {
  const double slant = rng.uniform(-0.6, 0.6);
  const double angle = slant + (rng.uniform(0.0, 1.0) < 0.3 ? kPi / 2 : 0.0);
  const double gap = rng.uniform(0.3, 0.5);
  const double width = rng.uniform(0.45, 0.7);
  const cv::Point2d along(std::cos(angle), std::sin(angle));
  const cv::Point2d across(-along.y, along.x);
  const int thickness = std::max(1, static_cast<int>(std::lround(width * patch.scale)));
  cv::Mat strokes = cv::Mat::zeros(patch.area.size(), CV_8UC1);
  for (double d = -reach; d <= reach; d += gap) {
    const double wobble = rng.uniform(-0.08, 0.08);
    const cv::Point2d middle = across * (d + rng.uniform(-0.06, 0.06));
    const cv::Point2d a = middle - (along + across * wobble) * reach;
    const cv::Point2d b = middle + (along - across * wobble) * reach;
    cv::line(strokes, in_patch(patch, a), in_patch(patch, b), cv::Scalar(255), thickness, cv::LINE_AA, kShift);
  }
  cv::Mat unit;
  strokes.convertTo(unit, CV_32F, 1.0 / 255);
  return unit;
}

// Graphite's grain: 1 on average, varying by `amplitude` from pixel to
// pixel in specks of about a twentieth of a millimetre.
cv::Mat grain(cv::RNG& rng, cv::Size size, double scale, double amplitude) {
  cv::Mat noise(size, CV_32F);
  rng.fill(noise, cv::RNG::NORMAL, 0.0, 1.0);
  const double sigma = std::max(0.5, 0.05 * scale);
  cv::GaussianBlur(noise, noise, cv::Size(), sigma);
  cv::Scalar mean;
  cv::Scalar deviation;
  cv::meanStdDev(noise, mean, deviation);
  cv::Mat result;
  noise.convertTo(result, CV_32F, amplitude / std::max(deviation[0], 1e-6),
                  1.0 - amplitude * mean[0] / std::max(deviation[0], 1e-6));
  cv::max(result, 0.0, result);
  return result;
}

// The pencil's density multiplied into the page's patch.
void darken(cv::Mat& page, const cv::Rect& area, const cv::Mat& density) {
  cv::Mat transmitted;
  cv::subtract(1.0, density, transmitted);
  cv::max(transmitted, 0.0, transmitted);
  cv::Mat grey;
  page(area).convertTo(grey, CV_32F);
  grey = grey.mul(transmitted);
  grey.convertTo(page(area), CV_8U);
}

// A mark's density: the outline filled solid or with strokes.
cv::Mat mark_density(cv::RNG& rng, const Patch& patch, const BubblePencil& pencil, double reach, bool solid) {
  const double bubble = kBubbleDiameter / 2;
  double radius = bubble * std::sqrt(pencil.coverage);
  // A part-filled bubble is filled off its middle; a full one may spill a
  // little over the ring.
  const double room = std::max(0.0, bubble - radius);
  const double inward = rng.uniform(0.0, 1.0) * room;
  const double drift = inward + rng.uniform(0.0, 0.2);
  const double towards = rng.uniform(0.0, 2 * kPi);
  const cv::Point2d offset(std::cos(towards) * drift, std::sin(towards) * drift);
  if (pencil.coverage > 0.9 && rng.uniform(0.0, 1.0) < 0.4) radius *= rng.uniform(1.0, 1.15);
  cv::Mat density = filled_outline(patch, blob_outline(rng, radius, offset));
  if (!solid) density = density.mul(scribble(rng, patch, reach));
  return density;
}

// The smudge round an erasure: graphite rubbed thin along the eraser's
// strokes, a few millimetres each way.
cv::Mat smudge(cv::RNG& rng, const Patch& patch, double darkness) {
  const double angle = rng.uniform(0.0, kPi);
  const cv::Point2d middle{rng.uniform(-0.5, 0.5), rng.uniform(-0.5, 0.5)};
  const cv::Size2d axes{rng.uniform(2.5, 4.0) * patch.scale, rng.uniform(1.3, 2.2) * patch.scale};
  cv::Mat mask = cv::Mat::zeros(patch.area.size(), CV_8UC1);
  cv::ellipse(mask, in_patch(patch, middle),
              cv::Size(static_cast<int>(axes.width * kSubpixel), static_cast<int>(axes.height * kSubpixel)),
              angle * 180 / kPi, 0, 360, cv::Scalar(255), cv::FILLED, cv::LINE_AA, kShift);
  cv::Mat unit;
  mask.convertTo(unit, CV_32F, darkness / 255);
  cv::GaussianBlur(unit, unit, cv::Size(), 0.8 * patch.scale);
  return unit;
}

}  // namespace

void draw_bubble_pencil(cv::Mat& page, double pixels_per_mm, cv::Point2d centre, const BubblePencil& pencil) {
  cv::RNG rng(pencil.seed);
  const bool erasure = pencil.kind == Pencil::kErasure;
  const double reach = erasure ? kBubbleDiameter / 2 + 4.5 : kBubbleDiameter / 2 * 1.3 + 0.5;
  const Patch patch = patch_round(page, pixels_per_mm, centre, reach);
  if (patch.area.empty()) return;
  // Light marks and erasures are solid: their level is their darkness over
  // what they cover. Half the marks are scribbled.
  const bool solid = erasure || pencil.darkness < 0.55 || rng.uniform(0.0, 1.0) < 0.5;
  cv::Mat density = mark_density(rng, patch, pencil, reach, solid);
  density = density.mul(grain(rng, patch.area.size(), pixels_per_mm, erasure ? 0.6 : 0.25)) * pencil.darkness;
  if (erasure) density += smudge(rng, patch, pencil.smudge);
  cv::min(density, 0.97, density);
  darken(page, patch.area, density);
}

void draw_stray_line(cv::Mat& page, double pixels_per_mm, cv::Point2d origin, const StrayLine& line) {
  if (line.points.size() < 2) return;
  std::vector<cv::Point2d> pixels;
  for (const Point& p : line.points) pixels.push_back(origin + cv::Point2d(p.x, p.y) * pixels_per_mm);
  cv::Point2d low = pixels.front();
  cv::Point2d high = pixels.front();
  for (const cv::Point2d& p : pixels) {
    low = {std::min(low.x, p.x), std::min(low.y, p.y)};
    high = {std::max(high.x, p.x), std::max(high.y, p.y)};
  }
  const double pad = line.width * pixels_per_mm + 3;
  const cv::Rect area = cv::Rect(cv::Point(static_cast<int>(low.x - pad), static_cast<int>(low.y - pad)),
                                 cv::Point(static_cast<int>(high.x + pad), static_cast<int>(high.y + pad))) &
                        cv::Rect(0, 0, page.cols, page.rows);
  if (area.empty()) return;
  std::vector<cv::Point> points;
  for (const cv::Point2d& p : pixels) points.push_back(subpixel(p - cv::Point2d(area.x, area.y)));
  cv::Mat mask = cv::Mat::zeros(area.size(), CV_8UC1);
  const int thickness = std::max(1, static_cast<int>(std::lround(line.width * pixels_per_mm)));
  cv::polylines(mask, std::vector<std::vector<cv::Point>>{points}, false, cv::Scalar(255), thickness, cv::LINE_AA,
                kShift);
  cv::Mat density;
  mask.convertTo(density, CV_32F, line.darkness / 255);
  cv::RNG rng(line.seed);
  density = density.mul(grain(rng, area.size(), pixels_per_mm, 0.3));
  cv::min(density, 0.97, density);
  darken(page, area, density);
}

}  // namespace tal::talscan::testing
