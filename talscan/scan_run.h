// Reading a folder of scans into the lines of a raw deck: every page of
// every scan file, in the files' order and each file's page order, one
// line per page. The pages are decoded and read on the workers and their
// results kept by the page's place, so the deck's order never depends on
// which worker was quicker. A sheet whose code could not be read, and a
// page without a sheet, take their question count from the sheets around
// them: the nearest earlier sheet whose code was read, else the nearest
// later one.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <opencv2/core.hpp>

#include "common/parallel/worker_pool.h"
#include "talscan/sheet_reading.h"

namespace tal::talscan {

// Reads one page (read_sheet's contract); called on many workers at once.
using SheetReader = std::function<SheetReading(const cv::Mat& grey, int fallback_questions)>;

// One page of the scans and the raw deck line it gave.
struct ScannedSheet {
  std::string file;  // the scan file's name
  int page = 1;      // from 1
  // The reader's last reading of the page; found is false for a page
  // without a sheet, and for a file that could not be opened or decoded.
  SheetReading reading;
  // The line's question count: the sheet code's, else the one taken from
  // the sheets around it.
  int questions = 0;
  std::string card;    // the raw deck line
  std::string reason;  // why the page has no sheet or its code was not read; empty when all was read
};

// How far a run is: pages read of all, and the positions flagged so far.
using ScanProgress = std::function<void(int pages_read, int pages, std::int64_t flagged)>;

// The question count of a line when no sheet of the run had a code that
// could be read: the whole answer field, as the card reader writes it;
// the correction program cuts it to the test's last item.
inline constexpr int kUnknownQuestions = kMostQuestions;

// Every page of the files, in order. The progress is told on the calling
// thread only: once before the first page (none read), now and then while
// the pages are read, and once at the end.
std::vector<ScannedSheet> read_scans(const std::vector<std::filesystem::path>& files, const SheetReader& reader,
                                     WorkerPool& pool, const ScanProgress& progress = {});

// The question count each page's line takes: its own sheet code's, else
// the nearest earlier page's whose code was read, else the nearest later
// one's, else kUnknownQuestions. `read` holds each page's count from its
// code, 0 where none was read.
std::vector<int> line_questions(const std::vector<int>& read);

}  // namespace tal::talscan
