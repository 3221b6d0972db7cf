// The scroll check, the final visual pass over the lines: where each reply
// at the scroll command and at a scrolled line leads, and the slots it shows.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "talfixup/line_store.h"

namespace tal::talfixup {

// The scroll check shows every slot of a store of 806 lines, slot 0 and the
// slots past the last line included, or every line of a longer deck.
inline constexpr long kScrollSlots = 806;

// The highest line number the scroll check shows.
long last_scroll_line(int line_count);

struct ScrollMove {
  enum Kind {
    kSave,          // on to the save step
    kEditLine,      // show line `line` alone and edit it, then the command again
    kScrollFrom,    // a new scroll page, scrolling from line `line`
    kNextLine,      // scroll on to line `line` (nothing is cleared)
    kEditScrolled,  // edit the line on the screen, then a new page showing it again
    kRedrawPage,    // a new scroll page showing line `line` again
    kCommand,       // back to the scroll command
    kNoSuchLine,    // line `line` is past either end: say so, then the command again
  };
  Kind kind = kSave;
  long line = 0;
};

// A reply at "(S)CROLL &/OR LINE # or <ENTER> key": empty, STOP or BYE
// saves; "S" and a number (none, or 0, meaning line 1) scrolls from that
// line; any other reply, "X" included, names one line by its numeric value,
// rounded. Line numbers run from 0 to last_line.
ScrollMove scroll_command(std::string_view reply, long last_line);

// A reply while line `line` is scrolled onto the screen: STOP or BYE saves,
// empty goes to the next line (past last_line there is none), "E" edits
// this one, "S" returns to the command, anything else shows this line again
// on a new page.
ScrollMove scroll_step(std::string_view reply, long line, long last_line);

// The lines the scroll check shows and edits: the stored lines, and the
// slots the file does not fill (slot 0 and those past the last line). Such
// a slot is empty until edited and keeps its edit on the screen, but the
// save step never writes it.
class ScrollSlots {
 public:
  explicit ScrollSlots(LineStore& store) : store_(store) {}

  long last() const { return last_scroll_line(store_.count()); }
  // True for the stored lines, the ones the save step writes.
  bool written(long number) const { return store_.holds(number); }
  // Line `number`, 0 to last().
  std::string& line(long number);

 private:
  LineStore& store_;
  std::map<long, std::string> unwritten_;
};

}  // namespace tal::talfixup
