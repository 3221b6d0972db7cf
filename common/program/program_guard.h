// Every way a program's process can end early gives the operator a working
// terminal back and one line on standard error saying what happened and
// what that left undone, then a non-zero status:
// - an exception that leaves the run, of whatever type (the input ended, a
//   file that could not be written, a working folder deleted under the
//   program, memory ran out, any other fault): the console has restored the
//   terminal as the run unwound, the line follows, and the status is 1;
// - std::terminate (an exception where none may pass): the terminal is
//   restored, the line written, and the program aborts (SIGABRT);
// - Ctrl-C, SIGTERM, SIGQUIT, SIGHUP and abort(): the ending notice
//   (EndingNotice), and the program ends by that signal.
#pragma once

#include <exception>
#include <functional>
#include <string>

namespace tal {

// Runs the body of a program's main() and returns its status, or 1 after
// the notice when an exception leaves it. `left_undone` words what an early
// end leaves undone ("no corrected deck was saved"); null leaves it out of
// every notice, for a program that writes nothing.
int guarded_main(const char* program, const char* left_undone, const std::function<int()>& body);

// The line, ended, that says how the exception ended the run and what it
// left undone: "talcheck: the input ended while a reply was awaited;
// nothing more was written.". A file that could not be written is named in
// the file's own message ("talcheck: cannot write CONFIRM.FIL: No space left
// on device"). A folder error while the working folder cannot be reached
// says that the folder is gone.
std::string exit_notice(const char* program, const std::exception_ptr& error, const char* left_undone);

}  // namespace tal
