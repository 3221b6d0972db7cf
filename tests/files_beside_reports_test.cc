// The spreadsheets and pictures written beside the reports, when a folder
// stands in the place of one: each program's run on the same case, once
// with the way clear and once blocked. A blocked file stops nothing (the
// screen names it, beeps, and the reports are those of the clear run)
// except UNIQUE.CSV, which goes with CONFIRM.FIL at the hand-over and ends
// the run with the file error, CONFIRM.FIL left unwritten with it: the two
// change together. Nothing part-written is left either way.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/files/text_file.h"
#include "talcheck/talcheck.h"
#include "talgraph/talgraph.h"
#include "talitems/talitems.h"
#include "talveron/talveron.h"
#include "tests/test_folder.h"

namespace tal::testing {
namespace {

namespace fs = std::filesystem;

struct BlockedCase {
  const char* name;
  Dialogue run;
  std::vector<std::pair<std::string, std::string>> copies;  // repository file, name in the folder
  std::vector<std::pair<std::string, std::string>> writes;  // name, bytes
  std::vector<std::string> replies;
  std::vector<std::string> blocked;  // folders in the files' places
  bool blocked_folders_hold_one;     // a folder that is not empty, else an empty one
  bool ends_normally;                // else the file error names the first blocked file
  std::vector<std::string> shown;    // texts of the transcript: each notice where it stands
  std::vector<std::pair<std::string, std::vector<std::string>>> goldens;  // a report and its golden parts
  std::vector<std::string> set_mates{};  // files of the blocked file's set, unwritten with it
};

const std::string k17(17, ' ');

// The replies of the verification program's whole run: the deck, ENTER at
// every limit through the bar graph, then the rest.
std::vector<std::string> talcheck_replies(const std::vector<std::string>& after_bar_graph) {
  std::vector<std::string> all = {"COPIERS.DOC", "", "", "", "", "", "", "", "", "", ""};
  all.insert(all.end(), after_bar_graph.begin(), after_bar_graph.end());
  return all;
}

const std::string kTeamTable = crlf({"AVERAGE OF ALL SCORES T", "SUB", std::string(63, '-'), "HEADING",
                                     std::string(63, '-'),
                                     " 012   12    87.1     9.2    53.8   26.1    54.9   23.4   1",
                                     std::string(63, '-')});

const BlockedCase kCases[] = {
    {"talveron",
     &talveron::run,
     {{"tests/decks/SMALL.DOC", "SMALL.DOC"}},
     {},
     {"", "1", "SMALL.DOC", ""},
     {"SCORES.CSV", "SCHOOLS.CSV"},
     true,
     true,
     // Each notice under the stage it belongs to, and the stages go on.
     {"\nRANKING WINNERS  ****** SCORES.CSV NOT WRITTEN: Is a directory ******\nHISTOGRAM    ",
      "ALL SCHOOL STATISTICS\n" + k17 + "****** SCHOOLS.CSV NOT WRITTEN: Is a directory ******\n"},
     {{"WINNER.FIL", {"small_winner.fil"}}, {"SCHOOL.FIL", {"small_school.fil"}}}},
    {"talitems",
     &talitems::run,
     {{"tests/decks/talitems_SMALL.DOC", "SMALL.DOC"}, {"data/TLGRAPH1.DOC", "TLGRAPH1.DOC"}},
     {},
     {"", "SMALL.DOC", "", ""},
     {"TEST.CSV", "SCORES.SVG", "ITEMS.CSV"},
     true,
     true,
     {"HISTOGRAM        ****** TEST.CSV NOT WRITTEN: Is a directory ******\n" + k17 +
          "****** SCORES.SVG NOT WRITTEN: Is a directory ******\n",
      " 6 \n" + k17 + "****** ITEMS.CSV NOT WRITTEN: Is a directory ******\n"},
     {{"PRINT.FIL", {"talitems_small_histogram.fil", "talitems_small_items.fil", "talitems_small_plot.fil"}}}},
    // SIMILAR.CSV fails in its stage, after SIMILAR.FIL, and the run goes on.
    {"talcheck_similar",
     &talcheck::run,
     {{"tests/decks/talcheck_COPIERS.DOC", "COPIERS.DOC"}},
     {},
     talcheck_replies({"", "", "", "2", "N"}),
     {"SIMILAR.CSV"},
     false,
     true,
     {"****** SIMILAR.CSV NOT WRITTEN: "},
     {}},
    // UNIQUE.CSV is written after CONFIRM.FIL at the hand-over.
    {"talcheck_unique",
     &talcheck::run,
     {{"tests/decks/talcheck_COPIERS.DOC", "COPIERS.DOC"}},
     {},
     talcheck_replies({"", "", "", "2", "N"}),
     {"UNIQUE.CSV"},
     false,
     false,
     {},
     {},
     {"CONFIRM.FIL"}},
    // The graph is in PRINT.FIL already when its picture fails.
    {"talgraph",
     &talgraph::run,
     {{"data/TLGRAPH2.DOC", "TLGRAPH2.DOC"}},
     {{"T.DOC", kTeamTable}},
     {"T.DOC", ""},
     {"TEAMS.SVG"},
     false,
     true,
     {"****** TEAMS.SVG NOT WRITTEN: "},
     {}},
};

void PrintTo(const BlockedCase& c, std::ostream* out) { *out << c.name; }

// What one run left: its transcript, its bells, and every file it wrote.
struct RunResult {
  std::string transcript;
  int bells = 0;
  bool ended_normally = false;
  std::string failure;
  std::set<std::string> names;
  std::vector<std::pair<std::string, std::string>> files;  // the plain files, name and bytes
};

RunResult run_case(const BlockedCase& c, bool blocked) {
  TestFolder folder;
  for (const auto& [from, name] : c.copies) folder.copy_in(from, name);
  for (const auto& [name, bytes] : c.writes) folder.write(name, bytes);
  if (blocked) {
    for (const std::string& name : c.blocked) {
      fs::create_directories(c.blocked_folders_hold_one ? folder / name / "inside" : folder / name);
    }
  }
  DialogueRun d(folder, c.replies);
  RunResult result;
  try {
    result.ended_normally = d.run(c.run);
  } catch (const FileError& error) {
    result.failure = error.what();
  }
  result.transcript = d.console.transcript();
  result.bells = d.console.bells();
  for (const auto& entry : fs::directory_iterator(folder.path())) {
    const std::string name = entry.path().filename().string();
    result.names.insert(name);
    if (entry.is_regular_file()) result.files.emplace_back(name, folder.read(name));
  }
  if (blocked) {
    for (const std::string& name : c.blocked) {
      // The folder stands as it was.
      EXPECT_TRUE(fs::is_directory(folder / name)) << name;
      EXPECT_EQ(fs::is_empty(folder / name), !c.blocked_folders_hold_one) << name;
    }
  }
  return result;
}

// The bytes of a file the run wrote, or null.
const std::string* file_of(const RunResult& result, const std::string& name) {
  for (const auto& file : result.files) {
    if (file.first == name) return &file.second;
  }
  return nullptr;
}

class FilesBesideReports : public ::testing::TestWithParam<BlockedCase> {};

TEST_P(FilesBesideReports, FileThatCannotBeWrittenLeavesTheReportsAsTheyAre) {
  const BlockedCase& c = GetParam();
  const RunResult clear = run_case(c, false);
  ASSERT_TRUE(clear.ended_normally) << clear.failure;
  const RunResult blocked = run_case(c, true);

  if (c.ends_normally) {
    EXPECT_TRUE(blocked.ended_normally) << blocked.failure;
    EXPECT_EQ(blocked.bells - clear.bells, static_cast<int>(c.blocked.size()));
  } else {
    EXPECT_FALSE(blocked.ended_normally);
    EXPECT_NE(blocked.failure.find(c.blocked.front()), std::string::npos) << blocked.failure;
  }
  for (const std::string& text : c.shown) EXPECT_NE(blocked.transcript.find(text), std::string::npos) << text;
  // The same names (a blocked file's folder in its place, nothing beside
  // it), and every file but the blocked ones byte for byte.
  std::set<std::string> names = clear.names;
  for (const std::string& name : c.set_mates) names.erase(name);
  EXPECT_EQ(blocked.names, names);
  std::vector<std::pair<std::string, std::string>> expected;
  for (const auto& file : clear.files) {
    bool was_blocked = false;
    for (const std::string& name : c.blocked) was_blocked = was_blocked || file.first == name;
    for (const std::string& name : c.set_mates) was_blocked = was_blocked || file.first == name;
    if (!was_blocked) expected.push_back(file);
  }
  EXPECT_EQ(blocked.files.size(), expected.size());
  for (const auto& [name, bytes] : expected) {
    const std::string* written = file_of(blocked, name);
    ASSERT_NE(written, nullptr) << name;
    EXPECT_EQ(*written, bytes) << name;
  }
  for (const auto& [name, parts] : c.goldens) {
    std::string whole;
    for (const std::string& part : parts) whole += golden(part);
    const std::string* written = file_of(blocked, name);
    ASSERT_NE(written, nullptr) << name;
    EXPECT_EQ(*written, whole) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(EachProgram, FilesBesideReports, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<BlockedCase>& info) { return info.param.name; });

}  // namespace
}  // namespace tal::testing
