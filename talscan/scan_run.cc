// The scan run: the pages of the files, read on the workers in two
// passes (every page, then the sheets whose code was not read, with the
// count of the sheets around them), and the raw deck's lines made of them.
#include "talscan/scan_run.h"

#include <atomic>
#include <exception>

#include "talscan/failure_codes.h"
#include "talscan/scan_pages.h"

namespace tal::talscan {

namespace {

namespace fs = std::filesystem;

// One page to read: the file and the page in it (from 0); a file that
// could not be opened has one place, marked unopened.
struct PagePlace {
  const fs::path* file = nullptr;
  int page = 0;
  bool opened = true;
};

std::vector<PagePlace> page_places(const std::vector<fs::path>& files) {
  std::vector<PagePlace> places;
  for (const fs::path& file : files) {
    const int pages = page_count(file);
    if (pages <= 0) places.push_back({&file, 0, false});
    for (int page = 0; page < pages; ++page) places.push_back({&file, page, true});
  }
  return places;
}

// The page read with the fallback count; a page that cannot be decoded,
// or that the reader fails on, gives a reading without a sheet that says
// why. Never throws: it runs on the workers.
SheetReading read_place(const PagePlace& place, const SheetReader& reader, int fallback) noexcept {
  SheetReading reading;
  try {
    if (!place.opened) {
      reading.reason = "the file could not be opened as a scan";
      return reading;
    }
    const cv::Mat grey = decode_page(*place.file, place.page);
    if (grey.empty()) {
      reading.reason = "the page could not be decoded";
      return reading;
    }
    reading = reader(grey, fallback);
    if (!reading.found && reading.reason.empty()) reading.reason = "no answer sheet found on the page";
  } catch (const std::exception& error) {
    reading = SheetReading{};
    reading.reason = std::string("the page could not be read (") + error.what() + ")";
  } catch (...) {
    reading = SheetReading{};
    reading.reason = "the page could not be read";
  }
  return reading;
}

bool code_read(const SheetReading& reading) { return reading.found && reading.code.has_value(); }

// The raw deck line of a reading with the line's question count: a line
// the reader gave of another length is cut, or filled with failure codes,
// to the count, so that every answer column has its character.
std::string card_of(const SheetReading& reading, int questions) {
  if (!reading.found) return unread_card(questions);
  std::string card = reading.card;
  const std::size_t length = static_cast<std::size_t>(10 + questions);
  if (card.size() < 9) card.resize(9, 'Y');
  if (card.size() < 10) card.resize(10, ' ');
  card.resize(length, 'F');
  return card;
}

}  // namespace

std::vector<int> line_questions(const std::vector<int>& read) {
  std::vector<int> questions(read.size(), 0);
  int earlier = 0;
  for (std::size_t i = 0; i < read.size(); ++i) {
    if (read[i] > 0) earlier = read[i];
    questions[i] = earlier;
  }
  int later = 0;
  for (std::size_t i = read.size(); i-- > 0;) {
    if (read[i] > 0) later = read[i];
    if (questions[i] == 0) questions[i] = later > 0 ? later : kUnknownQuestions;
  }
  return questions;
}

std::vector<ScannedSheet> read_scans(const std::vector<fs::path>& files, const SheetReader& reader, WorkerPool& pool,
                                     const ScanProgress& progress) {
  image_work_on_calling_threads();
  const std::vector<PagePlace> places = page_places(files);
  const int pages = static_cast<int>(places.size());
  std::vector<ScannedSheet> sheets(places.size());
  std::atomic<int> read{0};
  std::atomic<std::int64_t> flagged{0};
  if (progress) progress(0, pages, 0);
  // Every page once, as its code tells its question count.
  pool.for_each(pages, [&](std::int64_t i, int worker) {
    ScannedSheet& sheet = sheets[static_cast<std::size_t>(i)];
    sheet.reading = read_place(places[static_cast<std::size_t>(i)], reader, 0);
    if (code_read(sheet.reading)) flagged += flagged_positions(sheet.reading.card);
    ++read;
    if (worker == 0 && progress) progress(read.load(), pages, flagged.load());
  });
  std::vector<int> counts(sheets.size(), 0);
  for (std::size_t i = 0; i < sheets.size(); ++i) {
    if (code_read(sheets[i].reading)) counts[i] = sheets[i].reading.code->questions;
  }
  const std::vector<int> questions = line_questions(counts);
  // The sheets whose code was not read, again with the count of the sheets
  // around them.
  std::vector<std::size_t> again;
  for (std::size_t i = 0; i < sheets.size(); ++i) {
    if (sheets[i].reading.found && !sheets[i].reading.code) again.push_back(i);
  }
  pool.for_each(static_cast<std::int64_t>(again.size()), [&](std::int64_t n, int) {
    const std::size_t i = again[static_cast<std::size_t>(n)];
    sheets[i].reading = read_place(places[i], reader, questions[i]);
  });
  for (std::size_t i = 0; i < sheets.size(); ++i) {
    ScannedSheet& sheet = sheets[i];
    sheet.file = places[i].file->filename().string();
    sheet.page = places[i].page + 1;
    sheet.questions = code_read(sheet.reading) ? sheet.reading.code->questions : questions[i];
    sheet.card = card_of(sheet.reading, sheet.questions);
    sheet.reason = sheet.reading.reason;
    if (sheet.reading.found && !sheet.reading.code && sheet.reason.empty()) {
      sheet.reason = "the sheet code could not be read";
    }
  }
  if (progress) {
    std::int64_t all = 0;
    for (const ScannedSheet& sheet : sheets) all += flagged_positions(sheet.card);
    progress(pages, pages, all);
  }
  return sheets;
}

}  // namespace tal::talscan
