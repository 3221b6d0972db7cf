// The scan run with the fake reader: the neighbours' question counts, the
// order whatever the workers, the progress, and pages that fail.
#include "talscan/scan_run.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "talscan/raw_deck.h"
#include "tests/fake_sheet_reader.h"
#include "tests/scratch_folder.h"

namespace tal::talscan {
namespace {

using tal::testing::fake_sheet_reader;
using tal::testing::FakePage;
using tal::testing::ScratchFolder;
using tal::testing::write_fake_png;
namespace fs = std::filesystem;

TEST(LineQuestions, TakesTheNearestEarlierCodeElseTheNearestLater) {
  struct Case {
    std::vector<int> read;
    std::vector<int> lines;
  } cases[] = {
      {{40, 0, 0, 30, 0}, {40, 40, 40, 30, 30}},
      {{0, 0, 20, 0, 50}, {20, 20, 20, 20, 50}},
      {{0, 0}, {kUnknownQuestions, kUnknownQuestions}},
      {{7}, {7}},
      {{}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(line_questions(c.read), c.lines);
}

// A folder of numbered sheets, some with their code and some without, and
// blank pages among them.
struct NumberedScans : ScratchFolder {
  explicit NumberedScans(int sheets) : ScratchFolder("tal_numbered_scans") {
    for (int i = 0; i < sheets; ++i) {
      char name[16];
      std::snprintf(name, sizeof name, "%03d.png", i);
      char id[16];
      std::snprintf(id, sizeof id, "012001%03d", i);
      const FakePage kind = i % 7 == 3 ? FakePage::kBlank : i % 5 == 1 ? FakePage::kUncoded : FakePage::kCoded;
      write_fake_png(*this / name, kind, std::string(id) + " ABCDEFABCDE", 4 + i % 3);
      files.push_back(*this / name);
    }
  }
  std::vector<fs::path> files;
};

// The pages' order is the deck's, however long each page takes and
// whichever worker reads it.
TEST(ReadScans, OrderNeverDependsOnTheWorkers) {
  const NumberedScans scans(40);
  const SheetReader slow = [](const cv::Mat& grey, int fallback) {
    // Pages take from 1.6 to 2 ms, by their last ID digit.
    std::this_thread::sleep_for(std::chrono::microseconds(2000 - 40 * grey.at<unsigned char>(1, 8)));
    return fake_sheet_reader(grey, fallback);
  };
  WorkerPool one(1);
  WorkerPool four(4);
  const std::vector<ScannedSheet> alone = read_scans(scans.files, fake_sheet_reader, one);
  const std::vector<ScannedSheet> shared = read_scans(scans.files, slow, four);
  ASSERT_EQ(alone.size(), 40u);
  ASSERT_EQ(shared.size(), 40u);
  for (std::size_t i = 0; i < alone.size(); ++i) {
    EXPECT_EQ(alone[i].file, scans.files[i].filename().string());
    EXPECT_EQ(shared[i].file, alone[i].file);
    EXPECT_EQ(shared[i].card, alone[i].card) << i;
    EXPECT_EQ(shared[i].questions, alone[i].questions) << i;
  }
  // Sheet 1 has no code: it takes the 4 questions of sheet 0; blank page 3
  // the 6 of sheet 2.
  EXPECT_EQ(alone[1].card, "012001001 ABCD");
  EXPECT_EQ(alone[1].reason, "the sheet code could not be read");
  EXPECT_EQ(alone[3].card, "YYYYYYYYY FFFFFF");
  EXPECT_EQ(alone[3].reason, "no answer sheet found on the page");
}

TEST(ReadScans, ProgressIsToldOnTheCallingThreadFromNoneToAll) {
  const NumberedScans scans(12);
  WorkerPool pool(3);
  const std::thread::id caller = std::this_thread::get_id();
  std::vector<std::pair<int, std::int64_t>> told;
  bool elsewhere = false;
  const std::vector<ScannedSheet> sheets =
      read_scans(scans.files, fake_sheet_reader, pool, [&](int read, int pages, std::int64_t flagged) {
        EXPECT_EQ(pages, 12);
        elsewhere = elsewhere || std::this_thread::get_id() != caller;
        told.emplace_back(read, flagged);
      });
  EXPECT_FALSE(elsewhere);
  ASSERT_GE(told.size(), 2u);
  EXPECT_EQ(told.front(), std::make_pair(0, std::int64_t{0}));
  EXPECT_EQ(told.back(), std::make_pair(12, flagged_positions(sheets)));
  for (std::size_t i = 1; i < told.size(); ++i) EXPECT_LE(told[i - 1].first, told[i].first);
}

// Pages the reader cannot take: each gives a line of failure codes and a
// reason, and the run goes on.
TEST(ReadScans, PageThatFailsGivesAnUnreadLineAndTheRunGoesOn) {
  ScratchFolder folder("tal_failing_scans");
  write_fake_png(folder / "a.png", FakePage::kCoded, "555003000 ABC", 3);
  write_fake_png(folder / "b.png", FakePage::kCoded, "012001001 ABC", 3);
  folder.write("c.png", std::string("\x89PNG\r\n\x1a\n", 8) + "cut short");
  write_fake_png(folder / "d.png", FakePage::kCoded, "012001002 CBA", 3);
  const SheetReader throwing = [](const cv::Mat& grey, int fallback) {
    if (grey.at<unsigned char>(1, 8) == '1') throw std::runtime_error("a fault planted by the test");
    return fake_sheet_reader(grey, fallback);
  };
  WorkerPool pool(2);
  const std::vector<ScannedSheet> sheets =
      read_scans({folder / "a.png", folder / "b.png", folder / "c.png", folder / "d.png"}, throwing, pool);
  ASSERT_EQ(sheets.size(), 4u);
  EXPECT_EQ(raw_deck_text(sheets), "555003000 ABC\r\nYYYYYYYYY FFF\r\nYYYYYYYYY FFF\r\n012001002 CBA\r\n");
  EXPECT_EQ(sheets[1].reason, "the page could not be read (a fault planted by the test)");
  EXPECT_FALSE(sheets[2].reason.empty());
  EXPECT_FALSE(sheets[2].reading.found);
}

// A reader's line that is not as long as its question count says is cut,
// or filled with failure codes, to it.
TEST(ReadScans, LineIsMadeAsLongAsItsQuestionCount) {
  ScratchFolder folder("tal_short_scans");
  write_fake_png(folder / "a.png", FakePage::kCoded, "012001001 AB", 4);
  write_fake_png(folder / "b.png", FakePage::kCoded, "012001002 ABCDEA", 4);
  write_fake_png(folder / "c.png", FakePage::kCoded, "0120", 2);
  WorkerPool pool(1);
  const std::vector<ScannedSheet> sheets =
      read_scans({folder / "a.png", folder / "b.png", folder / "c.png"}, fake_sheet_reader, pool);
  EXPECT_EQ(raw_deck_text(sheets), "012001001 ABFF\r\n012001002 ABCD\r\n0120YYYYY FF\r\n");
}

}  // namespace
}  // namespace tal::talscan
