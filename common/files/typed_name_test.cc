// What a reply at a file-name prompt names in the working folder, told
// without opening anything, and the refusals shown for it.
#include "common/files/typed_name.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "tests/test_folder.h"

namespace tal {
namespace {

using testing::TestFolder;
namespace fs = std::filesystem;

// The system's file system, on which opening anything fails the test: a
// name is told by its status alone.
class NothingOpened : public SystemFileSystem {
 public:
  int open_for_reading(const fs::path& path) override { return refused(path); }
  int open_for_append(const fs::path& path) override { return refused(path); }
  int create_exclusive(const fs::path& path, mode_t) override { return refused(path); }
  int open_folder(const fs::path& path) override { return refused(path); }

 private:
  static int refused(const fs::path& path) {
    ADD_FAILURE() << "opened " << path;
    throw FileSystemError(FileOperation::kOpen, EACCES);
  }
};

TEST(TypedName, WhatEachReplyLeadsTo) {
  TestFolder scratch;
  const fs::path work = scratch / "work";
  fs::create_directories(work / "SUB");
  testing::write_file(work / "DECK.DOC", "deck");
  testing::write_file(scratch / "x", "another folder's file");
  ASSERT_EQ(::mkfifo((work / "PIPE").c_str(), 0600), 0);
  fs::create_symlink("DECK.DOC", work / "LINK.DOC");
  fs::create_symlink("PIPE", work / "TOPIPE");
  fs::create_symlink("NOWHERE", work / "DANGLING");
  fs::create_symlink("LOOP", work / "LOOP");
  using L = NameLeadsTo;
  const struct {
    std::string reply;
    NameLeadsTo leads_to;
    std::string path;  // the file meant, in the working folder
  } cases[] = {
      {"DECK.DOC", L::kFile, "DECK.DOC"},
      {"deck.doc", L::kFile, "DECK.DOC"},  // the one name that differs in letter case
      {"LINK.DOC", L::kFile, "LINK.DOC"},
      {"NONE.DOC", L::kNothing, "NONE.DOC"},
      {"DANGLING", L::kNothing, "DANGLING"},
      {"...", L::kNothing, "..."},  // a plain name
      {"", L::kNothing, ""},
      {"SUB", L::kFolder, "SUB"},
      {"PIPE", L::kOtherKind, "PIPE"},
      {"pipe", L::kOtherKind, "PIPE"},
      {"TOPIPE", L::kOtherKind, "TOPIPE"},
      {"LOOP", L::kUnknown, "LOOP"},
      {"../x", L::kOtherFolder, ""},
      {(scratch / "x").string(), L::kOtherFolder, ""},
      {".", L::kOtherFolder, ""},
      {"..", L::kOtherFolder, ""},
      {"SUB/", L::kOtherFolder, ""},
      {"SUB/DECK.DOC", L::kOtherFolder, ""},
  };
  NothingOpened files;
  for (const auto& c : cases) {
    const TypedName name = typed_name(work, c.reply, files);
    EXPECT_EQ(name.leads_to, c.leads_to) << c.reply;
    EXPECT_EQ(name.path, c.path.empty() ? fs::path() : work / c.path) << c.reply;
  }
}

TEST(TypedName, RefusalsAtFileAndFolderPrompts) {
  using L = NameLeadsTo;
  const std::string here = "Please give the name of a file in this folder (no /, and not . or ..).";
  const std::string folder_here = "Please give the name of a folder in this folder (no /, and not . or ..).";
  const std::string not_a_file = "PIPE is not a file: a folder, device or pipe cannot be read or replaced.";
  EXPECT_EQ(file_name_refusal({L::kOtherFolder, {}}, "../PIPE"), here);
  EXPECT_EQ(file_name_refusal({L::kOtherKind, "w/PIPE"}, "PIPE"), not_a_file);
  EXPECT_EQ(file_name_refusal({L::kFolder, "w/PIPE"}, "PIPE"), not_a_file);
  EXPECT_EQ(folder_name_refusal({L::kOtherFolder, {}}), folder_here);
  for (const NameLeadsTo taken : {L::kFile, L::kNothing, L::kUnknown}) {
    EXPECT_EQ(file_name_refusal({taken, "w/X"}, "X"), std::nullopt);
  }
  for (const NameLeadsTo other : {L::kFile, L::kNothing, L::kUnknown, L::kFolder, L::kOtherKind}) {
    EXPECT_EQ(folder_name_refusal({other, "w/X"}), std::nullopt);
  }
}

}  // namespace
}  // namespace tal
