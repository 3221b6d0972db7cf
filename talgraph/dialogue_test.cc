// The team graph program's dialogue on the memory console with scripted
// replies.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "talgraph/talgraph.h"
#include "tests/screen_rows.h"
#include "tests/test_folder.h"

namespace tal::talgraph {
namespace {

using tal::testing::crlf;
using tal::testing::DialogueRun;
using tal::testing::golden;
using tal::testing::occurrences;
using tal::testing::screen_rows;
using tal::testing::source_path;
using tal::testing::TestFolder;
namespace fs = std::filesystem;

const std::string kFilePrompt = "labeled AVERAGE OF ALL SCORES...? ";
const std::string kCorrectName = "\nPlease enter correct file name or BYE\n";
const std::string kClosing = "All graphs are at the end of the PRINT.FIL.";

// A folder with the team graph template.
struct GraphFolder : TestFolder {
  GraphFolder() { copy_in("data/TLGRAPH2.DOC", "TLGRAPH2.DOC"); }
};

// A small table in the scoring program's layout.
std::vector<std::string> table(const std::string& title, const std::vector<std::string>& rows) {
  std::vector<std::string> lines = {"           " + title, "             SUB", std::string(63, '-'), "HEADING",
                                    std::string(63, '-')};
  lines.insert(lines.end(), rows.begin(), rows.end());
  lines.push_back(std::string(63, '-'));
  return lines;
}

const std::string kRow = " 012   12    87.1     9.2    53.8   26.1    54.9   23.4   1";

TEST(TalgraphDialogue, ExampleFileGraphsBothItsTables) {
  GraphFolder folder;
  folder.copy_in("data/TLAVERAG.DOC", "TLAVERAG.DOC");
  DialogueRun d(folder, {"", ""});
  EXPECT_TRUE(d.run(&talgraph::run));
  EXPECT_EQ(folder.read("PRINT.FIL"), golden("talgraph_tlaverag_print.fil"));
  const std::string shown = d.console.transcript();
  EXPECT_EQ(occurrences(shown, "Plotting the above values:"), 2);
  EXPECT_EQ(occurrences(shown, kClosing), 1);
  EXPECT_EQ(d.console.replies_left(), 0u);
}

TEST(TalgraphDialogue, RepliesAtTheFilePrompt) {
  struct Case {
    std::vector<std::string> replies;
    bool graphed;  // PRINT.FIL got a graph of the table file
    int prompts;
  } cases[] = {
      {{"", ""}, true, 1},              // the example file
      {{"tlaverag.doc", ""}, true, 1},  // its name in another case
      {{"bye"}, false, 1},
      {{"Bye"}, false, 1},
      {{"NOSUCH.DOC", "BYE"}, false, 2},
      {{".", "NOSUCH.DOC", "", ""}, true, 3},  // a folder is no table file
  };
  for (const Case& c : cases) {
    GraphFolder folder;
    folder.write("TLAVERAG.DOC", crlf(table("AVERAGE OF ALL SCORES T", {kRow})));
    DialogueRun d(folder, c.replies);
    EXPECT_TRUE(d.run(&talgraph::run)) << c.replies[0];
    EXPECT_EQ(folder.has("PRINT.FIL"), c.graphed) << c.replies[0];
    const std::string shown = d.console.transcript();
    EXPECT_EQ(occurrences(shown, kFilePrompt), c.prompts) << c.replies[0];
    EXPECT_EQ(occurrences(shown, kCorrectName), c.prompts - 1) << c.replies[0];
    EXPECT_EQ(occurrences(shown, kClosing), c.graphed ? 1 : 0) << c.replies[0];
  }
}

TEST(TalgraphDialogue, PrintFileIsReadThroughItsCopy) {
  for (const char* reply : {"PRINT.FIL", "print.fil", "Print.Fil"}) {
    GraphFolder folder;
    const std::string print = crlf(table("AVERAGE OF ALL SCORES T", {kRow}));
    folder.write("PRINT.FIL", print);
    DialogueRun d(folder, {reply, ""});
    EXPECT_TRUE(d.run(&talgraph::run));
    EXPECT_NE(d.console.transcript().find("\n         Creating TEMPRINT.FIL\n"), std::string::npos) << reply;
    EXPECT_EQ(folder.read("TEMPRINT.FIL"), print) << reply;
    // The graph is appended to PRINT.FIL after its table.
    const std::string after = folder.read("PRINT.FIL");
    EXPECT_EQ(after.substr(0, print.size()), print) << reply;
    EXPECT_NE(after.find("AVERAGE OF ALL SCORES T\r\n", print.size()), std::string::npos) << reply;
  }
}

TEST(TalgraphDialogue, FailedCopyIsReportedAndTheOldCopyNotRead) {
  GraphFolder folder;
  // A copy left by an earlier run must not be graphed in place of PRINT.FIL.
  folder.write("TEMPRINT.FIL", crlf(table("AVERAGE OF ALL SCORES OLD", {kRow})));
  DialogueRun d(folder, {"PRINT.FIL", "BYE"});
  EXPECT_TRUE(d.run(&talgraph::run));
  // Below the reply: the copy, why it failed, and the file prompt again.
  const std::string column10(9, ' ');
  EXPECT_EQ(screen_rows(d.console.screen(), 13, 23),
            std::string(14, ' ') + kFilePrompt + "PRINT.FIL\n\n" + column10 + "Creating TEMPRINT.FIL\n\n" + column10 +
                "COULD NOT COPY PRINT.FIL TO TEMPRINT.FIL:\n" + column10 + "there is no PRINT.FIL\n" + kCorrectName +
                "\n" + std::string(14, ' ') + "Name of file containing table(s)\n" + std::string(14, ' ') +
                kFilePrompt + "BYE\n")
      << d.console.screen_text();
  EXPECT_EQ(d.console.bells(), 1);
  EXPECT_FALSE(folder.has("PRINT.FIL"));
}

TEST(TalgraphDialogue, TemplateMissingHereIsReadFromTheSuitesDataFolder) {
  TestFolder folder;
  folder.copy_in("data/TLAVERAG.DOC", "TLAVERAG.DOC");
  TestFolder data;
  data.copy_in("data/TLGRAPH2.DOC", "TLGRAPH2.DOC");
  DialogueRun d(folder, {"", ""});
  d.session.data_folder = data.path();
  EXPECT_TRUE(d.run(&talgraph::run));
  EXPECT_EQ(folder.read("PRINT.FIL"), golden("talgraph_tlaverag_print.fil"));
  EXPECT_FALSE(folder.has("TLGRAPH2.DOC"));  // read there, not copied here
}

// A file without a table to graph: the file named in place of the closing
// message, and nothing written; a file whose tables were all graphed before
// keeps the closing message.
TEST(TalgraphDialogue, FileWithoutATableIsNamedAndNothingIsWritten) {
  const std::string earlier_graphs = golden("talgraph_tlaverag_print.fil");
  const std::string no_table = "average of all scores\r\nnothing else\r\n";
  struct Case {
    const char* reply;
    const char* file;   // the file written before the run
    std::string bytes;  // what it holds
    const char* named;  // the file the message names; none: the closing message
  } cases[] = {
      {"NOTES.DOC", "NOTES.DOC", no_table, "NOTES.DOC"},
      {"notes.doc", "NOTES.DOC", no_table, "notes.doc"},
      {"", "TLAVERAG.DOC", no_table, "TLAVERAG.DOC"},
      {"print.fil", "PRINT.FIL", no_table, "PRINT.FIL"},
      {"EMPTY.DOC", "EMPTY.DOC", "", "EMPTY.DOC"},
      {"CUT.DOC", "CUT.DOC", crlf({"AVERAGE OF ALL SCORES T", "SUB", "", ""}), "CUT.DOC"},  // ends in the head
      {"PRINT.FIL", "PRINT.FIL", earlier_graphs, nullptr},
  };
  for (const Case& c : cases) {
    GraphFolder folder;
    folder.write(c.file, c.bytes);
    folder.write("TEAMS.SVG", "an earlier run's picture");
    DialogueRun d(folder, {c.reply, ""});
    EXPECT_TRUE(d.run(&talgraph::run)) << c.reply;
    EXPECT_EQ(d.console.replies_left(), 0u) << c.reply;
    const std::string message =
        c.named ? "No AVERAGE OF ALL SCORES table was found in " + std::string(c.named) + "." : kClosing;
    EXPECT_NE(d.console.screen_text().find("\n\n\n        " + message +
                                           "\n\n        Please press <ENTER> key to continue?"),
              std::string::npos)
        << d.console.screen_text();
    EXPECT_EQ(occurrences(d.console.transcript(), kClosing), c.named ? 0 : 1) << c.reply;
    EXPECT_EQ(d.console.bells(), c.named ? 1 : 0) << c.reply;
    // Nothing written: the file as it was, the copy of PRINT.FIL beside it
    // when that was named, and no further file.
    EXPECT_EQ(folder.read(c.file), c.bytes) << c.reply;
    EXPECT_EQ(folder.read("TEAMS.SVG"), "an earlier run's picture");
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder.path())) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    std::vector<std::string> expected = {c.file, "TEAMS.SVG", "TLGRAPH2.DOC"};
    if (std::string(c.file) == "PRINT.FIL") expected.push_back("TEMPRINT.FIL");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected) << c.reply;
  }
}

