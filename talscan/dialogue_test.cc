// The answer sheet program's dialogue on the memory console with scripted
// replies; the scans are read by the fake reader of tests/fake_sheet_reader.h.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "common/files/faulty_file_system.h"
#include "talscan/base64.h"
#include "talscan/help_texts.h"
#include "talscan/scan_pages.h"
#include "talscan/talscan.h"
#include "tests/csv_reader.h"
#include "tests/fake_sheet_reader.h"
#include "tests/test_folder.h"

namespace tal::talscan {
namespace {

using tal::testing::crlf;
using tal::testing::DialogueRun;
using tal::testing::fake_crop;
using tal::testing::fake_page;
using tal::testing::FakePage;
using tal::testing::occurrences;
using tal::testing::TestFolder;
using tal::testing::write_fake_png;
using tal::testing::write_fake_tiff;
namespace fs = std::filesystem;

// The run with the fake reader in place of the sheet reader.
void run_faked(Session& session) { run(session, tal::testing::fake_sheet_reader); }

const std::string kTaskWanted = "Please enter P to print answer sheets, R to read scanned sheets, or BYE.";

// A folder with the scans of a test of five questions: the key and weight
// sheets, two students on a TIFF file of three pages (the third page
// blank), a sheet whose code could not be read, and a file that is no
// picture at all.
struct ScansFolder : TestFolder {
  ScansFolder() {
    fs::create_directory(*this / "SCANS");
    write_fake_png(*this / "SCANS" / "a_key.png", FakePage::kCoded, "555005000 ABCDE", 5);
    write_fake_tiff(*this / "SCANS" / "b_class.tif",
                    {fake_page(FakePage::kCoded, "666000000 AAB C", 5),
                     fake_page(FakePage::kCoded, "0120010Y1 ABFDE", 5), fake_page(FakePage::kBlank)});
    write_fake_png(*this / "SCANS" / "c_smudged.png", FakePage::kUncoded, "012001002 EDCBAEDCBA");
    write("SCANS/d_notes.png", "not a picture");
    write("SCANS/notes.txt", "not a scan file");
  }
};

const std::vector<std::string> kScannedDeck = {
    "555005000 ABCDE",            "666000000 AAB C", "0120010Y1 ABFDE", "YYYYYYYYY FFFFF",
    "012001002 EDCBA",            "YYYYYYYYY FFFFF",
};

TEST(TalscanDialogue, PrintingWritesTheSheetsAndTheirLayout) {
  TestFolder folder;
  DialogueRun d(folder, {"p", "40", "L", "3", ""});
  EXPECT_TRUE(d.run(&talscan::run));
  EXPECT_EQ(d.console.replies_left(), 0u);
  const std::string pdf = folder.read(kSheetsPdfFile);
  EXPECT_EQ(pdf.rfind("%PDF", 0), 0u);
  EXPECT_EQ(page_count(folder / kSheetsPdfFile), 3);
  EXPECT_EQ(folder.read(kSheetsCsvFile).rfind("kind,column,choice,x_mm,y_mm,width_mm,height_mm\r\n", 0), 0u);
  const std::string shown = d.console.screen_text();
  EXPECT_NE(shown.find("SHEETS.PDF: 3 answer sheets of 40 questions on Letter paper."), std::string::npos) << shown;
  EXPECT_NE(shown.find("The answer key: one sheet with the ID 555040000 (555, the number"), std::string::npos);
  EXPECT_NE(shown.find("The weights: one sheet with the ID 666000000"), std::string::npos);
  EXPECT_NE(shown.find("weight marked as A-E = 1-5"), std::string::npos);
  ASSERT_EQ(d.session.summary.files().size(), 2u);
  EXPECT_EQ(d.session.summary.files()[0].name, kSheetsPdfFile);
  EXPECT_EQ(d.session.summary.files()[0].detail, "3 sheets");
  EXPECT_EQ(d.session.summary.files()[1].name, kSheetsCsvFile);
}

// Each prompt refuses what it cannot take, says why, and asks again; BYE
// then leaves with nothing written.
TEST(TalscanDialogue, RefusedRepliesAskAgain) {
  struct Case {
    std::vector<std::string> replies;  // ending in BYE
    std::string message;
    int refusals;
  } cases[] = {
      {{"", "X", "print", "BYE"}, kTaskWanted, 3},
      {{"P", "0", "101", "4.5", "-3", "ten", "", "BYE"}, "The number of questions is a whole number from 1 to 100.", 6},
      {{"P", "100", "A3", "Q", "BYE"}, "Please enter A for A4 paper or L for Letter.", 2},
      {{"P", "1", "", "0", "1001", "99999999", "BYE"}, "The number of copies is a whole number from 1 to 1000.", 3},
      {{"R", "NOSUCH", "BYE"}, "There is no folder NOSUCH.", 1},
      {{"R", "EMPTY", "", "BYE"}, "EMPTY holds no scan file (PNG, JPEG, TIFF or PDF).", 1},
      {{"R", "", "scan.csv", "SCANCHECK.HTML", "BYE"}, "is a report of this run; please choose another name.", 2},
      {{"R", "", "SUB", "BYE"}, "SUB is not a file: a folder, device or pipe cannot be read or replaced.", 1},
  };
  for (const Case& c : cases) {
    ScansFolder folder;
    fs::create_directory(folder / "EMPTY");
    folder.write("EMPTY/notes.txt", "no scans");
    fs::create_directory(folder / "SUB");
    const std::set<std::string> before = folder.names();
    DialogueRun d(folder, c.replies);
    EXPECT_TRUE(d.run(&run_faked)) << c.message;
    EXPECT_EQ(d.console.replies_left(), 0u) << c.message;
    EXPECT_EQ(occurrences(d.console.transcript(), c.message), c.refusals) << d.console.transcript();
    EXPECT_EQ(d.console.bells(), c.refusals) << c.message;
    EXPECT_EQ(folder.names(), before) << c.message;
  }
}

TEST(TalscanDialogue, ByeAtEveryPromptHandsOverWithNothingWritten) {
  const std::vector<std::vector<std::string>> runs = {
      {"BYE"},
      {"P", "bye"},
      {"P", "10", "Bye"},
      {"P", "10", "A", "BYE"},
      {"R", "BYE"},
      {"R", "", "BYE"},
      {"R", "", "", "BYE"},  // at the question whether to replace RAW.DOC
  };
  for (const std::vector<std::string>& replies : runs) {
    ScansFolder folder;
    folder.write("RAW.DOC", "CORRECTED\r\n");
    const std::set<std::string> before = folder.names();
    DialogueRun d(folder, replies);
    EXPECT_TRUE(d.run(&run_faked)) << replies.size();
    EXPECT_EQ(d.console.replies_left(), 0u) << replies.size();
    EXPECT_EQ(folder.names(), before) << replies.size();
    EXPECT_EQ(folder.read("RAW.DOC"), "CORRECTED\r\n");
    EXPECT_TRUE(d.session.summary.files().empty());
  }
}

TEST(TalscanDialogue, ReadingWritesOneLinePerPageInOrder) {
  ScansFolder folder;
  DialogueRun d(folder, {"R", "", "", ""});
  EXPECT_TRUE(d.run(&run_faked));
  EXPECT_EQ(d.console.replies_left(), 0u);
  // The sheet without its code is read to the five questions of the sheet
  // before it; the blank page and the file that is no picture give lines of
  // failure codes of that count.
  EXPECT_EQ(folder.read("RAW.DOC"), crlf(kScannedDeck));

  const auto csv = tal::testing::read_csv(folder.read(kScanCsvFile));
  EXPECT_EQ(csv.header, (std::vector<std::string>{"line", "file", "page", "id", "flagged", "reason", "questions",
                                                  "rotation", "dpi", "threshold"}));
  const std::vector<std::vector<std::string>> rows = {
      {"1", "a_key.png", "1", "555005000", "0", "", "5", "-0.3", "200", "0.450"},
      {"2", "b_class.tif", "1", "666000000", "0", "", "5", "-0.3", "200", "0.450"},
      {"3", "b_class.tif", "2", "0120010Y1", "2", "", "5", "-0.3", "200", "0.450"},
      {"4", "b_class.tif", "3", "YYYYYYYYY", "14", "no answer sheet found on the page", "5", "", "", ""},
      {"5", "c_smudged.png", "1", "012001002", "0", "the sheet code could not be read", "5", "-0.3", "200", "0.450"},
      {"6", "d_notes.png", "1", "YYYYYYYYY", "14", "the file could not be opened as a scan", "5", "", "", ""},
  };
  EXPECT_EQ(csv.rows, rows);

  // The check page shows each flagged column's crop on its line.
  const std::string page = folder.read(kScanCheckFile);
  EXPECT_NE(page.find("<h2>Line 3: b_class.tif, page 2</h2>"), std::string::npos) << page;
  EXPECT_EQ(occurrences(page, "data:image/png;base64,"), 2);
  for (int column : {8, 13}) {
    EXPECT_NE(page.find("data:image/png;base64," + base64(fake_crop(column)) + "\""), std::string::npos) << column;
  }
  EXPECT_NE(page.find("<h2>Line 4: b_class.tif, page 3</h2>"), std::string::npos);
  EXPECT_NE(page.find("<h2>Line 6: d_notes.png, page 1</h2>"), std::string::npos);

  const RunSummary& summary = d.session.summary;
  ASSERT_EQ(summary.files().size(), 3u);
  EXPECT_EQ(summary.files()[0].name, "RAW.DOC");
  EXPECT_EQ(summary.files()[0].detail, "6 records");
  EXPECT_EQ(summary.files()[1].name, kScanCsvFile);
  EXPECT_EQ(summary.files()[2].name, kScanCheckFile);
  EXPECT_EQ(summary.notes(), (std::vector<std::string>{"6 sheets read, 30 positions flagged (Y or F): see SCANCHECK.HTML",
                                                       "2 pages without a sheet: SCAN.CSV says why"}));
  const std::string transcript = d.console.transcript();
  EXPECT_NE(transcript.find("Reading 6 pages of 4 scan files in SCANS:"), std::string::npos) << transcript;
  EXPECT_NE(transcript.find("Sheets read: 6 of 6    positions flagged so far:     30"), std::string::npos);
  const std::string shown = d.console.screen_text();
  EXPECT_NE(shown.find("RAW.DOC: 6 lines, one per sheet.\n"
                       "       Flagged: 30 positions (Y or F) on 3 lines.\n"
                       "       2 pages without a sheet: all Y and F on their lines.\n"),
            std::string::npos)
      << shown;
}

// A sheet whose code was not read before any sheet whose code was takes
// the count of the sheet after it; a folder named in another case is found.
TEST(TalscanDialogue, SheetsWithoutCodeTakeTheCountOfTheNextSheet) {
  TestFolder folder;
  fs::create_directory(folder / "Scans");
  write_fake_png(folder / "Scans" / "1.png", FakePage::kBlank);
  write_fake_png(folder / "Scans" / "2.png", FakePage::kUncoded, "012001001 ABCDEABCDE");
  write_fake_png(folder / "Scans" / "3.png", FakePage::kCoded, "012001002 ABC", 3);
  DialogueRun d(folder, {"R", "", "", ""});
  EXPECT_TRUE(d.run(&run_faked));
  EXPECT_EQ(folder.read("RAW.DOC"), crlf({"YYYYYYYYY FFF", "012001001 ABC", "012001002 ABC"}));
}

TEST(TalscanDialogue, ExistingDeckIsReplacedOnlyWhenAsked) {
  struct Case {
    std::vector<std::string> replies;
    bool replaced;            // RAW.DOC holds the new deck
    const char* other;        // the name the deck went to instead, if any
  } cases[] = {
      {{"R", "", "", "Y", ""}, true, nullptr},
      {{"R", "", "raw.doc", "yes", ""}, true, nullptr},  // the file of that name in another case
      {{"R", "", "", "N", "NEW.DOC", ""}, false, "NEW.DOC"},
      {{"R", "", "", "", "", "n", "NEW.DOC", ""}, false, "NEW.DOC"},  // ENTER keeps the file, as N does
  };
  for (const Case& c : cases) {
    ScansFolder folder;
    folder.write("RAW.DOC", "CORRECTED\r\n");
    DialogueRun d(folder, c.replies);
    EXPECT_TRUE(d.run(&run_faked)) << c.replies[3];
    EXPECT_EQ(d.console.replies_left(), 0u) << c.replies[3];
    EXPECT_EQ(folder.read("RAW.DOC") == crlf(kScannedDeck), c.replaced) << c.replies[3];
    if (!c.replaced) {
      EXPECT_EQ(folder.read("RAW.DOC"), "CORRECTED\r\n");
    }
    if (c.other) {
      EXPECT_EQ(folder.read(c.other), crlf(kScannedDeck)) << c.replies[3];
    }
    EXPECT_GE(occurrences(d.console.transcript(), " is there already, and may be a corrected deck."), 1);
    EXPECT_EQ(folder.has("raw.doc"), false);
  }
}

// The deck cannot be written where the operator named it: the reason, and
// another name for the sheets already read, which are not read again.
TEST(TalscanDialogue, DeckThatCannotBeWrittenIsWrittenUnderAnotherName) {
  ScansFolder folder;
  FaultyFileSystem files;
  files.deny_open("RAW.DOC");
  DialogueRun d(folder, {"R", "", "", "GOOD.DOC", ""}, files);
  EXPECT_TRUE(d.run(&run_faked));
  EXPECT_EQ(d.console.replies_left(), 0u);
  const std::string shown = d.console.transcript();
  EXPECT_NE(shown.find("RAW.DOC NOT WRITTEN: "), std::string::npos) << shown;
  EXPECT_EQ(occurrences(shown, "Reading 6 pages"), 1);
  EXPECT_FALSE(folder.has("RAW.DOC"));
  EXPECT_EQ(folder.read("GOOD.DOC"), crlf(kScannedDeck));
  EXPECT_TRUE(folder.has(kScanCsvFile));
  ASSERT_FALSE(d.session.summary.files().empty());
  EXPECT_EQ(d.session.summary.files()[0].name, "GOOD.DOC");
  for (const auto& file : d.session.summary.files()) EXPECT_NE(file.name, "RAW.DOC");
}

TEST(TalscanDialogue, ReadOnlyDeckIsRefusedBeforeTheReading) {
  ScansFolder folder;
  folder.write("RAW.DOC", "CORRECTED\r\n");
  ::chmod((folder / "RAW.DOC").c_str(), 0444);
  DialogueRun d(folder, {"R", "", "", "NEW.DOC", ""});
  EXPECT_TRUE(d.run(&run_faked));
  EXPECT_NE(d.console.transcript().find("RAW.DOC cannot take the deck:"), std::string::npos);
  EXPECT_EQ(folder.read("RAW.DOC"), "CORRECTED\r\n");
  EXPECT_EQ(folder.read("NEW.DOC"), crlf(kScannedDeck));
}

// A folder in a report's place stops nothing: the screen names it, and
// the other files of the set are written.
TEST(TalscanDialogue, ReportThatCannotBeWrittenIsNamedAndTheRestWritten) {
  struct Case {
    std::vector<std::string> replies;
    const char* blocked;
    std::vector<std::string> written;  // as the summary names them
    const char* not_claimed;           // the screen's line of the blocked file
  } cases[] = {
      {{"P", "5", "A", "2", ""}, "SHEETS.CSV", {"SHEETS.PDF"}, "SHEETS.CSV: where"},
      {{"P", "5", "A", "2", ""}, "SHEETS.PDF", {"SHEETS.CSV"}, "SHEETS.PDF: 2 answer"},
      {{"R", "", "", ""}, "SCAN.CSV", {"RAW.DOC", "SCANCHECK.HTML"}, "SCAN.CSV: every"},
      {{"R", "", "", ""}, "SCANCHECK.HTML", {"RAW.DOC", "SCAN.CSV"}, "SCANCHECK.HTML: every"},
  };
  for (const Case& c : cases) {
    ScansFolder folder;
    fs::create_directory(folder / c.blocked);
    DialogueRun d(folder, c.replies);
    EXPECT_TRUE(d.run(&run_faked)) << c.blocked;
    EXPECT_NE(d.console.transcript().find(std::string("****** ") + c.blocked + " NOT WRITTEN: Is a directory ******"),
              std::string::npos)
        << d.console.transcript();
    std::vector<std::string> named;
    for (const auto& file : d.session.summary.files()) named.push_back(file.name);
    EXPECT_EQ(named, c.written) << c.blocked;
    for (const std::string& name : c.written) EXPECT_TRUE(fs::is_regular_file(folder / name)) << name;
    EXPECT_EQ(d.console.screen_text().find(c.not_claimed), std::string::npos) << d.console.screen_text();
  }
}

TEST(TalscanDialogue, NothingFlaggedIsSaidSo) {
  TestFolder folder;
  fs::create_directory(folder / "SCANS");
  write_fake_png(folder / "SCANS" / "a.png", FakePage::kCoded, "555003000 ABC", 3);
  DialogueRun d(folder, {"R", "", "", ""});
  EXPECT_TRUE(d.run(&run_faked));
  EXPECT_NE(d.console.screen_text().find("Flagged: none; every column of every sheet was read."), std::string::npos);
  EXPECT_EQ(d.session.summary.notes(), std::vector<std::string>{"1 sheet read, no position flagged"});
  EXPECT_NE(folder.read(kScanCheckFile).find("No position is flagged"), std::string::npos);
}

// A console that notes every prompt without a help text.
class HelpCheckingConsole : public MemoryConsole {
 public:
  using MemoryConsole::MemoryConsole;
  std::vector<std::string> without_help;

