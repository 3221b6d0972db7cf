/*
 * Replaces the running process with the named program, returning only if that fails.
 */
#include "common/hand_over.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace tal {

void replace_process(const char* name) {
  // A successful exec discards stdio buffers, so unflushed text would be lost.
  std::fflush(stdout);
  std::fflush(stderr);
  char* const argv[] = {const_cast<char*>(name), nullptr};
  execvp(name, argv);
  std::fprintf(stderr, "The menu program %s could not be started (%s); returning to the shell.\n",
               name, std::strerror(errno));
}

}  // namespace tal
