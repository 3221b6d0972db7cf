#include "common/terminal_console.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "common/ansi.h"
#include "common/hand_over.h"
#include "common/keyboard.h"
#include "common/line_reader.h"
#include "common/terminal_mode.h"
#include "common/terminal_picture.h"
#include "common/terminal_resize.h"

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

std::string too_small_notice(WindowSize size) {
  return std::string(ansi::kClearTerminal) + "This window is " + std::to_string(size.columns) + " x " +
         std::to_string(size.rows) + ".\r\nThe screens need at least " + std::to_string(Screen::kColumns) +
         " columns and " + std::to_string(kNeededRows) + " rows.\r\n" +
         "Please enlarge the window and press <ENTER>.";
}

// The screen drawn in the top-left corner of the terminal, kept up to date
// after every console operation; replies are typed at the cursor. A resize,
// a cleared screen and Ctrl-L draw the whole terminal again from the
// screen, so that nothing left by the window or an earlier screen stays.
class TerminalConsole : public Console {
 public:
  TerminalConsole(int in_fd, int out_fd) : out_(out_fd), mode_(in_fd, out_fd), keyboard_(in_fd, resize_.fd()) {
    send(ansi::kResetAttributes);
    wait_for_room();
    redraw();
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
  void rang() override {
    changed();
    const char bell = ansi::kBell;
    send(std::string_view(&bell, 1));
  }
  void cleared() override { redraw_pending_ = true; }
  void changed() override {
    if (redraw_pending_) {
      redraw();
    } else {
      send(picture_.update(screen_));
    }
  }

 private:
  void send(std::string_view bytes) { write_all(out_, bytes); }
  void wait_for_room();
  void redraw();

  int out_;
  TerminalMode mode_;
  ResizeNotes resize_;
  Keyboard keyboard_;
  TerminalPicture picture_;
  bool redraw_pending_ = false;
};

// A window too small for the screens gets a notice until the operator
// enlarges it or presses a key (which is taken); the screens are drawn
// anyway after that.
void TerminalConsole::wait_for_room() {
  WindowSize size = window_size(out_);
  if (size.fits()) return;
  send(too_small_notice(size));
  for (;;) {
    if (keyboard_.wait_for_key(kSizeCheckMs) == Keyboard::Wait::kKey) {
      keyboard_.next();
      return;
    }
    const WindowSize now = window_size(out_);
    if (now.fits()) return;
    if (now.rows != size.rows || now.columns != size.columns) send(too_small_notice(now));
    size = now;
  }
}

void TerminalConsole::redraw() {
  redraw_pending_ = false;
  const WindowSize size = window_size(out_);
  picture_.set_rows(size.known() ? size.rows : Screen::kRows);
  picture_.forget();
  send(ansi::kClearTerminal);
  send(picture_.update(screen_));
}

std::optional<std::string> TerminalConsole::read_reply() {
  std::string reply;
  for (;;) {
    const Keyboard::Key key = keyboard_.next();
    switch (key.kind) {
      case Keyboard::Kind::kCharacter:
        // Past the longest line kept the characters are dropped unseen.
        if (reply.size() >= kLongestLine) break;
        reply += key.character;
        echo(key.character);
        break;
      case Keyboard::Kind::kErase:
        if (reply.empty()) break;
        reply.pop_back();
        unecho();
        break;
      case Keyboard::Kind::kEnter:
        return reply;
      case Keyboard::Kind::kEndOfText:
        // Ctrl-D at an empty reply leaves the program for the menu, as
        // BYE does; within a reply it is ignored.
        if (reply.empty()) hand_over();
        break;
      case Keyboard::Kind::kRedraw:
      case Keyboard::Kind::kResized:
        redraw();
        break;
      case Keyboard::Kind::kClosed:
        return std::nullopt;
      case Keyboard::Kind::kIgnored:
        break;
    }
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
    redraw();
  }
}

}  // namespace

std::unique_ptr<Console> make_terminal_console() {
  return std::make_unique<TerminalConsole>(STDIN_FILENO, STDOUT_FILENO);
}

}  // namespace tal
