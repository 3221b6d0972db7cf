// A scratch working folder for one test, the fixed test clock and golden
// report files, shared by the dialogue and end-to-end tests.
#pragma once

#include <gtest/gtest.h>

#include <stdlib.h>

#include <cerrno>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/clock.h"
#include "common/memory_console.h"
#include "common/session.h"

namespace tal::testing {

namespace fs = std::filesystem;

// 2:05:09 in the afternoon of March 7th, 1994.
inline const DateTime kTestTime{1994, 3, 7, 14, 5, 9};

inline std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

inline void write_file(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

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

inline fs::path source_path(const std::string& relative) { return fs::path(TAL_SOURCE_DIR) / relative; }

inline std::string golden(const std::string& name) { return read_file(source_path("tests/golden/" + name)); }

class TestFolder {
 public:
  // A new folder of its own under the system's temporary folder, named
  // after the test; created exclusively, so that parallel runs never share
  // one and nothing planted at a known name is used.
  TestFolder() {
    std::string pattern = (fs::temp_directory_path() / ("tal_" + test_name() + "_XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      throw fs::filesystem_error("cannot make a test folder", std::error_code(errno, std::generic_category()));
    }
    path_ = pattern;
  }
  ~TestFolder() { fs::remove_all(path_); }
  TestFolder(const TestFolder&) = delete;
  TestFolder& operator=(const TestFolder&) = delete;

  const fs::path& path() const { return path_; }
  fs::path operator/(const std::string& name) const { return path_ / name; }
  void write(const std::string& name, const std::string& bytes) const { write_file(path_ / name, bytes); }
  std::string read(const std::string& name) const { return read_file(path_ / name); }
  bool has(const std::string& name) const { return fs::exists(path_ / name); }
  // Copies a file of the repository (data/ or tests/decks/) into the folder.
  void copy_in(const std::string& relative, const std::string& name) const {
    fs::copy_file(source_path(relative), path_ / name, fs::copy_options::overwrite_existing);
  }

 private:
  static std::string test_name() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "_" + info->name() : "test";
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    return name;
  }

  fs::path path_;
};

// One dialogue run on the memory console with scripted replies.
struct DialogueRun {
  explicit DialogueRun(const TestFolder& folder, std::vector<std::string> replies)
      : console(std::move(replies)), clock(kTestTime), session{console, clock, folder.path()} {}

  // True when the run ended by handing over to the menu program.
  bool run(Dialogue dialogue) { return run_dialogue(session, dialogue); }

  MemoryConsole console;
  FixedClock clock;
  Session session;
};

}  // namespace tal::testing
