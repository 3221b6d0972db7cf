// The one narrow interface through which every program talks to the
// operator. The screen model lives here, so the cursor row a program reads
// and the bands it clears behave alike on every back end; the back ends only
// show the model (a terminal, a transcript, or nothing) and supply replies.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "common/text/line_output.h"
#include "common/console/prompt_help.h"
#include "common/console/screen.h"

namespace tal {

// Raised when the operator's input ends while a reply is awaited.
class InputEnded : public std::runtime_error {
 public:
  InputEnded() : std::runtime_error("input ended while a reply was awaited") {}
};

class Console : public LineOutput {
 public:

  // Screen operations.
  void clear();
  void locate(int row, int column);
  // Move to column n: blanks up to it, or a line end first when the cursor
  // is already past it.
  void tab(int column) override;
  int row() const { return screen_.row(); }
  int column() const { return screen_.column(); }
  void set_viewport(int first, int last);
  void reset_viewport();
  // Blanks rows first..last and resets the viewport (the cleared band).
  void clear_band(int first, int last);

  // Prints text at the cursor: '\n' ends the line, '\a' sounds the bell,
  // other characters show as they stand.
  void print(std::string_view text) override;
  // Moves to the column, prints the text and ends the line.
  void line_at(int column, std::string_view text);
  void beep() { print("\a"); }

  // Prints the prompt followed by "? " and returns the reply with leading
  // and trailing blanks removed; the typed reply shows at the cursor, then
  // the cursor moves to the next line. Throws InputEnded at end of input;
  // at a terminal, Ctrl-D on an empty reply hands over to the menu instead
  // (HandOver), as leaving the program.
  std::string prompt(std::string_view text);
  // Prints the prompt text exactly as given and returns the line exactly as
  // typed, blanks included (a reply of one blank is " "); it shows at the
  // cursor, then the cursor moves to the next line. Ends like prompt() at
  // the end of the input and at Ctrl-D.
  std::string read_verbatim(std::string_view prompt);
  // A prompt whose reply is read as a whole number; a reply that is not one
  // is refused and the prompt shown again on a new line.
  std::int16_t prompt_number(std::string_view text);
  // Waits for a reply and ignores it.
  void press_enter(std::string_view text = "Please press <ENTER> key to continue");

  // Waits the given seconds; a key press ends the wait early.
  void pause(int seconds);
  // Waits up to the milliseconds for the operator to start a reply: true
  // when a key came, which stays for the next reply. A console whose
  // replies are given ahead (a script, a test's list) waits the time out
  // and returns false, so that its next reply stays the next prompt's.
  bool key_within(int milliseconds);

  const Screen& screen() const { return screen_; }

  // The program's help texts, by prompt text: a console at a terminal
  // shows the one for the prompt at hand on F1. The table must outlive the
  // console; scripted and memory consoles never show it.
  void set_help(HelpTable table) { help_ = table; }

 protected:
  // The prompt whose reply is awaited, as the dialogue gave it, and
  // whether the reply is read verbatim; its help text, or null.
  const std::string& prompt_at_hand() const { return prompt_at_hand_; }
  bool verbatim_at_hand() const { return verbatim_at_hand_; }
  const PromptHelp* help_at_hand() const { return find_help(help_, prompt_at_hand_, verbatim_at_hand_); }

  // The next reply line, or nothing when the input has ended. A back end
  // that echoes while the operator types calls echo() itself and returns
  // true from echoes_while_typing().
  virtual std::optional<std::string> read_reply() = 0;
  virtual bool echoes_while_typing() const { return false; }
  virtual void wait(int seconds) = 0;
  virtual bool wait_for_key(int milliseconds);

  // Notices for back ends that show the screen. The characters and rows
  // of a printed text are told before the screen shows them: a back end
  // reads the screen at changed() and rang().
  virtual void shown(std::string_view /*text*/) {}  // characters put at the cursor
  virtual void left_row() {}                        // the cursor went to another row
  virtual void cleared() {}                         // rows of the screen were blanked
  virtual void rang() {}                            // the bell
  virtual void changed() {}                         // after every operation
  // Whether the back end hears of every line of a printed text through
  // shown() and left_row(). One that only reads the screen (at changed()
  // and rang()) returns false: a long text then costs the screen model only
  // the lines that stay on it.
  virtual bool follows_lines() const { return true; }

  // For back ends that echo while typing: puts one typed character, or
  // takes back the last one of the current reply.
  void echo(char c);
  void unecho();

  Screen screen_;

 private:
  // Waits for a reply, shows it and ends the line; control characters are
  // left out of the reply and the screen alike.
  std::string typed_reply();
  void move_to(int row, int column);
  void put_text(std::string_view run);
  void end_line();
  // A text without bells; the plain way puts it line by line.
  void print_lines(std::string_view text);
  void print_each_line(std::string_view text);
  // The last lines of a text when they fill the viewport by themselves,
  // put on it without the back end hearing of them; false, and nothing
  // put, when the whole text does not fill it past its first line.
  bool put_last_rows(std::string_view text);

  HelpTable help_;
  std::string prompt_at_hand_;
  bool verbatim_at_hand_ = false;
};

}  // namespace tal
