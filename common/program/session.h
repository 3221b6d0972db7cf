// What one run of a program works with: the console, the clock, the folder
// that holds the deck and the report files, the suite's data folder, the
// reports left open, and the file system that every file goes through.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "common/contest/clock.h"
#include "common/console/console.h"
#include "common/files/file_system.h"
#include "common/files/open_reports.h"
#include "common/program/run_summary.h"
#include "common/files/text_file.h"

namespace tal {

struct Session {
  Console& console;
  const Clock& clock;
  std::filesystem::path folder;
  // The suite's own data folder (as installed, or a build's data/), read
  // when the folder lacks one of its files (a graph template); nothing in a
  // run that has none.
  std::optional<std::filesystem::path> data_folder{};
  // Reports opened with open_report() that were not closed when their
  // stage was left; the end of the run writes or drops them.
  OpenReports open_reports{};
  // What the run wrote and found, for the menu to show after the hand-over.
  RunSummary summary{};
  // Every file of the run is read and written through it: the system's
  // own, or in a test one that fails on purpose.
  FileSystem& files = system_files();

  std::filesystem::path file(const std::string& name) const { return folder / name; }
  // The folder to read one of the suite's data files from: the folder's own
  // copy when it has one, else the data folder's.
  std::filesystem::path suite_folder(const std::string& name) const;

  // A report in the folder that may stay open across stages: when the run
  // hands over to the menu program with it still open, the hand-over closes
  // it and it is written; when the input ends early, it is dropped. The
  // summary counts it as written now: only a run that hands over shows one.
  ReportFile open_report(const std::string& name, WriteMode mode) {
    summary.wrote(name);
    return ReportFile(file(name), mode, &open_reports, files);
  }

  // A file of the folder written beside the reports (write_beside_reports),
  // recorded in the summary; one that could not be written is noted there.
  bool write_beside(const std::string& name, std::string_view bytes);
  // The same as one file of the reports' set (write_beside_reports): it is
  // in place when the set is committed.
  bool write_beside(FileSet& set, const std::string& name, std::string_view bytes);
  bool write_beside(FileSet& set, const std::string& name, const TextBlocks& text);
};

// A program's run from its opening screen. It ends by returning or by the
// hand-over (hand_over()); either way the menu program comes next.
using Dialogue = void (*)(Session&);

// Runs a dialogue in-process, as tests do: true when it ended with the
// hand-over to the menu program. Reports left open are written when the
// dialogue hands over or returns, and dropped when it ends by an exception
// (the input ended, a file could not be written), which is passed on.
bool run_dialogue(Session& session, Dialogue dialogue);

// The process entry of every program: the console for this process (a
// terminal, or a transcript of scripted replies), the system clock, the
// current folder and the data folder found from the program's own folder.
// Ends with the hand-over to `tl`, which is left the summary of the run
// (leave_for_menu). Every early end (the
// input ended, a file could not be written, any other fault, an ending
// signal) gives a line on stderr that says so and what that left undone:
// `left_undone`, which a program whose work is saved only at its end words
// for its own output; the status is then 1, or the end is by the signal
// (guarded_main).
int program_main(const char* program, Dialogue dialogue, const char* left_undone = "nothing more was written");
// The same, with the program's help texts for its prompts, which a terminal
// shows on F1.
int program_main(const char* program, Dialogue dialogue, HelpTable help,
                 const char* left_undone = "nothing more was written");

}  // namespace tal
