// Scan files as a scanner or a phone writes them, made from grey images:
// PNG and JPEG pictures, multi-page TIFF files (8-bit, and the bilevel kind
// office scanners write), and PDF files with one scanned image a page.
#pragma once

#include <filesystem>
#include <opencv2/core.hpp>
#include <string>
#include <vector>

namespace tal::talscan::testing {

// A PNG or JPEG file's bytes of an 8-bit grey image.
std::string png_bytes(const cv::Mat& grey);
std::string jpeg_bytes(const cv::Mat& grey, int quality);

// A multi-page 8-bit TIFF file of the pages; false when it could not be
// written.
bool write_tiff(const std::filesystem::path& file, const std::vector<cv::Mat>& pages);

// A multi-page bilevel TIFF file's bytes (1 bit a pixel, uncompressed, 0
// white as fax machines and office scanners write it): a pixel darker than
// mid-grey is black.
std::string bilevel_tiff_bytes(const std::vector<cv::Mat>& pages, double dpi);

// How a scan's image is put into a PDF page.
enum class PdfImage { kJpeg, kPng };

// A PDF file's bytes with one page per scan, each page the image at the
// given dots per inch; the same pages give the same bytes.
std::string scanned_pdf_bytes(const std::vector<cv::Mat>& pages, double dpi, PdfImage embedding);

// A PDF file's bytes of `pages` A4 pages of vector drawing: a black box
// 72 points in from the top-left corner, and a bar lower down the further
// the page.
std::string drawn_pdf_bytes(int pages);

}  // namespace tal::talscan::testing
