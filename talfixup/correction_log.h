// The correction log, FIXUP.LOG beside the decks: what every run changed in
// a raw deck, so that a later question ("who changed card 017, and when?")
// has an answer even after the raw deck was saved over. The log only grows:
// each run that changed a line appends one section when it ends at the save
// step, saved or not, and earlier sections are never rewritten.
//
// A section, every line ended by CR LF:
//   hh:mm:ss mm-dd-yyyy  RAW.DOC  LINE 4  COLUMN 8     one entry a change,
//     WAS 0120010Y2 BDCE...                           in the order made:
//     NOW 012001002 BDCE...                           the line before and after
//   hh:mm:ss mm-dd-yyyy  RAW.DOC  SAVED 14 RECORDS IN CONTEST.DOC
//   (an empty line)
// The place after the line number is COLUMN c (a flagged ID column), ITEM i
// (a flagged item), ID FIELD (R), WHOLE LINE (RL), OLD "text" NEW "text" (a
// search and replace, both texts upper-cased) or MISSING TEST (a card typed
// in, which has no WAS line). A run left at the save question without
// saving ends with NOT SAVED in place of SAVED ...
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/contest/clock.h"
#include "common/console/console.h"
#include "common/files/file_system.h"

namespace tal::talfixup {

inline constexpr std::string_view kLogName = "FIXUP.LOG";

// Where on a line a change was made, as the log names it.
std::string column_place(int column);
std::string item_place(int item);
// The NEW step's edit: the edit mode (R, RL, or the text searched for) and
// the NEW reply as typed.
std::string edit_place(std::string_view edit_mode, std::string_view new_typed);
inline constexpr std::string_view kMissingTestPlace = "MISSING TEST";

// One change to one line of the deck.
struct LineChange {
  DateTime at;
  int line = 0;
  std::string place;
  std::optional<std::string> was;  // none for a missing test typed in
  std::string now;
};

// How a run ended at the save step: the corrected deck's name as used and
// its record count, or nothing saved.
struct RunEnd {
  DateTime at;
  std::optional<std::string> saved_as;
  int records = 0;
};

// The changes of one run, in the order the operator made them.
class CorrectionLog {
 public:
  // Line `number` went from `was` to `now`; a line left as it was (a blank
  // kept by a blank) is no change and is not recorded.
  void changed(const DateTime& at, int number, std::string_view place, const std::string& was,
               const std::string& now);
  // A card typed in the missing-test entry became line `number`.
  void typed_in(const DateTime& at, int number, const std::string& line);

  bool empty() const { return changes_.empty(); }
  const std::vector<LineChange>& changes() const { return changes_; }

 private:
  std::vector<LineChange> changes_;
};

// The section a run appends, in the layout above.
std::string log_section(std::string_view raw_name, const std::vector<LineChange>& changes, const RunEnd& end);

// Appends the run's section to FIXUP.LOG in the folder, unless the run
// changed nothing. A log that cannot be written stops nothing: the screen
// says so, and the log stays as it was.
void append_to_log(Console& console, const std::filesystem::path& folder, std::string_view raw_name,
                   const CorrectionLog& log, const RunEnd& end, FileSystem& files = system_files());

}  // namespace tal::talfixup
