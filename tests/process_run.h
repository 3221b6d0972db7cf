// Runs one of the suite's programs as a process in a test folder, with its
// replies on standard input, and collects what it wrote.
#pragma once

#include <sys/wait.h>

#include <cctype>
#include <cstdlib>
#include <string>
#include <string_view>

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

// Puts a stand-in menu program `tl` into the folder that leaves the file
// MENU.RAN holding "started" when it runs, and returns a PATH on which the
// programs find it.
inline std::string stand_in_menu(const TestFolder& folder) {
  folder.write("tl", "#!/bin/sh\necho started > MENU.RAN\n");
  std::filesystem::permissions(folder / "tl", std::filesystem::perms::owner_all);
  return folder.path().string() + ":/bin:/usr/bin";
}

// Whether the text at `at` has the shape of the pattern, where 'd' stands
// for any digit and every other character for itself.
inline bool has_shape(std::string_view text, std::size_t at, std::string_view pattern) {
  if (text.size() - at < pattern.size()) return false;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[at + i]);
    if (pattern[i] == 'd' ? !std::isdigit(c) : c != static_cast<unsigned char>(pattern[i])) return false;
  }
  return true;
}

// Time and date of report headings replaced by fixed marks, so reports of a
// real clock compare with golden files.
inline std::string masked_clock(const std::string& text) {
  std::string masked;
  masked.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    if (has_shape(text, at, "dd:dd:dd")) {
      masked += "hh:mm:ss";
      at += 8;
    } else if (has_shape(text, at, "dd-dd-dddd")) {
      masked += "mm-dd-yyyy";
      at += 10;
    } else {
      masked += text[at++];
    }
  }
  return masked;
}

}  // namespace tal::testing
