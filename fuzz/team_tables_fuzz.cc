// The team tables of a PRINT.FIL-like text, and a table written as the
// scoring program writes it. The input's lines are searched for tables;
// every point must come from a row between a table head and the line that
// ends its rows. The same bytes also give the rows of an all-school table,
// which must read back to the points its columns print.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/files/text_file.h"
#include "common/text/numeric.h"
#include "common/contest/school_table.h"
#include "fuzz/property.h"
#include "talgraph/team_points.h"
#include "talgraph/team_tables.h"

namespace tal::fuzz {
namespace {

using talgraph::TeamTable;

constexpr std::string_view kGraphScale = "  0        10";
// The head: the label, the subtitle and three more lines.
constexpr std::size_t kHeadLines = 5;
// All schools of a contest together hold at most 999 students, the most
// cards the scoring program takes.
constexpr int kMostStudents = 999;
// Rows written per input: a few show every rule, and printing is the slow part.
constexpr std::size_t kWrittenRows = 12;

std::string trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// Whether the table's head stands at lines[at] and its rows follow, each
// giving its point, up to a line that ends them or the end of the file.
// Gives the line after the table.
bool table_at(const std::vector<std::string>& lines, std::size_t at, const TeamTable& table, std::size_t& after) {
  if (at + kHeadLines > lines.size()) return false;
  if (trimmed(lines[at]) != table.title || trimmed(lines[at + 1]) != table.subtitle) return false;
  if (lines[at + 4].starts_with(kGraphScale)) return false;
  std::size_t row = at + kHeadLines;
  for (const TeamPoint& point : table.points) {
    if (row >= lines.size() || ends_team_rows(lines[row]) || team_point(lines[row]) != point) return false;
    ++row;
  }
  if (row < lines.size()) {
    if (!ends_team_rows(lines[row])) return false;
    ++row;
  } else if (table.points.empty()) {
    return false;  // a file that ends before the first row has no table there
  }
  after = row;
  return true;
}

void check_tables_found(const std::vector<std::string>& lines, const std::vector<TeamTable>& tables) {
  std::size_t from = 0;
  for (const TeamTable& table : tables) {
    require(table.title.starts_with(kSchoolTableLabel), "a table's title begins with the label", table.title);
    require(table.title == trimmed(table.title) && table.subtitle == trimmed(table.subtitle),
            "title and subtitle are trimmed", table.title);
    std::size_t after = 0;
    std::size_t at = from;
    while (at < lines.size() && !table_at(lines, at, table, after)) ++at;
    require(at < lines.size(), "every point comes from a row of a table head, in file order", table.title);
    from = after;
  }
}

void check_points(std::vector<TeamPoint> points) {
  const talgraph::ScoreRange range = talgraph::score_range(points);
  require(0 <= range.low && range.low <= 50 && 50 <= range.high && range.high <= 100,
          "the graph runs over 50 and stays within 0 to 100");
  long plotted = 0;
  for (int score = range.low; score <= range.high; ++score) {
    const ValueCounts counts = talgraph::counts_at(points, score);
    for (const int n : counts) plotted += n;
  }
  const long expected = std::count_if(points.begin(), points.end(), [&](const TeamPoint& p) {
    return p.x >= 0 && p.x <= 100 && p.y >= range.low && p.y <= range.high;
  });
  require(plotted == expected, "every point within the graph's range is plotted once");
  for (const TeamPoint& p : points) {
    if (p.y >= 0 && p.y <= 100) require(range.low <= p.y && p.y <= range.high, "the graph's range holds every score");
  }

  const std::vector<TeamPoint> before = points;
  talgraph::order_by_score(points);
  require(std::is_sorted(points.begin(), points.end(), [](const TeamPoint& a, const TeamPoint& b) { return a.y < b.y; }),
          "the points end in score order");
  require(std::is_permutation(points.begin(), points.end(), before.begin(), before.end()),
          "the ordering loses no point");
}

// The next bytes of the input as a number, 0 once they run out.
unsigned next_number(std::string_view& bytes, int count) {
  unsigned value = 0;
  for (int i = 0; i < count && !bytes.empty(); ++i) {
    value = value << 8 | static_cast<unsigned char>(bytes.front());
    bytes.remove_prefix(1);
  }
  return value;
}

char printable(unsigned byte) { return static_cast<char>(' ' + byte % 95); }

struct WrittenRow {
  SchoolTableRow row;
  int marked_tenths = 0;  // the # POINTS mean in tenths, as printed
  int score_tenths = 0;   // the SCORE mean in tenths, as printed
};

// A row of a contest within the stated limits: at most 999 students, means
// of percentages and scores 0 to 100; the means in tenths, as the table
// prints them.
WrittenRow row_of(std::string_view& bytes) {
  WrittenRow w;
  for (int i = 0; i < 3; ++i) w.row.school += printable(next_number(bytes, 1));
  w.row.students = static_cast<long>(next_number(bytes, 2) % (kMostStudents + 1));
  w.marked_tenths = static_cast<int>(next_number(bytes, 2) % 1001);
  w.score_tenths = static_cast<int>(next_number(bytes, 2) % 1001);
  w.row.marked_mean = single(w.marked_tenths / 10.0);
  w.row.score_mean = single(w.score_tenths / 10.0);
  w.row.marked_deviation = single(next_number(bytes, 1) / 4.0);
  w.row.right_mean = single(next_number(bytes, 1) / 2.5);
  w.row.right_deviation = single(next_number(bytes, 1) / 4.0);
  w.row.score_deviation = single(next_number(bytes, 1) / 4.0);
  w.row.part = std::string(1, printable(next_number(bytes, 1)));
  return w;
}

// The printed tenths rounded to whole numbers, halves to even. A school of
// Every row reads back at its means rounded to whole numbers: a school of
// 100 students or more overflows N, but its extra columns come out of the
// blanks after it, so the means stay in the columns read.
TeamPoint expected_point(const WrittenRow& w) {
  return {static_cast<long>(round_half_even(w.marked_tenths / 10.0)),
          static_cast<long>(round_half_even(w.score_tenths / 10.0))};
}

void check_written_table(std::string_view bytes) {
  const std::size_t subtitle_end = std::min<std::size_t>(bytes.find('\n'), 40);
  std::string subtitle;
  for (const char c : bytes.substr(0, subtitle_end)) subtitle += printable(static_cast<unsigned char>(c));
  bytes.remove_prefix(std::min(bytes.size(), subtitle_end + 1));

  std::string text = school_table_head(kSchoolTableTitle, subtitle);
  std::vector<WrittenRow> rows;
  while (!bytes.empty() && rows.size() < kWrittenRows) {
    rows.push_back(row_of(bytes));
    text += school_table_row(rows.back().row) + "\n";
  }
  text += school_table_foot(72.5f, 20);

  const std::vector<TeamTable> tables = talgraph::team_tables(split_lines(text));
  require(tables.size() == 1, "a written table is found once", text);
  require(tables[0].title == kSchoolTableTitle && tables[0].subtitle == trimmed(subtitle),
          "a written table keeps its title and subtitle", text);
  require(tables[0].points.size() == rows.size(), "every written row gives a point", text);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    require(tables[0].points[i] == expected_point(rows[i]), "a written row reads back to its points marked and score",
            school_table_row(rows[i].row));
  }
}

}  // namespace
}  // namespace tal::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tal;
  using namespace tal::fuzz;
  const std::string_view bytes = as_text(data, size);
  const std::vector<std::string> lines = split_lines(bytes);
  const std::vector<TeamTable> tables = talgraph::team_tables(lines);
  check_tables_found(lines, tables);
  for (const TeamTable& table : tables) check_points(table.points);
  check_written_table(bytes);
  return 0;
}
