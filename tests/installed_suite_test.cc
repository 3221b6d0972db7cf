// The menu program in a folder that holds none of the suite's files, from
// the build and from an installed copy: it offers the practice files, and
// the installed suite runs the whole contest on them through the menu.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/contest_script.h"
#include "tests/process_run.h"
#include "tl/menu.h"

namespace tal::testing {
namespace {

const std::string kOffer = "Copy the practice files here ([Y], N)? ";

// The suite's data files, as the source tree holds them.
std::vector<std::string> data_file_names() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(source_path("data"))) {
    if (entry.path().extension() == ".DOC") names.push_back(entry.path().filename().string());
  }
  return names;
}

TEST(PracticeFilesProcess, EmptyFolderGetsThePracticeFilesOnce) {
  TestFolder folder;
  const ProcessResult first = run_program(folder, "tl", "\nBYE\n");
  EXPECT_EQ(first.status, 0) << first.err;
  EXPECT_NE(first.out.find(kOffer + "\n"), std::string::npos) << first.out;
  const auto names = data_file_names();
  EXPECT_NE(first.out.find(std::to_string(names.size()) + " practice files copied"), std::string::npos);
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

}  // namespace
}  // namespace tal::testing
