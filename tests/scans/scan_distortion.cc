// The way from paper to image, step by step as it happens: the paper laid
// on the glass or under the phone (one perspective warp onto the
// background), the light falling on it, the optics' blur, the sensor's
// noise, and the file's coding (JPEG, or one bit a pixel).
#include "tests/scans/scan_distortion.h"

#include <algorithm>
#include <cmath>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <vector>

#include "tests/scans/random_draws.h"

namespace tal::talscan::testing {

namespace {

constexpr double kPi = 3.14159265358979323846;

cv::RNG opencv_random(std::mt19937& random) {
  const std::uint64_t high = random();
  return cv::RNG((high << 32) | random());
}

// A smooth field of mean 0 and about unit height, varying over a tenth of
// the image.
cv::Mat smooth_field(cv::Size size, cv::RNG& rng) {
  cv::Mat coarse(10, 10, CV_32F);
  rng.fill(coarse, cv::RNG::NORMAL, 0.0, 1.0);
  cv::Mat field;
  cv::resize(coarse, field, size, 0, 0, cv::INTER_CUBIC);
  return field;
}

// What surrounds the paper: a scanner's even lid, or a table with its
// grain and shading.
cv::Mat background(cv::Size size, const Distortion& distortion, cv::RNG& rng) {
  cv::Mat around(size, CV_8UC1, cv::Scalar(distortion.background));
  if (distortion.margin > 0) {
    cv::Mat texture = smooth_field(size, rng) * 12 + distortion.background;
    texture.convertTo(around, CV_8U);
  }
  return around;
}

// The paper's corners on the image: turned about their middle, scaled,
// shifted, and each moved a little by the perspective.
std::vector<cv::Point2f> paper_corners(cv::Size page, cv::Size image, double dpi, const Distortion& distortion,
                                       std::mt19937& random) {
  const double turn = (distortion.rotation + (distortion.upside_down ? 180 : 0)) * kPi / 180;
  const cv::Point2d middle(page.width / 2.0, page.height / 2.0);
  const cv::Point2d centre = cv::Point2d(image.width / 2.0, image.height / 2.0) +
                             cv::Point2d(distortion.shift.x, distortion.shift.y) * (dpi / 25.4);
  const double reach = distortion.perspective * std::max(page.width, page.height);
  std::vector<cv::Point2f> corners;
  for (const cv::Point2d corner : {cv::Point2d(0, 0), cv::Point2d(page.width, 0), cv::Point2d(page.width, page.height),
                                   cv::Point2d(0, page.height)}) {
    const cv::Point2d d = (corner - middle) * distortion.scale;
    const cv::Point2d moved{uniform(random, -reach, reach), uniform(random, -reach, reach)};
    const cv::Point2d at =
        centre + cv::Point2d(d.x * std::cos(turn) - d.y * std::sin(turn), d.x * std::sin(turn) + d.y * std::cos(turn)) +
        moved;
    corners.emplace_back(static_cast<float>(at.x), static_cast<float>(at.y));
  }
  return corners;
}

// The paper on the glass or the table, as grey levels in floating point.
cv::Mat laid_out(const cv::Mat& page, double dpi, const Distortion& distortion, std::mt19937& random, cv::RNG& rng) {
  const double around = 1 + 2 * distortion.margin;
  const cv::Size image(static_cast<int>(std::lround(page.cols * around)),
                       static_cast<int>(std::lround(page.rows * around)));
  cv::Mat canvas = background(image, distortion, rng);
  const std::vector<cv::Point2f> from = {{0, 0},
                                         {static_cast<float>(page.cols), 0},
                                         {static_cast<float>(page.cols), static_cast<float>(page.rows)},
                                         {0, static_cast<float>(page.rows)}};
  const std::vector<cv::Point2f> to = paper_corners(page.size(), image, dpi, distortion, random);
  const cv::Mat transform = cv::getPerspectiveTransform(from, to);
  cv::warpPerspective(page, canvas, transform, image, cv::INTER_LINEAR, cv::BORDER_TRANSPARENT);
  if (distortion.margin == 0 && distortion.background > 200) {
    // A scanner shows the paper's edge as a faint shadow on its lid.
    std::vector<cv::Point> edge;
    for (const cv::Point2f& p : to) edge.emplace_back(cv::Point(static_cast<int>(p.x), static_cast<int>(p.y)));
    cv::polylines(canvas, std::vector<std::vector<cv::Point>>{edge}, true, cv::Scalar(distortion.background * 0.8), 1,
                  cv::LINE_AA);
  }
  cv::Mat grey;
  canvas.convertTo(grey, CV_32F);
  return grey;
}

// Light from one side and falling off towards the corners, its dimmest
// point at `darkest` of full light.
void light_unevenly(cv::Mat& grey, double darkest, std::mt19937& random) {
  if (darkest >= 1) return;
  const cv::Size coarse(std::max(2, grey.cols / 16), std::max(2, grey.rows / 16));
  const double angle = uniform(random, 0, 2 * kPi);
  const cv::Point2d towards(std::cos(angle), std::sin(angle));
  const cv::Point2d hot{coarse.width * uniform(random, 0.3, 0.7), coarse.height * uniform(random, 0.3, 0.7)};
  const double side = uniform(random, 0.2, 0.8);
  cv::Mat shade(coarse, CV_32F);
  for (int y = 0; y < coarse.height; ++y) {
    for (int x = 0; x < coarse.width; ++x) {
      const cv::Point2d p(x, y);
      const double along = (p - cv::Point2d(coarse.width / 2.0, coarse.height / 2.0)).dot(towards);
      const cv::Point2d off = p - hot;
      const double fall = off.dot(off) / (coarse.width * coarse.width + coarse.height * coarse.height);
      shade.at<float>(y, x) =
          static_cast<float>(side * along / std::max(coarse.width, coarse.height) + (1 - side) * fall);
    }
  }
  cv::normalize(shade, shade, 0, 1, cv::NORM_MINMAX);
  cv::Mat light = 1 - shade * (1 - darkest);
  cv::resize(light, light, grey.size(), 0, 0, cv::INTER_LINEAR);
  grey = grey.mul(light);
}

// Floyd and Steinberg's error diffusion to black and white.
cv::Mat dithered(const cv::Mat& grey) {
  cv::Mat level = grey.clone();
  cv::Mat out(grey.size(), CV_8UC1);
  for (int y = 0; y < level.rows; ++y) {
    float* row = level.ptr<float>(y);
    float* below = y + 1 < level.rows ? level.ptr<float>(y + 1) : nullptr;
    unsigned char* o = out.ptr<unsigned char>(y);
    for (int x = 0; x < level.cols; ++x) {
      const float value = row[x];
      const float chosen = value < 128 ? 0.0f : 255.0f;
      o[x] = static_cast<unsigned char>(chosen);
      const float error = value - chosen;
      if (x + 1 < level.cols) row[x + 1] += error * 7 / 16;
      if (below) {
        if (x > 0) below[x - 1] += error * 3 / 16;
        below[x] += error * 5 / 16;
        if (x + 1 < level.cols) below[x + 1] += error * 1 / 16;
      }
    }
  }
  return out;
}

cv::Mat coded(const cv::Mat& grey, const Distortion& distortion) {
  cv::Mat eight;
  grey.convertTo(eight, CV_8U);
  switch (distortion.bilevel) {
    case Bilevel::kThreshold:
      return eight >= distortion.bilevel_threshold;
    case Bilevel::kDither:
      return dithered(cv::max(cv::min(grey, 255.0), 0.0));
    case Bilevel::kNone:
      break;
  }
  if (distortion.jpeg_quality > 0) {
    std::vector<unsigned char> bytes;
    cv::imencode(".jpg", eight, bytes, {cv::IMWRITE_JPEG_QUALITY, distortion.jpeg_quality});
    return cv::imdecode(bytes, cv::IMREAD_GRAYSCALE);
  }
  return eight;
}

}  // namespace

Distortion varied(const Distortion& most, std::mt19937& random) {
  Distortion d = most;
  d.rotation = uniform(random, -most.rotation, most.rotation);
  d.shift = {uniform(random, -most.shift.x, most.shift.x), uniform(random, -most.shift.y, most.shift.y)};
  d.scale = uniform(random, std::min(1.0, most.scale), std::max(1.0, most.scale));
  d.darkest_light = uniform(random, most.darkest_light, 1.0);
  d.noise = uniform(random, 0, most.noise);
  d.blur = uniform(random, 0, most.blur);
  if (most.jpeg_quality > 0) d.jpeg_quality = uniform_int(random, most.jpeg_quality, std::max(most.jpeg_quality, 90));
  return d;
}

cv::Mat distorted(const cv::Mat& page, double dpi, const Distortion& distortion, std::mt19937& random) {
  cv::RNG rng = opencv_random(random);
  cv::Mat grey = laid_out(page, dpi, distortion, random, rng);
  light_unevenly(grey, distortion.darkest_light, random);
  if (distortion.blur > 0) cv::GaussianBlur(grey, grey, cv::Size(), distortion.blur * dpi / 200);
  if (distortion.noise > 0) {
    cv::Mat noise(grey.size(), CV_32F);
    rng.fill(noise, cv::RNG::NORMAL, 0.0, distortion.noise);
    grey += noise;
  }
  return coded(grey, distortion);
}

cv::Mat blank_page(cv::Size size, std::mt19937& random) {
  cv::RNG rng = opencv_random(random);
  cv::Mat paper = smooth_field(size, rng) * 3 + uniform(random, 235, 250);
  cv::Mat noise(size, CV_32F);
  rng.fill(noise, cv::RNG::NORMAL, 0.0, 2.0);
  paper += noise;
  cv::Mat grey;
  paper.convertTo(grey, CV_8U);
  return grey;
}

cv::Mat photo_page(cv::Size size, std::mt19937& random) {
  cv::RNG rng = opencv_random(random);
  cv::Mat shades = smooth_field(size, rng) * 40 + 128;
  cv::Mat photo;
  shades.convertTo(photo, CV_8U);
  const int scale = std::max(size.width, size.height);
  for (int i = 0; i < 40; ++i) {
    const cv::Point at{uniform_int(random, 0, size.width), uniform_int(random, 0, size.height)};
    const cv::Scalar grey(uniform_int(random, 0, 255));
    const int extent = uniform_int(random, scale / 60, scale / 6);
    const int shape = uniform_int(random, 0, 3);
    const double stretch = uniform(random, 0.2, 3);
    const double angle = uniform(random, 0, 180);
    const int rise = uniform_int(random, -extent, extent);
    const int thickness = uniform_int(random, 1, std::max(1, scale / 200));
    switch (shape) {
      case 0:
        cv::ellipse(photo, at, cv::Size(extent, static_cast<int>(extent * stretch)), angle, 0, 360, grey, cv::FILLED,
                    cv::LINE_AA);
        break;
      case 1: {
        const cv::RotatedRect box(at, cv::Size2f(static_cast<float>(extent), static_cast<float>(extent * stretch)),
                                  static_cast<float>(angle));
        cv::Point2f corners[4];
        box.points(corners);
        std::vector<cv::Point> polygon(corners, corners + 4);
        cv::fillConvexPoly(photo, polygon, grey, cv::LINE_AA);
        break;
      }
      case 2:
        cv::line(photo, at, at + cv::Point(extent, rise), grey, thickness, cv::LINE_AA);
        break;
      default:
        cv::putText(photo, "Photo 42", at, cv::FONT_HERSHEY_SIMPLEX, extent / 40.0, grey, std::max(1, extent / 40),
                    cv::LINE_AA);
        break;
    }
  }
  cv::GaussianBlur(photo, photo, cv::Size(), 1.0);
  return photo;
}

Distortion phone_photo() {
  Distortion d;
  d.rotation = 4;
  d.shift = {4, 4};
  d.scale = 0.92;
  d.perspective = 0.03;
  d.margin = 0.08;
  d.background = 70;
  d.darkest_light = 0.6;
  d.noise = 6;
  d.blur = 1.2;
  d.jpeg_quality = 40;
  return d;
}

}  // namespace tal::talscan::testing
