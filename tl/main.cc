// The menu program `tl`: shows the suite's programs and replaces itself
// with the one the operator chooses, found beside `tl` or else on PATH.
#include <optional>
#include <string>

#include "common/ending_notice.h"
#include "common/hand_over.h"
#include "common/process_console.h"
#include "common/program_search.h"
#include "tl/menu.h"

int main() {
  const tal::EndingNotice notice("tl", nullptr);
  std::optional<std::string> choice;
  {
    auto console = tal::make_process_console();
    choice = tal::menu::choose_program(
        *console, [](const std::string& name) { return tal::find_program(name).has_value(); });
    if (!choice) {
      console->line();
      console->line("BYE");
    }
  }
  if (!choice) return 0;
  const auto program = tal::find_program(*choice);
  if (program) tal::replace_process(program->c_str());
  return 1;
}
