#include "tl/menu.h"

#include "common/console/bye_reply.h"
#include "common/console/hand_over.h"
#include "common/text/numeric.h"
#include "tl/screens.h"

namespace tal::menu {

const std::vector<Program>& programs() {
  static const std::vector<Program> list = {
      {"talfixup", "correct the card reader's output"},
      {"talveron", "score the tests; rank the students and the schools"},
      {"talitems", "item analysis: histogram, every item, score plot"},
      {"talcheck", "find answer sheets not marked independently"},
      {"talgraph", "plot each school's quality against quantity"},
      {"talreport", "the results as a web page and a workbook"},
      {"talscan", "print answer sheets; read scanned sheets into a deck"},
  };
  return list;
}

std::optional<std::string> choose_program(Console& c,
                                          const std::function<bool(const std::string&)>& is_present,
                                          const std::vector<std::string>& after_run) {
  std::string notice;
  for (;;) {
    std::string reply;
    try {
      reply = ask_program(c, programs(), notice, after_run);
    } catch (const InputEnded&) {
      return std::nullopt;
    } catch (const HandOver&) {
      // Leaving the menu itself (Ctrl-D at a terminal) ends the suite.
      return std::nullopt;
    }
    if (is_bye(reply)) {
      // The farewell goes where the last program's lines stood below the
      // prompt, so they are cleared first rather than written over.
      if (!after_run.empty()) c.clear_band(c.row(), Screen::kRows - 1);
      return std::nullopt;
    }
    // The range is checked before the number becomes an index: with six programs 9 is refused,
    // while 4 reads entry 3, talcheck.
    const auto number = whole_number(reply);
    const int count = static_cast<int>(programs().size());
    if (reply.empty() || !number || *number < 1 || *number > count) {
      notice = "Please choose a program by its number, 1 to " + std::to_string(count) + ".";
      continue;
    }
    const std::string& name = programs()[*number - 1].name;
    if (is_present(name)) return name;
    notice = name + " is not installed yet; please choose another program.";
  }
}

}  // namespace tal::menu
