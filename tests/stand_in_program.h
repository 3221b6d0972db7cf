// Shell scripts that stand in for programs in tests: the menu program, or
// any file the program search must find or pass over.
#pragma once

#include <filesystem>
#include <string>

#include "tests/scratch_folder.h"

namespace tal::testing {

// Writes a shell script at `file` that stands in for a program and runs
// the given commands; it may be run by its owner unless `perms` says
// otherwise.
inline void stand_in_program(const fs::path& file, const std::string& commands,
                             fs::perms perms = fs::perms::owner_all) {
  write_file(file, "#!/bin/sh\n" + commands);
  fs::permissions(file, perms);
}

// What the stand-in menu program says when it runs.
inline const std::string kMenuTookOver = "the menu program took over";

// Puts a stand-in menu program `tl` into the folder that leaves the file
// MENU.RAN holding "started" and says kMenuTookOver when it runs, and
// returns a PATH on which the programs find it.
inline std::string stand_in_menu(const ScratchFolder& folder) {
  stand_in_program(folder / "tl", "echo started > MENU.RAN\necho '" + kMenuTookOver + "'\n");
  return folder.path().string() + ":/bin:/usr/bin";
}

}  // namespace tal::testing
