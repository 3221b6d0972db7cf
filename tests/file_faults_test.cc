// Every program's files on a file system that fails: a write that fails, a
// disk that fills up, a deck that may not be opened and a rename that
// fails. Each run says why, as the program says it, and leaves the files
// of the set that failed as they were, with no temporary file behind.
// The runs are in-process, so they hold whoever runs them, root included.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <set>
#include <sstream>

#include "common/files/faulty_file_system.h"
#include "common/files/interrupted_sets.h"
#include "talcheck/talcheck.h"
#include "talfixup/talfixup.h"
#include "talgraph/talgraph.h"
#include "talitems/talitems.h"
#include "talreport/talreport.h"
#include "talscan/talscan.h"
#include "talveron/talveron.h"
#include "tests/bad_input.h"
#include "tests/file_set_history.h"

namespace tal::testing {
namespace {

struct Program {
  const char* name;
  Dialogue dialogue;
  std::vector<std::string> supplied;  // the suite's files it needs in the folder
  std::string deck;                   // the name of the file it reads
  std::vector<std::string> replies;   // a whole run on the practice deck
  std::map<std::string, std::string> results{};  // earlier programs' files it reads
};

const Program kScoring{"talveron", &talveron::run, {}, "DECK.DOC", {"", "2", "DECK.DOC", ""}};
const Program kItems{"talitems", &talitems::run, {"TLGRAPH1.DOC"}, "DECK.DOC", {"2", "DECK.DOC", "Y", ""}};
const Program kChecking{"talcheck", &talcheck::run, {}, "TLSAMPLE.DOC", std::vector<std::string>(13, "")};
// The deck saved unchanged over itself.
const Program kCorrection{"talfixup", &talfixup::run, {}, "DECK.DOC", {"", "DECK.DOC", "", "2"}};
const Program kTeamGraph{"talgraph", &talgraph::run, {"TLGRAPH2.DOC"}, "AVERAGE.DOC", {"AVERAGE.DOC", ""}};
// Two sheets of 30 questions on A4 paper: the program reads no deck.
const Program kSheets{"talscan", &talscan::run, {}, "", {"P", "30", "A", "2", ""}};
// The results page and workbook of two students' scores.
const Program kResults{"talreport", &talreport::run, {}, "TLSAMPLE.DOC", {"TLSAMPLE.DOC", "", ""},
                       {{"SCORES.CSV", "rank,id,test,school,part,score\r\n1,027001013,13,027,1,100.0\r\n"
                                       "2,104002054,54,104,2,99.1\r\n"}}};

// What a run showed and how it ended.
struct Ending {
  std::string said;  // the screen, then the failure that ended the run
  std::map<std::string, std::string> before;
  std::map<std::string, std::string> after;
};

// The program's deck and earlier reports in the folder.
void fill_folder(const TestFolder& folder, const Program& program) {
  for (const std::string& name : program.supplied) folder.copy_in("data/" + name, name);
  if (program.deck == "AVERAGE.DOC") {
    folder.copy_in("data/TLAVERAG.DOC", "AVERAGE.DOC");
  } else if (!program.deck.empty()) {
    folder.write(program.deck, practice_deck());
  }
  for (const char* report : {"PRINT.FIL", "WINNER.FIL", "SIMILAR.FIL"}) folder.write(report, "AN EARLIER SECTION\r\n\f\r\n");
  for (const auto& [name, text] : program.results) folder.write(name, text);
}

// A whole run's replies: the program's own, then empty ones until the
// input ends.
std::vector<std::string> whole_run(const Program& program) {
  std::vector<std::string> replies = program.replies;
  replies.resize(replies.size() + 30);
  return replies;
}

// Runs the program in a folder holding its deck and earlier reports on the
// file system `faults` has set up.
Ending run_on(const Program& program, FaultyFileSystem& files, std::vector<std::string> replies = {}) {
  TestFolder folder;
  fill_folder(folder, program);
  if (replies.empty()) replies = whole_run(program);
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

// The fault sweep: for every n, the n-th file operation of a whole run
// fails (the run goes on as the program does after a failure), and, in a
// second sweep, the run is killed as its n-th operation begins, as kill -9
// would stop it; until n passes the run's end. Each time, after the next
// start has tidied the folder, every set the whole run put in place is all
// old or all new, and no temporary file or journal is left. Each run is
// made in a child process, so that the next start sees its process ended.
enum class Fault { kFails, kKills };

struct FaultedRun {
  bool reached = false;  // the fault came before the run's end
  std::string said;      // the end of the transcript and the failure that ended the run
  // The files beside the reports that the run said it did not write
  // ("****** SCORES.CSV NOT WRITTEN: reason ******"): left out of their
  // sets, as old.
  std::set<std::string> not_written;
  std::vector<PutInPlace> sets;  // the sets it put in place
};

// The names of the notices "****** NAME NOT WRITTEN" in a transcript.
std::set<std::string> files_not_written(const std::string& transcript) {
  std::set<std::string> names;
  const std::string mark = "****** ";
  for (auto at = transcript.find(mark); at != std::string::npos; at = transcript.find(mark, at + 1)) {
    const auto end = transcript.find(" NOT WRITTEN", at);
    const auto line_end = transcript.find('\n', at);
    if (end != std::string::npos && end < line_end) names.insert(transcript.substr(at + mark.size(), end - at - mark.size()));
  }
  return names;
}

FaultedRun faulted_run(const Program& program, const TestFolder& folder, long n, Fault fault) {
  int said[2];
  int sets[2];
  if (::pipe(said) != 0 || ::pipe(sets) != 0) return {};
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(said[0]);
    ::close(sets[0]);
    SetHistory files(sets[1]);
    if (fault == Fault::kFails) {
      files.fail_operation(n);
    } else {
      files.kill_at_operation(n);
    }
    DialogueRun run(folder, whole_run(program), files);
    std::string failure;
    int status = 0;
    try {
      run.run(program.dialogue);
    } catch (const FileError& error) {
      failure = error.what();
    } catch (const InputEnded&) {
      failure = "the input ended";
    } catch (const std::exception& error) {
      failure = std::string("an unexpected error: ") + error.what();
      status = 2;
    }
    if (status == 0) status = files.failed_operation() ? 1 : 0;
    std::string text;
    for (const std::string& name : files_not_written(run.console.transcript())) text += name + " ";
    const std::string transcript = run.console.transcript();
    text += "\n" + transcript.substr(transcript.size() > 1500 ? transcript.size() - 1500 : 0) + "\n" + failure.substr(0, 1000);
    (void)!::write(said[1], text.data(), text.size());
    ::_exit(status);
  }
  ::close(said[1]);
  ::close(sets[1]);
  FaultedRun run;
  const auto read_all = [](int fd) {
    std::string text;
    char buffer[65536];
    for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(got));
    ::close(fd);
    return text;
  };
  run.sets = sets_told(read_all(sets[0]));
  run.said = read_all(said[0]);
  std::istringstream names(run.said.substr(0, run.said.find('\n')));
  for (std::string name; names >> name;) run.not_written.insert(name);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL && fault == Fault::kKills) {
    run.reached = true;
  } else if (WIFEXITED(status) && WEXITSTATUS(status) == 1) {
    run.reached = true;
  } else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    ADD_FAILURE() << "operation " << n << ": the run ended with status " << status << ": " << run.said;
  }
  return run;
}