 protected:
  std::optional<std::string> read_reply() override {
    if (help_at_hand() == nullptr) without_help.push_back(prompt_at_hand());
    return MemoryConsole::read_reply();
  }
};

TEST(TalscanDialogue, EveryPromptHasItsHelpText) {
  const std::vector<std::vector<std::string>> runs = {
      {"P", "10", "A", "2", ""},
      {"R", "", "", "Y", ""},
  };
  for (const std::vector<std::string>& replies : runs) {
    ScansFolder folder;
    folder.write("RAW.DOC", "CORRECTED\r\n");
    HelpCheckingConsole console(replies);
    console.set_help(help_texts());
    FixedClock clock(tal::testing::kTestTime);
    Session session{.console = console, .clock = clock, .folder = folder.path()};
    EXPECT_TRUE(run_dialogue(session, &run_faked));
    EXPECT_EQ(console.replies_left(), 0u);
    EXPECT_EQ(console.without_help, std::vector<std::string>{}) << replies[0];
  }
}

TEST(TalscanScreens, Introduction) {
  TestFolder folder;
  DialogueRun d(folder, {});
  EXPECT_THROW(d.run(&talscan::run), InputEnded);
  const std::string rule(80, '-');
  const std::string indent(7, ' ');
  const std::vector<std::string> rows = {
      "",
      "",
      std::string(28, ' ') + "ANSWER SHEETS AND SCANS",
      "",
      rule,
      "",
      indent + "Prints the answer sheets of a test, and reads the scanned sheets back",
      indent + "into a raw deck: one line per sheet, as the card reader writes it,",
      indent + "with Y or F where a column could not be read with confidence.",
      indent + "The raw deck is then corrected with talfixup, as any other.",
      "",
      indent + "(P)  print answer sheets: SHEETS.PDF and SHEETS.CSV",
      indent + "(R)  read scanned sheets: the raw deck, SCAN.CSV and SCANCHECK.HTML",
      "",
      rule,
      "",
      indent + "Please enter P, R, or BYE?",
  };
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(d.console.screen().row_text(static_cast<int>(i) + 1), rows[i]) << i + 1;
  }
}

}  // namespace
}  // namespace tal::talscan
