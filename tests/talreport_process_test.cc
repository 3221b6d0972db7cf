// The results program at its edges, as a process: stopped or killed at
// any moment of a long run, it leaves no file of the run anywhere (after a
// kill, once the next start has swept the folder) and opens no file outside
// the working folder; and a spreadsheet file at the suite's size limit is
// cut at a sheet's rows within a bounded memory.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <random>
#include <set>
#include <string>

#include "common/files/text_file.h"
#include "tests/child_process.h"
#include "tests/process_run.h"
#include "tests/stand_in_program.h"

namespace tal::testing {
namespace {

const std::string kOldPage = "AN EARLIER CONTEST.HTML\r\n";
const std::string kOldWorkbook = "AN EARLIER CONTEST.XLSX\r\n";

// The process that runs the copy of the program in the folder, once it runs.
pid_t process_of(const TestFolder& folder, const std::string& program) {
  const std::string copy = (folder / ".program" / program).string();
  for (const auto& entry : fs::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    char target[PATH_MAX];
    const ssize_t length = ::readlink((entry.path() / "exe").c_str(), target, sizeof target - 1);
    if (length > 0 && std::string(target, static_cast<std::size_t>(length)) == copy) return std::stoi(name);
  }
  return 0;
}

// The regular files the process holds open.
std::set<std::string> open_files(pid_t pid) {
  std::set<std::string> open;
  std::error_code error;
  const fs::path fds = fs::path("/proc") / std::to_string(pid) / "fd";
  for (fs::directory_iterator it(fds, error), end; !error && it != end; it.increment(error)) {
    struct stat file {};
    if (::stat(it->path().c_str(), &file) != 0 || !S_ISREG(file.st_mode)) continue;
    const std::string target = fs::read_symlink(it->path(), error).string();
    if (!error) open.insert(target);
  }
  return open;
}

// The regular files the process opened outside the folder: those it holds
// open that are not in the folder, nor inherited from this process (a test
// runner's log).
std::set<std::string> open_outside(pid_t pid, const TestFolder& folder) {
  static const std::set<std::string> inherited = open_files(::getpid());
  std::set<std::string> outside;
  for (const std::string& target : open_files(pid)) {
    if (!target.starts_with(folder.path().string() + "/") && !inherited.contains(target)) outside.insert(target);
  }
  return outside;
}

// The names of the folder beside the inputs, the test's own and the
// results: whatever a run left behind.
std::set<std::string> left_behind(const TestFolder& folder, const std::set<std::string>& inputs) {
  std::set<std::string> left;
  for (const std::string& name : folder.names()) {
    const bool expected = inputs.contains(name) || name.starts_with(".") || name == "tl" || name == "MENU.RAN" ||
                          name == "CONTEST.HTML" || name == "CONTEST.XLSX";
    if (!expected) left.insert(name);
  }
  return left;
}

// A complete workbook: a zip file that ends with its directory's record.
std::string zip_end(const std::string& bytes) {
  return bytes.size() >= 22 && bytes.compare(bytes.size() - 22, 4, "PK\x05\x06") == 0
             ? bytes.substr(bytes.size() - 22, 12)
             : std::string();
}

void write_long_inputs(const TestFolder& folder) {
  folder.write("TLSAMPLE.DOC", "deck\r\n");
  std::string scores = "rank,id,test,school,part,score\r\n";
  for (int n = 1; n <= 40000; ++n) {
    const std::string test = std::to_string(n % 1000 + 1000).substr(1);
    scores += std::to_string(n) + ",027001" + test + "," + std::to_string(n % 1000) + ",027,1," +
              std::to_string(100 - n % 97) + ".0\r\n";
  }
  folder.write("SCORES.CSV", scores);
  std::string audit = "test,status\r\n";
  for (int n = 1; n <= 200000; ++n) audit += std::to_string(n) + ",present\r\n";
  folder.write("AUDIT.CSV", audit);
  folder.write("CONTEST.HTML", kOldPage);
  folder.write("CONTEST.XLSX", kOldWorkbook);
}

struct ReportRun {
  ChildEnd end;
  std::chrono::milliseconds span{0};  // from the first prompt to the end
  std::set<std::string> opened_outside;
};

// talreport through to its end, or stopped by `signal` after `delay`;
// every few milliseconds the files it holds open are looked at.
ReportRun report_run(const TestFolder& folder, int signal, std::optional<std::chrono::milliseconds> delay) {
  ChildProcess child(folder, "talreport", {.path = stand_in_menu(folder), .file_size_limit = {}});
  child.send("\n\n\n");
  ReportRun run;
  child.wait_for("TEST DATA FILE NAME");
  const auto started = std::chrono::steady_clock::now();
  const pid_t pid = process_of(folder, "talreport");
  while (pid > 0 && (!delay || std::chrono::steady_clock::now() - started < *delay)) {
    for (const std::string& name : open_outside(pid, folder)) run.opened_outside.insert(name);
    if (child.out.find("are written.") != std::string::npos || ::kill(pid, 0) != 0) break;
    child.pass_on(std::chrono::milliseconds(2));
  }
  if (delay) child.signal(signal);
  run.end = child.finish(std::chrono::seconds(120));
  run.span = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
  return run;
}

TEST(TalreportProcess, StoppedOrKilledAtAnyMomentLeavesNothingOfTheRun) {
  const std::set<std::string> inputs = {"TLSAMPLE.DOC", "SCORES.CSV", "AUDIT.CSV"};
  TestFolder whole_folder;
  write_long_inputs(whole_folder);
  const ReportRun whole = report_run(whole_folder, 0, std::nullopt);
  ASSERT_TRUE(whole.end.exited(0)) << whole.end.status << " " << whole.end.signal;
  EXPECT_EQ(whole.opened_outside, std::set<std::string>{});
  EXPECT_EQ(left_behind(whole_folder, inputs), std::set<std::string>{});
  const std::string new_page = masked_clock(whole_folder.read("CONTEST.HTML"));
  const std::string new_workbook_end = zip_end(whole_folder.read("CONTEST.XLSX"));
  ASSERT_NE(new_page, kOldPage);
  ASSERT_NE(new_workbook_end, "");

  std::mt19937 random(20240905);
  std::uniform_int_distribution<long> moment(0, std::max<long>(whole.span.count(), 50));
  const int signals[] = {SIGKILL, SIGINT, SIGKILL, SIGTERM, SIGKILL, SIGHUP, SIGKILL, SIGINT};
  for (const int signal : signals) {
    const std::chrono::milliseconds delay(moment(random));
    SCOPED_TRACE("signal " + std::to_string(signal) + " after " + std::to_string(delay.count()) + " ms of " +
                 std::to_string(whole.span.count()));
    TestFolder folder;
    write_long_inputs(folder);
    const ReportRun stopped = report_run(folder, signal, delay);
    EXPECT_TRUE(stopped.end.signal == signal || stopped.end.exited(0)) << stopped.end.status;
    EXPECT_EQ(stopped.opened_outside, std::set<std::string>{});
    if (signal == SIGKILL) {
      // The next start sweeps what the killed run left.
      ChildProcess next(folder, "talreport", {.path = stand_in_menu(folder), .file_size_limit = {}});
      next.send("BYE\n");
      EXPECT_TRUE(next.finish().exited(0));
    }
    EXPECT_EQ(left_behind(folder, inputs), std::set<std::string>{});
    const std::string page = masked_clock(folder.read("CONTEST.HTML"));
    const std::string workbook = folder.read("CONTEST.XLSX");
    EXPECT_TRUE(page == kOldPage || page == new_page) << page.size() << " bytes";
    EXPECT_TRUE(workbook == kOldWorkbook || zip_end(workbook) == new_workbook_end) << workbook.size() << " bytes";
  }
}

TEST(TalreportProcess, AuditAtTheSizeLimitIsCutAtASheetsRowsWithinAGigabyte) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer's shadow memory and freed blocks held back are no measure of the program's";
#endif
  TestFolder folder;
  folder.write("TLSAMPLE.DOC", "deck\r\n");
  // Just within the limit of what the suite reads of a file.
  std::string audit = "test,status\r\n";
  audit.reserve(kLargestTextBytes);
  long rows = 0;
  for (const std::string row = ",present\r\n";;) {
    const std::string line = std::to_string(++rows) + row;
    if (audit.size() + line.size() > kLargestTextBytes) break;
    audit += line;
  }
  --rows;
  folder.write("AUDIT.CSV", audit);
  std::string().swap(audit);  // the child starts as a copy of this process
  // The menu's stand-in keeps the run's summary.
  stand_in_program(folder / "tl", "printf '%s' \"$TAL_AFTER_RUN\" > AFTER.RUN\n");
  ChildProcess child(folder, "talreport", {.path = folder.path().string() + ":/bin:/usr/bin", .file_size_limit = {}});
  child.send("\n\n\n");
  const auto started = std::chrono::steady_clock::now();
  const ChildEnd end = child.finish(std::chrono::seconds(240));
  const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  ASSERT_TRUE(end.exited(0)) << end.status << " " << end.signal << "\n" << child.err;
  RecordProperty("peak_kib", std::to_string(end.peak_kib));
  RecordProperty("seconds", std::to_string(seconds));
  EXPECT_LT(end.peak_kib, 1024L * 1024) << "peak KiB";

  std::string grouped = std::to_string(rows);
  for (std::size_t at = grouped.size(); at > 3; at -= 3) grouped.insert(at - 3, ",");
  const std::string page = folder.read("CONTEST.HTML");
  EXPECT_NE(page.find("AUDIT.CSV holds " + grouped +
                      " rows: this page and the workbook show the first 1,048,575, as many as a sheet holds."),
            std::string::npos);
  EXPECT_NE(page.find("<tr><th scope=\"row\">1048575</th><td>present</td></tr>\n</tbody>"),
            std::string::npos);
  EXPECT_NE(folder.read("AFTER.RUN").find("AUDIT.CSV: 1048575 of " + std::to_string(rows) + " rows taken"),
            std::string::npos)
      << folder.read("AFTER.RUN");
  EXPECT_NE(zip_end(folder.read("CONTEST.XLSX")), "");
}

}  // namespace
}  // namespace tal::testing
