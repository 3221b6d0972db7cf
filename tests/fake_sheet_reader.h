// Scanned pages that spell out what a sheet reader should find on them,
// and the reader that finds it, for the tests of the scan run and its
// dialogue without real answer sheets. A page is a small grey image:
// its first row holds the kind of page and the question count of its
// sheet code, its second row the raw deck line, one pixel a character.
// The reader flags every failure code on the line with a crop that names
// the column, so a test can tell which crop stands where.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>

#include "talscan/sheet_reading.h"

namespace tal::testing {

enum class FakePage : unsigned char {
  kCoded = 10,    // a sheet whose code is read
  kUncoded = 20,  // a sheet whose code cannot be read
  kBlank = 30,    // no sheet on the page
};

// The page's image. The line's pixels end at a white one (255), which
// also keeps the image from reading as a bilevel one.
inline cv::Mat fake_page(FakePage kind, const std::string& card = "", int questions = 0) {
  cv::Mat page(2, static_cast<int>(card.size()) + 2, CV_8UC1, cv::Scalar(255));
  page.at<unsigned char>(0, 0) = static_cast<unsigned char>(kind);
  page.at<unsigned char>(0, 1) = static_cast<unsigned char>(questions);
  for (std::size_t i = 0; i < card.size(); ++i) page.at<unsigned char>(1, static_cast<int>(i)) = static_cast<unsigned char>(card[i]);
  return page;
}

// A page of its own, as a PNG file.
inline void write_fake_png(const std::filesystem::path& file, FakePage kind, const std::string& card = "",
                           int questions = 0) {
  cv::imwrite(file.string(), fake_page(kind, card, questions));
}

// Pages of one TIFF file, in order.
inline void write_fake_tiff(const std::filesystem::path& file, const std::vector<cv::Mat>& pages) {
  cv::imwrite(file.string(), pages);
}

// The crop the reader gives for a flagged column.
inline std::string fake_crop(int column) { return "crop of column " + std::to_string(column); }

// Reads a fake page as the sheet reader would. A sheet without its code is
// read to the fallback count: its line cut or filled with blanks to it, or
// the ID alone when the count is 0.
inline talscan::SheetReading fake_sheet_reader(const cv::Mat& grey, int fallback_questions) {
  talscan::SheetReading reading;
  const auto kind = static_cast<FakePage>(grey.at<unsigned char>(0, 0));
  if (kind == FakePage::kBlank) {
    reading.reason = "no answer sheet found on the page";
    return reading;
  }
  std::string card;
  for (int x = 0; x < grey.cols && grey.at<unsigned char>(1, x) != 255; ++x) {
    card += static_cast<char>(grey.at<unsigned char>(1, x));
  }
  reading.found = true;
  reading.rotation = -0.3;
  reading.dpi = 200;
  reading.threshold = 0.45;
  if (kind == FakePage::kCoded) {
    reading.questions = grey.at<unsigned char>(0, 1);
    reading.code = talscan::SheetCode{talscan::kLayoutVersion, reading.questions, talscan::Paper::kA4};
  } else {
    reading.reason = "the sheet code could not be read";
    reading.questions = fallback_questions;
    card.resize(fallback_questions > 0 ? 10 + static_cast<std::size_t>(fallback_questions) : 9, ' ');
  }
  for (std::size_t i = 0; i < card.size(); ++i) {
    const int column = static_cast<int>(i) + 1;
    if ((column <= 9 && card[i] == 'Y') || (column >= 11 && card[i] == 'F')) {
      reading.flagged.push_back({column, "two marks", fake_crop(column)});
    }
  }
  reading.card = card;
  return reading;
}

}  // namespace tal::testing
