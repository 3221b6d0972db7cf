// The scanned pages of a folder: which files hold them, how many pages each
// has, and one page decoded to 8-bit grey. A scan file is a PNG, JPEG, TIFF
// or PDF file (by its name's ending, in any case); a TIFF or PDF file may
// hold many pages, one sheet each.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include <opencv2/core.hpp>

namespace tal::talscan {

// The dots per inch at which a PDF page is rendered for reading.
inline constexpr double kPdfReadingDpi = 200.0;

// Whether a file name ends like a scan file's.
bool is_scan_file_name(const std::string& name);

// The scan files of a folder, in byte order of their names: its regular
// files (or links to them) whose names end like a scan file's; nothing in
// its sub-folders. No files when the folder cannot be read.
std::vector<std::filesystem::path> scan_files(const std::filesystem::path& folder);

// The pages a scan file holds: 1 for a PNG or JPEG file; 0 when the file
// cannot be opened as what its name says.
int page_count(const std::filesystem::path& file);

// Makes the image library do each piece of work on the thread that asks
// for it, rather than share it among threads of its own: the pages are
// shared among the workers, a page to a worker, and the library's own
// threads would only contend with them.
void image_work_on_calling_threads();

// Page `page` (from 0) of a scan file in 8-bit grey; an empty image when it
// cannot be decoded. Safe to call from many threads at once.
cv::Mat decode_page(const std::filesystem::path& file, int page);

// A PDF file's page rendered in grey at the given dots per inch (the
// printed sheets are read back this way in the tests).
cv::Mat render_pdf_page(const std::string& pdf_bytes, int page, double dpi);

}  // namespace tal::talscan
