#include "common/console/console.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <thread>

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
  // The bells are looked for once over the whole text: most texts have none.
  for (std::size_t bell = text.find('\a'); bell != std::string_view::npos; bell = text.find('\a')) {
    print_lines(text.substr(0, bell));
    rang();
    text.remove_prefix(bell + 1);
  }
  print_lines(text);
  changed();
}

namespace {

// A line of a text being printed, and where the cursor stood when it
// began. Page rows number the rows the text passes through, down from the
// viewport's top as it stood before the text, as on an endless page: after
// s scrolls the viewport shows page rows s and on. Left uninitialised
// until a line is put in, so that a short text pays nothing for the room
// of a screenful.
struct PrintedLine {
  std::string_view text;
  bool ended;  // by a line end
  int row;
  int column;
  long scrolls;
  long last_page_row;  // where the line's last character went
};

}  // namespace

// Only the last rows of a long text stay on the screen. The cursor is
// followed through every line, wraps and scrolls counted, and the back end
// hears of every line; then only the lines that reach the rows still shown
// are drawn, on the viewport scrolled as far as the lines before them
// scrolled it. A cursor outside the viewport takes the plain way.
void Console::print_lines(std::string_view text) {
  if (text.empty()) return;
  const int first = screen_.first_row();
  const int last = screen_.last_row();
  if (screen_.row() < first || screen_.row() > last) {
    print_each_line(text);
    return;
  }
  if (!follows_lines() && put_last_rows(text)) return;
  int row = screen_.row();
  int column = screen_.column();
  long scrolls = 0;
  const auto move_down = [&](long rows) {
    const long within = std::min<long>(rows, last - row);
    row += static_cast<int>(within);
    scrolls += rows - within;
  };
  // The lines that end on the rows shown at the end are among the last
  // kRows: every later one starts a row further down.
  std::array<PrintedLine, Screen::kRows> recent;
  std::size_t lines = 0;
  for (;;) {
    const std::size_t end = text.find('\n');
    PrintedLine& line = recent[lines++ % recent.size()];
    line = {.text = text.substr(0, end), .ended = end != std::string_view::npos, .row = row, .column = column,
            .scrolls = scrolls, .last_page_row = 0};
    if (!line.text.empty()) {
      const int before = row;
      const long room = Screen::kColumns + 1 - column;
      const long length = static_cast<long>(line.text.size());
      if (length <= room) {
        column += static_cast<int>(length);
      } else {
        // Each character past column 80 wraps to the next row first.
        const long over = length - room;
        const long wraps = (over + Screen::kColumns - 1) / Screen::kColumns;
        move_down(wraps);
        column = static_cast<int>(over - (wraps - 1) * Screen::kColumns) + 1;
      }
      if (row != before) left_row();
      shown(line.text);
    }
    line.last_page_row = row - first + scrolls;
    if (!line.ended) break;
    move_down(1);
    column = 1;
    left_row();
    text.remove_prefix(end + 1);
  }
  std::size_t from = lines > recent.size() ? lines - recent.size() : 0;
  while (recent[from % recent.size()].last_page_row < scrolls) ++from;
  const PrintedLine& start = recent[from % recent.size()];
  screen_.scroll_lines(start.scrolls);
  screen_.place(start.row, start.column);
  for (; from < lines; ++from) {
    const PrintedLine& line = recent[from % recent.size()];
    screen_.put(line.text);
    if (line.ended) screen_.line_end();
  }
}

// Lines that start at column 1 and fill the viewport by themselves leave
// it the same whatever stood there and wherever the text began: everything
// before them scrolls off. They are found from the end of the text, and put
// from the top of the blanked viewport.
bool Console::put_last_rows(std::string_view text) {
  const long height = screen_.last_row() - screen_.first_row() + 1;
  long rows = 0;
  std::size_t end = text.size();  // of the line being counted
  std::size_t start = 0;
  for (;;) {
    if (end == 0) return false;
    const std::size_t line_end = text.rfind('\n', end - 1);
    if (line_end == std::string_view::npos) return false;
    start = line_end + 1;
    // A line from column 1 takes a row for every 80 characters begun, an
    // empty one a row too.
    rows += std::max<long>(1, (static_cast<long>(end - start) + Screen::kColumns - 1) / Screen::kColumns);
    if (rows >= height) break;
    end = line_end;
  }
  screen_.scroll_lines(height);
  screen_.set_cursor(screen_.first_row(), 1);
  text.remove_prefix(start);
  for (;;) {
    const std::size_t line_end = text.find('\n');
    screen_.put(text.substr(0, line_end));
    if (line_end == std::string_view::npos) return true;
    screen_.line_end();
    text.remove_prefix(line_end + 1);
  }
}

void Console::print_each_line(std::string_view text) {
  for (;;) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    put_text(text.substr(0, end));
    if (end == text.size()) return;
    end_line();
    text.remove_prefix(end + 1);
  }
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

bool Console::key_within(int milliseconds) {
  changed();
  return wait_for_key(milliseconds);
}

bool Console::wait_for_key(int milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
  return false;
}

}  // namespace tal
