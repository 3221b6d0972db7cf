// The start of every program in a folder: the sets of files that a run
// killed outright left half done are finished or undone from their
// journals (set_journal.h), and then the temporary files of runs that have
// ended are swept away (temporary_files.h).
//
// A journal with its commit record is finished: each temporary file it
// names that is still there is renamed into place, each file it removes is
// removed. Any other (a run killed while it wrote, or a commit taken back)
// is undone: every file it appended to is cut back to its old length (a
// file it made is removed) and its temporary files go. Either way the files
// are synced and the journal is removed last, so a start that is itself
// killed leaves the journal for the next one, which does the same again.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "common/files/file_system.h"

namespace tal {

// Whose journals are taken up: every one, by a program that holds the
// folder's lock (folder_lock.h), since no other program of the suite writes
// there; else only those of processes that have ended.
enum class JournalsTaken { kAll, kOfEndedProcesses };

// Finishes or undoes every interrupted set of the folder: the reasons of
// those that could not be (a file that cannot be renamed or cut back), each
// naming the file; their journals stay for the next start.
std::vector<std::string> finish_interrupted_sets(const std::filesystem::path& folder, FileSystem& files,
                                                 JournalsTaken taken);

// The whole start: the sets, then the sweep of temporary files, unless a set
// was left, whose temporary files its journal still needs. The reasons as
// above.
std::vector<std::string> tidy_folder(const std::filesystem::path& folder, FileSystem& files, JournalsTaken taken);

}  // namespace tal
