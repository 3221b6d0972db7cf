// Empty lines after the last card, as text editors add them, are no cards:
// the practice deck with one or three of them scores exactly as without, in
// every program that scores it, report for report and byte for byte.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/process_run.h"

namespace tal::testing {
namespace {

struct ScoringRun {
  std::string program;
  std::vector<std::string> supplied;  // files of data/ beside the deck
  std::string replies;
  std::vector<std::string> reports;
};

const ScoringRun kRuns[] = {
    {"talveron", {}, "\n2\nTLSAMPLE.DOC\n\n", {"PRINT.FIL", "WINNER.FIL", "SCHOOL.FIL"}},
    {"talitems", {"TLGRAPH1.DOC"}, "2\n\nY\n\n", {"PRINT.FIL"}},
    // The practice deck in Normal order, every report with its defaults,
    // the collation, one named pair, the end.
    {"talcheck",
     {},
     "\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\nE\n012001009,027001013\n\n\n",
     {"SIMILAR.FIL", "BARGRAPH.FIL", "CONFIRM.FIL"}},
};

// The reports of one run on the practice deck followed by `tail`, the
// clock masked.
std::map<std::string, std::string> reports_of(const ScoringRun& run, const std::string& tail) {
  TestFolder folder;
  folder.write("TLSAMPLE.DOC", read_file(source_path("data/TLSAMPLE.DOC")) + tail);
  for (const std::string& name : run.supplied) folder.copy_in("data/" + name, name);
  const ProcessResult result = run_program(folder, run.program, run.replies, stand_in_menu(folder));
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out.find("duplicate number(s)"), std::string::npos);
  std::map<std::string, std::string> reports;
  for (const std::string& name : run.reports) reports[name] = masked_clock(folder.read(name));
  return reports;
}

TEST(TrailingEmptyLines, ScoreAsThePlainDeck) {
  for (const ScoringRun& run : kRuns) {
    SCOPED_TRACE(run.program);
    const std::map<std::string, std::string> plain = reports_of(run, "");
    for (const std::string& report : run.reports) EXPECT_FALSE(plain.at(report).empty()) << report;
    for (const std::string tail : {"\r\n", "\r\n\r\n\r\n", "\n\r\r\n\x1a"}) {
      const std::map<std::string, std::string> padded = reports_of(run, tail);
      for (const std::string& report : run.reports) {
        EXPECT_TRUE(padded.at(report) == plain.at(report)) << report << " with " << tail.size() << " bytes more";
      }
    }
  }
}

}  // namespace
}  // namespace tal::testing
