#include "common/files/interrupted_sets.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>

#include "common/files/set_journal.h"
#include "tests/test_folder.h"

namespace tal {
namespace {

using testing::TestFolder;
namespace fs = std::filesystem;

TEST(SetJournal, RecordsReadBackAndTornOrForeignLinesCountForNothing) {
  const std::string odd_name = "MY DECK%\xe9.DOC";
  const std::string text = journal_header() + journal_line(JournalEntry::append("PRINT.FIL", 1234)) +
                           journal_line(JournalEntry::create(odd_name)) +
                           journal_line(JournalEntry::replace("A.CSV", "A.CSV.taltmp.12.abcdef")) +
                           journal_line(JournalEntry::remove("TEAMS3.SVG")) +
                           "append ../../etc/passwd 0\n"  // names a file outside the folder
                           "append PRINT.FIL x\n"         // no length
                           "replace B.CSV\n"              // no temporary name
                           "commit\n";
  const JournalContents contents = parse_journal(text);
  EXPECT_TRUE(contents.committed);
  EXPECT_FALSE(contents.aborted);
  ASSERT_EQ(contents.entries.size(), 4u);
  EXPECT_EQ(contents.entries[0].old_length, 1234u);
  EXPECT_EQ(contents.entries[1].name, odd_name);
  EXPECT_EQ(contents.entries[1].kind, JournalEntry::Kind::kCreate);
  EXPECT_EQ(contents.entries[2].temporary, "A.CSV.taltmp.12.abcdef");
  EXPECT_EQ(contents.entries[3].kind, JournalEntry::Kind::kRemove);

  // A commit record cut short by a power cut, and a journal without its
  // first line.
  EXPECT_FALSE(parse_journal(journal_header() + journal_line(JournalEntry::append("PRINT.FIL", 5)) + "commi").committed);
  EXPECT_TRUE(parse_journal("append PRINT.FIL 5\ncommit\n").entries.empty());
  // The last record of a name counts.
  const JournalContents again = parse_journal(journal_header() + journal_line(JournalEntry::create("P.FIL")) +
                                              journal_line(JournalEntry::append("P.FIL", 9)));
  ASSERT_EQ(again.entries.size(), 1u);
  EXPECT_EQ(again.entries[0].kind, JournalEntry::Kind::kAppend);
  EXPECT_EQ(journal_owner(".taljournal.4711.aZ09xQ"), 4711);
  EXPECT_EQ(journal_owner(".taljournal.4711.aZ09"), 0);
  EXPECT_EQ(journal_owner("PRINT.FIL.taltmp.4711.aZ09xQ"), 0);
}

// A number of a process that has ended.
pid_t ended_process() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

struct Interrupted {
  const char* what;
  std::string records;                          // after the header
  std::map<std::string, std::string> expected;  // the folder after the next start
};

// One folder as a killed run left it: PRINT.FIL with an old text and half
// a new section, a new file being appended to, the old and new texts of
// two replaced files (one already renamed), a stale picture.
TEST(InterruptedSets, CommittedSetsAreFinishedAndOthersUndone) {
  const std::string dead = std::to_string(ended_process());
  const std::string a_temp = "A.CSV.taltmp." + dead + ".aaaaaa";
  const std::string b_temp = "B.CSV.taltmp." + dead + ".bbbbbb";
  const std::string old_print = "OLD\r\n\f\r\n";
  const Interrupted cases[] = {
      {"killed while it wrote",
       journal_line(JournalEntry::append("PRINT.FIL", old_print.size())) + journal_line(JournalEntry::create("NEW.FIL")),
       {{"PRINT.FIL", old_print}, {"A.CSV", "new a"}, {"B.CSV", "old b"}, {"TEAMS3.SVG", "stale"}}},
      {"killed among the renames",
       journal_line(JournalEntry::append("PRINT.FIL", old_print.size())) + journal_line(JournalEntry::create("NEW.FIL")) +
           journal_line(JournalEntry::replace("A.CSV", a_temp)) + journal_line(JournalEntry::replace("B.CSV", b_temp)) +
           journal_line(JournalEntry::remove("TEAMS3.SVG")) + "commit\n",
       {{"PRINT.FIL", old_print + "HALF"}, {"NEW.FIL", "created"}, {"A.CSV", "new a"}, {"B.CSV", "new b"}}},
      {"a commit taken back",
       journal_line(JournalEntry::append("PRINT.FIL", old_print.size())) +
           journal_line(JournalEntry::replace("B.CSV", b_temp)) + "commit\nabort\n",
       {{"PRINT.FIL", old_print}, {"NEW.FIL", "created"}, {"A.CSV", "new a"}, {"B.CSV", "old b"}, {"TEAMS3.SVG", "stale"}}},
  };
  for (const Interrupted& c : cases) {
    SCOPED_TRACE(c.what);
    TestFolder folder;
    folder.write("PRINT.FIL", old_print + "HALF");
    folder.write("NEW.FIL", "created");
    folder.write("A.CSV", "new a");  // renamed before the kill
    folder.write("B.CSV", "old b");
    folder.write(b_temp, "new b");
    folder.write("TEAMS3.SVG", "stale");
    folder.write(".taljournal." + dead + ".jjjjjj", journal_header() + c.records);
    EXPECT_TRUE(tidy_folder(folder.path(), system_files(), JournalsTaken::kOfEndedProcesses).empty());
    std::map<std::string, std::string> left;
    for (const std::string& name : folder.names()) left[name] = folder.read(name);
    EXPECT_EQ(left, c.expected);

    // Done again by a start killed in the middle of it, it changes nothing.
    folder.write(".taljournal." + dead + ".jjjjjj", journal_header() + c.records);
    EXPECT_TRUE(tidy_folder(folder.path(), system_files(), JournalsTaken::kOfEndedProcesses).empty());
    left.clear();
    for (const std::string& name : folder.names()) left[name] = folder.read(name);
    EXPECT_EQ(left, c.expected);
  }
}

// A journal of a process that still runs is its run's own: left alone
// unless the start holds the folder's lock, when no such run can be
// writing there (the process number was taken by another since).
TEST(InterruptedSets, AJournalOfARunningProcessIsTakenOnlyUnderTheLock) {
  TestFolder folder;
  const std::string alive = std::to_string(::getppid());
  const std::string journal = ".taljournal." + alive + ".jjjjjj";
  folder.write("PRINT.FIL", "OLD\r\nHALF");
  folder.write(journal, journal_header() + journal_line(JournalEntry::append("PRINT.FIL", 5)));
  EXPECT_TRUE(tidy_folder(folder.path(), system_files(), JournalsTaken::kOfEndedProcesses).empty());
  EXPECT_EQ(folder.read("PRINT.FIL"), "OLD\r\nHALF");
  EXPECT_TRUE(folder.has(journal));
  EXPECT_TRUE(tidy_folder(folder.path(), system_files(), JournalsTaken::kAll).empty());
  EXPECT_EQ(folder.read("PRINT.FIL"), "OLD\r\n");
  EXPECT_EQ(folder.names(), std::set<std::string>{"PRINT.FIL"});
}

}  // namespace
}  // namespace tal
