// A console with no terminal behind it: replies come from a list (each cut
// at kLongestLine characters, as a typed one is), pauses
// take no time, and tests read the screen at given rows and columns.
// Everything shown is also kept in a transcript, unless the console is
// made to keep the screen alone, as a terminal does: then a long text costs
// only the lines that stay on the screen, as it does at a terminal, which
// is what a benchmark of a whole run wants.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "common/console/console.h"
#include "common/console/transcript.h"

namespace tal {

class MemoryConsole : public Console {
 public:
  enum class Kept { kTranscript, kScreenOnly };
  explicit MemoryConsole(std::vector<std::string> replies = {}, Kept kept = Kept::kTranscript);

  void add_reply(std::string reply) { replies_.push_back(std::move(reply)); }
  std::size_t replies_left() const { return replies_.size(); }
  int bells() const { return bells_; }
  const std::vector<int>& pauses() const { return pauses_; }
  // Everything shown, in order: a new line whenever the cursor went to
  // another row, as the scripted transcript has it. Empty when only the
  // screen is kept.
  std::string transcript() const { return transcript_.joined(); }
  // The rows of the screen as they stand, trailing blanks dropped, each
  // followed by a line end.
  std::string screen_text() const;

 protected:
  std::optional<std::string> read_reply() override;
  void wait(int seconds) override { pauses_.push_back(seconds); }
  void shown(std::string_view text) override;
  void left_row() override;
  void rang() override { ++bells_; }
  bool follows_lines() const override { return kept_ == Kept::kTranscript; }

 private:
  std::deque<std::string> replies_;
  Kept kept_;
  Transcript transcript_;
  bool line_open_ = false;
  int bells_ = 0;
  std::vector<int> pauses_;
};

}  // namespace tal
