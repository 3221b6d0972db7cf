// The menu program in a folder that holds none of the suite's files, from
// the build and from an installed copy: it offers the practice files, and
// the installed suite runs the whole contest on them through the menu. An
// installed program in a folder that holds only its input reads the graph
// templates from the installed data folder; the manual page and the README
// are installed beside the data.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/contest_script.h"
#include "common/files/text_file.h"
#include "tests/process_run.h"
#include "tl/menu.h"

namespace tal::testing {
namespace {

const std::string kOffer = "Copy the practice files here ([Y], N)? ";

// The suite's data files, as the source tree holds them: the .DOC files
// and the files of the practice scans' folder, named from data/.
std::vector<std::string> data_file_names() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(source_path("data"))) {
    if (entry.path().extension() == ".DOC") names.push_back(entry.path().filename().string());
  }
  for (const auto& entry : fs::directory_iterator(source_path("data/SCANS"))) {
    names.push_back("SCANS/" + entry.path().filename().string());
  }
  return names;
}

TEST(PracticeFilesProcess, EmptyFolderGetsThePracticeFilesOnce) {
  TestFolder folder;
  const ProcessResult first = run_program(folder, "tl", "\nBYE\n");
  EXPECT_EQ(first.status, 0) << first.err;
  EXPECT_NE(first.out.find(kOffer + "\n"), std::string::npos) << first.out;
  const auto names = data_file_names();
  // The folder of scans counts as one.
  const auto scans = std::count_if(names.begin(), names.end(), [](const auto& name) { return name.starts_with("SCANS/"); });
  EXPECT_GT(scans, 0);
  EXPECT_NE(first.out.find(std::to_string(names.size() - scans + 1) + " practice files copied"), std::string::npos);
  for (const std::string& name : names) EXPECT_EQ(folder.read(name), read_file(source_path("data/" + name))) << name;

  const ProcessResult second = run_program(folder, "tl", "BYE\n");
  EXPECT_EQ(second.status, 0) << second.err;
  EXPECT_EQ(second.out.find(kOffer), std::string::npos) << second.out;
}

// The reports each program of the contest leaves in the working folder.
const std::vector<std::string> kContestReports = {
    kDeck, "PRINT.FIL", "WINNER.FIL", "SCHOOL.FIL", "SIMILAR.FIL", "BARGRAPH.FIL", "CONFIRM.FIL", "TEMPRINT.FIL"};

// Installs this build under the folder as DESTDIR with the usual prefix.
int install_into(const TestFolder& destdir) {
  const std::string command = "DESTDIR='" + destdir.path().string() + "' '" TAL_CMAKE_COMMAND "' --install '" +
                              TAL_BUILD_DIR "' --prefix /usr/local > '" + (destdir / "install.log").string() +
                              "' 2>&1";
  const int raw = std::system(command.c_str());
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

TEST(InstalledSuite, RunsAContestFromAnEmptyFolder) {
  TestFolder destdir;
  ASSERT_EQ(install_into(destdir), 0) << destdir.read("install.log");
  const fs::path bin = destdir / "usr/local/bin";
  const fs::path share = destdir / "usr/local/share/talveron";
  // Every program that this build has is installed beside the menu.
  EXPECT_TRUE(fs::exists(bin / "tl"));
  for (const menu::Program& program : menu::programs()) {
    EXPECT_EQ(fs::exists(bin / program.name), fs::exists(fs::path(TAL_BIN_DIR) / program.name)) << program.name;
  }
  for (const std::string& name : data_file_names()) EXPECT_TRUE(fs::exists(share / name)) << name;
  // A file that only the installed data folder holds shows that the menu
  // copies from there.
  write_file(share / "TLMARKER.DOC", "installed\r\n");

  const std::string replies = "\n" + contest_script();  // take the practice files, then the contest
  TestFolder work;
  work.write(".replies", replies);
  const std::string command = "cd '" + work.path().string() + "' && PATH=/nonexistent '" + (bin / "tl").string() +
                              "' < .replies > .stdout 2> .stderr";
  const int raw = std::system(command.c_str());
  EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 0) << work.read(".stderr");
  EXPECT_EQ(work.read(".stderr"), "");
  const std::string shown = work.read(".stdout");
  EXPECT_EQ(occurrences(shown, kOffer), 1) << shown;
  EXPECT_NE(shown.find(share.string() + ":"), std::string::npos);
  EXPECT_EQ(work.read("TLMARKER.DOC"), "installed\r\n");

  for (const std::string& report : kContestReports) EXPECT_TRUE(work.has(report)) << report;
  EXPECT_EQ(shown.substr(shown.size() - 4), "BYE\n");
  // The installed correction program wrote the deck that the build's does,
  // and the raw deck stays as it was copied.
  EXPECT_EQ(work.read(kDeck), golden("talfixup_tlraw_corrected.doc"));
  EXPECT_EQ(work.read("TLRAW.DOC"), read_file(share / "TLRAW.DOC"));
  const std::string print = work.read("PRINT.FIL");
  EXPECT_EQ(print.find(work.read("TEMPRINT.FIL")), 0u);  // the graphs follow what the graph program read
  EXPECT_GT(print.size(), work.read("TEMPRINT.FIL").size());
}

