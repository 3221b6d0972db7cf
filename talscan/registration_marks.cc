#include "talscan/registration_marks.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <opencv2/imgproc.hpp>

#include "talscan/sheet_layout.h"

namespace tal::talscan {

namespace {

// The reduced copy's longer side, in pixels: a mark is then still ten or
// more pixels wide on a page photographed with a margin round it.
constexpr int kSearchSide = 700;
// Candidates kept for the choice of four, the largest first, from the
// largest blobs of the reduced copy: the marks are the largest solid
// squares of a sheet, and a page's filled bubbles are many.
constexpr std::size_t kMostCandidates = 16;
constexpr std::size_t kMostExamined = 40;

struct Candidate {
  cv::Point2f centre;
  double side = 0;
};

double distance(cv::Point2f a, cv::Point2f b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Solid, nearly square dark blobs without a hole, as the reduced copy shows
// them; the printed rings and boxes have holes.
std::vector<Candidate> square_blobs(const cv::Mat& small) {
  cv::Mat dark;
  const int block = (std::max(small.cols, small.rows) / 12) | 1;
  cv::adaptiveThreshold(small, dark, 255, cv::ADAPTIVE_THRESH_MEAN_C, cv::THRESH_BINARY_INV, block, 25);
  std::vector<std::vector<cv::Point>> contours;
  std::vector<cv::Vec4i> hierarchy;
  cv::findContours(dark, contours, hierarchy, cv::RETR_CCOMP, cv::CHAIN_APPROX_SIMPLE);
  std::vector<Candidate> found;
  const double largest = std::min(small.cols, small.rows) / 6.0;
  for (std::size_t i = 0; i < contours.size(); ++i) {
    if (hierarchy[i][3] >= 0 || hierarchy[i][2] >= 0) continue;  // a hole, or a blob with one
    const double area = cv::contourArea(contours[i]);
    if (area < 25) continue;
    const cv::RotatedRect box = cv::minAreaRect(contours[i]);
    const double w = box.size.width;
    const double h = box.size.height;
    if (w <= 0 || h <= 0 || std::max(w, h) > largest) continue;
    // Loose here, where a mark is a few pixels wide: the page decides.
    if (std::max(w, h) / std::min(w, h) > 1.6 || area / (w * h) < 0.7) continue;
    const cv::Moments m = cv::moments(contours[i]);
    found.push_back({{static_cast<float>(m.m10 / m.m00), static_cast<float>(m.m01 / m.m00)}, std::sqrt(area)});
  }
  std::sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) { return a.side > b.side; });
  return found;
}

// The dark blob round a reduced copy's candidate, seen on the page itself:
// its centroid, and whether it fills its box as a square does (a filled
// bubble is round, a quarter short of its box, and a pencilled one ragged).
struct Blob {
  cv::Point2f centre;
  bool square = false;
};

Blob on_page(const cv::Mat& grey, cv::Point2f at, double side) {
  const int half = static_cast<int>(std::ceil(side * 1.2)) + 2;
  const cv::Rect window = cv::Rect(static_cast<int>(at.x) - half, static_cast<int>(at.y) - half, 2 * half, 2 * half) &
                          cv::Rect(0, 0, grey.cols, grey.rows);
  if (window.area() == 0) return {at, false};
  cv::Mat dark;
  cv::threshold(grey(window), dark, 0, 255, cv::THRESH_BINARY_INV | cv::THRESH_OTSU);
  std::vector<std::vector<cv::Point>> contours;
  cv::findContours(dark, contours, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_NONE);
  const std::vector<cv::Point>* nearest = nullptr;
  double best = -1;
  cv::Point2f centre = at;
  for (const auto& contour : contours) {
    const cv::Moments m = cv::moments(contour);
    if (m.m00 <= 0) continue;
    const cv::Point2f c(static_cast<float>(m.m10 / m.m00 + window.x), static_cast<float>(m.m01 / m.m00 + window.y));
    const double score = m.m00 / (1 + distance(c, at));
    if (score > best) {
      best = score;
      centre = c;
      nearest = &contour;
    }
  }
  if (!nearest || distance(centre, at) > side) return {at, false};
  const cv::RotatedRect box = cv::minAreaRect(*nearest);
  const double fill = cv::contourArea(*nearest) / std::max(1.0f, box.size.width * box.size.height);
  return {centre, fill >= 0.83};
}

// The reduced copy's candidates that are squares on the page, placed there
// to a fraction of a pixel, the largest first.
std::vector<Candidate> confirmed(const cv::Mat& grey, const std::vector<Candidate>& blobs, double scale) {
  std::vector<Candidate> squares;
  for (std::size_t i = 0; i < blobs.size() && i < kMostExamined; ++i) {
    const Candidate& blob = blobs[i];
    if (squares.size() == kMostCandidates) break;
    const double side = blob.side / scale;
    const Blob seen = on_page(grey, blob.centre * static_cast<float>(1 / scale), side);
    if (seen.square) squares.push_back({seen.centre, side});
  }
  return squares;
}

// The four in order round their centre, clockwise on the page (y down).
std::array<Candidate, 4> in_turn(std::array<Candidate, 4> four) {
  cv::Point2f middle(0, 0);
  for (const Candidate& c : four) middle += c.centre * 0.25f;
  std::sort(four.begin(), four.end(), [&](const Candidate& a, const Candidate& b) {
    return std::atan2(a.centre.y - middle.y, a.centre.x - middle.x) <
           std::atan2(b.centre.y - middle.y, b.centre.x - middle.x);
  });
  return four;
}

// How well four blobs stand as the sheet's marks: 0 when they cannot be,
// else the area they enclose (the real marks enclose everything else).
// On success `first` is the corner where a short side begins.
double fitness(const std::array<Candidate, 4>& quad, int& first) {
  double sides[4];
  for (int i = 0; i < 4; ++i) sides[i] = distance(quad[i].centre, quad[(i + 1) % 4].centre);
  // Opposite sides alike; a pair of short and a pair of long sides in the
  // frame's proportion, give or take a phone's perspective.
  if (std::min(sides[0], sides[2]) / std::max(sides[0], sides[2]) < 0.8) return 0;
  if (std::min(sides[1], sides[3]) / std::max(sides[1], sides[3]) < 0.8) return 0;
  const double a = (sides[0] + sides[2]) / 2;
  const double b = (sides[1] + sides[3]) / 2;
  const double ratio = std::max(a, b) / std::min(a, b);
  const double frame_ratio = kFrameHeight / kFrameWidth;
  if (ratio < frame_ratio * 0.85 || ratio > frame_ratio * 1.15) return 0;
  const double expected_side = std::min(a, b) * kMarkSide / kFrameWidth;
  for (const Candidate& c : quad) {
    if (c.side < expected_side * 0.75 || c.side > expected_side * 1.35) return 0;
  }
  for (int i = 0; i < 4; ++i) {  // convex, turning the same way at every corner
    const cv::Point2f u = quad[(i + 1) % 4].centre - quad[i].centre;
    const cv::Point2f v = quad[(i + 2) % 4].centre - quad[(i + 1) % 4].centre;
    if (u.x * v.y - u.y * v.x <= 0) return 0;
  }
  first = a < b ? 0 : 1;
  // Of the two corners where a short side begins, the one nearer the
  // page's top left: the upright reading is tried first.
  const cv::Point2f p = quad[static_cast<std::size_t>(first)].centre;
  const cv::Point2f q = quad[static_cast<std::size_t>(first + 2)].centre;
  if (q.x + q.y < p.x + p.y) first += 2;
  const cv::Point2f d1 = quad[2].centre - quad[0].centre;
  const cv::Point2f d2 = quad[3].centre - quad[1].centre;
  return std::abs(d1.x * d2.y - d1.y * d2.x) / 2;
}

}  // namespace

