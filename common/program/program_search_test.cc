#include "common/program/program_search.h"

#include <gtest/gtest.h>

#include "tests/stand_in_program.h"
#include "tests/test_folder.h"

namespace tal {
namespace {

namespace fs = std::filesystem;

class ProgramSearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* folder : {"own", "first", "second"}) fs::create_directories(root_ / folder);
  }

  void program(const std::string& folder, const std::string& name, fs::perms perms = fs::perms::owner_all) {
    testing::stand_in_program(root_ / folder / name, "", perms);
  }
  // The double colon puts an empty entry between the two folders, so a lookup that reaches
  // "second" has also passed over it.
  std::string path_list() const { return (root_ / "first").string() + "::" + (root_ / "second").string(); }
  std::optional<fs::path> found(const std::string& name) const {
    return find_program(name, root_ / "own", path_list());
  }

  // Must stay declared before root_, which is initialised from it.
  const testing::TestFolder folder_;
  const fs::path root_ = folder_.path();
};

TEST_F(ProgramSearchTest, BesideTheProgramComesBeforeThePath) {
  program("own", "tl");
  program("first", "tl");
  EXPECT_EQ(found("tl"), root_ / "own" / "tl");
}

TEST_F(ProgramSearchTest, PathFoldersInOrderAndOnlyExecutableFiles) {
  // Each earlier candidate fails for its own reason, a file without execute permission and then a
  // folder, so only the third can match.
  program("own", "tl", fs::perms::owner_read);  // not executable
  fs::create_directories(root_ / "first" / "tl");  // a folder of that name
  program("second", "tl");
  EXPECT_EQ(found("tl"), root_ / "second" / "tl");
  EXPECT_EQ(found("talgraph"), std::nullopt);
}

TEST_F(ProgramSearchTest, EmptyPathEntryIsNotTheCurrentFolder) {
  program("own", "here");
  const fs::path before = fs::current_path();
  // The program now lies in the current folder, so it would be found if an empty entry stood for
  // that folder.
  fs::current_path(root_ / "own");
  EXPECT_EQ(find_program("here", root_ / "first", ":"), std::nullopt);
  // EXPECT_EQ carries on after a failure, so the current folder, which the whole process shares,
  // is put back either way.
  fs::current_path(before);
}

}  // namespace
}  // namespace tal