class FaultSweep : public ::testing::TestWithParam<const Program*> {};

TEST_P(FaultSweep, EveryOperationFailingOrKilledLeavesEachSetAllOldOrAllNew) {
  const Program& program = *GetParam();
  TestFolder whole;
  fill_folder(whole, program);
  const std::map<std::string, std::string> before = reports_in(whole.path());
  SetHistory history;
  try {
    DialogueRun(whole, whole_run(program), history).run(program.dialogue);
  } catch (const InputEnded&) {
  }
  ASSERT_FALSE(history.sets().empty());
  const long operations = history.operations();
  for (const Fault fault : {Fault::kFails, Fault::kKills}) {
    SCOPED_TRACE(fault == Fault::kFails ? "failing" : "killed");
    long n = 1;
    for (; n <= 2 * operations + 100; ++n) {
      TestFolder folder;
      fill_folder(folder, program);
      const FaultedRun run = faulted_run(program, folder, n, fault);
      if (!run.reached) break;
      const std::vector<std::string> left = tidy_folder(folder.path(), system_files(), JournalsTaken::kAll);
      EXPECT_TRUE(left.empty()) << "operation " << n << ": " << left.front();
      EXPECT_TRUE(all_old_or_all_new(before, {history.sets(), run.sets}, folder.path(), run.not_written))
          << "operation " << n << " of " << operations << ": " << run.said;
      if (HasFailure()) return;
    }
    EXPECT_GT(n, operations) << "the run ended early";
  }
}

INSTANTIATE_TEST_SUITE_P(EachProgram, FaultSweep,
                         ::testing::Values(&kScoring, &kItems, &kChecking, &kCorrection, &kTeamGraph, &kSheets, &kResults),
                         [](const auto& info) { return std::string(info.param->name); });

}  // namespace
}  // namespace tal::testing
