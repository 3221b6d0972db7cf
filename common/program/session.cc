#include "common/program/session.h"

#include "common/program/after_run.h"
#include "common/program/beside_reports.h"
#include "common/program/data_folder.h"
#include "common/console/hand_over.h"
#include "common/program/replace_process.h"
#include "common/console/process_console.h"
#include "common/program/program_guard.h"
#include "common/program/folder_turn.h"

namespace tal {

namespace {

// The summary's line for a file beside the reports, written or not.
bool recorded(RunSummary& summary, const std::string& name, bool written) {
  if (written) summary.wrote(name);
  else summary.note(name + " NOT WRITTEN");
  return written;
}

}  // namespace

std::filesystem::path Session::suite_folder(const std::string& name) const {
  return folder_holding(name, folder, data_folder, files);
}

bool Session::write_beside(const std::string& name, std::string_view bytes) {
  return recorded(summary, name, write_beside_reports(console, file(name), bytes, files));
}

bool Session::write_beside(FileSet& set, const std::string& name, std::string_view bytes) {
  return recorded(summary, name, write_beside_reports(console, set, file(name), bytes));
}

bool Session::write_beside(FileSet& set, const std::string& name, const TextBlocks& text) {
  return recorded(summary, name, write_beside_reports(console, set, file(name), text));
}

bool run_dialogue(Session& session, Dialogue dialogue) {
  bool handed_over = false;
  try {
    dialogue(session);
  } catch (const HandOver&) {
    handed_over = true;
  } catch (...) {
    session.open_reports.drop_all();
    throw;
  }
  // The hand-over closes every file still open.
  session.open_reports.close_all(session.files);
  return handed_over;
}

int program_main(const char* program, Dialogue dialogue, const char* left_undone) {
  return program_main(program, dialogue, HelpTable{}, left_undone);
}

int program_main(const char* program, Dialogue dialogue, HelpTable help, const char* left_undone) {
  return guarded_main(program, left_undone, [program, dialogue, help] {
    SystemClock clock;
    {
      // The console restores the terminal when it goes out of scope, before
      // the menu program takes it over, and as an early end unwinds the run,
      // before its notice.
      std::unique_ptr<Console> console = make_process_console();
      console->set_help(help);
      Session session{*console, clock, std::filesystem::current_path(), find_data_folder()};
      // Held until the program hands over: the lock file goes at the exec.
      const std::optional<FolderLock> lock = wait_for_folder(*console, session.folder, program);
      if (!lock) {
        session.summary.note("Gave up waiting for the program writing in this folder");
      } else {
        const std::vector<std::string> left =
            tidy_working_folder(*console, session.folder, session.files, lock->held());
        for (const std::string& reason : left) session.summary.note("NOT RUN: " + reason);
        if (left.empty()) run_dialogue(session, dialogue);
      }
      leave_for_menu(summary_lines(program, session.summary, kSummaryWidth));
    }
    replace_process("tl");
    return 0;
  });
}

}  // namespace tal
