// The names of the suite's temporary files, and the sweep that removes the
// ones a run killed outright (SIGKILL, a power cut) left behind.
//
// A temporary file stands beside the file it will replace, named after it
// with a marker, the number of the process that writes it and six random
// letters or digits: "PRINT.FIL.taltmp.4711.aZ09xQ".
//
// The sweep removes, in one folder, only regular files of exactly that
// pattern whose writing process no longer runs: a file of a process that
// still runs is kept however old it is (a run may wait at a prompt for
// hours with its reports half written). Links, folders and every other
// name are kept.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "common/files/file_system.h"

namespace tal {

// A fresh temporary name for `target`, with this process's number.
std::filesystem::path temporary_name(const std::filesystem::path& target);

// The number of the process that wrote the temporary file of this name, or
// 0 when the name is not of the suite's pattern.
pid_t temporary_owner(std::string_view file_name);

// Whether a process of that number runs (one of another user counts).
bool process_runs(pid_t pid);

// Removes the leftover temporary files of the folder (the rule above);
// failures are passed over, as the files are only litter.
void remove_leftover_temporaries(const std::filesystem::path& folder, FileSystem& files = system_files());

}  // namespace tal
