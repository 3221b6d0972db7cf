// The scratch folder of one test, the fixed test clock and golden report
// files, shared by the dialogue and end-to-end tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/contest/clock.h"
#include "common/console/memory_console.h"
#include "common/program/session.h"
#include "tests/scratch_folder.h"

namespace tal::testing {

// 2:05:09 in the afternoon of March 7th, 1994.
inline const DateTime kTestTime{1994, 3, 7, 14, 5, 9};

// Lines joined with CR LF, each line ended.
inline std::string crlf(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// How often a part occurs in a text.
inline int occurrences(const std::string& text, const std::string& part) {
  int n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

inline std::string golden(const std::string& name) { return read_file(source_path("tests/golden/" + name)); }

// A scratch folder named after the test that makes it.
class TestFolder : public ScratchFolder {
 public:
  TestFolder() : ScratchFolder("tal_" + test_name()) {}

 private:
  static std::string test_name() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "_" + info->name() : "test";
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    return name;
  }
};

// One dialogue run on the memory console with scripted replies, on the
// system's file system or the one given.
struct DialogueRun {
  explicit DialogueRun(const TestFolder& folder, std::vector<std::string> replies, FileSystem& files = system_files())
      : console(std::move(replies)),
        clock(kTestTime),
        session{.console = console, .clock = clock, .folder = folder.path(), .files = files} {}

  // True when the run ended by handing over to the menu program.
  bool run(Dialogue dialogue) { return run_dialogue(session, dialogue); }

  MemoryConsole console;
  FixedClock clock;
  Session session;
};

}  // namespace tal::testing
