// The practice contest's plan (the key, the weights, each student's answers
// and the few marks the reader must flag) and its files: every page the
// printed sheet, the student's pencil and the ID written in its boxes,
// then the way to the file its school sent.
#include "tests/scans/practice_contest.h"

#include <algorithm>
#include <fstream>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "tests/scans/random_draws.h"
#include "tests/scans/scan_distortion.h"
#include "tests/scans/scan_files.h"

namespace tal::talscan::testing {

namespace {

namespace fs = std::filesystem;

const SheetCode kSheet{kLayoutVersion, kPracticeQuestions, Paper::kA4};

// The weight of every question is A (1) but question 13's, which is left
// blank: an informational question.
const std::string kWeights = "AAAAAAAAAAAA AAAAAAA";

// What a student did beyond marking an answer: at a card column (1-9 the
// ID, 11 on the answers) of the student with that test number.
struct Event {
  int test;
  int column;
  ColumnKind kind;
};

const Event kEvents[] = {
    {1, 17, ColumnKind::kDouble},  {1, 25, ColumnKind::kChanged}, {3, 22, ColumnKind::kLight},
    {4, 8, ColumnKind::kDouble},   {4, 13, ColumnKind::kErased},  {5, 28, ColumnKind::kChanged},
    {6, 14, ColumnKind::kDouble},  {6, 20, ColumnKind::kLight},   {7, 26, ColumnKind::kLight},
    {9, 7, ColumnKind::kChanged},  {10, 9, ColumnKind::kLight},
};

// The schools' files: the test numbers of their sheets in page order.
struct FileOfSheets {
  const char* name;
  ScanKind kind;
  double dpi;
  std::vector<int> tests;
};

const FileOfSheets kSchoolFiles[] = {
    {"012-scans.pdf", ScanKind::kScannedPdf, 150, {1, 2, 3}},
    {"012-test004.png", ScanKind::kFlatbedPng, 200, {4}},
    {"017-scans.tif", ScanKind::kOfficeTiff, 150, {5, 6}},
    {"017-test007.jpg", ScanKind::kPhoneJpeg, 150, {7}},
    {"017-test008.png", ScanKind::kFlatbedPng, 150, {8}},
    {"027-test009.jpg", ScanKind::kFlatbedJpeg, 150, {9}},
    {"027-test010.jpg", ScanKind::kFlatbedJpeg, 150, {10}},
    {"027-test011.jpg", ScanKind::kFlatbedJpeg, 150, {11}},
};

// The sheet that went through the scanner face down.
const int kFaceDownTest = 2;

// The TIFF file's compression (zlib's, as office scanners write it) and
// the unit of its resolution.
constexpr int kTiffDeflate = 8;
constexpr int kTiffInches = 2;

std::string school_of(int test) { return test <= 4 ? "012" : test <= 8 ? "017" : "027"; }

std::string three_digits(int n) {
  std::string text = std::to_string(n);
  return std::string(3 - text.size(), '0') + text;
}

// A student's answers: each question right at the student's own rate,
// else left blank now and then, else a wrong letter.
std::string student_answers(const std::string& key, std::mt19937& random) {
  const double ability = uniform(random, 0.45, 0.95);
  std::string answers;
  for (char right : key) {
    if (chance(random, ability)) {
      answers += right;
    } else if (chance(random, 0.2)) {
      answers += ' ';
    } else {
      const std::string others = std::string("ABCDE").erase(std::string("ABCDE").find(right), 1);
      answers += others[static_cast<std::size_t>(uniform_int(random, 0, 3))];
    }
  }
  return answers;
}

// A sheet's plan from the card it is marked as, every column one clear
// mark or blank, with the student's events.
std::vector<PlannedColumn> plan_of(const std::string& card, int test, const std::string& key) {
  std::vector<PlannedColumn> plan;
  for (std::size_t i = 0; i < card.size(); ++i) {
    if (i == 9) continue;
    plan.push_back({card[i], card[i] == ' ' ? ColumnKind::kBlank : ColumnKind::kMarked});
  }
  for (const Event& event : kEvents) {
    if (event.test != test) continue;
    const auto at = static_cast<std::size_t>(event.column <= 9 ? event.column - 1 : event.column - 2);
    // An event needs a bubble: a question the student left blank gets the
    // right answer.
    if (plan[at].mark == ' ') plan[at].mark = key[static_cast<std::size_t>(event.column - 11)];
    plan[at].kind = event.kind;
  }
  return plan;
}

// What the operator types for the sheet: an ID digit as planned (the
// student wrote it in its box), no answer where two are marked or one was
// erased.
std::string meant_card(const std::string& card, const std::vector<PlannedColumn>& plan) {
  std::string meant = card;
  for (std::size_t i = 0; i < plan.size(); ++i) {
    const std::size_t at = i < 9 ? i : i + 1;
    const bool answer = at >= 10;
    const ColumnKind kind = plan[i].kind;
    meant[at] = kind == ColumnKind::kBlank || kind == ColumnKind::kErased || (answer && kind == ColumnKind::kDouble)
                    ? ' '
                    : plan[i].mark;
  }
  return meant;
}

ColumnKind kind_of(const FilledSheet& sheet, const BubblePencil& pencil) {
  return sheet.columns[static_cast<std::size_t>(pencil.column <= 9 ? pencil.column - 1 : pencil.column - 2)].kind;
}

// Light marks that fill their bubbles in a faint pencil, half way between
// the paper and the sheet's clear marks, so that every one of them is
// flagged whatever decodes the files.
void set_light_marks(FilledSheet& sheet) {
  std::vector<double> clear;
  for (const BubblePencil& pencil : sheet.pencil) {
    if (kind_of(sheet, pencil) == ColumnKind::kMarked) clear.push_back(pencil.darkness);
  }
  std::nth_element(clear.begin(), clear.begin() + static_cast<std::ptrdiff_t>(clear.size() / 2), clear.end());
  for (BubblePencil& pencil : sheet.pencil) {
    if (kind_of(sheet, pencil) != ColumnKind::kLight) continue;
    pencil.coverage = 0.95;
    pencil.darkness = 0.42 * clear[clear.size() / 2];
  }
}

// A clean pencil that erases well: no erasure can pass for a light mark.
FillMix practice_mix() {
  FillMix mix;
  mix.residue_low = 0.05;
  mix.residue_high = 0.1;
  mix.pencil_low = 0.65;
  mix.most_strays = 1;
  return mix;
}

PracticePage practice_page(const std::string& card, int test, const std::string& key, std::mt19937& random) {
  const std::vector<PlannedColumn> plan = plan_of(card, test, key);
  PracticePage page{meant_card(card, plan), test == kFaceDownTest, planned_sheet(kSheet, plan, random, practice_mix())};
  set_light_marks(page.sheet);
  return page;
}

// The most each kind of scan turns, shifts, blurs and shades a page.
Distortion most_distortion(ScanKind kind) {
  Distortion d;
  switch (kind) {
    case ScanKind::kFlatbedPng:
    case ScanKind::kFlatbedJpeg:
      d.rotation = 1.5;
      d.shift = {3, 3};
      d.blur = 0.5;
      break;
    case ScanKind::kScannedPdf:
      d.rotation = 1.5;
      d.shift = {3, 3};
      d.blur = 0.6;
      break;
    case ScanKind::kOfficeTiff:
      d.rotation = 1;
      d.shift = {2, 2};
      d.blur = 0.4;
      break;
    case ScanKind::kPhoneJpeg:
      // A phone photo, steadier than most; saved as JPEG by the writer.
      d = phone_photo();
      d.noise = 4;
      d.blur = 1.0;
      d.jpeg_quality = 0;
      break;
  }
  return d;
}

// The ID written by hand in the boxes above its columns, in pencil.
void write_id(cv::Mat& page, double dpi, const std::string& id, std::mt19937& random) {
  const double scale = dpi / 25.4;
  cv::Mat ink = cv::Mat::zeros(page.size(), CV_8UC1);
  for (int column = 1; column <= 9; ++column) {
    const Rect box = id_box(column);
    const Point middle = on_page({box.x + box.width / 2, box.y + box.height / 2}, kSheet.paper);
    const std::string digit(1, id[static_cast<std::size_t>(column - 1)]);
    const double height = 0.7 * box.height * scale;
    const int thickness = std::max(1, static_cast<int>(0.35 * scale));
    int baseline = 0;
    const cv::Size unit = cv::getTextSize(digit, cv::FONT_HERSHEY_SCRIPT_SIMPLEX, 1.0, thickness, &baseline);
    const double size = height / unit.height * uniform(random, 0.85, 1.0);
    const cv::Size text = cv::getTextSize(digit, cv::FONT_HERSHEY_SCRIPT_SIMPLEX, size, thickness, &baseline);
    const cv::Point at(static_cast<int>(middle.x * scale - text.width / 2.0 + uniform(random, -0.4, 0.4) * scale),
                       static_cast<int>(middle.y * scale + text.height / 2.0 + uniform(random, -0.3, 0.3) * scale));
    cv::putText(ink, digit, at, cv::FONT_HERSHEY_SCRIPT_SIMPLEX, size, cv::Scalar(255), thickness, cv::LINE_AA);
  }
  cv::Mat grey;
  page.convertTo(grey, CV_32F);
  cv::Mat share;
  ink.convertTo(share, CV_32F, 0.6 / 255);
  grey = grey.mul(1 - share);
  grey.convertTo(page, CV_8U);
}

cv::Mat page_image(const PracticeFile& file, const PracticePage& page, std::mt19937& random) {
  cv::Mat image = blank_sheet(kSheet, file.dpi);
  if (page.face_down) {
    // The back of the sheet, its paper's grain softened by the scanner.
    image = blank_page(image.size(), random);
    cv::GaussianBlur(image, image, cv::Size(), 2.0);
  } else {
    draw_pencil(image, file.dpi, page.sheet);
    write_id(image, file.dpi, page.meant, random);
  }
  return distorted(image, file.dpi, varied(most_distortion(file.kind), random), random);
}

std::string encoded(const std::string& ending, const cv::Mat& grey, const std::vector<int>& parameters) {
  std::vector<unsigned char> bytes;
  cv::imencode(ending, grey, bytes, parameters);
  return {bytes.begin(), bytes.end()};
}

bool write_bytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  return !bytes.empty() && out.good();
}

}  // namespace

