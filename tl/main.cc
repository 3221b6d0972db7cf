// The menu program `tl`: in a folder that holds none of the suite's files it
// first offers to copy the practice files there; then it shows the suite's
// programs and replaces itself with the one the operator chooses, found
// beside `tl` or else on PATH. After a program's hand-over the menu shows
// what that program wrote and found (the lines it left for the menu).
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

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

int main() {
  return tal::guarded_main("tl", nullptr, [] {
    // Taken before anything else, so that no program started from here
    // finds the lines of an earlier one.
    const std::vector<std::string> after_run = tal::take_left_for_menu();
    std::optional<std::string> choice;
    {
      auto console = tal::make_process_console();
      console->set_help(tal::menu::help_texts());
      std::error_code error;
      const std::filesystem::path here = std::filesystem::current_path(error);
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
