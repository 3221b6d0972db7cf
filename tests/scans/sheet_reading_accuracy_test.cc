// The sheet reader's accuracy on printed sheets filled by simulated
// students and scanned under each kind of distortion a school meets: the
// sheet printed, filled, distorted, read, and every column scored against
// what the student did. A wrong character nobody is asked to look at, or
// two marks read as one, must never happen; flags on columns a reader can
// be sure of cost the operator time and are held low. Set
// TAL_SCAN_ACCURACY_DETAIL to see every case's counts by kind of column;
// a failing sheet's scan is kept under /tmp/talscan_accuracy/.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <opencv2/imgcodecs.hpp>
#include <thread>

#include "talscan/scan_pages.h"
#include "talscan/sheet_reading.h"
#include "tests/scans/random_draws.h"
#include "tests/scans/scan_distortion.h"
#include "tests/scans/scan_files.h"
#include "tests/scans/sheet_comparison.h"
#include "tests/scans/synthetic_scan.h"
#include "tests/scratch_folder.h"

namespace tal::talscan::testing {
namespace {

namespace fs = std::filesystem;

// How the scan reaches the reader: as an image, inside a PDF file (JPEG
// embedded, rendered back at the reading resolution), or as a bilevel TIFF
// file.
enum class Carrier { kImage, kPdf, kBilevelTiff };

struct AccuracyCase {
  const char* name;
  std::vector<double> dpis;  // one drawn for each sheet
  Distortion most;
  Carrier carrier = Carrier::kImage;
  FillMix mix = {};
  bool at_worst = false;  // every sheet distorted by `most` itself, not up to it
  int sheets = 40;
};

struct CaseResult {
  SheetScore score;
  int not_found = 0;
  int code_unread = 0;
  int code_wrong = 0;
  std::vector<std::string> failures;
  double reading_seconds = 0;
};

Distortion flatbed(double rotation, double shift, double noise) {
  Distortion d;
  d.rotation = rotation;
  d.shift = {shift, shift};
  d.noise = noise;
  return d;
}

Distortion phone(bool upside_down) {
  Distortion d = phone_photo();
  d.upside_down = upside_down;
  return d;
}

// A scanner's fixed threshold wipes out a light mark altogether, which no
// reader can bring back: the 1-bit threshold cases hold none.
FillMix without_light_marks() {
  FillMix mix;
  mix.light = 0;
  mix.id_light = 0;
  return mix;
}

std::vector<AccuracyCase> accuracy_cases() {
  std::vector<AccuracyCase> cases;
  Distortion blurred = flatbed(1, 3, 3);
  blurred.blur = 0.6;
  cases.push_back({"flatbed, 200 dpi", {200}, blurred});
  cases.push_back({"flatbed turned 4 deg, 150-300 dpi", {150, 200, 250, 300}, flatbed(4, 6, 4)});
  Distortion turned = flatbed(3, 4, 3);
  turned.upside_down = true;
  cases.push_back({"fed upside down", {200, 300}, turned});
  cases.push_back({"phone photo", {150, 200, 250}, phone(false)});
  cases.push_back({"phone photo upside down", {200}, phone(true)});
  cases.push_back({"phone photo at its worst, 150 dpi", {150}, phone(false), Carrier::kImage, {}, true});
  Distortion light = flatbed(2, 3, 4);
  light.darkest_light = 0.6;
  cases.push_back({"uneven light 0.6-1", {200}, light});
  Distortion soft = flatbed(2, 3, 8);
  soft.blur = 1.2;
  cases.push_back({"blur 1.2 px, noise 8", {150, 200}, soft});
  Distortion jpeg = flatbed(2, 3, 3);
  jpeg.jpeg_quality = 40;
  cases.push_back({"JPEG quality 40-90", {150, 200}, jpeg});
  Distortion threshold = flatbed(2, 3, 4);
  threshold.bilevel = Bilevel::kThreshold;
  cases.push_back({"1-bit threshold", {200, 300}, threshold, Carrier::kImage, without_light_marks()});
  Distortion dither = flatbed(2, 3, 3);
  dither.bilevel = Bilevel::kDither;
  cases.push_back({"1-bit dithered", {200, 300}, dither});
  cases.push_back({"PDF of 300 dpi scans, read at 200", {300}, flatbed(2, 3, 3), Carrier::kPdf});
  cases.push_back({"bilevel TIFF file", {200}, threshold, Carrier::kBilevelTiff, without_light_marks()});
  FillMix strays;
  strays.most_strays = 12;
  cases.push_back({"many stray lines", {200}, flatbed(2, 3, 3), Carrier::kImage, strays});
  return cases;
}

// The scan as the reader gets it through the case's carrier.
cv::Mat carried(const cv::Mat& scan, double dpi, Carrier carrier, const fs::path& file) {
  switch (carrier) {
    case Carrier::kImage:
      return scan;
    case Carrier::kPdf:
      return render_pdf_page(scanned_pdf_bytes({scan}, dpi, PdfImage::kJpeg), 0, kPdfReadingDpi);
    case Carrier::kBilevelTiff:
      tal::testing::write_file(file, bilevel_tiff_bytes({scan}, dpi));
      return decode_page(file, 0);
  }
  return {};
}

std::string slug(const std::string& name) {
  std::string out;
  for (char c : name) out += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return out;
}

// What went wrong on a sheet, column by column; its scan is kept.
std::string failure_note(const AccuracyCase& c, int index, const FilledSheet& sheet, const SheetReading& reading,
                         const cv::Mat& image) {
  std::string note = std::string(c.name) + ", sheet " + std::to_string(index) + ":";
  if (!reading.found) note += " no sheet found (" + reading.reason + ");";
  if (reading.found && !reading.code) note += " the sheet code unread;";
  if (reading.code && reading.code->questions != sheet.code.questions) note += " the sheet code read wrong;";
  for (const ExpectedColumn& column : reading.found ? sheet.columns : std::vector<ExpectedColumn>{}) {
    const auto at = static_cast<std::size_t>(column.column - 1);
    const char read = at < reading.card.size() ? reading.card[at] : ' ';
    const SheetScore one = compare(FilledSheet{sheet.code, {column}, {}, {}}, std::string(at, ' ') + read);
    if (one.wrong_unflagged() == 0) continue;
    note += " column " + std::to_string(column.column) + " (" + kind_name(column.kind) +
            (column.stray ? ", stray" : "") + ") '" + column.expected + "' read '" + read + "';";
  }
  const fs::path folder = fs::temp_directory_path() / "talscan_accuracy";
  std::error_code ignored;
  fs::create_directories(folder, ignored);
  const fs::path file = folder / (slug(c.name) + "-" + std::to_string(index) + ".png");
  cv::imwrite(file.string(), image);
  return note + " [" + file.string() + "]";
}

struct SheetOutcome {
  SheetScore score;
  double reading_seconds = 0;
  bool found = false;
  bool code_read = false;
  bool code_right = false;
  std::string failure;
};

SheetOutcome read_one(const AccuracyCase& c, int case_index, int index, const fs::path& scratch) {
  std::mt19937 random(static_cast<std::uint32_t>(1000 * case_index + index));
  const SheetCode code{kLayoutVersion, uniform_int(random, 20, kMostQuestions),
                       chance(random, 0.25) ? Paper::kLetter : Paper::kA4};
  const double dpi = c.dpis[static_cast<std::size_t>(uniform_int(random, 0, static_cast<int>(c.dpis.size()) - 1))];
  const FilledSheet sheet = random_sheet(code, random, c.mix);
  cv::Mat page = blank_sheet(code, dpi);
  draw_pencil(page, dpi, sheet);
  const cv::Mat scan = distorted(page, dpi, c.at_worst ? c.most : varied(c.most, random), random);
  const cv::Mat image =
      carried(scan, dpi, c.carrier, scratch / (std::to_string(case_index) + "-" + std::to_string(index) + ".tif"));
  const auto start = std::chrono::steady_clock::now();
  const SheetReading reading = read_sheet(image);
  SheetOutcome outcome;
  outcome.reading_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  outcome.found = reading.found;
  outcome.code_read = reading.code.has_value();
  outcome.code_right = reading.code && reading.code->questions == code.questions && reading.code->paper == code.paper;
  if (reading.found) outcome.score = compare(sheet, reading.card);
  const bool failed = !reading.found || !outcome.code_right || outcome.score.wrong_unflagged() > 0;
  if (failed) outcome.failure = failure_note(c, index, sheet, reading, image);
  return outcome;
}

// Every sheet of every case, read on the machine's cores.
std::vector<CaseResult> run_cases(const std::vector<AccuracyCase>& cases, const fs::path& scratch) {
  std::vector<std::pair<int, int>> jobs;
  for (int c = 0; c < static_cast<int>(cases.size()); ++c) {
    for (int sheet = 0; sheet < cases[static_cast<std::size_t>(c)].sheets; ++sheet) jobs.push_back({c, sheet});
  }
  std::vector<SheetOutcome> outcomes(jobs.size());
  std::atomic<std::size_t> next{0};
  const auto work = [&] {
    for (std::size_t job = next++; job < jobs.size(); job = next++) {
      const auto [c, sheet] = jobs[job];
      outcomes[job] = read_one(cases[static_cast<std::size_t>(c)], c, sheet, scratch);
    }
  };
  const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
  std::vector<std::thread> threads;
  for (unsigned i = 0; i < workers; ++i) threads.emplace_back(work);
  for (std::thread& thread : threads) thread.join();

  std::vector<CaseResult> results(cases.size());
  for (std::size_t job = 0; job < jobs.size(); ++job) {
    CaseResult& result = results[static_cast<std::size_t>(jobs[job].first)];
    const SheetOutcome& outcome = outcomes[job];
    result.score += outcome.score;
    result.not_found += !outcome.found;
    result.code_unread += outcome.found && !outcome.code_read;
    result.code_wrong += outcome.code_read && !outcome.code_right;
    result.reading_seconds += outcome.reading_seconds;
    if (!outcome.failure.empty()) result.failures.push_back(outcome.failure);
  }
  return results;
}

double percent(int part, int whole) { return whole > 0 ? 100.0 * part / whole : 0.0; }

std::string summary_line(const AccuracyCase& c, const CaseResult& r) {
  const ColumnCounts doubles = [&r] {
    ColumnCounts d = r.score.id[static_cast<std::size_t>(ColumnKind::kDouble)];
    d += r.score.answers[static_cast<std::size_t>(ColumnKind::kDouble)];
    return d;
  }();
  const ColumnCounts light = [&r] {
    ColumnCounts l = r.score.id[static_cast<std::size_t>(ColumnKind::kLight)];
    l += r.score.answers[static_cast<std::size_t>(ColumnKind::kLight)];
    return l;
  }();
  char line[256];
  std::snprintf(line, sizeof line, "%-34s %3d %6d %5d %4d/%-4d %5.2f%% %5.2f%% %3d/%3d/%3d %3d %3d %5.0f\n", c.name,
                r.score.sheets, r.score.total().columns, r.score.wrong_unflagged(), doubles.right, doubles.columns,
                percent(r.score.clear_flagged(), r.score.clear_columns()),
                percent(r.score.plain_flagged(), r.score.plain_columns()), light.right, light.flagged, light.wrong,
                r.not_found, r.code_unread + r.code_wrong, 1000 * r.reading_seconds / std::max(1, c.sheets));
  return line;
}

TEST(SheetReadingAccuracy, NoWrongUnflaggedColumnUnderAnyDistortion) {
  const std::vector<AccuracyCase> cases = accuracy_cases();
  tal::testing::ScratchFolder scratch("scan_accuracy");
  const std::vector<CaseResult> results = run_cases(cases, scratch.path());
  const bool detail = std::getenv("TAL_SCAN_ACCURACY_DETAIL") != nullptr;
  std::string report =
      "case                             sheets columns wrong  2 marks   clear   plain   light r/f/w  no  code  read\n"
      "                                                       flagged  flagged flagged              sheet       ms\n";
  for (std::size_t i = 0; i < cases.size(); ++i) {
    report += summary_line(cases[i], results[i]);
    if (detail) report += results[i].score.table();
  }
  std::printf("%s", report.c_str());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const CaseResult& r = results[i];
    SCOPED_TRACE(cases[i].name);
    EXPECT_EQ(r.score.wrong_unflagged(), 0);
    EXPECT_EQ(r.score.doubles_missed(), 0);
    EXPECT_EQ(r.not_found, 0);
    EXPECT_EQ(r.code_unread + r.code_wrong, 0);
    EXPECT_LE(percent(r.score.clear_flagged(), r.score.clear_columns()), 2.0);
    // Columns marked plainly or left plainly empty are almost never flagged.
    EXPECT_LE(percent(r.score.plain_flagged(), r.score.plain_columns()), 0.5);
    for (std::size_t f = 0; f < std::min<std::size_t>(r.failures.size(), 3); ++f) ADD_FAILURE() << r.failures[f];
  }
}

TEST(SheetReadingAccuracy, FindsNoSheetWhereThereIsNone) {
  std::mt19937 random(5);
  const cv::Size a4_at_200(1654, 2339);
  cv::Mat half_sheet = blank_sheet({kLayoutVersion, 40, Paper::kA4}, 200);
  half_sheet = half_sheet(cv::Rect(0, 0, half_sheet.cols, half_sheet.rows / 2)).clone();
  const std::pair<const char*, cv::Mat> pages[] = {
      {"an empty page", blank_page(a4_at_200, random)},
      {"a photo", photo_page(a4_at_200, random)},
      {"another photo", photo_page(a4_at_200, random)},
      {"a small photo", photo_page({640, 480}, random)},
      {"half a sheet", half_sheet},
      {"no image", cv::Mat()},
  };
  for (const auto& [name, page] : pages) {
    const SheetReading reading = read_sheet(page);
    EXPECT_FALSE(reading.found) << name;
    EXPECT_FALSE(reading.reason.empty()) << name;
  }
}

}  // namespace
}  // namespace tal::talscan::testing
