/*
 * Walks find_data_folder through one temporary tree that changes between the checks, so their
 * order matters: first the built-in folder alone exists, then both, and at last neither.
 */
#include "tl/data_folder.h"

#include <gtest/gtest.h>

#include "tests/test_folder.h"

namespace tal::menu {
namespace {

using testing::TestFolder;
namespace fs = std::filesystem;

// An installed layout: bin/ beside share/talveron/, and a built-in folder.
TEST(DataFolder, InstalledFolderFirstThenTheBuiltInOne) {
  TestFolder root;
  fs::create_directories(root / "bin");
  fs::create_directories(root / "source" / "data");
  const fs::path built_in = root / "source" / "data";
  const fs::path relative = "../share/talveron";

  EXPECT_EQ(find_data_folder(root / "bin", relative, built_in), built_in);
  fs::create_directories(root / "share" / "talveron");
  // The result carries no "bin/..": the joined path is normalised before it is tested and
  // returned.
  EXPECT_EQ(find_data_folder(root / "bin", relative, built_in), root / "share" / "talveron");
  EXPECT_EQ(find_data_folder(fs::path(), relative, built_in), built_in);  // own folder unknown

  fs::remove_all(root / "share");
  fs::remove_all(root / "source");
  // With a plain file named share, share/talveron cannot be a folder.
  root.write("share", "a file, not a folder");
  EXPECT_EQ(find_data_folder(root / "bin", relative, built_in), std::nullopt);
  EXPECT_EQ(find_data_folder(root / "bin", relative, fs::path()), std::nullopt);
}

}  // namespace
}  // namespace tal::menu
