// Finding the scan files of a folder, counting their pages and decoding one
// page to 8-bit grey: PNG and JPEG files through OpenCV's decoders, TIFF
// files page by page, PDF files rendered by poppler. A file that is not
// what its name says gives no pages and empty images, never an exception.
#include "talscan/scan_pages.h"

#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-global.h>
#include <poppler/cpp/poppler-image.h>
#include <poppler/cpp/poppler-page-renderer.h>
#include <poppler/cpp/poppler-page.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>
#include <exception>
#include <memory>
#include <mutex>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <system_error>

namespace tal::talscan {

namespace {

namespace fs = std::filesystem;

enum class ScanKind { kNone, kImage, kTiff, kPdf };

std::string lower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

bool ends_with(const std::string& text, const std::string& ending) {
  return text.size() > ending.size() && text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

ScanKind scan_kind(const std::string& name) {
  const std::string low = lower(name);
  for (const char* ending : {".png", ".jpg", ".jpeg"}) {
    if (ends_with(low, ending)) return ScanKind::kImage;
  }
  if (ends_with(low, ".tif") || ends_with(low, ".tiff")) return ScanKind::kTiff;
  if (ends_with(low, ".pdf")) return ScanKind::kPdf;
  return ScanKind::kNone;
}

// poppler writes its complaints about a broken file to standard error,
// where they would cut into the program's screen; a broken file is told of
// by the pages it does not give.
void ignore_poppler_message(const std::string&, void*) {}

void quiet_poppler() {
  static const bool quieted = [] {
    poppler::set_debug_error_function(ignore_poppler_message, nullptr);
    return true;
  }();
  (void)quieted;
}

using PdfDocument = std::unique_ptr<poppler::document>;

// poppler keeps state of its own shared by all its documents (fonts,
// caches), which two threads rendering at once can corrupt even with a
// document each: every use of it, from loading a document to freeing it,
// holds this lock. A PDF's pages are then rendered one at a time while the
// other workers go on reading theirs.
std::mutex& poppler_lock() {
  static std::mutex lock;
  return lock;
}

// The document, or nothing when it cannot be opened or is locked by a
// password.
PdfDocument opened(poppler::document* document) {
  PdfDocument held(document);
  if (held && held->is_locked()) held.reset();
  return held;
}

PdfDocument load_pdf_file(const fs::path& file) {
  quiet_poppler();
  return opened(poppler::document::load_from_file(file.string()));
}

PdfDocument load_pdf_bytes(const std::string& bytes) {
  quiet_poppler();
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) return nullptr;
  return opened(poppler::document::load_from_raw_data(bytes.data(), static_cast<int>(bytes.size())));
}

// A 1-bit row, most significant bit first, a set bit white.
cv::Mat grey_of_mono(const poppler::image& image) {
  cv::Mat grey(image.height(), image.width(), CV_8UC1);
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const unsigned char*>(image.const_data()) + y * image.bytes_per_row();
    auto* out = grey.ptr<unsigned char>(y);
    for (int x = 0; x < image.width(); ++x) out[x] = (row[x / 8] >> (7 - x % 8)) & 1 ? 255 : 0;
  }
  return grey;
}

// The rendered page in 8-bit grey, whatever format the renderer gave.
cv::Mat grey_of(const poppler::image& image) {
  if (!image.is_valid() || image.width() <= 0 || image.height() <= 0) return {};
  // The renderer's buffer, seen in place; what is returned is a copy.
  const auto view = [&image](int type) {
    return cv::Mat(image.height(), image.width(), type, const_cast<char*>(image.const_data()),
                   static_cast<std::size_t>(image.bytes_per_row()));
  };
  cv::Mat grey;
  switch (image.format()) {
    case poppler::image::format_gray8:
      grey = view(CV_8UC1).clone();
      break;
    case poppler::image::format_rgb24:   // 0xffRRGGBB words: B, G, R, 255 in memory
    case poppler::image::format_argb32:  // painted on opaque paper: alpha is 255
      cv::cvtColor(view(CV_8UC4), grey, cv::COLOR_BGRA2GRAY);
      break;
    case poppler::image::format_bgr24:
      cv::cvtColor(view(CV_8UC3), grey, cv::COLOR_BGR2GRAY);
      break;
    case poppler::image::format_mono:
      grey = grey_of_mono(image);
      break;
    default:
      break;
  }
  return grey;
}

cv::Mat render_page(const poppler::document& document, int page, double dpi) {
  if (page < 0 || page >= document.pages() || dpi <= 0) return {};
  const std::unique_ptr<poppler::page> held(document.create_page(page));
  if (!held) return {};
  poppler::page_renderer renderer;
  renderer.set_render_hint(poppler::page_renderer::antialiasing, true);
  renderer.set_render_hint(poppler::page_renderer::text_antialiasing, true);
  renderer.set_image_format(poppler::image::format_gray8);
  return grey_of(renderer.render_page(held.get(), dpi, dpi));
}

// OpenCV's decoders throw on some broken files; a broken file is only an
// empty image or no pages here.
template <typename Result, typename Work>
Result without_throwing(Work work) {
  try {
    return work();
  } catch (const std::exception&) {
    return Result{};
  }
}

int tiff_page_count(const fs::path& file) {
  return without_throwing<int>([&file] {
    if (!cv::haveImageReader(file.string())) return 0;
    const std::size_t count = cv::imcount(file.string(), cv::IMREAD_GRAYSCALE);
    return static_cast<int>(std::min<std::size_t>(count, INT_MAX));
  });
}

// An 8-bit image as it came, or one of another depth scaled to 8 bits (a
// bilevel page may come as 0 and 1, a 16-bit one up to 65535).
cv::Mat eight_bit_grey(const cv::Mat& image) {
  if (image.empty() || image.channels() != 1) return {};
  if (image.depth() == CV_8U) {
    double low = 0;
    double high = 0;
    cv::minMaxLoc(image, &low, &high);
    if (high <= 1) return image * 255;
    return image;
  }
  cv::Mat scaled;
  double high = 0;
  cv::minMaxLoc(image, nullptr, &high);
  image.convertTo(scaled, CV_8U, high > 0 ? 255.0 / high : 1.0);
  return scaled;
}

cv::Mat decode_tiff_page(const fs::path& file, int page) {
  return without_throwing<cv::Mat>([&] {
    std::vector<cv::Mat> pages;
    if (!cv::imreadmulti(file.string(), pages, page, 1, cv::IMREAD_GRAYSCALE) || pages.empty()) return cv::Mat();
    return eight_bit_grey(pages.front());
  });
}

// Whether a PNG or JPEG file reaches its end mark (the PNG's IEND chunk,
// the JPEG's end of image, within its last few kilobytes). A file cut short
// in copying is common, and the decoders write their complaint about one to
// standard error, where it would cut into the screen: such a file is not
// given to them. A file of neither kind is left to the decoders to judge.
bool reaches_its_end(const fs::path& file) {
  std::FILE* in = std::fopen(file.c_str(), "rb");
  if (!in) return false;
  unsigned char head[8] = {};
  const std::size_t got = std::fread(head, 1, sizeof head, in);
  constexpr long kTail = 4096;
  std::string tail(kTail, '\0');
  std::fseek(in, 0, SEEK_END);
  const long size = std::ftell(in);
  std::fseek(in, std::max(0L, size - kTail), SEEK_SET);
  tail.resize(std::fread(tail.data(), 1, tail.size(), in));
  std::fclose(in);
  static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (got == 8 && std::equal(head, head + 8, kPng)) return tail.find("IEND") != std::string::npos;
  if (got >= 2 && head[0] == 0xff && head[1] == 0xd8) return tail.find("\xff\xd9") != std::string::npos;
  return true;
}

cv::Mat decode_image(const fs::path& file) {
  if (!reaches_its_end(file)) return {};
  return without_throwing<cv::Mat>([&file] { return cv::imread(file.string(), cv::IMREAD_GRAYSCALE); });
}

// OpenCV warns on standard error of a file it cannot open; a missing file
// is told of by the pages it does not give.
bool is_file(const fs::path& file) {
  std::error_code error;
  return fs::is_regular_file(file, error);
}

}  // namespace

