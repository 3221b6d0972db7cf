#include "talscan/sheet_view.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

namespace tal::talscan {

namespace {

// The view reaches this far past the marks' centres on every side.
constexpr double kMarginMm = 4.0;
// The paper's light is taken as the brightest the page gets within a
// window of this side: wider than anything printed or marked is dark.
constexpr double kLightWindowMm = 9.0;

cv::Size view_size() {
  return {static_cast<int>(std::lround((kFrameWidth + 2 * kMarginMm) * kViewPixelsPerMm)),
          static_cast<int>(std::lround((kFrameHeight + 2 * kMarginMm) * kViewPixelsPerMm))};
}

cv::Point2f view_point(Point frame) {
  return {static_cast<float>((frame.x + kMarginMm) * kViewPixelsPerMm),
          static_cast<float>((frame.y + kMarginMm) * kViewPixelsPerMm)};
}

// The light is taken on a grid this many times coarser than the view: it
// changes slowly across a page.
constexpr int kLightReduction = 4;
// The least brightness taken for paper, so that a black border round a
// photographed page does not blow a darkness up.
constexpr double kDimmestPaper = 40;

// The paper's own light, which a phone's lamp or a scanner's lid leaves
// uneven: the page's brightness under a maximum filter on a reduced copy,
// smoothed.
cv::Mat paper_light(const cv::Mat& view) {
  cv::Mat small;
  cv::resize(view, small, cv::Size(view.cols / kLightReduction, view.rows / kLightReduction), 0, 0, cv::INTER_AREA);
  const int window = static_cast<int>(std::lround(kLightWindowMm * kViewPixelsPerMm / kLightReduction)) | 1;
  cv::Mat light;
  cv::dilate(small, light, cv::getStructuringElement(cv::MORPH_RECT, cv::Size(window, window)));
  cv::GaussianBlur(light, light, cv::Size(window, window), 0);
  return light;
}

}  // namespace

SheetView::SheetView(const cv::Mat& grey, const MarkQuad& marks) {
  const std::vector<Point> corners = mark_centres();
  cv::Point2f from[4];
  cv::Point2f to[4];
  for (int i = 0; i < 4; ++i) {
    from[i] = view_point(corners[static_cast<std::size_t>(i)]);
    to[i] = marks[static_cast<std::size_t>(i)];
  }
  const cv::Mat view_to_page = cv::getPerspectiveTransform(from, to);
  cv::warpPerspective(grey, view_, view_to_page, view_size(), cv::INTER_LINEAR | cv::WARP_INVERSE_MAP,
                      cv::BORDER_REPLICATE);
  light_ = paper_light(view_);
}

double SheetView::light_at(cv::Point at) const {
  const int x = std::clamp(at.x / kLightReduction, 0, light_.cols - 1);
  const int y = std::clamp(at.y / kLightReduction, 0, light_.rows - 1);
  return std::max(kDimmestPaper, static_cast<double>(light_.at<unsigned char>(y, x)));
}

cv::Point SheetView::pixel(Point frame) const {
  const cv::Point2f p = view_point(frame);
  return {static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y))};
}

double SheetView::disc_darkness(Point centre, double radius) const {
  const cv::Point c = pixel(centre);
  const int r = static_cast<int>(std::lround(radius * kViewPixelsPerMm));
  long sum = 0;
  long count = 0;
  for (int dy = -r; dy <= r; ++dy) {
    const int y = c.y + dy;
    if (y < 0 || y >= view_.rows) continue;
    const int reach = static_cast<int>(std::sqrt(static_cast<double>(r * r - dy * dy)));
    const unsigned char* row = view_.ptr<unsigned char>(y);
    for (int x = std::max(0, c.x - reach); x <= std::min(view_.cols - 1, c.x + reach); ++x) {
      sum += row[x];
      ++count;
    }
  }
  if (count == 0) return 0;
  const double mean = static_cast<double>(sum) / static_cast<double>(count);
  return std::clamp(1.0 - mean / light_at(c), 0.0, 1.0);
}

double SheetView::square_darkness(Point centre, double side) const {
  const cv::Point c = pixel(centre);
  const int h = static_cast<int>(std::lround(side * kViewPixelsPerMm / 2));
  const cv::Rect area = cv::Rect(c.x - h, c.y - h, 2 * h + 1, 2 * h + 1) & cv::Rect(0, 0, view_.cols, view_.rows);
  if (area.area() == 0) return 0;
  return std::clamp(1.0 - cv::mean(view_(area))[0] / light_at(c), 0.0, 1.0);
}

std::string SheetView::crop_png(Rect area) const {
  const cv::Point a = pixel({area.x, area.y});
  const cv::Point b = pixel({area.x + area.width, area.y + area.height});
  const cv::Rect box = cv::Rect(a, b) & cv::Rect(0, 0, view_.cols, view_.rows);
  if (box.area() == 0) return {};
  // Shown as the paper looks, evenly lit, at three times the view's scale.
  cv::Mat shown(box.size(), CV_8UC1);
  for (int y = 0; y < box.height; ++y) {
    for (int x = 0; x < box.width; ++x) {
      const double light = light_at({box.x + x, box.y + y});
      shown.at<unsigned char>(y, x) = cv::saturate_cast<unsigned char>(255.0 * view_.at<unsigned char>(box.y + y, box.x + x) / light);
    }
  }
  cv::resize(shown, shown, cv::Size(), 3, 3, cv::INTER_LINEAR);
  std::vector<unsigned char> png;
  cv::imencode(".png", shown, png);
  return {png.begin(), png.end()};
}

}  // namespace tal::talscan
