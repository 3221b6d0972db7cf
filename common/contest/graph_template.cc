/*
 * Loads a text template and draws counts over its grid lines. read_graph_template gathers at most
 * 104 lines, complete() tells whether that is enough, and graph_template_fault words the failure.
 * For drawing, grid_line picks the line of a score, count_text builds the digits, overlay_counts
 * merges the two and framed_graph wraps the result.
 */
#include "common/contest/graph_template.h"

#include <algorithm>

#include "common/text/card_text.h"
#include "common/files/line_reader.h"
#include "common/text/plain_number.h"
#include "common/files/text_file.h"

namespace tal {

const std::string& template_line(const std::vector<std::string>& graph, int line) {
  // Static because a reference is returned: the empty line must outlive the call. Otherwise the
  // result points into graph and lasts only as long as that line does.
  static const std::string kNone;
  return line >= 0 && line < static_cast<int>(graph.size()) ? graph[static_cast<std::size_t>(line)] : kNone;
}

const std::string& grid_line(const std::vector<std::string>& graph, int score) {
  static const std::string kNone;
  return score >= 0 && score <= 100 ? template_line(graph, 101 - score) : kNone;
}

std::string count_text(const ValueCounts& counts, int first) {
  // At 101 no count is printed, yet the text keeps its usual 103 + 5 = 108 columns.
  first = std::clamp(first, 0, 101);
  std::string text(static_cast<std::size_t>(first) + 2, ' ');
  for (int v = first; v <= 100; ++v) text += std::to_string(counts[static_cast<std::size_t>(v)]);
  return text + "     ";
}

std::string overlay_counts(std::string_view counts, std::string_view grid, PastCounts past) {
  const int width = past == PastCounts::kTemplate
                        ? kGraphWidth
                        : std::min(kGraphWidth, static_cast<int>(counts.size()));
  std::string line(static_cast<std::size_t>(width), ' ');
  for (int x = 1; x <= width; ++x) {
    const char c = column_char(counts, x);
    line[static_cast<std::size_t>(x - 1)] = c == ' ' || c == '0' ? column_char(grid, x) : c;
  }
  return line;
}

std::string framed_graph(const std::vector<std::string>& graph, const std::vector<std::string>& lines) {
  const auto at = [&](int line) -> const std::string& { return template_line(graph, line); };
  std::string text = at(102) + "\n" + at(101) + "\n";
  for (const std::string& line : lines) text += line + "\n";
  return text + at(101) + "\n" + at(102) + "\n" + at(103) + "\n";
}

GraphTemplateFile read_graph_template(const std::filesystem::path& folder, const std::string& name,
                                      FileSystem& files) {
  GraphTemplateFile file;
  LineReader reader(typed_file(folder, name, files), kLargestTemplateBytes, EmptyLinesAtEnd::kKept, files);
  // Lines past the template's own are never read.
  for (std::string line; file.lines.size() < static_cast<std::size_t>(kGraphTemplateLines) && reader.next(line);) {
    file.lines.push_back(std::move(line));
  }
  // A longer file stops at 104 lines still in kReading, a shorter one reaches kEnded; both are
  // found. The failing states drop lines already read, so no partial template is passed on.
  switch (reader.state()) {
    case LineReader::State::kReading:
    case LineReader::State::kEnded:
      file.found = true;
      break;
    case LineReader::State::kNotFound:
      file.lines.clear();
      break;
    case LineReader::State::kUnreadable:
    case LineReader::State::kTooLarge:
      file.lines.clear();
      file.unreadable = reader.error();
      break;
  }
  return file;
}

std::string graph_template_fault(const GraphTemplateFile& file, std::string_view name, std::string_view what,
                                 std::string_view outcome) {
  const std::string end = ": " + std::string(outcome) + ".";
  // Both failures leave found false; only the reason text separates an unreadable file from a
  // missing one.
  if (!file.found && !file.unreadable.empty()) {
    return "COULD NOT READ " + std::string(name) + " (" + file.unreadable + "), " + std::string(what) + end;
  }
  if (!file.found) return "COULD NOT FIND " + std::string(name) + ", " + std::string(what) + end;
  return std::string(name) + " HOLDS" + plain_integer(static_cast<int>(file.lines.size())) + "LINES OF ITS " +
         std::to_string(kGraphTemplateLines) + end;
}

}  // namespace tal
