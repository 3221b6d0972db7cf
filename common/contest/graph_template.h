// The 104-line graph templates of the suite (TLGRAPH1.DOC for the score
// plot, TLGRAPH2.DOC for the team graph) and the overlay of counts on them.
//   line 0          the heading;
//   line 101 - s    the grid line of score s (line 1 for 100, line 101 for 0);
//   lines 101, 102  the frame and the scale, written around the grid lines;
//   line 103        the legend.
// The count for value v (0 .. 100) stands at column v + 3 of a grid line,
// as long as every count to its left has one digit.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "common/files/file_system.h"
#include <string_view>
#include <vector>

namespace tal {

inline constexpr int kGraphTemplateLines = 104;
// Columns of a graph line at most.
inline constexpr int kGraphWidth = 110;

// A template line; a line the template lacks reads as empty.
const std::string& template_line(const std::vector<std::string>& graph, int line);
// The grid line of a score; empty for a score outside 0 .. 100.
const std::string& grid_line(const std::vector<std::string>& graph, int score);

// How many marks each value 0 .. 100 has on one grid line.
using ValueCounts = std::array<int, 101>;

// The count text of a grid line: first + 2 blanks, the count of every value
// from `first` to 100 as its decimal digits ("0" for none), then 5 blanks. A
// count of 10 or more takes a column per digit and pushes the counts to its
// right.
std::string count_text(const ValueCounts& counts, int first);

// What a graph line shows past the end of its count text.
enum class PastCounts {
  kTemplate,  // the template, up to the full width: every line is 110 wide
  kNothing,   // nothing: the line ends where the count text ends
};

// The count text laid over a template grid line, column by column from 1 to
// 110: where the count text shows a blank or a "0" the template character
// shows through (a blank beyond the end of the template line).
std::string overlay_counts(std::string_view counts, std::string_view grid, PastCounts past);

// The graph lines in their frame: template lines 102 and 101, the lines,
// then template lines 101, 102 and 103; every line ended.
std::string framed_graph(const std::vector<std::string>& graph, const std::vector<std::string>& lines);

// The most bytes read of a template: 104 lines of 110 columns take about
// 12 KB, so a file that runs past this is no template (a device, a huge
// sparse file) and is not read on.
inline constexpr std::uintmax_t kLargestTemplateBytes = 1024 * 1024;

// A template file as read: `found` is false when it could not be read, and
// `unreadable` then tells why a file that exists could not serve (empty for
// a missing one); `lines` holds its first lines, at most 104.
struct GraphTemplateFile {
  bool found = false;
  std::string unreadable;
  std::vector<std::string> lines;

  bool complete() const { return lines.size() == static_cast<std::size_t>(kGraphTemplateLines); }
};

// Reads the template of that name from the folder, its letter case ignored.
GraphTemplateFile read_graph_template(const std::filesystem::path& folder, const std::string& name,
                                      FileSystem& files = system_files());

// Why a template file that is not complete cannot serve, in the words of
// the programs' message: "COULD NOT FIND <name>, <what>: <outcome>." for a
// file not found, "COULD NOT READ <name> (<why>), <what>: <outcome>." for
// one that exists but cannot be read, "<name> HOLDS n LINES OF ITS 104: <outcome>." for a short
// one (the count as a plain number).
std::string graph_template_fault(const GraphTemplateFile& file, std::string_view name, std::string_view what,
                                 std::string_view outcome);

}  // namespace tal
