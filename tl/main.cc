// The menu program `tl`: in a folder that holds none of the suite's files it
// first offers to copy the practice files there; then it shows the suite's
// programs and replaces itself with the one the operator chooses, found
// beside `tl` or else on PATH. After a program's hand-over the menu shows
// what that program wrote and found (the lines it left for the menu).
// Before all that it puts right what a killed run left in the folder.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/files/folder_lock.h"
#include "common/files/interrupted_sets.h"
#include "common/program/after_run.h"
#include "common/console/hand_over.h"
#include "common/program/replace_process.h"
#include "common/console/process_console.h"
#include "common/program/program_guard.h"
#include "common/program/program_search.h"
#include "common/program/data_folder.h"
#include "tl/help_texts.h"
#include "tl/menu.h"
#include "tl/practice_offer.h"

namespace {

// The menu finishes or undoes what a killed run left in the folder, as
// every program does at its start, when no program writes there now (it
// holds the folder's lock meanwhile, and lets it go before it starts one).
// A set that could not be put right is named below the prompt.
void tidy_folder_for_menu(const std::filesystem::path& folder, std::vector<std::string>& after_run) {
  tal::FolderLock::Outcome outcome = tal::FolderLock::try_take(folder, "tl");
  if (!outcome.lock) return;
  const auto taken = outcome.lock->held() ? tal::JournalsTaken::kAll : tal::JournalsTaken::kOfEndedProcesses;
  for (const std::string& reason : tal::tidy_folder(folder, tal::system_files(), taken)) {
    after_run.push_back("! Files of an interrupted run are not in place: " + reason);
  }
}

}  // namespace

int main() {
  return tal::guarded_main("tl", nullptr, [] {
    // Taken before anything else, so that no program started from here
    // finds the lines of an earlier one.
    std::vector<std::string> after_run = tal::take_left_for_menu();
    std::optional<std::string> choice;
    {
      auto console = tal::make_process_console();
      console->set_help(tal::menu::help_texts());
      std::error_code error;
      const std::filesystem::path here = std::filesystem::current_path(error);
      if (!error) tidy_folder_for_menu(here, after_run);
      const bool left = !error && tal::menu::offer_practice_files(*console, tal::find_data_folder(), here) ==
                                      tal::menu::PracticeOffer::kLeft;
      if (!left) {
        choice = tal::menu::choose_program(
            *console, [](const std::string& name) { return tal::find_program(name).has_value(); }, after_run);
      }
      if (!choice) {
        console->line();
        console->line("BYE");
      }
    }
    if (!choice) return 0;
    const auto program = tal::find_program(*choice);
    if (program) tal::replace_process(program->c_str());
    return 1;
  });
}