// An installed copy of this build, and a run of one of its programs in a
// working folder, with nothing on PATH: the program hands over to the
// installed menu, which the last reply ends.
struct InstalledCopy {
  TestFolder destdir;
  int status = install_into(destdir);
  fs::path bin = destdir / "usr/local/bin";
  fs::path share = destdir / "usr/local/share";
  fs::path data = share / "talveron";

  ProcessResult run(const TestFolder& work, const std::string& program, const std::string& replies) const {
    work.write(".replies", replies);
    const std::string command = "cd '" + work.path().string() + "' && PATH=/nonexistent '" +
                                (bin / program).string() + "' < .replies > .stdout 2> .stderr";
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, work.read(".stdout"), work.read(".stderr")};
  }

  // Marks the installed template's heading, so that a graph shows which
  // copy it was drawn on; returns the marked template's lines.
  std::vector<std::string> mark_template(const std::string& name, const std::string& heading) const {
    std::vector<std::string> lines = split_lines(read_file(data / name));
    lines.front() = heading;
    write_file(data / name, crlf(lines));
    return lines;
  }
};

// The names in a folder, hidden ones aside.
std::vector<std::string> visible_files(const TestFolder& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder.path())) {
    const std::string name = entry.path().filename().string();
    if (name.front() != '.') names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST(InstalledSuite, ItemAnalysisDrawsTheScorePlotBesideADeckAlone) {
  const InstalledCopy suite;
  ASSERT_EQ(suite.status, 0) << suite.destdir.read("install.log");
  const std::vector<std::string> graph = suite.mark_template("TLGRAPH1.DOC", "INSTALLED SCORE PLOT");
  TestFolder work;
  work.copy_in("data/TLSAMPLE.DOC", "TLSAMPLE.DOC");
  // Added to PRINT.FIL, the deck, the item analysis, the plot; BYE at the menu.
  const ProcessResult run = suite.run(work, "talitems", "\nTLSAMPLE.DOC\n\n\nBYE\n");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out.find("COULD NOT FIND"), std::string::npos) << run.out;
  // The plot is the last section, on the installed template from its
  // heading to its legend.
  const std::string print = work.read("PRINT.FIL");
  EXPECT_EQ(occurrences(print, "\r\nINSTALLED SCORE PLOT\r\n"), 1);
  const std::string foot = crlf({graph[101], graph[102], graph[103], "\f"});
  ASSERT_GE(print.size(), foot.size());
  EXPECT_EQ(print.substr(print.size() - foot.size()), foot);
  EXPECT_FALSE(work.has("TLGRAPH1.DOC"));  // read where it is installed
}

