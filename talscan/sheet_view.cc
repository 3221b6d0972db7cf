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

// Darkness against the paper's own light, which a phone's lamp or a
// scanner's lid leaves uneven: the light is the page's brightness under a
// maximum filter on a reduced copy, smoothed and brought back to size.
cv::Mat flattened(const cv::Mat& view) {
  constexpr int kReduce = 4;
  cv::Mat small;
  cv::resize(view, small, cv::Size(view.cols / kReduce, view.rows / kReduce), 0, 0, cv::INTER_AREA);
  const int window = static_cast<int>(std::lround(kLightWindowMm * kViewPixelsPerMm / kReduce)) | 1;
  cv::Mat light;
  cv::dilate(small, light, cv::getStructuringElement(cv::MORPH_RECT, cv::Size(window, window)));
  cv::GaussianBlur(light, light, cv::Size(window, window), 0);
  cv::resize(light, light, view.size(), 0, 0, cv::INTER_LINEAR);
  // 255 * (1 - view / light), with the light held above a floor so that a
  // black border round a photographed page does not blow up; the 8-bit
  // arithmetic saturates at 0 and 255.
  cv::max(light, 40, light);
  cv::Mat darkness;
  cv::divide(view, light, darkness, 255.0);
  cv::subtract(255, darkness, darkness);
  return darkness;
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
  cv::Mat view;
  cv::warpPerspective(grey, view, view_to_page, view_size(), cv::INTER_LINEAR | cv::WARP_INVERSE_MAP,
                      cv::BORDER_REPLICATE);
  darkness_ = flattened(view);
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
    if (y < 0 || y >= darkness_.rows) continue;
    const int reach = static_cast<int>(std::sqrt(static_cast<double>(r * r - dy * dy)));
    const unsigned char* row = darkness_.ptr<unsigned char>(y);
    for (int x = std::max(0, c.x - reach); x <= std::min(darkness_.cols - 1, c.x + reach); ++x) {
      sum += row[x];
      ++count;
    }
  }
  return count == 0 ? 0.0 : static_cast<double>(sum) / (255.0 * static_cast<double>(count));
}

double SheetView::square_darkness(Point centre, double side) const {
  const cv::Point c = pixel(centre);
  const int h = static_cast<int>(std::lround(side * kViewPixelsPerMm / 2));
  const cv::Rect area = cv::Rect(c.x - h, c.y - h, 2 * h + 1, 2 * h + 1) & cv::Rect(0, 0, darkness_.cols, darkness_.rows);
  if (area.area() == 0) return 0;
  return cv::mean(darkness_(area))[0] / 255.0;
}

std::string SheetView::crop_png(Rect area) const {
  const cv::Point a = pixel({area.x, area.y});
  const cv::Point b = pixel({area.x + area.width, area.y + area.height});
  const cv::Rect box = cv::Rect(a, b) & cv::Rect(0, 0, darkness_.cols, darkness_.rows);
  if (box.area() == 0) return {};
  // Shown as the paper looks: dark on white, twice the view's scale.
  cv::Mat shown = 255 - darkness_(box);
  cv::resize(shown, shown, cv::Size(), 2, 2, cv::INTER_LINEAR);
  std::vector<unsigned char> png;
  cv::imencode(".png", shown, png);
  return {png.begin(), png.end()};
}

}  // namespace tal::talscan
