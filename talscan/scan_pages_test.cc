#include "talscan/scan_pages.h"

#include <gtest/gtest.h>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <thread>

#include "tests/scans/scan_files.h"
#include "tests/scratch_folder.h"

namespace tal::talscan {
namespace {

using tal::testing::ScratchFolder;
namespace scans = tal::talscan::testing;

// A grey page with a dark square whose place tells the page apart.
cv::Mat numbered_page(int number, cv::Size size = {120, 160}) {
  cv::Mat page(size, CV_8UC1, cv::Scalar(255));
  cv::rectangle(page, cv::Rect(10 + 20 * number, 20, 16, 16), cv::Scalar(0), cv::FILLED);
  return page;
}

// Where the page's dark square stands (its left edge), or -1.
int dark_square_left(const cv::Mat& page) {
  cv::Mat dark = page < 100;
  const cv::Rect box = cv::boundingRect(dark);
  return box.area() > 0 ? box.x : -1;
}

TEST(ScanFiles, ListsScanFilesOfAnyCaseInByteOrderAndNothingElse) {
  ScratchFolder folder("scan_files");
  for (const char* name : {"b.png", "A.JPG", "a.jpeg", "notes.txt", "scan.TIFF", "Z.pdf", "_c.tif", "x.png.bak"}) {
    folder.write(name, "x");
  }
  std::filesystem::create_directory(folder / "x.png");
  folder.write("x.png/inner.png", "x");

  std::vector<std::string> names;
  for (const auto& file : scan_files(folder.path())) {
    EXPECT_EQ(file.parent_path(), folder.path());
    names.push_back(file.filename().string());
  }
  EXPECT_EQ(names, (std::vector<std::string>{"A.JPG", "Z.pdf", "_c.tif", "a.jpeg", "b.png", "scan.TIFF"}));
  EXPECT_TRUE(scan_files(folder / "missing").empty());
}

TEST(ScanFiles, CountsThePagesOfEachKindAndNoneOfABrokenFile) {
  ScratchFolder folder("scan_counts");
  const std::vector<cv::Mat> three = {numbered_page(0), numbered_page(1), numbered_page(2)};
  ASSERT_TRUE(scans::write_tiff(folder / "three.tif", three));
  folder.write("two.PDF", scans::drawn_pdf_bytes(2));
  folder.write("one.png", scans::png_bytes(three[0]));
  folder.write("one.jpeg", scans::jpeg_bytes(three[0], 80));
  folder.write("bilevel.tiff", scans::bilevel_tiff_bytes({three[0], three[1]}, 200));
  const std::string garbage(3000, '\x5a');
  folder.write("broken.pdf", "%PDF-1.4\n" + garbage);
  folder.write("broken.png", garbage);
  folder.write("broken.tif", "II*\0" + garbage);
  folder.write("empty.jpg", "");
  folder.write("picture.pdf", scans::png_bytes(three[0]));
  const std::string tiff = folder.read("three.tif");
  folder.write("cut.tif", tiff.substr(0, 40));
  const std::string png = folder.read("one.png");
  folder.write("cut.png", png.substr(0, png.size() / 2));
  const std::string jpeg = folder.read("one.jpeg");
  folder.write("cut.jpg", jpeg.substr(0, jpeg.size() / 2));

  const struct {
    const char* name;
    int pages;
  } cases[] = {{"three.tif", 3},    {"two.PDF", 2},     {"one.png", 1},     {"one.jpeg", 1},
               {"bilevel.tiff", 2}, {"broken.pdf", 0},  {"broken.png", 0},  {"broken.tif", 0},
               {"empty.jpg", 0},    {"picture.pdf", 0}, {"missing.png", 0}, {"cut.tif", 0}};
  // A file cut short still shows what it is, but its page is not read, and
  // nothing is written over the screen about it.
  for (const char* name : {"cut.png", "cut.jpg"}) {
    EXPECT_EQ(page_count(folder / name), 1) << name;
    ::testing::internal::CaptureStderr();
    const cv::Mat page = decode_page(folder / name, 0);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << name;
    EXPECT_TRUE(page.empty()) << name;
  }
  for (const auto& c : cases) {
    EXPECT_EQ(page_count(folder / c.name), c.pages) << c.name;
    EXPECT_TRUE(decode_page(folder / c.name, c.pages).empty()) << c.name << ": a page past the last";
    if (c.pages == 0) {
      EXPECT_TRUE(decode_page(folder / c.name, 0).empty()) << c.name;
    }
  }
}

TEST(ScanFiles, DecodesEveryPageOfEachKindToEightBitGrey) {
  ScratchFolder folder("scan_decode");
  const std::vector<cv::Mat> pages = {numbered_page(0), numbered_page(1), numbered_page(2)};
  ASSERT_TRUE(scans::write_tiff(folder / "pages.tif", pages));
  folder.write("pages.tiff", scans::bilevel_tiff_bytes(pages, 200));
  folder.write("pages.pdf", scans::scanned_pdf_bytes(pages, 100, scans::PdfImage::kPng));
  folder.write("page.JPG", scans::jpeg_bytes(pages[0], 90));

  for (const char* name : {"pages.tif", "pages.tiff", "pages.pdf"}) {
    for (int page = 0; page < 3; ++page) {
      const cv::Mat grey = decode_page(folder / name, page);
      ASSERT_EQ(grey.type(), CV_8UC1) << name << " page " << page;
      // The PDF's pages were made at 100 dpi and are read at 200.
      const int scale = std::string(name) == "pages.pdf" ? 2 : 1;
      EXPECT_EQ(grey.size(), pages[0].size() * scale) << name;
      EXPECT_NEAR(dark_square_left(grey), (10 + 20 * page) * scale, 1) << name << " page " << page;
      double white = 0;
      cv::minMaxLoc(grey, nullptr, &white);
      EXPECT_EQ(white, 255) << name << ": white stays white";
    }
  }
  const cv::Mat jpeg = decode_page(folder / "page.JPG", 0);
  ASSERT_EQ(jpeg.type(), CV_8UC1);
  EXPECT_EQ(dark_square_left(jpeg), 10);
}

TEST(ScanFiles, RendersAPdfsPageAtTheDotsAskedFor) {
  const std::string pdf = scans::drawn_pdf_bytes(2);
  // An A4 page at 100 dpi, its black box 72 points (100 dots) from the
  // top-left corner.
  const cv::Mat page = render_pdf_page(pdf, 1, 100);
  ASSERT_EQ(page.type(), CV_8UC1);
  EXPECT_NEAR(page.cols, 827, 1);
  EXPECT_NEAR(page.rows, 1169, 1);
  EXPECT_EQ(page.at<unsigned char>(150, 150), 0);
  EXPECT_EQ(page.at<unsigned char>(50, 50), 255);
  EXPECT_TRUE(render_pdf_page(pdf, 2, 100).empty());
  EXPECT_TRUE(render_pdf_page("not a pdf", 0, 100).empty());
  EXPECT_TRUE(render_pdf_page("", 0, 100).empty());
}

TEST(ScanFiles, DecodesPdfPagesFromManyThreadsAtOnce) {
  ScratchFolder folder("scan_threads");
  const std::vector<cv::Mat> pages = {numbered_page(0), numbered_page(1), numbered_page(2), numbered_page(3)};
  folder.write("pages.pdf", scans::scanned_pdf_bytes(pages, 100, scans::PdfImage::kJpeg));
  std::vector<int> lefts(8, -2);
  std::vector<std::thread> workers;
  for (int i = 0; i < 8; ++i) {
    workers.emplace_back([&, i] { lefts[i] = dark_square_left(decode_page(folder / "pages.pdf", i % 4)); });
  }
  for (auto& worker : workers) worker.join();
  for (int i = 0; i < 8; ++i) EXPECT_NEAR(lefts[i], 2 * (10 + 20 * (i % 4)), 2) << i;
}

}  // namespace
}  // namespace tal::talscan
