#include "talcheck/bar_graph/bar_graph.h"

#include <array>
#include <cmath>

#include "common/text/plain_number.h"

namespace tal::talcheck {

namespace {

constexpr int kZoneWidth = 14;

// The first print zone that begins beyond the cursor column: zones begin at
// columns 1, 15, 29, ... and go on past the screen's width in a file.
int next_zone(int cursor_column) { return (cursor_column - 1) / kZoneWidth * kZoneWidth + kZoneWidth + 1; }

void print_in_next_zone(std::string& line, const std::string& text) {
  const int cursor = static_cast<int>(line.size()) + 1;
  line.append(static_cast<std::size_t>(next_zone(cursor) - cursor), ' ');
  line += text;
}

}  // namespace

std::string bar_graph_first_line(const std::string& file_name, const DateTime& at) {
  std::string line = file_name;
  print_in_next_zone(line, time_text(at));
  print_in_next_zone(line, date_text(at));
  return line;
}

std::string bar_graph_question_line(const std::vector<std::string>& converted, int question) {
  // The ordering sort of the column list by character code leaves equal
  // characters, which cannot be told apart, next to each other in code
  // order, so counting each code and writing the runs gives the very same
  // line in one pass instead of a sort of N characters.
  std::array<int, 256> count{};
  const std::size_t at = static_cast<std::size_t>(question) + 3;
  for (std::size_t n = 1; n < converted.size(); ++n) {
    const char mark = at < converted[n].size() ? converted[n][at] : ' ';
    ++count[static_cast<unsigned char>(mark)];
  }
  std::string line;
  line.reserve(converted.size() + 8);
  for (std::size_t code = 0; code < count.size(); ++code) {
    line.append(static_cast<std::size_t>(count[code]), static_cast<char>(code));
  }
  return line + "  " + plain_integer(question);
}

std::vector<std::string> bar_graph_lines(const std::string& file_name, const DateTime& at,
                                         const std::vector<std::string>& converted, int items) {
  std::vector<std::string> lines{bar_graph_first_line(file_name, at), ""};
  for (int j = 1; j <= items; ++j) lines.push_back(bar_graph_question_line(converted, j));
  return lines;
}

std::int64_t data_points(int cards, int items) { return std::int64_t{cards} * items; }

int bar_graph_progress(int question, int items) {
  if (items <= 0) return 0;
  // Each step is a single-precision operation, as the percentage is held.
  const float share = static_cast<float>(question) / static_cast<float>(items);
  const float percent = share * 100.0f;
  const float rounded = percent + 0.5f;
  return static_cast<int>(std::floor(rounded));
}

}  // namespace tal::talcheck
