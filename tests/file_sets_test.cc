// The programs' sets of files under a stop at a random moment and under
// names that must not be written through: every file whole or as it was,
// no temporary file left, nothing outside the working folder touched.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <random>
#include <thread>

#include "common/files/temporary_files.h"
#include "tests/bad_input.h"
#include "tests/child_process.h"
#include "tests/planted_deck.h"
#include "tests/process_run.h"

namespace tal::testing {
namespace {

// A temporary file or a journal of a set in the folder.
bool has_temporary(const TestFolder& folder) {
  for (const auto& entry : fs::directory_iterator(folder.path())) {
    const std::string name = entry.path().filename().string();
    if (name.find(".taltmp.") != std::string::npos || name.starts_with(".taljournal.")) return true;
  }
  return false;
}

// The next start of a program in the folder after a run killed outright:
// the menu program, which puts the folder right as every program does.
void next_start(const TestFolder& folder) {
  ChildProcess menu(folder, "tl");
  menu.send("BYE\n");
  EXPECT_TRUE(menu.finish().exited(0)) << menu.err;
}

int pictures_in(const TestFolder& folder) {
  int pictures = 0;
  for (const std::string& name : folder.names()) pictures += name.starts_with("TEAMS") && name.ends_with(".SVG");
  return pictures;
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
  int pictures = 0;
};

// The team graph program on the tables, stopped by the signal after
// `delay` (none: it runs to its end); a run killed outright is followed by
// the next start.
GraphRun graph_run(const std::string& tables, std::optional<std::chrono::milliseconds> delay,
                   int signal_number = SIGINT) {
  TestFolder folder;
  folder.copy_in("data/TLGRAPH2.DOC", "TLGRAPH2.DOC");
  folder.write("MANY.DOC", tables);
  folder.write("PRINT.FIL", "AN EARLIER SECTION\r\n\f\r\n");
  ChildProcess child(folder, "talgraph", {.path = stand_in_menu(folder), .file_size_limit = {}});
  child.send("MANY.DOC\n");
  if (delay) {
    child.wait_for("MANY.DOC");
    std::this_thread::sleep_for(*delay);
    child.signal(signal_number);
  } else {
    child.send("\n");
  }
  GraphRun run{child.finish(std::chrono::seconds(60)), "", false};
  if (signal_number == SIGKILL) next_start(folder);
  run.print_file = folder.read("PRINT.FIL");
  run.temporary_left = has_temporary(folder);
  run.pictures = pictures_in(folder);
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

// Killed outright, the run can undo nothing itself: after the next start
// PRINT.FIL holds all the run's graphs or none of them, and the pictures
// are all there or none.
TEST(FileSets, TeamGraphsKilledAtRandomMomentsAreAllOrNoneAfterTheNextStart) {
  const std::string tables = many_tables(3000);
  const auto started = std::chrono::steady_clock::now();
  const GraphRun whole = graph_run(tables, std::nullopt);
  const auto span = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
  ASSERT_TRUE(whole.end.exited(0));
  ASSERT_EQ(whole.pictures, 3000);
  std::mt19937 random(20240613);
  std::uniform_int_distribution<long> moment(0, std::max<long>(span.count(), 100));
#if defined(__SANITIZE_ADDRESS__)
  const int runs = 3;  // each run takes many times as long
#else
  const int runs = 8;
#endif
  for (int run = 0; run < runs; ++run) {
    const std::chrono::milliseconds delay(moment(random));
    SCOPED_TRACE("SIGKILL after " + std::to_string(delay.count()) + " ms");
    const GraphRun killed = graph_run(tables, delay, SIGKILL);
    EXPECT_FALSE(killed.temporary_left);
    const bool old = killed.print_file == "AN EARLIER SECTION\r\n\f\r\n";
    EXPECT_TRUE(old || killed.print_file == whole.print_file) << killed.print_file.size() << " bytes";
    EXPECT_EQ(killed.pictures, old ? 0 : whole.pictures);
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
// the top pairs, the collation, no named pair; stopped by the signal
// `delay` after the first prompt (none: it runs to its end), and a run
// killed outright followed by the next start.
CheckRun check_run(const std::string& deck, std::optional<std::chrono::milliseconds> delay,
                   int signal_number = SIGINT) {
  TestFolder folder;
  folder.write("ALIKE.DOC", deck);
  for (const auto& [name, bytes] : kEarlierReports) folder.write(name, bytes);
  ChildProcess child(folder, "talcheck", {.path = stand_in_menu(folder), .file_size_limit = {}});
  child.send("ALIKE.DOC\n\n\n" "\n\n\n\n\n" "A\n\n" "\n" "\n\n\n" "\n\n" "\n" "\n");
  child.wait_for("TEST DATA FILE NAME");
  const auto started = std::chrono::steady_clock::now();
  if (delay) {
    child.pass_on(*delay);
    child.signal(signal_number);
  }
  CheckRun run;
  run.end = child.finish(std::chrono::seconds(120));
  run.span = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
  if (signal_number == SIGKILL) next_start(folder);
  for (const auto& entry : fs::directory_iterator(folder.path())) {
    const std::string name = entry.path().filename().string();
    if (name.find(".taltmp.") != std::string::npos || name.starts_with(".taljournal.")) {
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

// The files of one set of the verification program: all old or all new.
const std::vector<std::vector<std::string>> kVerificationSets = {
    {"COPYINDEX.FIL", "COPYINDEX.CSV"},
    {"SIMILAR.FIL", "SIMILAR.CSV"},
    {"CONFIRM.FIL", "UNIQUE.CSV"},
};

TEST(FileSets, VerificationKilledAtRandomMomentsLeavesEachSetOldOrWholeAfterTheNextStart) {
  const std::string deck =
      deck_text(planted_deck({.cards = 2000, .items = 100, .copiers = 100, .near_copiers = 100, .seed = 7}));
  const CheckRun whole = check_run(deck, std::nullopt);
  ASSERT_TRUE(whole.end.exited(0)) << whole.end.status << " " << whole.end.signal;
  for (const auto& set : kVerificationSets) {
    for (const std::string& name : set) ASSERT_TRUE(whole.files.contains(name)) << name;
  }
  std::mt19937 random(20240614);
  std::uniform_int_distribution<long> moment(0, std::max<long>(whole.span.count(), 100));
#if defined(__SANITIZE_ADDRESS__)
  const int runs = 3;
#else
  const int runs = 10;
#endif
  for (int run = 0; run < runs; ++run) {
    const std::chrono::milliseconds delay(moment(random));
    SCOPED_TRACE("SIGKILL after " + std::to_string(delay.count()) + " ms of " + std::to_string(whole.span.count()));
    const CheckRun killed = check_run(deck, delay, SIGKILL);
    EXPECT_FALSE(killed.temporary_left);
    // Each file as it was (an earlier report, or none) or whole.
    const auto is_new = [&](const std::string& name) {
      const auto found = killed.files.find(name);
      return found != killed.files.end() && found->second == whole.files.at(name);
    };
    const auto is_old = [&](const std::string& name) {
      const auto found = killed.files.find(name);
      const auto earlier = kEarlierReports.find(name);
      if (earlier == kEarlierReports.end()) return found == killed.files.end();
      return found != killed.files.end() && found->second == earlier->second;
    };
    for (const auto& [name, bytes] : killed.files) {
      EXPECT_TRUE(is_old(name) || is_new(name)) << name << ": " << bytes.size() << " bytes";
    }
    for (const auto& set : kVerificationSets) {
      const bool all_new = std::all_of(set.begin(), set.end(), is_new);
      const bool all_old = std::all_of(set.begin(), set.end(), is_old);
      EXPECT_TRUE(all_new || all_old) << set.front() << " and " << set.back();
    }
  }
}

// The item analysis program on a deck of 30,000 cards, its reports added
// to PRINT.FIL; killed outright at a random moment, then the next start.
struct ItemsRun {
  ChildEnd end;
  std::chrono::milliseconds span{0};
  std::map<std::string, std::string> files;  // the clock masked
  bool temporary_left = false;
};

const std::string kEarlierSection = "AN EARLIER SECTION\r\n\f\r\n";

ItemsRun items_run(const std::string& deck, std::optional<std::chrono::milliseconds> delay) {
  TestFolder folder;
  folder.copy_in("data/TLGRAPH1.DOC", "TLGRAPH1.DOC");
  folder.write("LARGE.DOC", deck);
  folder.write("PRINT.FIL", kEarlierSection);
  ChildProcess child(folder, "talitems", {.path = stand_in_menu(folder), .file_size_limit = {}});
  child.send("2\nLARGE.DOC\nY\n\n\n");
  child.wait_for("TEST DATA FILE NAME");
  const auto started = std::chrono::steady_clock::now();
  if (delay) {
    child.pass_on(*delay);
    child.signal(SIGKILL);
  }
  ItemsRun run;
  run.end = child.finish(std::chrono::seconds(120));
  run.span = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
  if (delay) next_start(folder);
  run.temporary_left = has_temporary(folder);
  for (const std::string& name : folder.names()) {
    if (name.starts_with(".") || name == "LARGE.DOC" || name == "TLGRAPH1.DOC" || name == "tl" || name == "MENU.RAN") {
      continue;
    }
    run.files[name] = masked_clock(folder.read(name));
  }
  return run;
}

// PRINT.FIL holds the old text and whole sets of sections, in order: the
// histogram with TEST.CSV and SCORES.SVG, then the item analysis with
// ITEMS.CSV, OPTIONS.CSV and REVIEW.FIL, then the score plot.
TEST(FileSets, ItemAnalysisKilledAtRandomMomentsLeavesWholeSetsAfterTheNextStart) {
  const std::string deck = deck_text(planted_deck({.cards = 30000, .items = 100, .copiers = 0, .near_copiers = 0, .seed = 3}));
  const ItemsRun whole = items_run(deck, std::nullopt);
  ASSERT_TRUE(whole.end.exited(0)) << whole.end.status;
  for (const char* name : {"PRINT.FIL", "TEST.CSV", "SCORES.SVG", "ITEMS.CSV", "OPTIONS.CSV", "REVIEW.FIL"}) {
    ASSERT_TRUE(whole.files.contains(name)) << name;
  }
  const std::vector<std::vector<std::string>> sets = {{"TEST.CSV", "SCORES.SVG"},
                                                      {"ITEMS.CSV", "OPTIONS.CSV", "REVIEW.FIL"}};
  std::mt19937 random(20240615);
  std::uniform_int_distribution<long> moment(0, std::max<long>(whole.span.count(), 50));
  for (int run = 0; run < 10; ++run) {
    const std::chrono::milliseconds delay(moment(random));
    SCOPED_TRACE("SIGKILL after " + std::to_string(delay.count()) + " ms of " + std::to_string(whole.span.count()));
    const ItemsRun killed = items_run(deck, delay);
    EXPECT_FALSE(killed.temporary_left);
    const std::string& print = killed.files.at("PRINT.FIL");
    EXPECT_TRUE(whole_sections_added(kEarlierSection, print) && whole.files.at("PRINT.FIL").starts_with(print))
        << print.size() << " bytes";
    for (const auto& [name, bytes] : killed.files) {
      EXPECT_TRUE(name == "PRINT.FIL" || bytes == whole.files.at(name)) << name << ": " << bytes.size() << " bytes";
    }
    // Each set is there with its sections, or neither is.
    const bool histogram = print.size() > kEarlierSection.size();
    const bool analysis = print.find("ITEM ANALYSIS") != std::string::npos;
    for (const std::string& name : sets[0]) EXPECT_EQ(killed.files.contains(name), histogram) << name;
    for (const std::string& name : sets[1]) EXPECT_EQ(killed.files.contains(name), analysis) << name;
  }
}

// Two programs in one folder: the item analysis, started while the team
// graphs are being appended to PRINT.FIL, says who writes there and waits
// for it. However the team graph program ends (its run done, stopped by
// Ctrl-C, killed outright), PRINT.FIL then holds its old text, the graphs
// whole or not at all, and after them every section of the item analysis.
TEST(FileSets, ASecondProgramWaitsForTheOneWritingInTheFolder) {
  const std::string tables = many_tables(3000);
  const std::string item_sections = [] {
    TestFolder alone;
    alone.copy_in("data/TLGRAPH1.DOC", "TLGRAPH1.DOC");
    alone.copy_in("data/TLSAMPLE.DOC", "TLSAMPLE.DOC");
    ChildProcess items(alone, "talitems", {.path = stand_in_menu(alone), .file_size_limit = {}});
    items.send("1\nTLSAMPLE.DOC\nY\n\n\n");
    items.finish();
    return masked_clock(alone.read("PRINT.FIL"));
  }();
  ASSERT_NE(item_sections.find("ITEM ANALYSIS"), std::string::npos);
  for (const int ending : {0, SIGINT, SIGKILL}) {
    SCOPED_TRACE(ending == 0 ? "graphs done" : ending == SIGINT ? "graphs stopped by Ctrl-C" : "graphs killed");
    TestFolder folder;
    folder.copy_in("data/TLGRAPH1.DOC", "TLGRAPH1.DOC");
    folder.copy_in("data/TLGRAPH2.DOC", "TLGRAPH2.DOC");
    folder.copy_in("data/TLSAMPLE.DOC", "TLSAMPLE.DOC");
    folder.write("MANY.DOC", tables);
    folder.write("PRINT.FIL", kEarlierSection);
    ChildProcess graphs(folder, "talgraph", {.path = stand_in_menu(folder), .file_size_limit = {}});
    graphs.send("MANY.DOC\n");
    ASSERT_TRUE(graphs.wait_for("Plotting"));
    ChildProcess items(folder, "talitems", {.path = stand_in_menu(folder), .file_size_limit = {}});
    items.send("2\nTLSAMPLE.DOC\nY\n\n\n");
    ASSERT_TRUE(items.wait_for("Waiting for it to end (Ctrl-C gives up)...")) << items.out;
    EXPECT_NE(items.out.find("talgraph is writing in this folder (process "), std::string::npos) << items.out;
    if (ending == 0) {
      graphs.send("\n");
    } else {
      graphs.signal(ending);
    }
    graphs.finish(std::chrono::seconds(60));
    EXPECT_TRUE(items.finish(std::chrono::seconds(60)).exited(0)) << items.err;
    const std::string print = masked_clock(folder.read("PRINT.FIL"));
    ASSERT_TRUE(print.starts_with(kEarlierSection));
    const std::string added = print.substr(kEarlierSection.size());
    ASSERT_TRUE(added.ends_with(item_sections)) << added.size() << " bytes";
    const std::size_t graphed = added.size() - item_sections.size();
    EXPECT_EQ(graphed > 0, ending == 0) << graphed;
    EXPECT_EQ(pictures_in(folder), ending == 0 ? 3000 : 0);
    EXPECT_FALSE(has_temporary(folder));
  }
}

// A run that waits at a prompt for days keeps its temporary files: neither
// the menu program nor the sweep of another process removes them, and the
// run then puts its reports in place.
TEST(FileSets, TheTemporaryFilesOfARunningProgramAreKeptHoweverOld) {
  TestFolder folder;
  // Reports long enough to go to their temporary files as they grow.
  folder.write("ALIKE.DOC",
               deck_text(planted_deck({.cards = 2000, .items = 100, .copiers = 100, .near_copiers = 100, .seed = 7})));
  ChildProcess check(folder, "talcheck", {.path = stand_in_menu(folder), .file_size_limit = {}});
  check.send("ALIKE.DOC\n\n\n" "\n\n\n\n\n" "A\n\n" "\n" "\n\n\n" "\n\n" "\n");
  ASSERT_TRUE(check.wait_for("(E)nter Test Numbers or [B]ye?", std::chrono::seconds(60)));
  std::vector<fs::path> temporaries;
  for (const auto& entry : fs::directory_iterator(folder.path())) {
    if (entry.path().filename().string().find(".taltmp.") == std::string::npos) continue;
    temporaries.push_back(entry.path());
    fs::last_write_time(entry.path(), fs::file_time_type::clock::now() - std::chrono::hours(72));
  }
  ASSERT_FALSE(temporaries.empty());
  next_start(folder);
  remove_leftover_temporaries(folder.path());
  for (const fs::path& temporary : temporaries) EXPECT_TRUE(fs::exists(temporary)) << temporary;
  check.send("\n");
  EXPECT_TRUE(check.finish().exited(0)) << check.err;
  EXPECT_TRUE(folder.has("CONFIRM.FIL"));
  EXPECT_FALSE(has_temporary(folder));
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
