// Runs one of the suite's programs as a process in a test folder, with its
// replies on standard input, and collects what it wrote.
#pragma once

#include <sys/wait.h>

#include <cctype>
#include <cstdlib>
#include <string>

#include "tests/stand_in_program.h"
#include "tests/test_folder.h"

namespace tal::testing {

struct ProcessResult {
  int status = -1;  // exit status
  std::string out;  // the transcript
  std::string err;
};

// Runs a copy of build/bin/<program> in the folder with the replies as
// standard input. The copy stands in a folder of its own, since a program
// looks for the menu beside itself first, and PATH holds only
// `path_folder`: no menu program is found unless a test puts one there.
inline ProcessResult run_program(const TestFolder& folder, const std::string& program, const std::string& replies,
                                 const std::string& path_folder = "/nonexistent") {
  folder.write(".replies", replies);
  const fs::path alone = folder / ".program";
  fs::create_directories(alone);
  fs::copy_file(fs::path(TAL_BIN_DIR) / program, alone / program, fs::copy_options::overwrite_existing);
  const std::string command = "cd '" + folder.path().string() + "' && PATH='" + path_folder + "' '" +
                              (alone / program).string() + "' < .replies > .stdout 2> .stderr";
  const int raw = std::system(command.c_str());
  ProcessResult result;
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  result.out = folder.read(".stdout");
  result.err = folder.read(".stderr");
  return result;
}

// The text with every run that fits the pattern (where "d" stands for any
// digit, other characters for themselves) replaced by the mark, from left
// to right.
inline std::string masked(const std::string& text, const std::string& pattern, const std::string& mark) {
  const auto fits_at = [&](std::size_t at) {
    for (std::size_t i = 0; i < pattern.size(); ++i) {
      const char c = text[at + i];
      if (pattern[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(c)) : c != pattern[i]) return false;
    }
    return true;
  };
  std::string result;
  std::size_t at = 0;
  while (at < text.size()) {
    if (at + pattern.size() <= text.size() && fits_at(at)) {
      result += mark;
      at += pattern.size();
    } else {
      result += text[at++];
    }
  }
  return result;
}

// Time and date of report headings replaced by fixed marks, so reports of a
// real clock compare with golden files.
inline std::string masked_clock(const std::string& text) {
  return masked(masked(text, "dd:dd:dd", "hh:mm:ss"), "dd-dd-dddd", "mm-dd-yyyy");
}

}  // namespace tal::testing
