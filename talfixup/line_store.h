// The lines of a raw deck as the correction program holds them: numbered
// from 1 in file order, each cut to the last item's column, with the missing
// tests the operator types appended behind them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/text/line_output.h"
#include "common/files/line_reader.h"
#include "talfixup/failure_flags.h"

namespace tal::talfixup {

class LineStore {
 public:
  LineStore() = default;
  explicit LineStore(std::vector<std::string> lines) : lines_(std::move(lines)) {}

  int count() const { return static_cast<int>(lines_.size()); }
  // True for the line numbers 1 to count().
  bool holds(long number) const { return number >= 1 && number <= count(); }

  // Line number n (1 to count()); any other number throws std::out_of_range.
  const std::string& line(int number) const { return lines_.at(index(number)); }
  std::string& line(int number) { return lines_.at(index(number)); }

  // A missing test goes behind the last line, as typed.
  void append(std::string line) { lines_.push_back(std::move(line)); }

  const std::vector<std::string>& lines() const { return lines_; }

 private:
  static std::size_t index(int number) { return number >= 1 ? static_cast<std::size_t>(number - 1) : SIZE_MAX; }
  std::vector<std::string> lines_;
};

// The raw deck's lines as the store holds them: one line per file line (by
// the line reader's rule, so the empty lines at the end are none), each cut to its first last_item + 10 characters, never padded.
// The store grows with the file, so a deck of any length is held whole. A
// last item outside 1 to 100 keeps the whole answer field, as
// last_item_from. Reads until the reader stops; its state() then tells
// whether the file ended or failed.
LineStore load_raw_deck(LineReader& reader, int last_item);
LineStore load_raw_deck(std::string_view bytes, int last_item);

// The corrected deck: every line held, in order, one output line each.
void write_corrected_deck(const LineStore& store, LineOutput& out);

}  // namespace tal::talfixup