std::vector<PracticeFile> practice_scans(std::uint32_t seed) {
  std::mt19937 random(seed);
  std::string key;
  for (int q = 0; q < kPracticeQuestions; ++q) key += "ABCDE"[uniform_int(random, 0, 4)];
  std::vector<PracticeFile> files;
  std::uint32_t scan_seed = seed;
  const auto add_file = [&](const std::string& name, ScanKind kind, double dpi) -> PracticeFile& {
    return files.emplace_back(PracticeFile{name, kind, dpi, ++scan_seed, {}});
  };
  const std::string key_card = "555" + three_digits(kPracticeQuestions) + "000 " + key;
  add_file("00-key.png", ScanKind::kFlatbedPng, 200).pages.push_back(practice_page(key_card, 0, key, random));
  add_file("01-weights.png", ScanKind::kFlatbedPng, 200)
      .pages.push_back(practice_page("666000000 " + kWeights, 0, key, random));
  for (const FileOfSheets& school : kSchoolFiles) {
    PracticeFile& file = add_file(school.name, school.kind, school.dpi);
    for (int test : school.tests) {
      const std::string card = school_of(test) + "001" + three_digits(test) + " " + student_answers(key, random);
      file.pages.push_back(practice_page(card, test, key, random));
    }
  }
  return files;
}

