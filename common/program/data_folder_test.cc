#include "common/program/data_folder.h"

#include <gtest/gtest.h>

#include "tests/test_folder.h"

namespace tal {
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
  EXPECT_EQ(find_data_folder(root / "bin", relative, built_in), root / "share" / "talveron");
  EXPECT_EQ(find_data_folder(fs::path(), relative, built_in), built_in);  // own folder unknown

  fs::remove_all(root / "share");
  fs::remove_all(root / "source");
  root.write("share", "a file, not a folder");
  EXPECT_EQ(find_data_folder(root / "bin", relative, built_in), std::nullopt);
  EXPECT_EQ(find_data_folder(root / "bin", relative, fs::path()), std::nullopt);
}

// A data file is read from the working folder when it holds one in any
// letter case, else from the data folder when that holds it.
TEST(DataFolder, WorkingFolderCopyWinsOverTheDataFolders) {
  TestFolder work;
  TestFolder data;
  data.write("TLGRAPH1.DOC", "suite's");
  EXPECT_EQ(folder_holding("TLGRAPH1.DOC", work.path(), data.path()), data.path());
  EXPECT_EQ(folder_holding("TLGRAPH2.DOC", work.path(), data.path()), work.path());  // missing in both
  EXPECT_EQ(folder_holding("TLGRAPH1.DOC", work.path(), std::nullopt), work.path());
  work.write("tlgraph1.doc", "operator's");
  EXPECT_EQ(folder_holding("TLGRAPH1.DOC", work.path(), data.path()), work.path());
}

}  // namespace
}  // namespace tal
