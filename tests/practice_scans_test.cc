// The practice contest's scans as they ship in data/SCANS: the real reader
// reads them into the golden raw deck; that deck holds what the students
// marked (tests/scans/practice_contest.h), column by column; and the
// README's correction of it gives the cards the students meant.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/files/text_file.h"
#include "common/parallel/worker_pool.h"
#include "talscan/raw_deck.h"
#include "talscan/scan_pages.h"
#include "talscan/sheet_reading.h"
#include "tests/process_run.h"
#include "tests/scans/practice_contest.h"
#include "tests/scans/sheet_comparison.h"

namespace tal::testing {
namespace {

using namespace talscan::testing;

const char* const kGolden = "practice_scans_raw.doc";

// Every page of the plan, in the deck's order.
std::vector<PracticePage> planned_pages() {
  std::vector<PracticePage> pages;
  for (const PracticeFile& file : practice_scans()) pages.insert(pages.end(), file.pages.begin(), file.pages.end());
  return pages;
}

TEST(PracticeScans, FolderHoldsThePlansFilesAndPages) {
  const std::vector<fs::path> files = talscan::scan_files(source_path("data/SCANS"));
  const std::vector<PracticeFile> plan = practice_scans();
  ASSERT_EQ(files.size(), plan.size());
  for (std::size_t i = 0; i < plan.size(); ++i) {
    EXPECT_EQ(files[i].filename(), plan[i].name);
    EXPECT_EQ(talscan::page_count(files[i]), static_cast<int>(plan[i].pages.size())) << plan[i].name;
  }
}

TEST(PracticeScans, AreReadIntoTheGoldenRawDeck) {
  WorkerPool workers;
  const auto sheets =
      talscan::read_scans(talscan::scan_files(source_path("data/SCANS")), talscan::read_sheet, workers);
  EXPECT_EQ(talscan::raw_deck_text(sheets), golden(kGolden));
}

// Every column of the golden against what was marked: a clear mark, a
// blank or an erasure as it stands, a light mark as marked or flagged,
// two marks flagged; the face-down sheet's page a line of failure codes.
TEST(PracticeScans, GoldenRawDeckHoldsWhatWasMarked) {
  const std::vector<std::string> lines = split_lines(golden(kGolden));
  const std::vector<PracticePage> pages = planned_pages();
  ASSERT_EQ(lines.size(), pages.size());
  int light = 0;
  int doubled = 0;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    SCOPED_TRACE("line " + std::to_string(i + 1) + ": " + lines[i]);
    if (pages[i].face_down) {
      EXPECT_EQ(lines[i], talscan::unread_card(kPracticeQuestions));
      continue;
    }
    ASSERT_EQ(lines[i].size(), 10u + kPracticeQuestions);
    const SheetScore score = compare(pages[i].sheet, lines[i]);
    EXPECT_EQ(score.wrong_unflagged(), 0);
    EXPECT_EQ(score.doubles_missed(), 0);
    EXPECT_EQ(score.clear_flagged(), 0);
    for (const auto* kinds : {&score.id, &score.answers}) {
      light += (*kinds)[static_cast<std::size_t>(ColumnKind::kLight)].columns;
      doubled += (*kinds)[static_cast<std::size_t>(ColumnKind::kDouble)].columns;
    }
  }
  // What the folder is there to practise.
  EXPECT_EQ(light, 4);
  EXPECT_EQ(doubled, 3);
}

// The replies that correct the golden raw deck in the correction program,
// as the README gives them: ENTER at the instructions, the deck, the last
// item, Fs only, start at line 0; then at each flagged position the
// character the student meant (the whole card retyped, RL, for the page
// without a sheet); no missing test, no recheck, no scroll; a new name.
std::string correction_replies() {
  const std::vector<std::string> lines = split_lines(golden(kGolden));
  const std::vector<PracticePage> pages = planned_pages();
  std::string replies = "\nRAW.DOC\n" + std::to_string(kPracticeQuestions) + "\n\n\n";
  for (std::size_t i = 0; i < pages.size() && i < lines.size(); ++i) {
    if (lines[i] == talscan::unread_card(kPracticeQuestions)) {
      replies += "RL\n" + pages[i].meant + "\n";
      continue;
    }
    for (std::size_t at = 0; at < lines[i].size(); ++at) {
      if (lines[i][at] == (at < 9 ? 'Y' : 'F')) replies += std::string(1, pages[i].meant[at]) + "\n";
    }
  }
  return replies + "\n\n\nCONTEST.DOC\n";
}

// The replies as a printf format in a shell's single quotes.
std::string printf_format(const std::string& replies) {
  std::string format;
  for (char c : replies) format += c == '\n' ? std::string("\\n") : std::string(1, c);
  return format;
}

TEST(PracticeScans, TheReadmesCorrectionGivesTheCardsTheStudentsMeant) {
  const std::string replies = correction_replies();
  const std::string readme = read_file(source_path("README.md"));
  EXPECT_NE(readme.find("printf '" + printf_format(replies) + "BYE\\n' | ../build/bin/talfixup"), std::string::npos)
      << "the README's replies to talfixup differ from\n" << printf_format(replies);

  TestFolder folder;
  folder.write("RAW.DOC", golden(kGolden));
  const ProcessResult run = run_program(folder, "talfixup", replies);
  EXPECT_EQ(run.status, 0) << run.err;
  std::vector<std::string> meant;
  for (const PracticePage& page : planned_pages()) meant.push_back(page.meant);
  EXPECT_EQ(folder.read("CONTEST.DOC"), crlf(meant)) << run.out;
  EXPECT_EQ(folder.read("RAW.DOC"), golden(kGolden));
}

}  // namespace
}  // namespace tal::testing
