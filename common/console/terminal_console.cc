#include "common/console/terminal_console.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include "common/console/ansi.h"
#include "common/text/card_text.h"
#include "common/console/hand_over.h"
#include "common/console/help_panel.h"
#include "common/console/keyboard.h"
#include "common/console/reply_editor.h"
#include "common/console/terminal_mode.h"
#include "common/console/terminal_picture.h"
#include "common/console/terminal_resize.h"

namespace tal {

namespace {

// How often the too-small notice looks at the window size again.
constexpr int kSizeCheckMs = 250;

// The screens use the viewport, rows 1 to 24; row 25 stays empty, so a
// window of 24 rows shows them whole.
constexpr int kNeededRows = Screen::kRows - 1;

struct WindowSize {
  int rows = 0;
  int columns = 0;
  // A terminal that does not tell its size is taken as large enough.
  bool known() const { return rows != 0 && columns != 0; }
  bool fits() const { return !known() || (rows >= kNeededRows && columns >= Screen::kColumns); }
};

WindowSize window_size(int fd) {
  winsize size{};
  if (ioctl(fd, TIOCGWINSZ, &size) != 0) return {};
  return {size.ws_row, size.ws_col};
}

constexpr std::string_view kTooSmall = "Please make the window at least 80 columns by 24 rows";

// The notice alone, in the middle of the window.
std::string too_small_notice(WindowSize size) {
  const int row = (size.rows + 1) / 2;
  const int column = std::max(1, (size.columns - static_cast<int>(kTooSmall.size())) / 2 + 1);
  return std::string(ansi::kClearTerminal) + ansi::cursor_to(row, column) + std::string(kTooSmall);
}

// The screen drawn in the top-left corner of the terminal, kept up to date
// after every console operation; replies are typed and edited at the
// cursor. A resize, a cleared screen and Ctrl-L draw the whole terminal
// again from the screen, so that nothing left by the window or an earlier
// screen stays. A window too small for the screen shows only a notice, and
// the program waits until the window is large enough again.
class TerminalConsole : public Console {
 public:
  TerminalConsole(int in_fd, int out_fd) : out_(out_fd), mode_(in_fd, out_fd), keyboard_(in_fd, resize_.fd()) {
    send(ansi::kResetAttributes);
    repaint();
  }
  // The terminal's settings, attributes and cursor come back as `mode_`
  // goes.
  ~TerminalConsole() override { send(picture_.update(screen_)); }
  TerminalConsole(const TerminalConsole&) = delete;
  TerminalConsole& operator=(const TerminalConsole&) = delete;

 protected:
  std::optional<std::string> read_reply() override;
  bool echoes_while_typing() const override { return true; }
  void wait(int seconds) override;
  bool wait_for_key(int milliseconds) override;
  void rang() override {
    changed();
    const char bell = ansi::kBell;
    send(std::string_view(&bell, 1));
  }
  void cleared() override { redraw_pending_ = true; }
  // The terminal is brought up to the screen model after each operation.
  bool follows_lines() const override { return false; }
  void changed() override {
    if (!window_size(out_).fits()) {
      wait_for_room();
    } else if (redraw_pending_) {
      redraw();
    } else {
      send(picture_.update(screen_));
    }
  }

 private:
  void send(std::string_view bytes) { write_all(out_, bytes); }
  void wait_for_room();
  void redraw();
  void repaint();
  void show_help();

  // "?" alone asks for help where the prompt has a help text that does
  // not take "?" as a reply; a verbatim reply takes any text.
  bool asks_for_help(const std::string& reply) const {
    const PromptHelp* help = help_at_hand();
    return !verbatim_at_hand() && help != nullptr && !help->takes_question_mark && trimmed(reply) == "?";
  }

