// The programs' sets of files under a stop at a random moment and under
// names that must not be written through: every file whole or as it was,
// no temporary file left, nothing outside the working folder touched.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <map>
#include <random>
#include <thread>

#include "tests/bad_input.h"
#include "tests/child_process.h"
#include "tests/planted_deck.h"
#include "tests/process_run.h"

namespace tal::testing {
namespace {

bool has_temporary(const TestFolder& folder) {
  for (const auto& entry : fs::directory_iterator(folder.path())) {
    if (entry.path().filename().string().find(".taltmp.") != std::string::npos) return true;
  }
  return false;
}

// The example tables, again and again, `tables` of them in all.
std::string many_tables(int tables) {
  const std::string example = read_file(source_path("data/TLAVERAG.DOC"));
  std::string text;
  for (int n = 0; n < tables; n += occurrences(example, "AVERAGE OF ALL SCORES")) text += example;
  return text;
}

struct GraphRun {
  ChildEnd end;
  std::string print_file;
  bool temporary_left;
};

// The team graph program on the tables, stopped by SIGINT after `delay`
// (none: it runs to its end).
GraphRun graph_run(const std::string& tables, std::optional<std::chrono::milliseconds> delay) {
  TestFolder folder;
  folder.copy_in("data/TLGRAPH2.DOC", "TLGRAPH2.DOC");
  folder.write("MANY.DOC", tables);
  folder.write("PRINT.FIL", "AN EARLIER SECTION\r\n\f\r\n");
  ChildProcess child(folder, "talgraph", {.path = stand_in_menu(folder), .file_size_limit = {}});
  child.send("MANY.DOC\n");
  if (delay) {
    child.wait_for("MANY.DOC");
    std::this_thread::sleep_for(*delay);
    child.signal(SIGINT);
  } else {
    child.send("\n");
  }
  GraphRun run{child.finish(std::chrono::seconds(60)), "", false};
  run.print_file = folder.read("PRINT.FIL");
  run.temporary_left = has_temporary(folder);
  return run;
}

TEST(FileSets, TeamGraphsStoppedAtRandomMomentsLeaveOldOrWholeFiles) {
  const std::string tables = many_tables(3000);
  const auto started = std::chrono::steady_clock::now();
  const GraphRun whole = graph_run(tables, std::nullopt);
  const auto span = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
  ASSERT_TRUE(whole.end.exited(0));
  std::mt19937 random(20240611);
  std::uniform_int_distribution<long> moment(0, std::max<long>(span.count(), 100));
  for (int run = 0; run < 16; ++run) {
    const std::chrono::milliseconds delay(moment(random));
    SCOPED_TRACE("SIGINT after " + std::to_string(delay.count()) + " ms");
    const GraphRun stopped = graph_run(tables, delay);
    EXPECT_FALSE(stopped.temporary_left);
    EXPECT_TRUE(stopped.print_file == "AN EARLIER SECTION\r\n\f\r\n" || stopped.print_file == whole.print_file)
        << stopped.print_file.size() << " bytes";
  }
}

// The verification program's reports, each with the bytes an earlier run
// left: a stopped run must leave each of them so or whole.
const std::map<std::string, std::string> kEarlierReports = {
    {"SIMILAR.FIL", "AN EARLIER SIMILAR.FIL\r\n"},
    {"BARGRAPH.FIL", "AN EARLIER BARGRAPH.FIL\r\n"},
    {"CONFIRM.FIL", "AN EARLIER CONFIRM.FIL\r\n"},
};

struct CheckRun {
  ChildEnd end;
  std::chrono::milliseconds span{0};        // from the first prompt to the end
  std::map<std::string, std::string> files;  // every file the run leaves, the clock masked
  bool temporary_left = false;
};

// talcheck through every stage on the deck with the default limits: "A" at
// the first continue prompt, the bar graph plotted, the paired reports of
// the top pairs, the collation, no named pair; stopped by SIGINT `delay`
// after the first prompt (none: it runs to its end).
CheckRun check_run(const std::string& deck, std::optional<std::chrono::milliseconds> delay) {
  TestFolder folder;
  folder.write("ALIKE.DOC", deck);
  for (const auto& [name, bytes] : kEarlierReports) folder.write(name, bytes);
  ChildProcess child(folder, "talcheck", {.path = stand_in_menu(folder), .file_size_limit = {}});
  child.send("ALIKE.DOC\n\n\n" "\n\n\n\n\n" "A\n\n" "\n" "\n\n\n" "\n\n" "\n" "\n");
  child.wait_for("TEST DATA FILE NAME");
  const auto started = std::chrono::steady_clock::now();
  if (delay) {
    child.pass_on(*delay);
    child.signal(SIGINT);
  }
  CheckRun run;
  run.end = child.finish(std::chrono::seconds(120));
  run.span = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
  for (const auto& entry : fs::directory_iterator(folder.path())) {
    const std::string name = entry.path().filename().string();
    if (name.find(".taltmp.") != std::string::npos) {
      run.temporary_left = true;
      continue;
    }
    if (name.starts_with(".") || name == "ALIKE.DOC" || name == "tl" || name == "MENU.RAN") continue;
    run.files[name] = masked_clock(folder.read(name));
  }
  return run;
}

TEST(FileSets, VerificationStoppedAtRandomMomentsLeavesOldOrWholeReports) {
  // A few thousand cards with many copied and half-copied pairs: long
  // similarity and confirmation reports, a paired report per similar pair.
  const std::string deck =
      deck_text(planted_deck({.cards = 2000, .items = 100, .copiers = 100, .near_copiers = 100, .seed = 7}));
  const CheckRun whole = check_run(deck, std::nullopt);
  ASSERT_TRUE(whole.end.exited(0)) << whole.end.status << " " << whole.end.signal;
  for (const auto& [name, bytes] : kEarlierReports) {
    ASSERT_TRUE(whole.files.contains(name)) << name;
    ASSERT_NE(whole.files.at(name), bytes) << name;
  }
  std::mt19937 random(20240612);
  std::uniform_int_distribution<long> moment(0, std::max<long>(whole.span.count(), 100));
#if defined(__SANITIZE_ADDRESS__)
  const int runs = 4;  // each run takes many times as long
#else
  const int runs = 12;
#endif
  for (int run = 0; run < runs; ++run) {
    const std::chrono::milliseconds delay(moment(random));
    SCOPED_TRACE("SIGINT after " + std::to_string(delay.count()) + " ms of " + std::to_string(whole.span.count()));
    const CheckRun stopped = check_run(deck, delay);
    EXPECT_TRUE(stopped.end.signal == SIGINT || stopped.end.exited(0)) << stopped.end.status;
    EXPECT_FALSE(stopped.temporary_left);
    for (const auto& [name, bytes] : stopped.files) {
      const auto earlier = kEarlierReports.find(name);
      const bool old = earlier != kEarlierReports.end() && bytes == earlier->second;
      EXPECT_TRUE(old || (whole.files.contains(name) && bytes == whole.files.at(name)))
          << name << ": " << bytes.size() << " bytes";
    }
    // A report that was there before is never removed.
    for (const auto& [name, bytes] : kEarlierReports) EXPECT_TRUE(stopped.files.contains(name)) << name;
  }
}

// A report name that is a symbolic link to a file outside, or a file of
// mode 444: the run ends naming it, and neither file changes.
TEST(FileSets, ReportsAreNotWrittenThroughLinksOrOverReadOnlyFiles) {
  const struct {
    const char* program;
    std::vector<std::string> supplied;
    std::string replies;
    const char* report;
    const char* action;
  } cases[] = {
      {"talveron", {"TLSAMPLE.DOC"}, "\n2\nTLSAMPLE.DOC\n", "PRINT.FIL", "cannot write"},
      {"talveron", {"TLSAMPLE.DOC"}, "\n2\nTLSAMPLE.DOC\n", "WINNER.FIL", "cannot replace"},
      {"talcheck", {"TLSAMPLE.DOC"}, "\n\n\n\n\n\n\n\n\n\n\n\n\n2\n\n", "CONFIRM.FIL", "cannot replace"},
  };
  for (const auto& c : cases) {
    for (const bool link : {true, false}) {
      SCOPED_TRACE(std::string(c.report) + (link ? " as a link" : " of mode 444"));
      TestFolder folder;
      TestFolder outside;
      for (const std::string& name : c.supplied) folder.copy_in("data/" + name, name);
      outside.write("TARGET", "precious\r\n");
      if (link) {
        fs::create_symlink(outside / "TARGET", folder / c.report);
      } else {
        folder.write(c.report, "precious\r\n");
        ASSERT_EQ(::chmod((folder / c.report).c_str(), 0444), 0);
      }
      ChildProcess child(folder, c.program, {.path = stand_in_menu(folder), .file_size_limit = {}});
      child.send(c.replies + std::string(40, '\n'));
      const ChildEnd end = child.finish();
      EXPECT_TRUE(end.exited(1)) << end.status << child.err;
      EXPECT_EQ(child.err, std::string(c.program) + ": " + c.action + " " + c.report + ": " +
                               (link ? "it is a symbolic link" : "it is read-only") + "\n");
      EXPECT_EQ(outside.read("TARGET"), "precious\r\n");
      EXPECT_EQ(folder.read(c.report), "precious\r\n");
      EXPECT_FALSE(has_temporary(folder));
    }
  }
}

// A run killed outright leaves its temporary files; the next run of any
// program removes them, and keeps every other name.
TEST(FileSets, NextRunRemovesTheTemporaryFilesOfAKilledRun) {
  TestFolder folder;
  const pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ::waitpid(gone, nullptr, 0);
  const std::string leftover = "PRINT.FIL.taltmp." + std::to_string(gone) + ".k1LLed";
  folder.write(leftover, std::string(100000, 'X'));
  folder.write("PRINT.FIL.tmp", "mine");
  ChildProcess child(folder, "talgraph", {.path = stand_in_menu(folder), .file_size_limit = {}});
  child.send("BYE\n");
  EXPECT_TRUE(child.finish().exited(0));
  EXPECT_FALSE(folder.has(leftover));
  EXPECT_EQ(folder.read("PRINT.FIL.tmp"), "mine");
}

}  // namespace
}  // namespace tal::testing
