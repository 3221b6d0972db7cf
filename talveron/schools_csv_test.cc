// SCHOOLS.CSV as the scoring program's run writes it beside the all-school
// table of PRINT.FIL.
#include "talveron/schools_csv.h"

#include <gtest/gtest.h>

#include "common/text/card_text.h"
#include "common/files/text_file.h"
#include "talveron/talveron.h"
#include "tests/csv_reader.h"
#include "tests/test_folder.h"

namespace tal::talveron {
namespace {

using tal::testing::CsvContent;
using tal::testing::DialogueRun;
using tal::testing::read_csv;
using tal::testing::TestFolder;

// The rows of the all-school table: between the rule under its column
// headings and the closing rule.
std::vector<std::string> all_school_rows(const std::string& print) {
  const std::vector<std::string> lines = split_lines(print);
  std::size_t at = 0;
  while (at < lines.size() && lines[at].find("AVERAGE OF ALL SCORES FOR EACH SCHOOL") == std::string::npos) ++at;
  at += 5;  // the title, the stamp, a rule, the headings, a rule
  std::vector<std::string> rows;
  for (; at < lines.size() && lines[at].rfind("-----", 0) != 0; ++at) rows.push_back(lines[at]);
  return rows;
}

TEST(SchoolsCsv, PracticeDeckHoldsWhatTheAllSchoolTablePrints) {
  TestFolder folder;
  folder.copy_in("data/TLSAMPLE.DOC", "TLSAMPLE.DOC");
  DialogueRun d(folder, {"", "1", "TLSAMPLE.DOC", ""});
  ASSERT_TRUE(d.run(&talveron::run));
  const CsvContent csv = read_csv(folder.read(kSchoolsCsvFile));
  const std::vector<std::string> table = all_school_rows(folder.read("PRINT.FIL"));
  ASSERT_GT(table.size(), 3u);
  ASSERT_EQ(csv.rows.size(), table.size());

  struct Column {
    const char* name;
    int first, last;
  } const fixed[] = {{"school", 2, 4},
                     {"students", 8, 9},
                     {"percent_marked_mean", 13, 17},
                     {"percent_marked_sd", 22, 25},
                     {"percent_right_mean", 29, 33},
                     {"percent_right_sd", 37, 40},
                     {"score_mean", 44, 48},
                     {"score_sd", 52, 55},
                     {"part", 59, 59}};
  ASSERT_EQ(csv.header.size(), std::size(fixed));
  for (std::size_t r = 0; r < table.size(); ++r) {
    for (const Column& c : fixed) {
      EXPECT_EQ(csv.rows[r][csv.column(c.name)], trimmed(columns(table[r], c.first, c.last)))
          << "school row " << r + 1 << ", " << c.name;
    }
  }
}

TEST(SchoolsCsv, StudentsStayAPlainNumberWhereTheTableOverflows) {
  // The table's two places overflow at 100 students; the file keeps the
  // number and the other values as they are.
  const std::string text = schools_csv({{.school = "104",
                                         .students = 120,
                                         .marked_mean = 99.95f,
                                         .marked_deviation = 0.0f,
                                         .right_mean = 100.0f,
                                         .right_deviation = 12.25f,
                                         .score_mean = 7.0f,
                                         .score_deviation = 1.04f,
                                         .part = "2"}});
  const CsvContent csv = read_csv(text);
  ASSERT_EQ(csv.rows.size(), 1u);
  EXPECT_EQ(csv.rows[0], (std::vector<std::string>{"104", "120", "100.0", "0.0", "100.0", "12.3", "7.0", "1.0", "2"}));
}

}  // namespace
}  // namespace tal::talveron
