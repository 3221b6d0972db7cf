#include "common/files/file_set.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>

#include "common/files/faulty_file_system.h"
#include "common/files/interrupted_sets.h"
#include "common/program/ending_notice.h"
#include "common/files/temporary_files.h"
#include "tests/file_size_limit.h"
#include "tests/test_folder.h"

namespace tal {
namespace {

using testing::TestFolder;
namespace fs = std::filesystem;

// The mask 07777 keeps the set-user, set-group and sticky bits beside the nine permission bits, so
// a special bit gained in the replacement would show as a difference.
mode_t mode_of(const fs::path& path) {
  struct stat now {};
  EXPECT_EQ(::stat(path.c_str(), &now), 0);
  return now.st_mode & 07777;
}

TEST(FileSet, ReplacedFileKeepsItsPermissionBits) {
  for (const mode_t mode : {0640, 0600, 0664, 0200}) {
    TestFolder folder;
    folder.write("DECK.DOC", "raw\r\n");
    // chmod is not cut by the process's mask, as the mode of a newly created file is. With a mask
    // of 022, a file created as 0664 would come out as 0644, so that case needs the mode to be set
    // on the new file.
    ASSERT_EQ(::chmod((folder / "DECK.DOC").c_str(), mode), 0);
    write_text_file(folder / "DECK.DOC", WriteMode::kReplace, "corrected\r\n");
    EXPECT_EQ(folder.read("DECK.DOC"), "corrected\r\n");
    EXPECT_EQ(mode_of(folder / "DECK.DOC"), mode) << std::oct << mode;
  }
}

// A link or a file nobody may write is refused for both kinds of write,
// root or not: the message names the file, and neither it nor what a link
// points at changes.
TEST(FileSet, LinksAndReadOnlyFilesAreRefused) {
  // The hard link is planted for append alone: an append would change the text under the other
  // name too, while a replacement renames a new file over this one name and leaves the other as it
  // was.
  enum class Planted { kSymbolicLink, kReadOnly, kHardLink };
  const struct {
    Planted planted;
    WriteMode mode;
    const char* message;
  } cases[] = {
      {Planted::kSymbolicLink, WriteMode::kAppend, "cannot write PRINT.FIL: it is a symbolic link"},
      {Planted::kSymbolicLink, WriteMode::kReplace, "cannot replace PRINT.FIL: it is a symbolic link"},
      {Planted::kReadOnly, WriteMode::kAppend, "cannot write PRINT.FIL: it is read-only"},
      {Planted::kReadOnly, WriteMode::kReplace, "cannot replace PRINT.FIL: it is read-only"},
      {Planted::kHardLink, WriteMode::kAppend, "cannot write PRINT.FIL: it has another name (a hard link)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    TestFolder folder;
    // The links lead to a second folder, so that a write through one shows in TARGET, while the
    // list of names in the first folder stays just PRINT.FIL.
    TestFolder outside;
    outside.write("TARGET", "precious\r\n");
    switch (c.planted) {
      case Planted::kSymbolicLink:
        fs::create_symlink(outside / "TARGET", folder / "PRINT.FIL");
        break;
      case Planted::kReadOnly:
        folder.write("PRINT.FIL", "precious\r\n");
        // Mode 0444 has no write bit at all. Root could still open such a file for writing, so the
        // refusal has to come from the mode and not from a failed open.
        fs::permissions(folder / "PRINT.FIL", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        break;
      case Planted::kHardLink:
        fs::create_hard_link(outside / "TARGET", folder / "PRINT.FIL");
        break;
    }
    FileSet set;
    // A good write goes first, so that the refusal has something to undo: OTHER.FIL must be
    // missing from the names at the end.
    set.write(folder / "OTHER.FIL", WriteMode::kReplace, "other\r\n");
    try {
      set.write(folder / "PRINT.FIL", c.mode, "NEW\r\n");
      ADD_FAILURE() << "no error";
    } catch (const FileError& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
    set.commit();  // the failure dropped the set: nothing to put in place
    EXPECT_EQ(outside.read("TARGET"), "precious\r\n");
    EXPECT_EQ(folder.read("PRINT.FIL"), "precious\r\n");
    EXPECT_EQ(folder.names(), std::set<std::string>{"PRINT.FIL"});
  }
}

TEST(FileSet, APipeIsNeitherWrittenIntoNorReplaced) {
  // Opening a named pipe to write would wait for a reader: the refusal
  // comes from its status alone, so the test ends.
  for (const auto& [mode, message] : {std::pair{WriteMode::kAppend, "cannot write PRINT.FIL: it is not a regular file"},
                                      std::pair{WriteMode::kReplace, "cannot replace PRINT.FIL: it is not a regular file"}}) {
    TestFolder folder;
    ASSERT_EQ(mkfifo((folder / "PRINT.FIL").c_str(), 0644), 0);
    FileSet set;
    try {
      set.write(folder / "PRINT.FIL", mode, "NEW\r\n");
      ADD_FAILURE() << "no error";
    } catch (const FileError& error) {
      EXPECT_STREQ(error.what(), message);
    }
    EXPECT_TRUE(fs::is_fifo(folder / "PRINT.FIL"));
  }
}

TEST(FileSet, NothingChangesBeforeCommitAndADroppedSetLeavesAllAsItWas) {
  TestFolder folder;
  folder.write("PRINT.FIL", "OLD\r\n");
  folder.write("SIMILAR.FIL", "OLD REPORT\r\n");
  {
    // The block ends without a commit, so the destructor drops the set: PRINT.FIL, already longer
    // by SECTION, is cut back to its 5 bytes, and the new texts of the two SIMILAR files go.
    FileSet set;
    set.write(folder / "PRINT.FIL", WriteMode::kAppend, "SECTION\r\n");
    set.write(folder / "SIMILAR.FIL", WriteMode::kReplace, "NEW REPORT\r\n");
    set.write(folder / "SIMILAR.CSV", WriteMode::kReplace, "a,b\r\n");
    // PRINT.FIL is not looked at here, because an append goes into the file itself at once. The
    // replaced files still show their old state, as their new text waits under a temporary name.
    EXPECT_EQ(folder.read("SIMILAR.FIL"), "OLD REPORT\r\n");
    EXPECT_FALSE(folder.has("SIMILAR.CSV"));
  }
  EXPECT_EQ(folder.read("PRINT.FIL"), "OLD\r\n");
  EXPECT_EQ(folder.names(), (std::set<std::string>{"PRINT.FIL", "SIMILAR.FIL"}));

  FileSet set;
  // SCHOOL.FIL does not exist yet, so the append that follows can find FIRST only in the set's own
  // new text.
  set.write(folder / "SCHOOL.FIL", WriteMode::kReplace, "FIRST\r\n");
  set.write(folder / "SCHOOL.FIL", WriteMode::kAppend, "RANKING\r\n");
  set.write(folder / "PRINT.FIL", WriteMode::kAppend, "ONE\r\n");
  set.write(folder / "PRINT.FIL", WriteMode::kAppend, "TWO\r\n");
  set.write(folder / "SIMILAR.FIL", WriteMode::kReplace, "DROPPED\r\n");
  set.write(folder / "SIMILAR.FIL", WriteMode::kReplace, "LATER\r\n");
  set.commit();
  EXPECT_EQ(folder.read("SCHOOL.FIL"), "FIRST\r\nRANKING\r\n");
  EXPECT_EQ(folder.read("PRINT.FIL"), "OLD\r\nONE\r\nTWO\r\n");
  EXPECT_EQ(folder.read("SIMILAR.FIL"), "LATER\r\n");
  EXPECT_EQ(folder.names(), (std::set<std::string>{"PRINT.FIL", "SCHOOL.FIL", "SIMILAR.FIL"}));
}

// On a full disk the file that does not fit fails the whole set, wherever
// it stands in it: the files before it are as they were, too.
TEST(FileSet, FullDiskLeavesTheWholeSetAsItWas) {
  // 8000 bytes cannot fit under the limit of 4096, and the other texts can, so the large write is
  // the one that fails.
  const std::string large(8000, 'X');
  // With the large text first, it fails before the other files are touched. With it last,
  // PRINT.FIL already holds 14 bytes (5 old and 9 of SECTION) and can take 4082 more before the
  // limit, so part of the large text has to be cut off again as well.
  for (const bool large_first : {true, false}) {
    TestFolder folder;
    folder.write("PRINT.FIL", "OLD\r\n");
    folder.write("CONFIRM.FIL", "OLD CONFIRM\r\n");
    const int result = testing::in_child_with_file_size_limit(4096, [&] {
      FileSet set;
      try {
        if (large_first) set.write(folder / "UNIQUE.CSV", WriteMode::kReplace, large);
        set.write(folder / "PRINT.FIL", WriteMode::kAppend, "SECTION\r\n");
        set.write(folder / "CONFIRM.FIL", WriteMode::kReplace, "NEW CONFIRM\r\n");
        if (!large_first) set.write(folder / "PRINT.FIL", WriteMode::kAppend, large);
        set.commit();
      } catch (const FileError&) {
        return 0;
      }
      // Reached when nothing was refused; the parent then sees 1 instead of 0.
      return 1;
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(folder.read("PRINT.FIL"), "OLD\r\n");
    EXPECT_EQ(folder.read("CONFIRM.FIL"), "OLD CONFIRM\r\n");
    EXPECT_EQ(folder.names(), (std::set<std::string>{"CONFIRM.FIL", "PRINT.FIL"}));
  }
}

// An ending signal in the middle of a set: the notice's handler removes the
// temporary files and cuts the append back, and a file the append created
// is gone.
TEST(FileSet, EndingSignalUndoesTheWritesUnderWay) {
  TestFolder folder;
  folder.write("PRINT.FIL", "OLD\r\n");
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Made before the first write, so that the handler is in place while the files are unfinished.
    const EndingNotice notice("test", nullptr);
    FileSet set;
    set.write(folder / "PRINT.FIL", WriteMode::kAppend, std::string(3 << 20, 'S'));
    // NEW.FIL was not there before, so undoing this append means removing the name; cutting it to
    // length 0 would leave an empty file in the list.
    set.write(folder / "NEW.FIL", WriteMode::kAppend, "CREATED\r\n");
    set.write(folder / "TEAMS.SVG", WriteMode::kReplace, "<svg/>");
    ::raise(SIGTERM);
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // The child has to die of SIGTERM itself. Had the signal been swallowed, _exit(0) would give a
  // normal exit, and since _exit runs no destructors, the set could not tidy up and hide the
  // fault.
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
  EXPECT_EQ(folder.read("PRINT.FIL"), "OLD\r\n");
  EXPECT_EQ(folder.names(), std::set<std::string>{"PRINT.FIL"});
}

// Renames that fail from the (after + 1)-th on, or only that one.
class FailingRenames : public FaultyFileSystem {
 public:
  FailingRenames(int after, bool once) : after_(after), once_(once) {}
  void rename(const fs::path& from, const fs::path& to) override {
    ++renames_;
    if (renames_ > after_ && (!once_ || renames_ == after_ + 1)) throw FileSystemError(FileOperation::kRename, EIO);
    FaultyFileSystem::rename(from, to);
  }

 private:
  int after_;
  bool once_;
  int renames_ = 0;
};

// A rename that fails in a commit: the first one takes the commit back, so
// that the set is all old; a later one is tried again, and one that fails
// again is left to the next start, which finishes the set.
TEST(FileSet, ARenameFailingInTheCommitLeavesNoSetHalfNew) {
  const struct {
    const char* what;
    int after;
    bool once;
    bool thrown;
    bool new_after_next_start;
  } cases[] = {
      {"the first rename failing", 0, false, true, false},
      {"the second failing once", 1, true, false, true},
      {"the second failing for good", 1, false, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestFolder folder;
    folder.write("PRINT.FIL", "OLD\r\n");
    folder.write("A.CSV", "old a");
    folder.write("B.CSV", "old b");
    FailingRenames files(c.after, c.once);
    FileSet set(files);
    set.write(folder / "PRINT.FIL", WriteMode::kAppend, "SECTION\r\n");
    set.write(folder / "A.CSV", WriteMode::kReplace, "new a");
    set.write(folder / "B.CSV", WriteMode::kReplace, "new b");
    std::string message;
    try {
      set.commit();
    } catch (const FileError& error) {
      message = error.what();
    }
    EXPECT_EQ(!message.empty(), c.thrown) << message;
    if (c.thrown && c.new_after_next_start) {
      EXPECT_EQ(message, "cannot replace B.CSV: Input/output error; the next program of the suite started in this "
                         "folder puts the files in place");
    } else if (c.thrown) {
      EXPECT_EQ(message, "cannot replace A.CSV: Input/output error");
      EXPECT_EQ(folder.names(), (std::set<std::string>{"A.CSV", "B.CSV", "PRINT.FIL"}));
    }
    EXPECT_TRUE(tidy_folder(folder.path(), system_files(), JournalsTaken::kAll).empty());
    const bool now_new = c.new_after_next_start;
    EXPECT_EQ(folder.read("PRINT.FIL"), now_new ? "OLD\r\nSECTION\r\n" : "OLD\r\n");
    EXPECT_EQ(folder.read("A.CSV"), now_new ? "new a" : "old a");
    EXPECT_EQ(folder.read("B.CSV"), now_new ? "new b" : "old b");
    EXPECT_EQ(folder.names(), (std::set<std::string>{"A.CSV", "B.CSV", "PRINT.FIL"}));
  }
}

// The number of a process that has ended.
pid_t ended_process() {
  const pid_t child = ::fork();
  // _exit skips the exit handlers and buffered output the child has inherited from the test
  // program.
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  // The wait has reaped the child, so its number does not linger as a zombie, which the system
  // would still count as a process.
  return child;
}

TEST(LeftoverTemporaries, OnlyTheSuitesOwnOfEndedRunsAreRemoved) {
  TestFolder folder;
  const std::string dead = std::to_string(ended_process());
  const std::string alive = std::to_string(::getppid());
  const std::set<std::string> removed = {"PRINT.FIL.taltmp." + dead + ".aZ09xQ", "TEAMS2.SVG.taltmp." + dead + ".000000"};
  const std::set<std::string> kept = {
      "PRINT.FIL.taltmp." + alive + ".aZ09xQ",    // its run goes on
      "CONFIRM.FIL.taltmp." + alive + ".OLDONE",  // however long it waits
      "PRINT.FIL.taltmp." + dead + ".aZ09",     // not the pattern
      "PRINT.FIL.taltmp." + dead + ".aZ09x-",
      "PRINT.FIL.XXXXXX",
      "NOTES.taltmp",
      "LINK.FIL.taltmp." + dead + ".linked",
      "FOLDER.taltmp." + dead + ".folder",
  };
  for (const std::string& name : removed) folder.write(name, "x");
  for (const std::string& name : kept) folder.write(name, "x");
  fs::remove(folder / ("LINK.FIL.taltmp." + dead + ".linked"));
  fs::create_symlink(folder / "NOTES.taltmp", folder / ("LINK.FIL.taltmp." + dead + ".linked"));
  fs::remove(folder / ("FOLDER.taltmp." + dead + ".folder"));
  fs::create_directory(folder / ("FOLDER.taltmp." + dead + ".folder"));
  fs::last_write_time(folder / ("CONFIRM.FIL.taltmp." + alive + ".OLDONE"),
                      fs::file_time_type::clock::now() - std::chrono::hours(24 * 30));

  remove_leftover_temporaries(folder.path());
  EXPECT_EQ(folder.names(), kept);
}

TEST(LeftoverTemporaries, TheSetsOwnNamesFollowThePattern) {
  const fs::path name = temporary_name("/w/PRINT.FIL");
  // The temporary file must lie in the folder of its target, because a rename cannot cross from
  // one file system to another.
  EXPECT_EQ(name.parent_path(), "/w");
  EXPECT_EQ(temporary_owner(name.filename().string()), ::getpid()) << name;
  // A name without the pattern gives 0, which is no run's process number.
  EXPECT_EQ(temporary_owner("PRINT.FIL"), 0);
}

}  // namespace
}  // namespace tal
