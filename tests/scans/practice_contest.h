// The practice contest whose scanned answer sheets ship in data/SCANS: a
// test of 20 questions, its answer key and weight sheets, and eleven
// students of three schools, scanned as schools send them (flatbed PNG
// and JPEG files, a phone photo, a PDF file and a TIFF file of several
// pages, one sheet fed face down), with a few double, light and erased marks for the
// correction program. Everything follows from the seed: the plan says what
// each student meant and marked, and the same seed writes the same files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/scans/synthetic_scan.h"

namespace tal::talscan::testing {

// The seed data/SCANS was made with.
inline constexpr std::uint32_t kPracticeSeed = 1994;
inline constexpr int kPracticeQuestions = 20;

// How the pages of a file reached it.
enum class ScanKind {
  kFlatbedPng,   // one page, a flatbed scanner's PNG file
  kFlatbedJpeg,  // one page, a flatbed scanner's JPEG file
  kPhoneJpeg,    // one page, a phone's photo of the sheet on a table
  kScannedPdf,   // pages of a scanner's PDF file, each page an image
  kOfficeTiff,   // pages of an office scanner's 8-bit TIFF file
};

struct PracticePage {
  // The card the student meant, as the operator types it from the sheet:
  // an ID digit written in its box where its bubbles hold two marks, a
  // blank where two answers are marked.
  std::string meant;
  // The sheet went through the scanner face down: the page shows its
  // empty back, and the reader finds no sheet on it.
  bool face_down = false;
  FilledSheet sheet;  // what is marked on the sheet
};

struct PracticeFile {
  std::string name;
  ScanKind kind = ScanKind::kFlatbedPng;
  double dpi = 200;
  std::uint32_t scan_seed = 0;  // its pages' distortions
  std::vector<PracticePage> pages;
};

// The contest's files in the order the reader takes them (their names'
// byte order): the key, the weights, then the schools' scans.
std::vector<PracticeFile> practice_scans(std::uint32_t seed = kPracticeSeed);

// Writes the file into the folder, replacing one of its name; false when
// it could not be written.
bool write_practice_file(const PracticeFile& file, const std::filesystem::path& folder);

}  // namespace tal::talscan::testing