bool write_practice_file(const PracticeFile& file, const fs::path& folder) {
  std::mt19937 random(file.scan_seed);
  std::vector<cv::Mat> images;
  for (const PracticePage& page : file.pages) images.push_back(page_image(file, page, random));
  const fs::path path = folder / file.name;
  switch (file.kind) {
    case ScanKind::kFlatbedPng:
      return write_bytes(path, encoded(".png", images.front(), {cv::IMWRITE_PNG_COMPRESSION, 9}));
    case ScanKind::kFlatbedJpeg:
      return write_bytes(path, encoded(".jpg", images.front(), {cv::IMWRITE_JPEG_QUALITY, 75}));
    case ScanKind::kPhoneJpeg:
      return write_bytes(path, encoded(".jpg", images.front(), {cv::IMWRITE_JPEG_QUALITY, 80}));
    case ScanKind::kScannedPdf:
      return write_bytes(path, scanned_pdf_bytes(images, file.dpi, PdfImage::kJpeg));
    case ScanKind::kOfficeTiff:
      return cv::imwritemulti(path.string(), images,
                              {cv::IMWRITE_TIFF_COMPRESSION, kTiffDeflate, cv::IMWRITE_TIFF_RESUNIT, kTiffInches,
                               cv::IMWRITE_TIFF_XDPI, static_cast<int>(file.dpi), cv::IMWRITE_TIFF_YDPI,
                               static_cast<int>(file.dpi)});
  }
  return false;
}

}  // namespace tal::talscan::testing
