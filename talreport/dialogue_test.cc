// The results program on the memory console: what it asks, and the page
// and workbook it writes from the files it finds.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/files/csv.h"
#include "common/files/faulty_file_system.h"
#include "talreport/contest_page.h"
#include "talreport/csv_file.h"
#include "talreport/talreport.h"
#include "talreport/workbook.h"
#include "tests/test_folder.h"

namespace tal::talreport {
namespace {

using tal::testing::DialogueRun;
using tal::testing::occurrences;
using tal::testing::TestFolder;

std::string csv(const std::vector<std::string>& header, const std::vector<std::vector<std::string>>& rows) {
  CsvTable table(header);
  for (const auto& row : rows) {
    std::vector<CsvValue> texts;
    for (const std::string& field : row) texts.push_back(csv_text(field));
    table.add_row(texts);
  }
  return table.text();
}

// The ranks are 1, 2 and 4: the third row falls outside the three winner places by its rank,
// although it is third in the file. Its id carries markup to show that values are escaped.
const std::string kScores = csv({"rank", "id", "test", "school", "part", "score"},
                                {{"1", "027001013", "13", "027", "1", "100.0"},
                                 {"2", "104002054", "54", "104", "2", "99.1"},
                                 {"4", "012<b>09", "9", "012", "1", "96.6"}});

TEST(TalreportDialogue, OnlyScoresGivesTheirSectionsAndNotesForTheRest) {
  TestFolder folder;
  folder.write("TLSAMPLE.DOC", "deck");
  folder.write("SCORES.CSV", kScores);
  DialogueRun d(folder, {"", "", ""});
  EXPECT_TRUE(d.run(&talreport::run));
  EXPECT_EQ(d.console.replies_left(), 0u);
  const std::string page = folder.read(kPageFile);
  EXPECT_NE(page.find("<h1>TLSAMPLE.DOC</h1>"), std::string::npos);
  EXPECT_NE(page.find("Results of 03-07-1994"), std::string::npos);
  EXPECT_NE(page.find("<html lang=\"en\">"), std::string::npos);
  // Two winners within the first places, every student in the ranking.
  const std::size_t ranking = page.find("<table id=\"ranking-table\">");
  ASSERT_NE(ranking, std::string::npos);
  EXPECT_EQ(occurrences(page.substr(0, ranking), "<tr><th scope=\"row\""), 2);
  EXPECT_EQ(occurrences(page.substr(ranking), "<tr><th scope=\"row\""), 3);
  EXPECT_NE(page.find("<td>027</td>"), std::string::npos);
  EXPECT_NE(page.find("<td>012&lt;b&gt;09</td>"), std::string::npos);
  EXPECT_EQ(page.find("<b>"), std::string::npos);
  for (const char* missing : {"SCHOOLS.CSV is not in this folder: talveron makes it.",
                              "TEST.CSV is not in this folder: talitems makes it.",
                              "ITEMS.CSV is not in this folder: talitems makes it.",
                              "SCORES.SVG is not in this folder: talitems makes it.",
                              "TEAMS.SVG is not in this folder: talgraph makes it."}) {
    EXPECT_EQ(occurrences(page, missing), 1) << missing;
  }
  // No copy index file: no question, no section.
  EXPECT_EQ(d.console.transcript().find("copy index"), std::string::npos);
  EXPECT_EQ(page.find("copy-index"), std::string::npos);
  EXPECT_EQ(folder.read(kWorkbookFile).substr(0, 2), "PK");
  // Nothing else is left in the folder: no temporary file of the workbook.
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{kPageFile, kWorkbookFile, "SCORES.CSV", "TLSAMPLE.DOC"}));
}

// A hand-edited file in 8-bit text: its characters as UTF-8, a NUL and a
// control byte as "?", on the page as in the workbook (whose cells the
// workbook's own check reads back).
TEST(TalreportDialogue, EightBitTextAndControlBytesOnThePage) {
  TestFolder folder;
  folder.write("TLSAMPLE.DOC", "deck");
  folder.write("SCHOOLS.CSV", std::string("school,name\r\n027,Ren\xe9 \x01M\xfcller\0x\r\n", 33));
  DialogueRun d(folder, {"", "Fin\xe9", ""});
  EXPECT_TRUE(d.run(&talreport::run));
  const std::string page = folder.read(kPageFile);
  EXPECT_NE(page.find("<td>Ren\xc3\xa9 ?M\xc3\xbcller?x</td>"), std::string::npos);
  EXPECT_NE(page.find("<h1>Fin\xc3\xa9</h1>"), std::string::npos);
  EXPECT_EQ(folder.read(kWorkbookFile).substr(0, 2), "PK");
}

// Files the workbook cannot hold are left out of both files, each with a
// line on the page and in the summary that names it and says why.
TEST(TalreportDialogue, FilesASheetCannotHoldAreLeftOutWithTheReason) {
  TestFolder folder;
  folder.write("TLSAMPLE.DOC", "deck");
  folder.write("SCORES.CSV", kScores);
  std::string wide = "c";
  for (std::size_t i = 1; i <= kSheetColumns; ++i) wide += ",c";
  folder.write("AUDIT.CSV", wide + "\r\n");
  folder.write("TEST.CSV", "cards,items\r\n60\r\n");
  DialogueRun d(folder, {"", "", ""});
  EXPECT_TRUE(d.run(&talreport::run));
  const std::string page = folder.read(kPageFile);
  EXPECT_EQ(occurrences(page, "AUDIT.CSV is left out (16385 columns, more than a sheet holds (16384)): talveron makes "
                              "it."), 1);
  EXPECT_EQ(occurrences(page, "TEST.CSV is left out (not a spreadsheet file of the suite: record 2 has 1 field, the "
                              "header 2): talitems makes it."), 1);
  EXPECT_EQ(d.session.summary.notes(),
            (std::vector<std::string>{"AUDIT.CSV left out: 16385 columns, more than a sheet holds (16384)",
                                      "TEST.CSV left out: not a spreadsheet file of the suite: record 2 has 1 "
                                      "field, the header 2"}));
}

