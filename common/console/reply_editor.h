// The reply being typed at a terminal prompt: its characters, the cursor
// within them, and the replies typed before at the same prompt, which Up
// and Down bring back. Apart from the screen, so that key sequences can be
// tried on it directly.
#pragma once

#include <cstddef>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/console/keyboard.h"
#include "common/console/screen.h"

namespace tal {

class ReplyEditor {
 public:
  // `earlier`: the replies typed before at this prompt, oldest first.
  explicit ReplyEditor(std::span<const std::string> earlier = {}) : earlier_(earlier), recalled_(earlier.size()) {}

  // Applies an editing key: a character goes in at the cursor; erase and
  // delete take the character before and at the cursor; the arrows, Home
  // and End move; Ctrl-K cuts from the cursor to the end, Ctrl-U clears the
  // reply; Up and Down step through the earlier replies, Down past the
  // latest back to the reply being typed. Other keys change nothing.
  void apply(const Keyboard::Key& key);
  void clear();

  const std::string& text() const { return text_; }
  std::size_t cursor() const { return cursor_; }

 private:
  void recall(std::size_t index);

  std::span<const std::string> earlier_;
  std::size_t recalled_;  // earlier_.size() while the reply is the operator's own
  std::string draft_;     // the operator's own reply while an earlier one shows
  std::string text_;
  std::size_t cursor_ = 0;
};

// Where the reply shows on the screen: from the cursor at the prompt's end
// on, wrapping past column 80 and scrolling the viewport as typed text
// does, so that a reply typed straight through leaves the screen as its
// echo would.
class ReplyField {
 public:
  explicit ReplyField(const Screen& screen) : row_(screen.row()), column_(screen.column()) {}

  // Writes the reply over the one shown before, blanks what is left of a
  // longer one, and puts the screen's cursor at the reply's cursor.
  void show(Screen& screen, std::string_view text, std::size_t cursor);

 private:
  // The row and column of the character at `index` of the reply.
  std::pair<int, int> cell(std::size_t index) const;

  int row_;
  int column_;
  std::size_t shown_ = 0;
};

// The replies typed at each prompt in this run, oldest first.
class ReplyHistory {
 public:
  std::span<const std::string> at(std::string_view prompt, bool verbatim) const;
  // An empty reply or the same reply again adds nothing.
  void add(std::string_view prompt, bool verbatim, std::string reply);

 private:
  std::map<std::pair<bool, std::string>, std::vector<std::string>, std::less<>> replies_;
};

}  // namespace tal
