#include "talgraph/team_tables.h"

#include <cstddef>
#include <string_view>
#include <utility>

#include "common/text/card_text.h"

namespace tal::talgraph {

namespace {

// The beginning of the team graph's scale line, which marks a graph that an
// earlier run appended to PRINT.FIL.
constexpr std::string_view kGraphScale = "  0        10";

bool is_label(std::string_view line) { return trimmed(line).starts_with(kSchoolTableLabel); }

// Walks through lines already read, one at a time, as the search goes.
class LineCursor {
 public:
  explicit LineCursor(const std::vector<std::string>& lines) : lines_(lines) {}
  bool at_end() const { return next_ >= lines_.size(); }
  const std::string& read() { return lines_[next_++]; }

 private:
  const std::vector<std::string>& lines_;
  std::size_t next_ = 0;
};

enum class Head {
  kTable,         // the rows follow
  kEarlierGraph,  // a graph appended by an earlier run
  kCut,           // the file ended inside the head
};

// The head after a label line: the subtitle, then three lines of which the
// last tells an earlier graph.
Head read_head(LineCursor& reader, TeamTable& table) {
  if (reader.at_end()) return Head::kCut;
  table.subtitle = trimmed(reader.read());
  std::string_view third;
  for (int i = 0; i < 3; ++i) {
    if (reader.at_end()) return Head::kCut;
    third = reader.read();
  }
  return third.starts_with(kGraphScale) ? Head::kEarlierGraph : Head::kTable;
}

// The rows up to the line that ends them. False when the file ended before
// the first row.
bool read_rows(LineCursor& reader, TeamTable& table) {
  while (!reader.at_end()) {
    const std::string& line = reader.read();
    if (ends_team_rows(line)) return true;
    table.points.push_back(team_point(line));
    table.teams.push_back(team_label(line));
  }
  return !table.points.empty();
}

}  // namespace

std::string team_label(std::string_view row) {
  const std::string_view before_x = row.substr(0, 11);
  const std::size_t first = before_x.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const std::size_t end = before_x.find(' ', first);
  return std::string(before_x.substr(first, end == std::string_view::npos ? end : end - first));
}

TableSearch search_tables(const std::vector<std::string>& lines) {
  TableSearch found;
  LineCursor reader(lines);
  while (!reader.at_end()) {
    const std::string& line = reader.read();
    if (!is_label(line)) continue;
    TeamTable table{.title = trimmed(line), .subtitle = {}, .points = {}, .teams = {}};
    const Head head = read_head(reader, table);
    if (head == Head::kEarlierGraph) ++found.earlier_graphs;
    if (head == Head::kTable && read_rows(reader, table)) found.tables.push_back(std::move(table));
  }
  return found;
}

std::vector<TeamTable> team_tables(const std::vector<std::string>& lines) { return search_tables(lines).tables; }

}  // namespace tal::talgraph
