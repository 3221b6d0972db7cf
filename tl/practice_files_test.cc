#include "tl/practice_files.h"

#include <gtest/gtest.h>

#include <set>

#include "common/files/faulty_file_system.h"
#include "common/files/text_file.h"
#include "tests/test_folder.h"

namespace tal::menu {
namespace {

using testing::TestFolder;
namespace fs = std::filesystem;

TEST(PracticeFiles, DataFilesAreTheDocFilesAndTheScansFolderInNameOrder) {
  TestFolder data;
  data.write("TLSAMPLE.DOC", "deck");
  data.write("TLGRAPH1.DOC", "template");
  data.write("lower.doc", "deck");
  data.write("README", "not a data file");
  data.write(".DOC", "no name before the extension");
  fs::create_directories(data / "OLD.DOC");
  fs::create_directories(data / "SCANS");
  fs::create_directories(data / "OTHER");
  EXPECT_EQ(suite_file_names(data.path()),
            (std::vector<std::string>{"SCANS", "TLGRAPH1.DOC", "TLSAMPLE.DOC", "lower.doc"}));
  EXPECT_TRUE(suite_file_names(data / "missing").empty());

  // A file of the folder's name is no folder of scans.
  TestFolder other;
  other.write("SCANS", "not a folder");
  EXPECT_TRUE(suite_file_names(other.path()).empty());
}

TEST(PracticeFiles, OfferedOnlyInAFolderWithNothingButHiddenEntries) {
  struct Case {
    const char* what;
    std::vector<std::string> files;
    std::vector<std::string> folders;
    bool offered;
  };
  const std::vector<Case> cases = {
      {"empty", {}, {}, true},
      {"hidden entries only", {".replies"}, {".program"}, true},
      {"an operator's deck", {"CONTEST.TXT"}, {}, false},
      {"a report", {".replies", "PRINT.FIL"}, {}, false},
      {"a folder", {}, {"archive"}, false},
  };
  for (const Case& c : cases) {
    // A fresh folder for each case, so that no entry of an earlier one decides the answer.
    TestFolder folder;
    for (const auto& name : c.files) folder.write(name, "x");
    for (const auto& name : c.folders) fs::create_directories(folder / name);
    EXPECT_EQ(offer_applies(folder.path()), c.offered) << c.what;
  }
  TestFolder folder;
  // A folder that cannot be listed gets no offer, though it holds no files either.
  EXPECT_FALSE(offer_applies(folder / "missing"));
}

TEST(PracticeFiles, CopiesOnlyWhatIsMissingLetterCaseIgnored) {
  TestFolder data;
  TestFolder work;
  data.write("TLSAMPLE.DOC", "practice deck\r\n");
  data.write("TLGRAPH1.DOC", "template\r\n");
  data.write("TLRAW.DOC", "raw deck\r\n");
  // One name differs from the data file in letter case and the other in content alone; both count
  // as held, which leaves TLGRAPH1.DOC to copy.
  work.write("tlsample.doc", "the operator's own");
  work.write("TLRAW.DOC", "edited");
  const std::vector<std::string> names = suite_file_names(data.path());

  EXPECT_EQ(missing_files(names, work.path()), std::vector<std::string>{"TLGRAPH1.DOC"});
  EXPECT_EQ(copy_missing_files(data.path(), names, work.path()), std::vector<std::string>{"TLGRAPH1.DOC"});
  EXPECT_EQ(work.read("TLGRAPH1.DOC"), "template\r\n");
  EXPECT_EQ(work.read("tlsample.doc"), "the operator's own");
  EXPECT_FALSE(work.has("TLSAMPLE.DOC"));
  EXPECT_EQ(work.read("TLRAW.DOC"), "edited");
  // A second run finds nothing missing and copies nothing.
  EXPECT_TRUE(copy_missing_files(data.path(), names, work.path()).empty());
}

std::set<std::string> names_in(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

TEST(PracticeFiles, ScansFolderIsCopiedWithItsFilesUnlessTheFolderHoldsOne) {
  TestFolder data;
  data.write("TLRAW.DOC", "raw deck\r\n");
  fs::create_directories(data / "SCANS" / "inner");
  data.write("SCANS/00-key.png", std::string("\x89PNG\r\n\x1a\n\0key", 12));
  data.write("SCANS/01-weights.png", "weights");
  const std::vector<std::string> names = suite_file_names(data.path());

  TestFolder work;
  EXPECT_EQ(copy_missing_files(data.path(), names, work.path()), (std::vector<std::string>{"SCANS", "TLRAW.DOC"}));
  EXPECT_EQ(work.read("SCANS/00-key.png"), data.read("SCANS/00-key.png"));
  EXPECT_EQ(work.read("SCANS/01-weights.png"), "weights");
  // A folder's own folders stay behind.
  EXPECT_EQ(names_in(work / "SCANS"), (std::set<std::string>{"00-key.png", "01-weights.png"}));

  // The operator's own folder of scans, in any letter case, is left alone.
  TestFolder own;
  fs::create_directories(own / "scans");
  own.write("scans/mine.png", "mine");
  EXPECT_EQ(copy_missing_files(data.path(), names, own.path()), std::vector<std::string>{"TLRAW.DOC"});
  EXPECT_EQ(own.names(), (std::set<std::string>{"TLRAW.DOC", "scans"}));
  EXPECT_EQ(names_in(own / "scans"), std::set<std::string>{"mine.png"});
}

// A file that cannot be read after others were copied: the copies are
// taken back and the message names the file.
TEST(PracticeFiles, FailedCopyLeavesTheFolderAsItWas) {
  TestFolder data;
  TestFolder work;
  data.write("A.DOC", "first");
  // A link to nowhere is not a folder, so it is listed as a data file, yet reading it fails. By
  // then A.DOC has been written and must be removed again; C.DOC is never reached.
  fs::create_symlink(data / "nowhere", data / "B.DOC");
  data.write("C.DOC", "third");
  const std::vector<std::string> names = suite_file_names(data.path());
  ASSERT_EQ(names, (std::vector<std::string>{"A.DOC", "B.DOC", "C.DOC"}));
  try {
    copy_missing_files(data.path(), names, work.path());
    FAIL() << "the copy did not fail";
  } catch (const FileError& failure) {
    EXPECT_EQ(std::string(failure.what()), "cannot read B.DOC: No such file or directory");
  }
  EXPECT_TRUE(fs::is_empty(work.path()));

  // Here the data file is readable and the working folder is what is missing.
  EXPECT_THROW(copy_missing_files(data.path(), {"A.DOC"}, work / "missing"), FileError);
}

// A scan that cannot be read: the folder made for the copies goes again,
// with the files copied before it.
TEST(PracticeFiles, FailedCopyOfTheScansRemovesTheirFolder) {
  TestFolder data;
  TestFolder work;
  fs::create_directories(data / "SCANS");
  data.write("SCANS/1.png", "first");
  data.write("SCANS/2.png", "second");
  fs::create_symlink(data / "nowhere", data / "SCANS" / "3.png");  // passed over
  data.write("TLRAW.DOC", "raw deck\r\n");
  const std::vector<std::string> names = suite_file_names(data.path());
  FaultyFileSystem files;
  files.deny_open("2.png");
  try {
    copy_missing_files(data.path(), names, work.path(), files);
    FAIL() << "the copy did not fail";
  } catch (const FileError& failure) {
    EXPECT_EQ(std::string(failure.what()), "cannot read 2.png: Permission denied");
  }
  EXPECT_TRUE(fs::is_empty(work.path()));
}

}  // namespace
}  // namespace tal::menu
