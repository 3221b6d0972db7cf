#include "common/program/folder_turn.h"

#include <string>
#include <vector>

#include "common/console/bye_reply.h"
#include "common/files/interrupted_sets.h"

namespace tal {

namespace {

void show_folder_busy(Console& console, const LockHolder& holder) {
  console.line();
  if (holder.program.empty()) {
    console.line("Another program of the suite is writing in this folder.");
  } else {
    console.line(holder.program + " is writing in this folder (process " + std::to_string(holder.pid) + ").");
  }
  console.line("Waiting for it to end (Ctrl-C gives up)...");
}

}  // namespace

std::optional<FolderLock> wait_for_folder(Console& console, const std::filesystem::path& folder, const char* program) {
  std::optional<LockHolder> shown;
  for (;;) {
    FolderLock::Outcome outcome = FolderLock::try_take(folder, program);
    if (outcome.lock) return std::move(*outcome.lock);
    if (shown != outcome.holder) {
      show_folder_busy(console, outcome.holder);
      shown = outcome.holder;
    }
    if (console.key_within(kLockRetryMs)) {
      if (is_bye(console.prompt("BYE gives up, ENTER waits on"))) return std::nullopt;
      shown.reset();
    }
  }
}

std::vector<std::string> tidy_working_folder(Console& console, const std::filesystem::path& folder,
                                             FileSystem& files, bool locked) {
  std::vector<std::string> reasons =
      tidy_folder(folder, files, locked ? JournalsTaken::kAll : JournalsTaken::kOfEndedProcesses);
  for (const std::string& reason : reasons) {
    console.line("****** The files of an interrupted run are not yet in place: " + reason + " ******");
  }
  return reasons;
}

}  // namespace tal