// A table file with text after its end-of-file mark would leave tables
// unread: the screen names the file and the mark, and the file name is
// asked again; PRINT.FIL is read through its copy, which the message names.
TEST(TalgraphDialogue, TextAfterTheCtrlZAsksForTheFileAgain) {
  const std::string table_file = crlf(table("AVERAGE OF ALL SCORES T", {kRow}));
  const struct {
    const char* reply;
    const char* file;
    std::string said;
  } cases[] = {
      {"LATE.DOC", "LATE.DOC", "cannot read LATE.DOC: text follows the end-of-file mark (Ctrl-Z) in line 3"},
      {"PRINT.FIL", "PRINT.FIL", "cannot read TEMPRINT.FIL: text follows the end-of-file mark (Ctrl-Z) in line 3"},
  };
  for (const auto& c : cases) {
    GraphFolder folder;
    const std::string bytes = "AN EARLIER SECTION\r\n\f\r\nPART\x1a MORE\r\n" + table_file;
    folder.write(c.file, bytes);
    folder.write("TLAVERAG.DOC", table_file);
    DialogueRun d(folder, {c.reply, "", ""});
    EXPECT_TRUE(d.run(&talgraph::run)) << c.reply;
    EXPECT_EQ(d.console.replies_left(), 0u) << c.reply;
    const std::string shown = d.console.transcript();
    EXPECT_NE(shown.find(c.said + kCorrectName), std::string::npos) << shown;
    EXPECT_EQ(d.console.bells(), 1) << c.reply;
    // The example file, named next, is graphed.
    EXPECT_EQ(occurrences(shown, kFilePrompt), 2) << c.reply;
    EXPECT_EQ(occurrences(shown, kClosing), 1) << c.reply;
    if (std::string(c.file) != "PRINT.FIL") {
      EXPECT_EQ(folder.read(c.file), bytes);
    }
  }
}

