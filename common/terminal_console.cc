#include "common/terminal_console.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <string>

#include "common/ansi.h"
#include "common/keyboard.h"
#include "common/terminal_mode.h"
#include "common/terminal_picture.h"

namespace tal {

namespace {

// How often the too-small notice looks at the window size again.
constexpr int kSizeCheckMs = 250;

struct WindowSize {
  int rows = 0;
  int columns = 0;
  // A terminal that does not tell its size is taken as large enough.
  bool fits() const {
    return rows == 0 || columns == 0 || (rows >= Screen::kRows && columns >= Screen::kColumns);
  }
};

WindowSize window_size(int fd) {
  winsize size{};
  if (ioctl(fd, TIOCGWINSZ, &size) != 0) return {};
  return {size.ws_row, size.ws_col};
}

std::string too_small_notice(WindowSize size) {
  return std::string(ansi::kClearTerminal) + "This window is " + std::to_string(size.columns) + " x " +
         std::to_string(size.rows) + ".\r\nThe screens need at least " + std::to_string(Screen::kColumns) +
         " columns and " + std::to_string(Screen::kRows) + " rows.\r\n" +
         "Please enlarge the window and press <ENTER>.";
}

// The screen drawn in the top-left corner of the terminal, kept up to date
// after every console operation; replies are typed at the cursor.
class TerminalConsole : public Console {
 public:
  TerminalConsole(int in_fd, int out_fd) : out_(out_fd), mode_(in_fd, out_fd), keyboard_(in_fd) {
    send(ansi::kResetAttributes);
    send(ansi::kClearTerminal);
    wait_for_room();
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
  void changed() override { send(picture_.update(screen_)); }

 private:
  void send(std::string_view bytes) { write_all(out_, bytes); }
  void wait_for_room();

  int out_;
  TerminalMode mode_;
  Keyboard keyboard_;
  TerminalPicture picture_;
};

// A window too small for the screen gets a notice until the operator
// enlarges it or presses a key; the screen is drawn anyway after that.
void TerminalConsole::wait_for_room() {
  WindowSize size = window_size(out_);
  if (size.fits()) return;
  send(too_small_notice(size));
  while (!keyboard_.key_within(kSizeCheckMs)) {
    const WindowSize now = window_size(out_);
    if (now.fits()) break;
    if (now.rows != size.rows || now.columns != size.columns) send(too_small_notice(now));
    size = now;
  }
  send(ansi::kClearTerminal);
  picture_.forget();
}

std::optional<std::string> TerminalConsole::read_reply() {
  std::string reply;
  for (;;) {
    const Keyboard::Key key = keyboard_.next();
    switch (key.kind) {
      case Keyboard::Kind::kCharacter:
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
        if (reply.empty()) return std::nullopt;
        break;
      case Keyboard::Kind::kClosed:
        return std::nullopt;
      case Keyboard::Kind::kIgnored:
        break;
    }
  }
}

void TerminalConsole::wait(int seconds) {
  if (seconds > 0) keyboard_.key_within(seconds * 1000);
}

}  // namespace

std::unique_ptr<Console> make_terminal_console() {
  return std::make_unique<TerminalConsole>(STDIN_FILENO, STDOUT_FILENO);
}

}  // namespace tal
