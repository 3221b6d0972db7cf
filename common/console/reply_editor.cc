#include "common/console/reply_editor.h"

#include "common/files/line_reader.h"

namespace tal {

void ReplyEditor::apply(const Keyboard::Key& key) {
  using Kind = Keyboard::Kind;
  switch (key.kind) {
    case Kind::kCharacter:
      // Past the longest line kept, characters are dropped unseen, as a
      // deck's runaway line is cut.
      if (text_.size() >= kLongestLine) break;
      text_.insert(cursor_++, 1, key.character);
      break;
    case Kind::kErase:
      if (cursor_ > 0) text_.erase(--cursor_, 1);
      break;
    case Kind::kDelete:
      if (cursor_ < text_.size()) text_.erase(cursor_, 1);
      break;
    case Kind::kLeft:
      if (cursor_ > 0) --cursor_;
      break;
    case Kind::kRight:
      if (cursor_ < text_.size()) ++cursor_;
      break;
    case Kind::kHome:
      cursor_ = 0;
      break;
    case Kind::kEnd:
      cursor_ = text_.size();
      break;
    case Kind::kKillToEnd:
      text_.erase(cursor_);
      break;
    case Kind::kKillReply:
      clear();
      break;
    case Kind::kEarlier:
      if (recalled_ > 0) recall(recalled_ - 1);
      break;
    case Kind::kLater:
      if (recalled_ < earlier_.size()) recall(recalled_ + 1);
      break;
    default:
      break;
  }
}

void ReplyEditor::clear() {
  text_.clear();
  cursor_ = 0;
}

void ReplyEditor::recall(std::size_t index) {
  if (recalled_ == earlier_.size()) draft_ = text_;
  recalled_ = index;
  text_ = recalled_ == earlier_.size() ? draft_ : earlier_[recalled_];
  cursor_ = text_.size();
}

std::pair<int, int> ReplyField::cell(std::size_t index) const {
  // Column 81 is where the cursor stands after a prompt that filled its
  // row: the reply then starts on the next row.
  const std::size_t offset = static_cast<std::size_t>(column_ - 1) + index;
  const auto columns = static_cast<std::size_t>(Screen::kColumns);
  return {row_ + static_cast<int>(offset / columns), static_cast<int>(offset % columns) + 1};
}

void ReplyField::show(Screen& screen, std::string_view text, std::size_t cursor) {
  screen.place(row_, column_);
  screen.put(text);
  if (!text.empty()) {
    // A reply that ran past the viewport's bottom scrolled it, and the
    // prompt with it.
    row_ -= cell(text.size() - 1).first - screen.row();
  }
  if (shown_ > text.size()) screen.put(std::string(shown_ - text.size(), ' '));
  shown_ = text.size();
  if (cursor == 0) {
    screen.place(row_, column_);
  } else {
    // Just after the character before the cursor, as writing it left it.
    const auto [row, column] = cell(cursor - 1);
    screen.place(row, column + 1);
  }
}

std::span<const std::string> ReplyHistory::at(std::string_view prompt, bool verbatim) const {
  const auto found = replies_.find(std::pair(verbatim, std::string(prompt)));
  if (found == replies_.end()) return {};
  return found->second;
}

void ReplyHistory::add(std::string_view prompt, bool verbatim, std::string reply) {
  if (reply.empty()) return;
  auto& replies = replies_[std::pair(verbatim, std::string(prompt))];
  if (!replies.empty() && replies.back() == reply) return;
  replies.push_back(std::move(reply));
}

}  // namespace tal
