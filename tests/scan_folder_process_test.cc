// The answer sheet program run as a process over a contest's folder of 200
// scanned sheets, every kind of file a school sends (PNG and JPEG pictures,
// PDF and TIFF files of several pages) and every kind of scan (a flatbed
// turned or fed upside down, a phone photo, uneven light, a dithered
// one-bit scan): the raw deck holds, line for line, what each student
// marked, with no wrong character unflagged and every double mark
// flagged; SCAN.CSV has a row per sheet in the folder's order; the screen
// and the menu after the hand-over say what was read.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "common/files/text_file.h"
#include "talscan/raw_deck.h"
#include "tests/csv_reader.h"
#include "tests/process_run.h"
#include "tests/scans/random_draws.h"
#include "tests/scans/scan_distortion.h"
#include "tests/scans/scan_files.h"
#include "tests/scans/sheet_comparison.h"
#include "tests/scans/synthetic_scan.h"

namespace tal::testing {
namespace {

using namespace talscan::testing;
using talscan::kLayoutVersion;
using talscan::Paper;
using talscan::SheetCode;

constexpr int kSheets = 200;
const SheetCode kSheet{kLayoutVersion, 40, Paper::kA4};

enum class Carrier { kPng, kJpeg, kPdf, kTiff };

// One scan file of the folder: the sheets it holds, one a page.
struct ScanFile {
  std::string name;
  Carrier carrier;
  int first = 0;  // its first sheet's place in the deck, from 0
  int pages = 1;
  double dpi = 200;
};

std::string three_digits(int n) {
  std::string text = std::to_string(n);
  return std::string(3 - std::min<std::size_t>(3, text.size()), '0') + text;
}

// The files in turn: a PNG, a JPEG, a PDF file of five pages, a PNG, a
// TIFF file of four pages, a JPEG; named by their first sheet, so that the
// names' order is the sheets'.
std::vector<ScanFile> folder_plan() {
  const struct {
    Carrier carrier;
    const char* ending;
    int pages;
    double dpi;
  } cycle[] = {{Carrier::kPng, ".png", 1, 200}, {Carrier::kJpeg, ".jpg", 1, 150}, {Carrier::kPdf, ".pdf", 5, 150},
               {Carrier::kPng, ".png", 1, 150}, {Carrier::kTiff, ".tif", 4, 200}, {Carrier::kJpeg, ".jpg", 1, 200}};
  std::vector<ScanFile> files;
  for (int sheet = 0, turn = 0; sheet < kSheets; ++turn) {
    const auto& kind = cycle[turn % std::size(cycle)];
    const int pages = std::min(kind.pages, kSheets - sheet);
    files.push_back({"sheet" + three_digits(sheet + 1) + kind.ending, kind.carrier, sheet, pages, kind.dpi});
    sheet += pages;
  }
  return files;
}

// The way a sheet reached its scan, in turn by its place in the deck.
Distortion scan_of(int sheet, std::mt19937& random) {
  Distortion d;
  d.rotation = 3;
  d.shift = {4, 4};
  d.noise = 3;
  d.blur = 0.6;
  switch (sheet % 5) {
    case 1:  // a phone photo on a table, as a PNG file
      d = phone_photo();
      d.jpeg_quality = 0;
      break;
    case 2:
      d.upside_down = true;
      break;
    case 3:
      d.darkest_light = 0.6;
      break;
    case 4:
      d.bilevel = Bilevel::kDither;
      break;
  }
  return varied(d, random);
}

// A sheet filled by its student and scanned, from its own seed.
struct Sheet {
  FilledSheet filled;
  cv::Mat scan;
};

Sheet make_sheet(int index, const cv::Mat& blank, double dpi) {
  std::mt19937 random(static_cast<std::uint32_t>(7000 + index));
  Sheet sheet{random_sheet(kSheet, random), {}};
  cv::Mat page = blank.clone();
  draw_pencil(page, dpi, sheet.filled);
  sheet.scan = distorted(page, dpi, scan_of(index, random), random);
  return sheet;
}

// Writes one file of the plan and returns its sheets.
std::vector<FilledSheet> write_scan_file(const ScanFile& file, const cv::Mat& blank, const fs::path& folder) {
  std::vector<FilledSheet> filled;
  std::vector<cv::Mat> scans;
  for (int page = 0; page < file.pages; ++page) {
    Sheet sheet = make_sheet(file.first + page, blank, file.dpi);
    filled.push_back(std::move(sheet.filled));
    scans.push_back(std::move(sheet.scan));
  }
  const fs::path path = folder / file.name;
  switch (file.carrier) {
    case Carrier::kPng:
      write_file(path, png_bytes(scans.front()));
      break;
    case Carrier::kJpeg:
      write_file(path, jpeg_bytes(scans.front(), 70 + file.first % 20));
      break;
    case Carrier::kPdf:
      write_file(path, scanned_pdf_bytes(scans, file.dpi, PdfImage::kJpeg));
      break;
    case Carrier::kTiff:
      write_tiff(path, scans);
      break;
  }
  return filled;
}

// The folder's files made on the processors, each file on one; the sheets
// in the deck's order.
std::vector<FilledSheet> make_folder(const std::vector<ScanFile>& plan, const fs::path& folder) {
  fs::create_directories(folder);
  const cv::Mat blank_150 = blank_sheet(kSheet, 150);
  const cv::Mat blank_200 = blank_sheet(kSheet, 200);
  std::vector<FilledSheet> sheets(kSheets);
  std::atomic<std::size_t> next{0};
  const auto work = [&] {
    for (std::size_t i = next++; i < plan.size(); i = next++) {
      const ScanFile& file = plan[i];
      std::vector<FilledSheet> filled = write_scan_file(file, file.dpi == 150 ? blank_150 : blank_200, folder);
      std::move(filled.begin(), filled.end(), sheets.begin() + file.first);
    }
  };
  std::vector<std::thread> threads;
  for (unsigned i = 0; i < std::clamp(std::thread::hardware_concurrency(), 1u, 8u); ++i) threads.emplace_back(work);
  for (std::thread& thread : threads) thread.join();
  return sheets;
}

TEST(ScanFolderProcess, TwoHundredSheetsOfEveryKindReadIntoTheRawDeck) {
  TestFolder folder;
  const std::vector<ScanFile> plan = folder_plan();
  const std::vector<FilledSheet> sheets = make_folder(plan, folder / "CONTEST SCANS");

  // The folder, the deck's name, ENTER after the summary; BYE at the menu.
  const ProcessResult run = run_program(folder, "talscan", "R\nCONTEST SCANS\nRAW.DOC\n\nBYE\n", TAL_BIN_DIR);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");

  const std::vector<std::string> deck = split_lines(folder.read("RAW.DOC"));
  ASSERT_EQ(deck.size(), static_cast<std::size_t>(kSheets));
  SheetScore total;
  std::int64_t flagged = 0;
  int flagged_lines = 0;
  for (int i = 0; i < kSheets; ++i) {
    const std::string& line = deck[static_cast<std::size_t>(i)];
    EXPECT_EQ(line.size(), 10u + kSheet.questions) << "line " << i + 1;
    const SheetScore score = compare(sheets[static_cast<std::size_t>(i)], line);
    EXPECT_EQ(score.wrong_unflagged(), 0) << "line " << i + 1 << ": " << line << "\n" << score.table();
    total += score;
    const int codes = talscan::flagged_positions(line);
    flagged += codes;
    flagged_lines += codes > 0;
  }
  EXPECT_EQ(total.doubles_missed(), 0);
  EXPECT_GT(total.answers[static_cast<std::size_t>(ColumnKind::kDouble)].columns, 20) << total.table();
  EXPECT_LE(total.clear_flagged(), total.clear_columns() / 50) << total.table();

  // One row per line, naming the file and page it came from.
  const CsvContent csv = read_csv(folder.read("SCAN.CSV"));
  ASSERT_EQ(csv.rows.size(), static_cast<std::size_t>(kSheets));
  std::size_t row = 0;
  for (const ScanFile& file : plan) {
    for (int page = 1; page <= file.pages; ++page, ++row) {
      const std::vector<std::string>& r = csv.rows[row];
      EXPECT_EQ(r[csv.column("line")], std::to_string(row + 1));
      EXPECT_EQ(r[csv.column("file")], file.name);
      EXPECT_EQ(r[csv.column("page")], std::to_string(page));
      EXPECT_EQ(r[csv.column("id")], deck[row].substr(0, 9));
      EXPECT_EQ(r[csv.column("flagged")], std::to_string(talscan::flagged_positions(deck[row])));
      EXPECT_EQ(r[csv.column("reason")], "") << "line " << row + 1;
    }
  }

  // The program's last screen, then the menu it hands over to.
  const std::string positions = std::to_string(flagged) + " positions (Y or F)";
  EXPECT_NE(run.out.find("RAW.DOC: 200 lines, one per sheet."), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Flagged: " + positions + " on " + std::to_string(flagged_lines) + " lines."),
            std::string::npos);
  const std::size_t menu = run.out.find("talscan wrote RAW.DOC (200 records), SCAN.CSV, SCANCHECK.HTML\n");
  ASSERT_NE(menu, std::string::npos) << run.out;
  EXPECT_NE(run.out.find("! 200 sheets read, " + std::to_string(flagged) +
                             " positions flagged (Y or F): see SCANCHECK.HTML\n",
                         menu),
            std::string::npos);
  EXPECT_EQ(run.out.find("without a sheet"), std::string::npos);
  EXPECT_EQ(occurrences(folder.read("SCANCHECK.HTML"), "<section>"), flagged_lines);
  EXPECT_EQ(run.out.substr(run.out.size() - 4), "BYE\n");
}

}  // namespace
}  // namespace tal::testing