TEST(TalgraphDialogue, MissingOrShortTemplateMakesNoGraph) {
  struct Case {
    int lines;  // -1: no template
    const char* message;
  } cases[] = {
      {-1, "COULD NOT FIND TLGRAPH2.DOC, THE TEAM GRAPH TEMPLATE: NO GRAPH."},
      {0, "TLGRAPH2.DOC HOLDS 0 LINES OF ITS 104: NO GRAPH."},
      {103, "TLGRAPH2.DOC HOLDS 103 LINES OF ITS 104: NO GRAPH."},
  };
  for (const Case& c : cases) {
    TestFolder folder;
    if (c.lines >= 0) folder.write("TLGRAPH2.DOC", crlf(std::vector<std::string>(c.lines, "grid")));
    folder.write("T.DOC", crlf(table("AVERAGE OF ALL SCORES T", {kRow})));
    DialogueRun d(folder, {"T.DOC", ""});
    // A copy in the working folder, even a short one, wins over the suite's.
    if (c.lines >= 0) d.session.data_folder = source_path("data");
    EXPECT_TRUE(d.run(&talgraph::run));
    // The message goes below the listing, in place of the graph.
    EXPECT_EQ(screen_rows(d.console.screen(), 8, 11),
              std::string(8, ' ') + "Plotting the above values:\n" + c.message +
                  "\nPlease press <ENTER> key to continue?\n\n")
        << d.console.screen_text();
    EXPECT_EQ(d.console.bells(), 1);
    EXPECT_EQ(occurrences(d.console.transcript(), kClosing), 0);
    EXPECT_FALSE(folder.has("PRINT.FIL"));
  }
}

