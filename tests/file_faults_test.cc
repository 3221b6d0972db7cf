// Every program's files on a file system that fails: a write that fails, a
// disk that fills up, a deck that may not be opened and a rename that
// fails. Each run says why, as the program says it, and leaves the files
// of the set that failed as they were, with no temporary file behind.
// The runs are in-process, so they hold whoever runs them, root included.
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

#include "common/files/faulty_file_system.h"
#include "talcheck/talcheck.h"
#include "talfixup/talfixup.h"
#include "talgraph/talgraph.h"
#include "talitems/talitems.h"
#include "talveron/talveron.h"
#include "tests/bad_input.h"

namespace tal::testing {
namespace {

struct Program {
  const char* name;
  Dialogue dialogue;
  std::vector<std::string> supplied;  // the suite's files it needs in the folder
  std::string deck;                   // the name of the file it reads
  std::vector<std::string> replies;   // a whole run on the practice deck
};

const Program kScoring{"talveron", &talveron::run, {}, "DECK.DOC", {"", "2", "DECK.DOC", ""}};
const Program kItems{"talitems", &talitems::run, {"TLGRAPH1.DOC"}, "DECK.DOC", {"2", "DECK.DOC", "Y", ""}};
const Program kChecking{"talcheck", &talcheck::run, {}, "TLSAMPLE.DOC", std::vector<std::string>(13, "")};
// The deck saved unchanged over itself.
const Program kCorrection{"talfixup", &talfixup::run, {}, "DECK.DOC", {"", "DECK.DOC", "", "2"}};
const Program kTeamGraph{"talgraph", &talgraph::run, {"TLGRAPH2.DOC"}, "AVERAGE.DOC", {"AVERAGE.DOC", ""}};

// What a run showed and how it ended.
struct Ending {
  std::string said;  // the screen, then the failure that ended the run
  std::map<std::string, std::string> before;
  std::map<std::string, std::string> after;
};

// Runs the program in a folder holding its deck and earlier reports on the
// file system `faults` has set up; the replies after the program's own are
// empty ones, until the input ends.
Ending run_on(const Program& program, FaultyFileSystem& files, std::vector<std::string> replies = {}) {
  TestFolder folder;
  for (const std::string& name : program.supplied) folder.copy_in("data/" + name, name);
  if (program.deck == "AVERAGE.DOC") {
    folder.copy_in("data/TLAVERAG.DOC", "AVERAGE.DOC");
  } else {
    folder.write(program.deck, practice_deck());
  }
  for (const char* report : {"PRINT.FIL", "WINNER.FIL", "SIMILAR.FIL"}) folder.write(report, "AN EARLIER SECTION\r\n\f\r\n");
  if (replies.empty()) {
    replies = program.replies;
    replies.resize(replies.size() + 30);
  }
  Ending ending;
  ending.before = files_in(folder);
  DialogueRun run(folder, std::move(replies), files);
  std::string failure;
  try {
    run.run(program.dialogue);
  } catch (const FileError& error) {
    failure = error.what();
  } catch (const InputEnded&) {
    failure = "the input ended";
  }
  ending.said = run.console.transcript() + "\n" + failure;
  ending.after = files_in(folder);
  return ending;
}

struct FaultRow {
  const Program* program;
  std::function<void(FaultyFileSystem&)> fault;
  std::string said;  // a part of what the run shows or ends with
  // A file an earlier stage completed before the failing set, or the
  // deck that a correction saved over itself unchanged.
  std::string changed = "";
};

void expect_fault(const FaultRow& row) {
  FaultyFileSystem files;
  row.fault(files);
  const Ending ending = run_on(*row.program, files);
  EXPECT_NE(ending.said.find(row.said), std::string::npos) << ending.said.substr(ending.said.size() > 2000 ? ending.said.size() - 2000 : 0);
  for (const auto& [name, bytes] : ending.before) {
    if (name == row.changed) continue;
    EXPECT_TRUE(ending.after.count(name) && ending.after.at(name) == bytes) << name << " was changed";
  }
  for (const auto& [name, bytes] : ending.after) {
    EXPECT_TRUE(ending.before.count(name)) << "left behind: " << name;
  }
}

// The deck (or table file) may not be opened, as a file of mode 000 is to
// anyone but root: the programs that ask for a deck (or table file) again
// say why, the others end naming it.
TEST(FileFaults, ADeckThatMayNotBeOpened) {
  const struct {
    const Program* program;
    std::vector<std::string> replies;
    std::string said;
  } rows[] = {
      {&kScoring, {"", "2", "DECK.DOC", "BYE"}, "COULD NOT READ DECK.DOC: Permission denied"},
      {&kItems, {"2", "DECK.DOC", "BYE"}, "COULD NOT READ DECK.DOC: Permission denied"},
      {&kChecking, {"", "BYE"}, "Cannot read TLSAMPLE.DOC: Permission denied"},
      {&kCorrection, {"", "DECK.DOC"}, "cannot read DECK.DOC: Permission denied"},
      {&kTeamGraph,
       {"AVERAGE.DOC", "BYE"},
       "cannot read AVERAGE.DOC: Permission denied\nPlease enter correct file name"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.program->name);
    FaultyFileSystem files;
    files.deny_open(row.program->deck);
    const Ending ending = run_on(*row.program, files, row.replies);
    EXPECT_NE(ending.said.find(row.said), std::string::npos) << ending.said.substr(ending.said.size() > 2000 ? ending.said.size() - 2000 : 0);
    EXPECT_EQ(ending.after, ending.before);
  }
}

// A write that fails at once, and a disk that fills after a few bytes:
// each program ends at its first file with the system's reason.
TEST(FileFaults, AWriteThatFails) {
  const struct {
    const char* fault;
    std::function<void(FaultyFileSystem&)> set_up;
    std::string reason;
  } faults[] = {
      {"the first write failing", [](FaultyFileSystem& files) { files.fail_write(1, EIO); }, ": Input/output error"},
      {"the disk full after a few bytes", [](FaultyFileSystem& files) { files.fill_disk_after(100); },
       ": No space left on device"},
  };
  for (const auto& f : faults) {
    SCOPED_TRACE(f.fault);
    const std::vector<FaultRow> rows = {
        {&kScoring, f.set_up, "cannot write PRINT.FIL" + f.reason},
        {&kItems, f.set_up, "cannot write PRINT.FIL" + f.reason},
        {&kChecking, f.set_up, "cannot replace COPYINDEX.FIL" + f.reason},
        // Saved at the second try, unchanged.
        {&kCorrection, f.set_up, "cannot replace DECK.DOC" + f.reason},
        {&kTeamGraph, f.set_up, "cannot write PRINT.FIL" + f.reason},
    };
    for (const FaultRow& row : rows) {
      SCOPED_TRACE(row.program->name);
      expect_fault(row);
    }
  }
}

// A disk that fills while a file beside a report is written fails the
// report with it: the run ends naming the file, and both stay as they were.
TEST(FileFaults, ADiskThatFillsAtAFileBesideItsReport) {
  // The verification program's first set: COPYINDEX.FIL, then its
  // spreadsheet, which the disk has no room for.
  FaultyFileSystem room;
  const std::uintmax_t report = run_on(kChecking, room).after.at("COPYINDEX.FIL").size();
  expect_fault({&kChecking, [&](FaultyFileSystem& files) { files.fill_disk_after(report + 10); },
                "cannot replace COPYINDEX.CSV: No space left on device"});
}

TEST(FileFaults, ARenameThatFails) {
  const auto across = [](FaultyFileSystem& files) { files.fail_renames(EXDEV); };
  const auto broken = [](FaultyFileSystem& files) { files.fail_renames(EIO); };
  const std::string reason = ": Invalid cross-device link";
  const std::vector<FaultRow> rows = {
      // The answer sheets are in PRINT.FIL before the rankings' set fails.
      {&kScoring, across, "cannot replace WINNER.FIL" + reason, "PRINT.FIL"},
      {&kItems, across, "cannot replace TEST.CSV" + reason},
      {&kChecking, across, "cannot replace COPYINDEX.FIL" + reason},
      {&kChecking, broken, "cannot replace COPYINDEX.FIL: Input/output error"},
      {&kCorrection, across, "cannot replace DECK.DOC" + reason},
      {&kTeamGraph, across, "cannot replace TEAMS.SVG" + reason},
  };
  for (const FaultRow& row : rows) {
    SCOPED_TRACE(row.program->name);
    expect_fault(row);
  }
}

}  // namespace
}  // namespace tal::testing
