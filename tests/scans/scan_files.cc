// Writing grey images as the scan files a reader meets: PNG, JPEG, TIFF
// (8-bit through OpenCV, bilevel written here byte by byte, since OpenCV
// writes no 1-bit TIFF) and PDF through cairo.
#include "tests/scans/scan_files.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <opencv2/imgcodecs.hpp>

namespace tal::talscan::testing {

namespace {

std::string encoded(const std::string& ending, const cv::Mat& grey, const std::vector<int>& parameters) {
  std::vector<unsigned char> bytes;
  cv::imencode(ending, grey, bytes, parameters);
  return {bytes.begin(), bytes.end()};
}

// Little-endian TIFF fields.
void put16(std::string& out, std::uint32_t value) {
  out += static_cast<char>(value & 0xff);
  out += static_cast<char>((value >> 8) & 0xff);
}

void put32(std::string& out, std::uint32_t value) {
  put16(out, value & 0xffff);
  put16(out, value >> 16);
}

void patch32(std::string& out, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<char>((value >> (8 * i)) & 0xff);
}

// One page's rows, eight pixels a byte, most significant bit first, a set
// bit black.
std::string packed_rows(const cv::Mat& grey) {
  const int row_bytes = (grey.cols + 7) / 8;
  std::string rows(static_cast<std::size_t>(row_bytes) * grey.rows, '\0');
  for (int y = 0; y < grey.rows; ++y) {
    const auto* in = grey.ptr<unsigned char>(y);
    for (int x = 0; x < grey.cols; ++x) {
      if (in[x] < 128) rows[static_cast<std::size_t>(y) * row_bytes + x / 8] |= static_cast<char>(0x80 >> (x % 8));
    }
  }
  return rows;
}

struct TiffEntry {
  std::uint16_t tag;
  std::uint16_t type;  // 3 SHORT, 4 LONG, 5 RATIONAL
  std::uint32_t value;
};

// Appends one page (its strip, its resolution, its directory) and returns
// where the directory's link to the next one stands.
std::size_t append_bilevel_page(std::string& out, std::size_t link, const cv::Mat& grey, double dpi) {
  const std::string rows = packed_rows(grey);
  const auto strip = static_cast<std::uint32_t>(out.size());
  out += rows;
  if (out.size() % 2) out += '\0';
  const auto resolution = static_cast<std::uint32_t>(out.size());
  put32(out, static_cast<std::uint32_t>(std::lround(dpi)));
  put32(out, 1);
  patch32(out, link, static_cast<std::uint32_t>(out.size()));
  const auto width = static_cast<std::uint32_t>(grey.cols);
  const auto height = static_cast<std::uint32_t>(grey.rows);
  // Width, height, one bit a sample, no compression, 0 white, the strip,
  // one sample a pixel, all rows in one strip, its bytes, the resolution
  // across and down, in inches.
  const TiffEntry entries[] = {
      {256, 4, width},      {257, 4, height},     {258, 3, 1},
      {259, 3, 1},          {262, 3, 0},          {273, 4, strip},
      {277, 3, 1},          {278, 4, height},     {279, 4, static_cast<std::uint32_t>(rows.size())},
      {282, 5, resolution}, {283, 5, resolution}, {296, 3, 2},
  };
  put16(out, static_cast<std::uint32_t>(std::size(entries)));
  for (const TiffEntry& entry : entries) {
    put16(out, entry.tag);
    put16(out, entry.type);
    put32(out, 1);
    if (entry.type == 3) {
      put16(out, entry.value);
      put16(out, 0);
    } else {
      put32(out, entry.value);
    }
  }
  const std::size_t next = out.size();
  put32(out, 0);
  return next;
}

cairo_status_t append_to_string(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

void delete_string(void* data) { delete static_cast<std::string*>(data); }

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

// The grey image as a cairo image, with its JPEG file attached for the PDF
// to embed as it is.
Surface cairo_image(const cv::Mat& grey, PdfImage embedding) {
  Surface image(cairo_image_surface_create(CAIRO_FORMAT_RGB24, grey.cols, grey.rows), cairo_surface_destroy);
  cairo_surface_flush(image.get());
  unsigned char* data = cairo_image_surface_get_data(image.get());
  const int stride = cairo_image_surface_get_stride(image.get());
  for (int y = 0; y < grey.rows; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    const auto* in = grey.ptr<unsigned char>(y);
    for (int x = 0; x < grey.cols; ++x) row[x] = 0xff000000u | in[x] * 0x010101u;
  }
  cairo_surface_mark_dirty(image.get());
  if (embedding == PdfImage::kJpeg) {
    auto* jpeg = new std::string(jpeg_bytes(grey, 85));
    cairo_surface_set_mime_data(image.get(), CAIRO_MIME_TYPE_JPEG, reinterpret_cast<const unsigned char*>(jpeg->data()),
                                jpeg->size(), delete_string, jpeg);
  }
  return image;
}

}  // namespace

std::string png_bytes(const cv::Mat& grey) { return encoded(".png", grey, {cv::IMWRITE_PNG_COMPRESSION, 1}); }

std::string jpeg_bytes(const cv::Mat& grey, int quality) {
  return encoded(".jpg", grey, {cv::IMWRITE_JPEG_QUALITY, quality});
}

bool write_tiff(const std::filesystem::path& file, const std::vector<cv::Mat>& pages) {
  return cv::imwritemulti(file.string(), pages);
}

std::string bilevel_tiff_bytes(const std::vector<cv::Mat>& pages, double dpi) {
  std::string out = "II";
  put16(out, 42);
  const std::size_t first_link = out.size();
  put32(out, 0);
  std::size_t link = first_link;
  for (const cv::Mat& page : pages) link = append_bilevel_page(out, link, page, dpi);
  return out;
}

std::string scanned_pdf_bytes(const std::vector<cv::Mat>& pages, double dpi, PdfImage embedding) {
  std::string out;
  {
    Surface pdf(cairo_pdf_surface_create_for_stream(append_to_string, &out, 100, 100), cairo_surface_destroy);
    // A fixed date in place of the clock's, so that the same pages make
    // the same bytes.
    cairo_pdf_surface_set_metadata(pdf.get(), CAIRO_PDF_METADATA_CREATE_DATE, "2025-03-14T09:00:00");
    Context context(cairo_create(pdf.get()), cairo_destroy);
    for (const cv::Mat& page : pages) {
      const double points = 72.0 / dpi;
      cairo_pdf_surface_set_size(pdf.get(), page.cols * points, page.rows * points);
      const Surface image = cairo_image(page, embedding);
      cairo_save(context.get());
      cairo_scale(context.get(), points, points);
      cairo_set_source_surface(context.get(), image.get(), 0, 0);
      cairo_paint(context.get());
      cairo_restore(context.get());
      cairo_show_page(context.get());
    }
    context.reset();
    cairo_surface_finish(pdf.get());
  }
  return out;
}

std::string drawn_pdf_bytes(int pages) {
  std::string out;
  {
    Surface pdf(cairo_pdf_surface_create_for_stream(append_to_string, &out, 595, 842), cairo_surface_destroy);
    Context context(cairo_create(pdf.get()), cairo_destroy);
    for (int page = 0; page < pages; ++page) {
      // No text: cairo's fonts come through fontconfig, whose caches stay
      // allocated to the end and would show as leaks.
      cairo_set_source_rgb(context.get(), 0, 0, 0);
      cairo_rectangle(context.get(), 72, 72, 100, 100);
      cairo_rectangle(context.get(), 72, 300 + 20 * page, 200, 10);
      cairo_fill(context.get());
      cairo_show_page(context.get());
    }
    context.reset();
    cairo_surface_finish(pdf.get());
  }
  return out;
}

}  // namespace tal::talscan::testing
