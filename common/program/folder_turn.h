// A program's turn at its working folder, taken before its first screen:
// the folder's lock (folder_lock.h), waited for while another program of
// the suite writes there, and then the folder tidied (interrupted_sets.h):
// the sets of files a killed run left are finished or undone, and its
// temporary files swept away. So two programs never write in one folder at
// once, and neither loses what the other reported written.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/console/console.h"
#include "common/files/file_system.h"
#include "common/files/folder_lock.h"

namespace tal {

// How often the lock is tried again while another program holds it.
inline constexpr int kLockRetryMs = 200;

// The folder's lock for `program`, after a wait on the screen while another
// holds it: "talitems is writing in this folder (process 4711)." and
// "Waiting for it to end (Ctrl-C gives up)...". At a terminal a key leads
// to a question, where BYE gives up (nothing: the program leaves without
// writing) and any other reply waits on. Ctrl-C ends the program as
// anywhere else.
std::optional<FolderLock> wait_for_folder(Console& console, const std::filesystem::path& folder, const char* program);

// Finishes or undoes what a killed run left in the folder, as a program
// holding the folder's lock does (or one working without it, which leaves
// the journals of running processes alone). A set that could not be put
// right is named on the screen and its journal kept for the next start:
// the reasons, empty when the folder is in order. A program then writes
// nothing, since undoing the set later would cut off what it appended.
std::vector<std::string> tidy_working_folder(Console& console, const std::filesystem::path& folder,
                                             FileSystem& files, bool locked);

}  // namespace tal
