/*
 * Turns the name into a path and hands it to execv, which comes back only on failure and so leads
 * to the notice.
 */
#include "common/program/replace_process.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/program/program_search.h"

namespace tal {

void replace_process(const char* name) {
  // Exec discards unflushed stdio buffers, so pending output goes out first.
  std::fflush(stdout);
  std::fflush(stderr);
  std::string program = name;
  if (program.find('/') == std::string::npos) {
    const auto found = find_program(program);
    program = found ? found->string() : std::string();
  }
  // Stands as the reason when the search finds nothing and execv is skipped.
  int error = ENOENT;
  if (!program.empty()) {
    char* const argv[] = {const_cast<char*>(name), nullptr};
    execv(program.c_str(), argv);
    error = errno;
  }
  std::fprintf(stderr, "The menu program %s could not be started (%s); returning to the shell.\n", name,
               std::strerror(error));
}

}  // namespace tal