TEST(InstalledSuite, TeamGraphDrawsBesideTheTablesAlone) {
  const InstalledCopy suite;
  ASSERT_EQ(suite.status, 0) << suite.destdir.read("install.log");
  {
    // The example tables copied alone: the example's graphs.
    TestFolder work;
    work.copy_in("data/TLAVERAG.DOC", "TLAVERAG.DOC");
    const ProcessResult run = suite.run(work, "talgraph", "\n\nBYE\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(work.read("PRINT.FIL"), golden("talgraph_tlaverag_print.fil"));
    EXPECT_FALSE(work.has("TLGRAPH2.DOC"));
  }
  // The scoring program's PRINT.FIL beside the deck it scored: one graph of
  // its all-school table, on the installed template.
  suite.mark_template("TLGRAPH2.DOC", "INSTALLED TEAM GRAPH");
  TestFolder work;
  work.copy_in("data/TLSAMPLE.DOC", "TLSAMPLE.DOC");
  const ProcessResult scoring = suite.run(work, "talveron", "\n2\nTLSAMPLE.DOC\n\nBYE\n");
  ASSERT_EQ(scoring.status, 0) << scoring.err;
  const std::string scored = work.read("PRINT.FIL");
  const ProcessResult graphing = suite.run(work, "talgraph", "PRINT.FIL\n\nBYE\n");
  EXPECT_EQ(graphing.status, 0) << graphing.err;
  EXPECT_NE(graphing.out.find("All graphs are at the end of the PRINT.FIL."), std::string::npos) << graphing.out;
  const std::string print = work.read("PRINT.FIL");
  ASSERT_EQ(print.substr(0, scored.size()), scored);
  EXPECT_EQ(occurrences(print.substr(scored.size()), "\r\nINSTALLED TEAM GRAPH\r\n"), 1);
  EXPECT_EQ(visible_files(work), (std::vector<std::string>{"AUDIT.CSV", "PRINT.FIL", "SCHOOL.FIL", "SCHOOLS.CSV", "SCORES.CSV",
                                                            "TEAMS.SVG", "TEMPRINT.FIL", "TLSAMPLE.DOC",
                                                            "WINNER.FIL"}));
}

// One page covers the suite; every other program's page leads to it.
TEST(InstalledSuite, ManualPageAndReadmeAreInstalled) {
  const InstalledCopy suite;
  ASSERT_EQ(suite.status, 0) << suite.destdir.read("install.log");
  const fs::path pages = suite.share / "man/man1";
  const std::string page = read_file(pages / "tl.1");
  EXPECT_EQ(page, read_file(source_path("man/tl.1")));
  for (const char* section : {".SH NAME\n", ".SH SYNOPSIS\n", ".SH DESCRIPTION\n", ".SH FILES\n",
                              ".SH EXIT STATUS\n", ".SH ENVIRONMENT\n"}) {
    EXPECT_EQ(occurrences(page, section), 1) << section;
  }
  const std::size_t synopsis = page.find(".SH SYNOPSIS\n");
  const std::string synopsis_lines = page.substr(synopsis, page.find(".SH DESCRIPTION\n") - synopsis);
  const std::size_t name_at = page.find(".SH NAME\n") + 9;
  const std::string name_line = page.substr(name_at, page.find('\n', name_at) - name_at);
  for (const menu::Program& program : menu::programs()) {
    EXPECT_EQ(occurrences(page, "\n.SS " + program.name + "\n"), 1) << program.name;
    EXPECT_EQ(occurrences(synopsis_lines, "\n.B " + program.name + "\n"), 1) << program.name;
    EXPECT_NE(name_line.find(", " + program.name), std::string::npos) << name_line;
    if (fs::exists(suite.bin / program.name)) {
      EXPECT_EQ(read_file(pages / (program.name + ".1")), ".so man1/tl.1\n") << program.name;
    }
  }
  EXPECT_EQ(occurrences(page, "\n.SS tl\n"), 1);
  EXPECT_EQ(read_file(suite.share / "doc/talveron_suite/README.md"), read_file(source_path("README.md")));
}

}  // namespace
}  // namespace tal::testing
