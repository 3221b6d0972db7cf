/*
 * Chooses the console from isatty on both standard streams: redirecting either one selects the
 * scripted console.
 */
#include "common/console/process_console.h"

#include <unistd.h>

#include "common/console/terminal_console.h"

namespace tal {

std::unique_ptr<Console> make_process_console() {
  if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)) return make_terminal_console();
  return make_script_console(STDIN_FILENO, stdout);
}

}  // namespace tal