TEST(TalreportDialogue, CopyIndexSectionOnlyWhenAskedFor) {
  const std::string copy_index = csv({"rank", "id_a", "id_b", "matches", "p_bonferroni"},
                                     {{"1", "027001013", "027001023", "48", "1.32e-49"},
                                      {"2", "012001009", "104002054", "30", "0.4000"}});
  // The first pair's chance, written with an exponent as the copy index
  // writes tiny ones, is a number: the pair is flagged.
  for (const char* reply : {"", "N", "Y"}) {
    TestFolder folder;
    folder.write("TLSAMPLE.DOC", "deck");
    folder.write("SCORES.CSV", kScores);
    folder.write("COPYINDEX.CSV", copy_index);
    DialogueRun d(folder, {"", "Final 1994", reply, ""});
    EXPECT_TRUE(d.run(&talreport::run));
    const std::string page = folder.read(kPageFile);
    EXPECT_NE(page.find("<h1>Final 1994</h1>"), std::string::npos);
    EXPECT_EQ(occurrences(d.console.transcript(), "Include the copy index section (Y, [N])? "), 1);
    const bool shown = std::string(reply) == "Y";
    EXPECT_EQ(page.find("027001023") != std::string::npos, shown) << reply;
    // Only the pair whose corrected chance is small is flagged.
    EXPECT_EQ(page.find("012001009</td>"), std::string::npos);
  }
}

// Both runs share a folder that holds a deck but no results. The first ends at the deck question.
// The second is refused once, then finds the deck by its lower-case name and stops at the message
// that there is nothing to report, which takes the last reply.
TEST(TalreportDialogue, ByeWrongNamesAndAnEmptyFolder) {
  TestFolder folder;
  folder.write("TLSAMPLE.DOC", "deck");
  DialogueRun bye(folder, {"bye"});
  EXPECT_TRUE(bye.run(&talreport::run));
  DialogueRun wrong(folder, {"NONE.DOC", "tlsample.doc", ""});
  EXPECT_TRUE(wrong.run(&talreport::run));
  const std::string shown = wrong.console.transcript();
  EXPECT_EQ(occurrences(shown, "Please enter correct file name or BYE"), 1);
  EXPECT_NE(shown.find("No results in this folder: run talveron first."), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(folder / kPageFile));
  EXPECT_FALSE(std::filesystem::exists(folder / kWorkbookFile));
}

// A write that fails anywhere in the run, a full disk or a workbook whose
// temporary file cannot be made: neither file is written, and nothing of
// the run is left in the folder.
TEST(TalreportDialogue, AFailingWriteLeavesNeitherFileNorATemporaryOne) {
  const auto names = [](const TestFolder& folder) {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
      found.push_back(entry.path().filename().string());
    }
    std::sort(found.begin(), found.end());
    return found;
  };
  const std::vector<std::string> inputs = {"SCORES.CSV", "TLSAMPLE.DOC"};
  const auto run = [&](const std::function<void(FaultyFileSystem&)>& fault) {
    TestFolder folder;
    folder.write("TLSAMPLE.DOC", "deck");
    folder.write("SCORES.CSV", kScores);
    FaultyFileSystem files;
    fault(files);
    DialogueRun d(folder, {"", "", ""}, files);
    EXPECT_TRUE(d.run(&talreport::run));
    const bool written = d.console.transcript().find("are written.") != std::string::npos;
    if (!written) {
      EXPECT_NE(d.console.transcript().find("CONTEST.HTML and CONTEST.XLSX NOT WRITTEN:"), std::string::npos);
      EXPECT_EQ(names(folder), inputs);
    }
    return written;
  };
  long n = 1;
  while (!run([n](FaultyFileSystem& files) { files.fail_write(n); }) && n < 100) ++n;
  EXPECT_GT(n, 2) << "the run writes its files in more than one piece";
  EXPECT_FALSE(run([](FaultyFileSystem& files) { files.fill_disk_after(1000); }));
  EXPECT_FALSE(run([](FaultyFileSystem& files) { files.deny_open(kWorkbookFile); }));
}

TEST(TalreportDialogue, NameThatCannotTakeItsFileWritesNeither) {
  TestFolder folder;
  folder.write("TLSAMPLE.DOC", "deck");
  folder.write("SCORES.CSV", kScores);
  // A folder of the workbook's name stands in the way of the file. The page's own name is free, so
  // its absence shows that the failure of one holds back both.
  std::filesystem::create_directory(folder / kWorkbookFile);
  DialogueRun d(folder, {"", "", ""});
  EXPECT_TRUE(d.run(&talreport::run));
  EXPECT_NE(d.console.transcript().find("CONTEST.HTML and CONTEST.XLSX NOT WRITTEN:"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(folder / kPageFile));
}

}  // namespace
}  // namespace tal::talreport
