// The editing dialogue of the correction program, from the first check pass
// to the end of the scroll check. Every reply at a flagged position, at the
// OLD and NEW prompts and in the missing-test entry is read verbatim, so
// that a single blank is a reply of its own.
#include "talfixup/correction.h"

#include <vector>

#include "talfixup/line_editor.h"
#include "talfixup/replies.h"
#include "talfixup/screens.h"
#include "talfixup/scroll_check.h"

namespace tal::talfixup {

namespace {

// A STOP or BYE of the editing dialogue: the save step comes next, from
// however deep in a pass it was typed.
struct SaveWanted {};

[[noreturn]] void to_save_step() { throw SaveWanted{}; }

Console& console_of(Correction& c) { return c.session.console; }

void show_numbered_line(Correction& c, int number) {
  show_line(console_of(c), number, c.store.line(number), c.last_item);
}

// A line the editing dialogue changes: its number and text, and whether
// the save step writes it. A scroll slot that the file does not fill is
// edited on the screen only, so its edits are not logged.
struct EditedLine {
  int number;
  std::string& text;
  bool written = true;
};

EditedLine stored_line(Correction& c, int number) { return {number, c.store.line(number)}; }

// Logs the change of a line written by the save step, at the session's time.
void log_change(Correction& c, const EditedLine& line, std::string_view place, const std::string& was) {
  if (line.written) c.log.changed(c.session.clock.now(), line.number, place, was, line.text);
}

// The NEW step: the ruler of the edit mode, the NEW reply and its edit of
// the line. Shows "NO FIND" when a searched text is not in the line.
EditResult new_step(Correction& c, const EditedLine& line, std::string_view edit_mode) {
  Console& console = console_of(c);
  show_new_ruler(console, edit_mode, c.last_item);
  const std::string typed = console.read_verbatim(kNewPrompt);
  const std::string was = line.text;
  const EditResult result = apply_edit(line.text, edit_mode, typed);
  if (result == EditResult::kNoFind) show_no_find(console, edit_mode);
  log_change(c, line, edit_place(edit_mode, typed), was);
  return result;
}

// The OLD step for a line already on the screen; a text the line does not
// hold asks OLD again.
void old_step(Correction& c, const EditedLine& line) {
  for (;;) {
    const OldReply reply = old_reply(console_of(c).read_verbatim(kOldPrompt));
    if (reply.action == OldAction::kNoChange) return;
    if (reply.action == OldAction::kSave) to_save_step();
    if (new_step(c, line, reply.edit_mode) != EditResult::kNoFind) return;
  }
}

// A flagged position of a stored line becomes the replacement character.
void replace_flagged(Correction& c, int number, std::size_t index, char replacement, std::string_view place) {
  const EditedLine line = stored_line(c, number);
  const std::string was = line.text;
  line.text[index] = replacement;
  log_change(c, line, place, was);
}

// Asks at one flagged ID column until it is settled. False when the line
// editor replaced the ID field or the line, which ends the field's check.
bool settle_id_column(Correction& c, int number, int column) {
  Console& console = console_of(c);
  show_id_question(console, column);
  for (;;) {
    const FlagReply reply = id_flag_reply(console.read_verbatim(kShortPrompt));
    switch (reply.action) {
      case FlagAction::kAskAgain:
        break;  // "? " alone, the column is not shown again
      case FlagAction::kSave:
        to_save_step();
      case FlagAction::kEdit:
        if (new_step(c, stored_line(c, number), reply.edit_mode) != EditResult::kNoChange) return false;
        show_id_question(console, column);
        break;
      case FlagAction::kReplace:
        replace_flagged(c, number, static_cast<std::size_t>(column - 1), reply.replacement, column_place(column));
        return true;
    }
  }
}

// Asks at one flagged item until it is settled, the question shown each
// time. False when the line editor replaced the ID field or the line.
bool settle_item(Correction& c, int number, int item) {
  Console& console = console_of(c);
  for (;;) {
    show_item_question(console, item);
    const FlagReply reply = answer_flag_reply(console.read_verbatim(kNoPrompt));
    switch (reply.action) {
      case FlagAction::kAskAgain:
        break;
      case FlagAction::kSave:
        to_save_step();
      case FlagAction::kEdit:
        if (new_step(c, stored_line(c, number), reply.edit_mode) != EditResult::kNoChange) return false;
        break;
      case FlagAction::kReplace:
        replace_flagged(c, number, static_cast<std::size_t>(item + 10 - 1), reply.replacement, item_place(item));
        return true;
    }
  }
}

void check_id_field(Correction& c, int number) {
  const std::vector<int> columns = id_flags(c.store.line(number));
  if (columns.empty()) return;
  show_id_failures(console_of(c), number, c.store.line(number), c.last_item, columns);
  for (int column : columns) {
    if (!settle_id_column(c, number, column)) return;
  }
}

void check_separator(Correction& c, int number) {
  if (!separator_marked(c.store.line(number))) return;
  show_separator_marked(console_of(c), number);
  show_numbered_line(c, number);
  old_step(c, stored_line(c, number));
}

void check_answer_field(Correction& c, int number) {
  const std::vector<int> items = answer_flags(c.store.line(number), c.last_item, c.mode);
  if (items.empty()) return;
  show_answer_failures(console_of(c), number, c.store.line(number), c.last_item, items);
  for (int item : items) {
    if (!settle_item(c, number, item)) return;
  }
}

// One pass from the start line over the lines held when it begins.
void check_pass(Correction& c) {
  show_check_pass_head(console_of(c));
  const int last = c.store.count();
  for (int number = c.start_line; number <= last; ++number) {
    check_id_field(c, number);
    check_separator(c, number);
    check_answer_field(c, number);
  }
}

void enter_missing_tests(Correction& c) {
  Console& console = console_of(c);
  show_missing_test_entry(console, c.last_item);
  for (;;) {
    MissingTest test = missing_test_reply(console.read_verbatim(kShortPrompt));
    if (test.action == MissingAction::kEnd) return;
    if (test.action == MissingAction::kSave) to_save_step();
    c.store.append(test.line);
    c.log.typed_in(c.session.clock.now(), c.store.count(), test.line);
  }
}

bool recheck_wanted(Correction& c) {
  switch (recheck_choice(ask_recheck(console_of(c)))) {
    case RecheckChoice::kSave:
      to_save_step();
    case RecheckChoice::kScroll:
      return false;
    case RecheckChoice::kRecheck:
      break;
  }
  return true;
}

// A slot on the screen as a line is shown, and, for a slot the file does
// not fill, that its edit is not written.
void show_slot(Correction& c, ScrollSlots& slots, int number) {
  show_line(console_of(c), number, slots.line(number), c.last_item);
  if (!slots.written(number)) show_not_written(console_of(c));
}

// Scrolls from a line, page by page, until the operator goes back to the
// scroll command or scrolls past the last line number.
void scroll_from(Correction& c, ScrollSlots& slots, long first) {
  Console& console = console_of(c);
  int number = static_cast<int>(first);
  for (;;) {
    show_scroll_page(console);
    for (bool same_page = true; same_page;) {
      show_slot(c, slots, number);
      const ScrollMove move = scroll_step(ask_scroll_step(console), number, slots.last());
      switch (move.kind) {
        case ScrollMove::kSave:
          to_save_step();
        case ScrollMove::kNextLine:
          number = static_cast<int>(move.line);
          break;
        case ScrollMove::kEditScrolled:
          old_step(c, {number, slots.line(number), slots.written(number)});
          same_page = false;
          break;
        case ScrollMove::kNoSuchLine:
          show_no_such_line(console, move.line, slots.last());
          return;
        case ScrollMove::kCommand:
          return;
        default:  // kRedrawPage
          same_page = false;
          break;
      }
    }
  }
}

// The final visual check; returns when the save step is next.
void scroll_check(Correction& c) {
  Console& console = console_of(c);
  ScrollSlots slots(c.store);
  show_scroll_head(console);
  for (;;) {
    const ScrollMove move = scroll_command(ask_scroll_command(console), slots.last());
    switch (move.kind) {
      case ScrollMove::kSave:
        return;
      case ScrollMove::kEditLine:
        show_slot(c, slots, static_cast<int>(move.line));
        old_step(c, {static_cast<int>(move.line), slots.line(move.line), slots.written(move.line)});
        break;
      case ScrollMove::kScrollFrom:
        scroll_from(c, slots, move.line);
        break;
      default:  // kNoSuchLine
        show_no_such_line(console, move.line, slots.last());
        break;
    }
  }
}

}  // namespace

void correct_lines(Correction& correction) {
  try {
    do {
      check_pass(correction);
      enter_missing_tests(correction);
    } while (recheck_wanted(correction));
    scroll_check(correction);
  } catch (const SaveWanted&) {
  }
}

}  // namespace tal::talfixup
