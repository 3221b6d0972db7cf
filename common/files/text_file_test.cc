#include "common/files/text_file.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "common/contest/deck.h"
#include "common/files/file_set.h"
#include "common/files/line_reader.h"
#include "tests/file_size_limit.h"
#include "tests/test_folder.h"

namespace tal {
namespace {

using testing::TestFolder;
namespace fs = std::filesystem;

TEST(ReportFile, ReplaceAppendAndReadBack) {
  TestFolder folder;
  ReportFile first = ReportFile::replace(folder / "WINNER.FIL");
  first.line("TITLE");
  first.print("A");
  first.tab(4);
  first.print("B\n");
  first.form_feed();
  first.close();
  EXPECT_EQ(folder.read("WINNER.FIL"), "TITLE\r\nA  B\r\n\f\r\n");

  ReportFile more = ReportFile::append(folder / "WINNER.FIL");
  more.line("MORE");
  more.close();
  EXPECT_EQ(read_lines(folder / "WINNER.FIL"), (std::vector<std::string>{"TITLE", "A  B", "\f", "MORE"}));

  ReportFile again = ReportFile::replace(folder / "WINNER.FIL");
  again.line("NEW");
  again.close();
  EXPECT_EQ(folder.read("WINNER.FIL"), "NEW\r\n");
  EXPECT_EQ(folder.names(), std::set<std::string>{"WINNER.FIL"});
}

TEST(ReportFile, ReportsOfMegabytesAreWrittenWhole) {
  TestFolder folder;
  folder.write("CONFIRM.FIL", "OLD\r\n");
  std::string lines;  // what the reports print
  for (int n = 0; n < 60000; ++n) {
    lines += "LINE " + std::to_string(n) + std::string(static_cast<std::size_t>(n % 70), '.') + "\n";
  }
  std::string want;
  for (const char c : lines) want += c == '\n' ? std::string("\r\n") : std::string(1, c);
  ReportFile report = ReportFile::append(folder / "CONFIRM.FIL");
  for (std::size_t at = 0; at < lines.size(); at += 997) report.print(std::string_view(lines).substr(at, 997));
  report.close();
  // Compared whole: a failure shows only the sizes, not megabytes of text.
  const std::string appended = folder.read("CONFIRM.FIL");
  EXPECT_TRUE(appended == "OLD\r\n" + want) << appended.size() << " bytes for " << want.size() + 5;

  ReportFile replaced = ReportFile::replace(folder / "CONFIRM.FIL");
  replaced.print(lines);
  replaced.close();
  const std::string written = folder.read("CONFIRM.FIL");
  EXPECT_TRUE(written == want) << written.size() << " bytes for " << want.size();
}

// A streamed report reaches its temporary file as it grows and is in place
// only at the commit; a dropped set leaves the old file as it was.
TEST(ReportFile, StreamedReportGrowsInItsTemporaryFileUntilTheCommit) {
  const std::string line(99, 'x');  // 101 bytes a line with CR LF
  constexpr int kLines = 100000;    // 10 MB, streamed in blocks of a few MB
  for (const bool committed : {true, false}) {
    SCOPED_TRACE(committed);
    TestFolder folder;
    folder.write("CONFIRM.FIL", "OLD\r\n");
    FileSet set;
    ReportFile report = ReportFile::replace(folder / "CONFIRM.FIL");
    report.stream_into(set);
    for (int n = 0; n < kLines; ++n) report.line(line);
    // Most of the text is in the temporary file already, little in memory.
    EXPECT_LT(report.text().size(), 8u << 20);
    EXPECT_EQ(folder.names().size(), 2u);
    EXPECT_EQ(folder.read("CONFIRM.FIL"), "OLD\r\n");
    report.write_bytes("END\r\n");
    report.close_into(set);
    if (committed) set.commit();
    else set.drop();
    EXPECT_EQ(folder.names(), std::set<std::string>{"CONFIRM.FIL"});
    const std::uintmax_t size = fs::file_size(folder / "CONFIRM.FIL");
    EXPECT_EQ(size, committed ? kLines * 101u + 5u : 5u);
    if (committed) {
      const std::vector<std::string> lines = read_lines(folder / "CONFIRM.FIL");
      ASSERT_EQ(lines.size(), kLines + 1u);
      EXPECT_EQ(lines[kLines - 1], line);
      EXPECT_EQ(lines[kLines], "END");
    }
  }
}

TEST(ReportFile, UnclosedReportLeavesNothingBehind) {
  TestFolder folder;
  folder.write("PRINT.FIL", "KEPT\r\n");
  {
    ReportFile half = ReportFile::append(folder / "PRINT.FIL");
    half.line("HALF A SECTION");
  }
  EXPECT_EQ(folder.read("PRINT.FIL"), "KEPT\r\n");
}

TEST(ReportFile, FailuresAreReported) {
  TestFolder folder;
  ReportFile nowhere = ReportFile::append(folder / "missing" / "PRINT.FIL");
  nowhere.line("X");
  EXPECT_THROW(nowhere.close(), FileError);
  EXPECT_THROW(read_lines(folder / "NONE.FIL"), FileError);
  EXPECT_FALSE(delete_file(folder / "NONE.FIL"));
  folder.write("OLD.FIL", "x");
  EXPECT_TRUE(delete_file(folder / "OLD.FIL"));
  EXPECT_FALSE(folder.has("OLD.FIL"));
}

TEST(TextFile, ReadFailuresTellAMissingFileFromAnUnreadableOne) {
  TestFolder folder;
  fs::create_directory(folder / "A.DOC");
  struct Case {
    const char* name;
    bool missing;
    const char* message;
  } cases[] = {
      {"NONE.DOC", true, "cannot read NONE.DOC: No such file or directory"},
      {"A.DOC", false, "cannot read A.DOC: Is a directory"},
  };
  for (const Case& c : cases) {
    for (const auto& read : {+[](const fs::path& p) { read_bytes(p); }, +[](const fs::path& p) { read_lines(p); }}) {
      try {
        read(folder / c.name);
        ADD_FAILURE() << "no error for " << c.name;
      } catch (const FileError& error) {
        EXPECT_EQ(error.missing(), c.missing) << c.name;
        EXPECT_STREQ(error.what(), c.message);
      }
    }
  }
}

// Every file is read by the one line rule, from bytes or from a file; only
// a deck leaves out the empty lines at its end.
TEST(TextFile, FilesAndDecksSplitByTheOneLineRule) {
  const std::string runaway(kLongestLine + 5, 'X');
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;  // split_lines, read_lines
    std::vector<std::string> deck;   // deck_lines
  } cases[] = {
      {"", {}, {}},
      {"a\r\n\r\nb\nc", {"a", "", "b", "c"}, {"a", "", "b", "c"}},
      {"a\r\nb\rc\r\n\r", {"a", "b", "c", ""}, {"a", "b", "c"}},
      {"a\r\nb\x1a\r\n", {"a", "b"}, {"a", "b"}},
      {"\x1a", {}, {}},
      {runaway + "\r\nnext\r\n", {runaway.substr(0, kLongestLine), "next"}, {runaway.substr(0, kLongestLine), "next"}},
  };
  TestFolder folder;
  for (const Case& c : cases) {
    const std::string shown = c.bytes.substr(0, 12);
    EXPECT_TRUE(split_lines(c.bytes) == c.lines) << shown;
    EXPECT_TRUE(deck_lines(c.bytes) == c.deck) << shown;
    folder.write("TEMPRINT.FIL", c.bytes);
    EXPECT_TRUE(read_lines(folder / "TEMPRINT.FIL") == c.lines) << shown;
  }
}

// Reading is bounded: a file past the limit and a device are refused with
// the reason, and a copy keeps every byte of a file far larger than one
// block, or leaves the old copy as it was and nothing else behind.
TEST(TextFile, BoundedReadsAndBlockCopies) {
  TestFolder folder;
  const std::string big = std::string(3 * 64 * 1024 + 7, 'x') + "\r\n\x1a\r\nlast\r";
  folder.write("BIG.FIL", big);
  folder.write("COPY.FIL", "OLD\r\n");
  const fs::path copy = folder / "COPY.FIL";
  struct Case {
    fs::path path;
    const char* message;
  } cases[] = {
      {folder / "BIG.FIL", "cannot read BIG.FIL: it runs past 1000 bytes"},
      {"/dev/zero", "cannot read zero: Not a regular file"},
  };
  for (const Case& c : cases) {
    const std::function<void()> reads[] = {
        [&] { read_bytes(c.path, 1000); },
        [&] { read_lines(c.path, 1000); },
        [&] { copy_text_file(c.path, copy, 1000); },
    };
    for (const auto& read : reads) {
      try {
        read();
        ADD_FAILURE() << "no error for " << c.path;
      } catch (const FileError& error) {
        EXPECT_STREQ(error.what(), c.message);
      }
    }
  }
  EXPECT_EQ(folder.read("COPY.FIL"), "OLD\r\n");
  EXPECT_EQ(folder.names(), (std::set<std::string>{"BIG.FIL", "COPY.FIL"}));
  copy_text_file(folder / "BIG.FIL", copy);
  EXPECT_TRUE(folder.read("COPY.FIL") == big);
}

TEST(TextFile, OnlyFilesAreDeleted) {
  TestFolder folder;
  fs::create_directory(folder / "PRINT.FIL");
  EXPECT_THROW(delete_file(folder / "PRINT.FIL"), FileError);
  EXPECT_TRUE(fs::is_directory(folder / "PRINT.FIL"));
}

TEST(TextFile, ReplaceDoesNotWriteThroughAPlantedLink) {
  TestFolder folder;
  folder.write("ELSEWHERE", "precious");
  for (const char* planted : {"WINNER.FIL.tmp", "WINNER.FIL.XXXXXX"}) {
    fs::create_symlink(folder / "ELSEWHERE", folder / planted);
  }
  write_text_file(folder / "WINNER.FIL", WriteMode::kReplace, "NEW\r\n");
  EXPECT_EQ(folder.read("WINNER.FIL"), "NEW\r\n");
  EXPECT_EQ(folder.read("ELSEWHERE"), "precious");
  EXPECT_EQ(folder.names(), (std::set<std::string>{"ELSEWHERE", "WINNER.FIL", "WINNER.FIL.XXXXXX",
                                                      "WINNER.FIL.tmp"}));
}

TEST(TextFile, FailedReplaceLeavesNoTemporaryFile) {
  TestFolder folder;
  // A folder that is not empty cannot be replaced by a file.
  fs::create_directories(folder / "SCHOOL.FIL" / "inside");
  try {
    write_text_file(folder / "SCHOOL.FIL", WriteMode::kReplace, "NEW\r\n");
    ADD_FAILURE() << "no error";
  } catch (const FileError& error) {
    EXPECT_EQ(std::string(error.what()).rfind("cannot replace SCHOOL.FIL: ", 0), 0u) << error.what();
  }
  EXPECT_EQ(folder.names(), std::set<std::string>{"SCHOOL.FIL"});
}

// Writes in a child process whose files may grow to `limit` bytes, as on a
// disk that fills up: 0 when the write failed with a FileError, 1 when it
// succeeded, anything else when something else went wrong.
int write_with_size_limit(const fs::path& path, WriteMode mode, const std::string& bytes, rlim_t limit) {
  return testing::in_child_with_file_size_limit(limit, [&] {
    try {
      write_text_file(path, mode, bytes);
    } catch (const FileError&) {
      return 0;
    }
    return 1;
  });
}

TEST(TextFile, FullDiskLeavesTheOldFileByteForByte) {
  const std::string old_text = "FIRST SECTION\r\n\f\r\n";
  const std::string section = std::string(8000, 'X') + "\r\n\f\r\n";
  struct Case {
    WriteMode mode;
    bool existed;
  } cases[] = {{WriteMode::kAppend, true}, {WriteMode::kAppend, false}, {WriteMode::kReplace, true},
               {WriteMode::kReplace, false}};
  for (const Case& c : cases) {
    TestFolder folder;
    if (c.existed) folder.write("PRINT.FIL", old_text);
    EXPECT_EQ(write_with_size_limit(folder / "PRINT.FIL", c.mode, section, 4096), 0);
    if (c.existed) {
      EXPECT_EQ(folder.read("PRINT.FIL"), old_text) << (c.mode == WriteMode::kAppend ? "append" : "replace");
      EXPECT_EQ(folder.names(), std::set<std::string>{"PRINT.FIL"});
    } else {
      EXPECT_TRUE(folder.names().empty());
    }
  }
}

TEST(TypedFile, NameMatchesInAnyCaseWhenUnique) {
  TestFolder folder;
  folder.write("Contest.doc", "x");
  EXPECT_EQ(typed_file(folder.path(), "CONTEST.DOC"), folder / "Contest.doc");
  EXPECT_EQ(typed_file(folder.path(), "Contest.doc"), folder / "Contest.doc");
  EXPECT_EQ(typed_file(folder.path(), "OTHER.DOC"), folder / "OTHER.DOC");
  folder.write("CONTEST.Doc", "y");
  EXPECT_EQ(typed_file(folder.path(), "contest.DOC"), folder / "contest.DOC");  // two matches: none chosen
}

}  // namespace
}  // namespace tal