TEST(TalgraphDialogue, TableOfMoreThanFiveHundredRowsIsGraphedWhole) {
  GraphFolder folder;
  std::vector<std::string> rows(600, kRow);  // 600 at (87, 55)
  rows.push_back(" 099    1    40.0     0.0    90.0    0.0    70.0    0.0   1");
  folder.write("BIG.DOC", crlf(table("AVERAGE OF ALL SCORES BIG", rows)));
  DialogueRun d(folder, {"BIG.DOC", ""});
  EXPECT_TRUE(d.run(&talgraph::run));
  const std::string shown = d.console.transcript();
  EXPECT_EQ(occurrences(shown, std::string(14, ' ') + " 87            55\n"), 600);
  EXPECT_EQ(occurrences(shown, std::string(14, ' ') + " 40            70\n"), 1);
  // The last point marks column 43 of row 70.
  const std::string print = folder.read("PRINT.FIL");
  const std::size_t row70 = print.find("|  70\r\n");
  ASSERT_NE(row70, std::string::npos);
  const std::size_t start = print.rfind('\n', row70) + 1;
  EXPECT_EQ(print[start + 42], '1');
  // The count of 600 shows its 6 at X = 87, its zeros let the template through.
  const std::size_t row55 = print.find("|  55");  // the longer row runs on past the label
  ASSERT_NE(row55, std::string::npos);
  EXPECT_EQ(print[print.rfind('\n', row55) + 1 + 89], '6');
}

TEST(TalgraphScreens, IntroductionAndFilePrompt) {
  TestFolder folder;
  DialogueRun d(folder, {});
  EXPECT_THROW(d.run(&talgraph::run), InputEnded);
  const Screen& s = d.console.screen();
  const std::string box = std::string(14, ' ') + std::string(43, '-');
  const std::vector<std::string> rows = {
      std::string(30, ' ') + "Graph Teams",
      box,
      "",
      std::string(14, ' ') + "Graphs the AVERAGE OF ALL SCORES table(s)",
      std::string(21, ' ') + "for each School (or Group).",
      "",
      box,
      "",
      std::string(14, ' ') + "Graphs the QUALITY and QUANTITY results of",
      std::string(14, ' ') + "several schools (or groups) in one year.",
      std::string(14, ' ') + "Or of one school (or group) for several",
      std::string(14, ' ') + "years from comparative data tables",
      std::string(14, ' ') + "following the style found in PRINT.FIL:",
      std::string(14, ' ') + "(X = column 12-18 by Y = column 43-49)",
      "",
      box,
      std::string(14, ' ') + " Please use [TLAVERAG.DOC] as an example.",
      box,
      std::string(14, ' ') + "Press <ENTER> key for [suggested] example.",
      box,
      "",
      std::string(14, ' ') + "Name of file containing table(s)",
      std::string(14, ' ') + "labeled AVERAGE OF ALL SCORES...?",
  };
  for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(s.row_text(static_cast<int>(i) + 1), rows[i]) << i + 1;
}

TEST(TalgraphScreens, ListingProgressAndClosing) {
  GraphFolder folder;
  folder.write("T.DOC", crlf(table("AVERAGE OF ALL SCORES T",
                                   {" 001    3    40.0     0.0    40.0    0.0    72.0    0.0   1",
                                    " 002    3    55.0     0.0    40.0    0.0    72.0    0.0   1",
                                    " 003    3    40.0     0.0    40.0    0.0    61.0    0.0   1"})));
  DialogueRun d(folder, {"T.DOC"});
  // The input ends at the closing prompt: the screen shows the listing.
  EXPECT_THROW(d.run(&talgraph::run), InputEnded);
  const Screen& s = d.console.screen();
  const std::string heading = std::string(9, ' ') + "Number Marked     Score";
  const std::string rule = std::string(9, ' ') + std::string(26, '-');
  const std::vector<std::string> rows = {
      "",
      heading,
      rule,
      std::string(14, ' ') + " 40            72",
      std::string(14, ' ') + " 55            72",
      std::string(14, ' ') + " 40            61",
      rule,
      heading,
      "",
      // The last score shown is the lowest, 50, over the ones before.
      std::string(8, ' ') + "Plotting the above values:" + std::string(4, ' ') + " 50",
      "",
      std::string(8, ' ') + "All graphs are at the end of the PRINT.FIL.",
      "",
      std::string(8, ' ') + "Please press <ENTER> key to continue?",
  };
  for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(s.row_text(static_cast<int>(i) + 1), rows[i]) << i + 1;
}

}  // namespace
}  // namespace tal::talgraph