bool is_scan_file_name(const std::string& name) { return scan_kind(name) != ScanKind::kNone; }

std::vector<fs::path> scan_files(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code error;
  fs::directory_iterator entries(folder, error);
  if (error) return files;
  for (const fs::directory_entry& entry : entries) {
    std::error_code status_error;
    if (!entry.is_regular_file(status_error) || status_error) continue;
    if (is_scan_file_name(entry.path().filename().string())) files.push_back(entry.path());
  }
  // std::string compares its characters as unsigned bytes.
  std::sort(files.begin(), files.end(),
            [](const fs::path& a, const fs::path& b) { return a.filename().string() < b.filename().string(); });
  return files;
}

int page_count(const fs::path& file) {
  if (!is_file(file)) return 0;
  switch (scan_kind(file.filename().string())) {
    case ScanKind::kImage:
      return without_throwing<bool>([&file] { return cv::haveImageReader(file.string()); }) ? 1 : 0;
    case ScanKind::kTiff:
      return tiff_page_count(file);
    case ScanKind::kPdf: {
      const std::lock_guard<std::mutex> held(poppler_lock());
      const PdfDocument document = load_pdf_file(file);
      return document ? document->pages() : 0;
    }
    case ScanKind::kNone:
      break;
  }
  return 0;
}

cv::Mat decode_page(const fs::path& file, int page) {
  if (page < 0 || !is_file(file)) return {};
  switch (scan_kind(file.filename().string())) {
    case ScanKind::kImage:
      return page == 0 ? decode_image(file) : cv::Mat();
    case ScanKind::kTiff:
      return decode_tiff_page(file, page);
    case ScanKind::kPdf: {
      const std::lock_guard<std::mutex> held(poppler_lock());
      const PdfDocument document = load_pdf_file(file);
      return document ? render_page(*document, page, kPdfReadingDpi) : cv::Mat();
    }
    case ScanKind::kNone:
      break;
  }
  return {};
}

cv::Mat render_pdf_page(const std::string& pdf_bytes, int page, double dpi) {
  const std::lock_guard<std::mutex> held(poppler_lock());
  const PdfDocument document = load_pdf_bytes(pdf_bytes);
  return document ? render_page(*document, page, dpi) : cv::Mat();
}

void image_work_on_calling_threads() { cv::setNumThreads(0); }

}  // namespace tal::talscan