std::optional<MarkQuad> find_registration_marks(const cv::Mat& grey) {
  if (grey.empty() || grey.type() != CV_8UC1) return std::nullopt;
  // A whole reduction of a page cut to a whole number of its steps, which
  // the area resampling does several times faster than any other.
  const int reduction = std::max(1, std::max(grey.cols, grey.rows) / kSearchSide);
  const double scale = 1.0 / reduction;
  cv::Mat small;
  if (reduction > 1) {
    const cv::Size reduced(grey.cols / reduction, grey.rows / reduction);
    cv::resize(grey(cv::Rect(0, 0, reduced.width * reduction, reduced.height * reduction)), small, reduced, 0, 0,
               cv::INTER_AREA);
  } else {
    small = grey;
  }
  const std::vector<Candidate> blobs = confirmed(grey, square_blobs(small), scale);
  const std::size_t n = blobs.size();
  double best = 0;
  std::array<Candidate, 4> chosen{};
  int chosen_first = 0;
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = i + 1; j < n; ++j)
      for (std::size_t k = j + 1; k < n; ++k)
        for (std::size_t l = k + 1; l < n; ++l) {
          const std::array<Candidate, 4> quad = in_turn({blobs[i], blobs[j], blobs[k], blobs[l]});
          int first = 0;
          const double area = fitness(quad, first);
          if (area > best) {
            best = area;
            chosen = quad;
            chosen_first = first;
          }
        }
  if (best <= 0) return std::nullopt;
  MarkQuad marks;
  for (int i = 0; i < 4; ++i) {
    marks[static_cast<std::size_t>(i)] = chosen[static_cast<std::size_t>((chosen_first + i) % 4)].centre;
  }
  return marks;
}

}  // namespace tal::talscan
