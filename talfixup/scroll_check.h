// The scroll check, the final visual pass over the lines: where each reply
// at the scroll command and at a scrolled line leads.
#pragma once

#include <string_view>

namespace tal::talfixup {

struct ScrollMove {
  enum Kind {
    kSave,           // on to the save step
    kEditLine,       // show line `line` alone and edit it, then the command again
    kScrollFrom,     // a new scroll page, scrolling from line `line`
    kNextLine,       // scroll on to line `line` (nothing is cleared)
    kEditScrolled,   // edit the line on the screen, then a new page showing it again
    kRedrawPage,     // a new scroll page showing line `line` again
    kCommand,        // back to the scroll command
    kNoSuchLine,     // line `line` is not held: say so, then the command again
    kEndOfLines,     // scrolled past the last line: say so, then the command again
  };
  Kind kind = kSave;
  long line = 0;
};

// A reply at "(S)CROLL &/OR LINE # or <ENTER> key": empty, STOP or BYE
// saves; "S" and a number (none, or 0, meaning line 1) scrolls from that
// line; any other reply names one line by its numeric value, rounded. A line
// outside 1 to line_count, 0 included, is not held and cannot be edited.
ScrollMove scroll_command(std::string_view reply, int line_count);

// A reply while line `line` is scrolled onto the screen: STOP or BYE saves,
// empty goes to the next line, "E" edits this one, "S" returns to the
// command, anything else shows this line again on a new page.
ScrollMove scroll_step(std::string_view reply, long line, int line_count);

}  // namespace tal::talfixup
