// Every screen of the menu program: the menu itself and the offer of the
// practice files in a folder that holds none of the suite's files.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "common/console/console.h"

namespace tal::menu {

struct Program;

// The menu of the programs, a notice below it (with a beep) when there is
// one, and the prompt for the operator's choice; returns the reply. The
// lines the last program left (`after_run`) stand below the prompt, from
// the second row under it to the last row, cut to what fits.
std::string ask_program(Console& c, const std::vector<Program>& programs, const std::string& notice,
                        const std::vector<std::string>& after_run = {});

// The offer to copy the data folder's files (`names`), a notice below it
// (with a beep) when there is one, and its prompt; returns the reply.
std::string ask_copy_practice_files(Console& c, const std::filesystem::path& data_folder,
                                    const std::vector<std::string>& names, const std::string& notice);

// After the copy: how many files it made; shown for two seconds.
void show_files_copied(Console& c, int count);

// The copy failed and was taken back: the reason, until ENTER.
void show_copy_failed(Console& c, const std::string& reason);

}  // namespace tal::menu
