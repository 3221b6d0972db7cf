/*
 * Runs a dialogue from a queue of replies and records what it shows, splitting the transcript into
 * lines as the cursor changes rows.
 */
#include "common/console/memory_console.h"

#include "common/files/line_reader.h"

namespace tal {

MemoryConsole::MemoryConsole(std::vector<std::string> replies, Kept kept)
    : replies_(replies.begin(), replies.end()), kept_(kept) {}

std::string MemoryConsole::screen_text() const {
  std::string text;
  for (int r = 1; r <= Screen::kRows; ++r) text += screen_.row_text(r) + "\n";
  return text;
}

std::optional<std::string> MemoryConsole::read_reply() {
  // An empty queue gives no reply at all, rather than an empty one.
  if (replies_.empty()) return std::nullopt;
  // A reply is cut like a typed one.
  std::string reply = std::move(replies_.front());
  replies_.pop_front();
  if (reply.size() > kLongestLine) reply.resize(kLongestLine);
  return reply;
}

void MemoryConsole::shown(std::string_view text) {
  if (kept_ == Kept::kScreenOnly) return;
  transcript_.append(text);
  line_open_ = true;
}

void MemoryConsole::left_row() {
  if (kept_ == Kept::kScreenOnly) return;
  // Row changes with no shown() between them add no blank lines.
  if (line_open_) transcript_.append('\n');
  line_open_ = false;
}

}  // namespace tal
