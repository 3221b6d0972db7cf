// The sheet reader on any page: squares, bars and shades painted on white
// paper (and sometimes a sheet's four marks among them, so that the
// reader goes on to the code and the bubbles with whatever geometry they
// make) are read without a fault, and every reading keeps the raw deck's
// form: a line of 10 + questions characters when a sheet is found, each
// flagged column one of the line's with its failure code.
#include <opencv2/imgproc.hpp>

#include <cstdint>
#include <string>

#include "fuzz/property.h"
#include "talscan/sheet_reading.h"

namespace tal::fuzz {
namespace {

constexpr int kWidth = 420;
constexpr int kHeight = 600;

// Each five bytes paint one shape: its kind and shade, its place, its size.
cv::Mat painted(const std::uint8_t* data, std::size_t size) {
  cv::Mat page(kHeight, kWidth, CV_8UC1, cv::Scalar(255));
  for (std::size_t at = 0; at + 5 <= size && at < 5 * 64; at += 5) {
    const int kind = data[at] % 4;
    const int shade = kind == 0 ? 0 : (data[at] / 4) % 256;
    const cv::Point corner(data[at + 1] * kWidth / 256, data[at + 2] * kHeight / 256);
    const int w = 2 + data[at + 3] % 40;
    const int h = kind == 1 ? 2 + data[at + 4] % 200 : w + data[at + 4] % 4;
    if (kind == 2) {
      cv::circle(page, corner, w / 2, cv::Scalar(shade), cv::FILLED);
    } else if (kind == 3) {
      cv::line(page, corner, corner + cv::Point(h, w), cv::Scalar(shade), 1 + data[at + 4] % 3);
    } else {
      cv::rectangle(page, corner, corner + cv::Point(w, h), cv::Scalar(shade), cv::FILLED);
    }
  }
  return page;
}

void check(const std::uint8_t* data, std::size_t size) {
  const talscan::SheetReading reading = talscan::read_sheet(painted(data, size), size > 0 ? data[0] % 101 : 0);
  if (!reading.found) {
    require(!reading.reason.empty(), "a page without a sheet says why");
    return;
  }
  require(reading.questions >= 0 && reading.questions <= 100, "a question count the deck can hold");
  const std::size_t length = reading.questions > 0 ? 10u + static_cast<std::size_t>(reading.questions) : 10u;
  require(reading.card.size() == length || (reading.questions == 0 && reading.card.size() == 9),
          "a line of the sheet's length", reading.card);
  for (const talscan::FlaggedColumn& column : reading.flagged) {
    require(column.column >= 1 && static_cast<std::size_t>(column.column) <= reading.card.size(), "a flagged column of the line");
    const char code = reading.card[static_cast<std::size_t>(column.column - 1)];
    require(code == (column.column <= 9 ? 'Y' : 'F'), "a flagged column holds its failure code", reading.card);
  }
}

}  // namespace
}  // namespace tal::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tal::fuzz::check(data, size);
  return 0;
}