  int out_;
  TerminalMode mode_;
  ResizeNotes resize_;
  Keyboard keyboard_;
  TerminalPicture picture_;
  bool redraw_pending_ = false;
  ReplyHistory history_;
};

// The notice stays until the window is large enough; keys typed meanwhile
// wait for the reply they belong to. Then the whole screen is drawn again.
void TerminalConsole::wait_for_room() {
  WindowSize size = window_size(out_);
  if (size.fits()) return;
  send(too_small_notice(size));
  for (;;) {
    keyboard_.wait_for_resize(kSizeCheckMs);
    const WindowSize now = window_size(out_);
    if (now.fits()) break;
    if (now.rows != size.rows || now.columns != size.columns) send(too_small_notice(now));
    size = now;
  }
  redraw();
}

void TerminalConsole::redraw() {
  redraw_pending_ = false;
  const WindowSize size = window_size(out_);
  picture_.set_rows(size.known() ? size.rows : Screen::kRows);
  picture_.forget();
  send(ansi::kClearTerminal);
  send(picture_.update(screen_));
}

// After a resize: the screen again, or the notice while it does not fit.
void TerminalConsole::repaint() {
  if (window_size(out_).fits()) {
    redraw();
  } else {
    wait_for_room();
  }
}

// The panel over the screen until a key, which is taken; then the screen
// exactly as it was, cursor and all.
void TerminalConsole::show_help() {
  const PromptHelp* help = help_at_hand();
  std::vector<std::string> decks;
  if (help != nullptr && help->lists_decks) {
    std::error_code error;
    decks = deck_file_lines(std::filesystem::current_path(error));
  }
  const Screen saved = screen_;
  draw_help_panel(screen_, help_panel_lines(help, decks));
  changed();
  for (;;) {
    const Keyboard::Key key = keyboard_.next();
    if (key.kind == Keyboard::Kind::kResized || key.kind == Keyboard::Kind::kRedraw) {
      repaint();
      continue;
    }
    if (key.kind == Keyboard::Kind::kClosed) throw InputEnded();
    break;
  }
  screen_ = saved;
  changed();
}

std::optional<std::string> TerminalConsole::read_reply() {
  ReplyEditor editor(history_.at(prompt_at_hand(), verbatim_at_hand()));
  ReplyField field(screen_);
  for (;;) {
    const Keyboard::Key key = keyboard_.next();
    switch (key.kind) {
      case Keyboard::Kind::kEnter:
        if (asks_for_help(editor.text())) {
          show_help();
          editor.clear();
          break;
        }
        // The cursor goes to the reply's end, where the line ends.
        editor.apply({Keyboard::Kind::kEnd});
        field.show(screen_, editor.text(), editor.cursor());
        history_.add(prompt_at_hand(), verbatim_at_hand(), editor.text());
        return editor.text();
      case Keyboard::Kind::kEndOfText:
        // Ctrl-D at an empty reply leaves the program for the menu, as
        // BYE does; within a reply it is ignored.
        if (editor.text().empty()) hand_over();
        break;
      case Keyboard::Kind::kHelp:
        show_help();
        break;
      case Keyboard::Kind::kRedraw:
        redraw();
        break;
      case Keyboard::Kind::kResized:
        repaint();
        break;
      case Keyboard::Kind::kClosed:
        return std::nullopt;
      default:
        editor.apply(key);
        break;
    }
    field.show(screen_, editor.text(), editor.cursor());
    changed();
  }
}

// A key ends the pause and stays for the next reply; a resize during the
// pause is repaired and the pause goes on.
void TerminalConsole::wait(int seconds) {
  if (seconds <= 0) return;
  using Clock = std::chrono::steady_clock;
  const auto end = Clock::now() + std::chrono::seconds(seconds);
  for (;;) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - Clock::now()).count();
    if (left <= 0) return;
    if (keyboard_.wait_for_key(static_cast<int>(left)) != Keyboard::Wait::kResized) return;
    repaint();
  }
}

// A resize is repaired and the wait goes on; the end of the input counts
// as a key, which the reply then meets.
bool TerminalConsole::wait_for_key(int milliseconds) {
  using Clock = std::chrono::steady_clock;
  const auto end = Clock::now() + std::chrono::milliseconds(milliseconds);
  for (;;) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - Clock::now()).count();
    if (left <= 0) return false;
    const Keyboard::Wait got = keyboard_.wait_for_key(static_cast<int>(left));
    if (got == Keyboard::Wait::kKey) return true;
    if (got == Keyboard::Wait::kTimeout) return false;
    repaint();
  }
}

}  // namespace

std::unique_ptr<Console> make_terminal_console() {
  return std::make_unique<TerminalConsole>(STDIN_FILENO, STDOUT_FILENO);
}

}  // namespace tal
