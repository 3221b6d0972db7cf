#include "common/console/console.h"

#include <algorithm>

#include "common/text/card_text.h"
#include "common/text/numeric.h"

namespace tal {

void Console::clear() {
  screen_.clear();
  cleared();
  left_row();
  changed();
}

void Console::move_to(int row, int column) {
  const int before = screen_.row();
  screen_.set_cursor(row, column);
  if (screen_.row() != before) left_row();
}

void Console::locate(int row, int column) {
  const int before_row = screen_.row();
  const int before_column = screen_.column();
  move_to(row, column);
  // Going back along the same row overwrites what is there: for a
  // transcript that is a new line too.
  if (screen_.row() == before_row && screen_.column() < before_column) left_row();
  changed();
}

void Console::tab(int column) {
  if (screen_.column() > column) end_line();
  if (screen_.column() < column) put_text(std::string(column - screen_.column(), ' '));
  changed();
}

void Console::set_viewport(int first, int last) {
  const int before = screen_.row();
  screen_.set_viewport(first, last);
  if (screen_.row() != before) left_row();
  changed();
}

void Console::reset_viewport() { set_viewport(1, Screen::kRows - 1); }

void Console::clear_band(int first, int last) {
  set_viewport(first, last);
  clear();
  reset_viewport();
}

void Console::put_text(std::string_view run) {
  if (run.empty()) return;
  const int before = screen_.row();
  screen_.put(run);
  if (screen_.row() != before) left_row();
  shown(run);
}

void Console::end_line() {
  screen_.line_end();
  left_row();
}

void Console::print(std::string_view text) {
  for (;;) {
    // Two searches for single characters run far faster than one for either.
    std::size_t stop = std::min(text.find('\n'), text.size());
    stop = std::min(text.substr(0, stop).find('\a'), stop);
    put_text(text.substr(0, stop));
    if (stop == text.size()) break;
    if (text[stop] == '\n') end_line();
    else rang();
    text.remove_prefix(stop + 1);
  }
  changed();
}

void Console::line_at(int column, std::string_view text) {
  tab(column);
  line(text);
}

void Console::echo(char c) {
  put_text(std::string_view(&c, 1));
  changed();
}

void Console::unecho() {
  // The last typed character may stand at the end of the row above when
  // the reply ran past column 80.
  int row = screen_.row();
  int column = screen_.column() - 1;
  if (column < 1) {
    if (row <= screen_.first_row()) return;
    --row;
    column = Screen::kColumns;
  }
  screen_.set_cursor(row, column);
  screen_.put(' ');
  screen_.set_cursor(row, column);
  changed();
}

std::string Console::typed_reply() {
  std::optional<std::string> reply = read_reply();
  if (!reply) throw InputEnded();
  // Control characters never reach the screen model.
  std::string typed;
  for (char c : *reply) {
    if (static_cast<unsigned char>(c) >= 32) typed += c;
  }
  if (!echoes_while_typing()) print(typed);
  print("\n");
  return typed;
}

std::string Console::prompt(std::string_view text) {
  prompt_at_hand_ = text;
  verbatim_at_hand_ = false;
  print(text);
  print("? ");
  return trimmed(typed_reply());
}

std::string Console::read_verbatim(std::string_view prompt) {
  prompt_at_hand_ = prompt;
  verbatim_at_hand_ = true;
  print(prompt);
  return typed_reply();
}

std::int16_t Console::prompt_number(std::string_view text) {
  for (;;) {
    const std::string reply = prompt(text);
    if (const auto value = whole_number(reply)) return *value;
    line("Please enter a whole number.");
  }
}

void Console::press_enter(std::string_view text) { prompt(text); }

void Console::pause(int seconds) {
  changed();
  wait(seconds);
}

}  // namespace tal
