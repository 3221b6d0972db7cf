// Scoring a read card column by column against the filled sheet.
#include "tests/scans/sheet_comparison.h"

#include <cstdio>

namespace tal::talscan::testing {

namespace {

bool sure(ColumnKind kind) {
  return kind == ColumnKind::kMarked || kind == ColumnKind::kBlank || kind == ColumnKind::kChanged ||
         kind == ColumnKind::kErased;
}

ColumnCounts scored(const ExpectedColumn& column, char read) {
  const char code = column.column <= 9 ? 'Y' : 'F';
  ColumnCounts counts;
  counts.columns = 1;
  if (read == column.expected) {
    counts.right = 1;
  } else if (read == code && column.outcome != Outcome::kMustFlag) {
    counts.flagged = 1;
  } else {
    counts.wrong = 1;
  }
  return counts;
}

std::string row(const char* name, const ColumnCounts& counts) {
  char line[128];
  std::snprintf(line, sizeof line, "  %-22s %7d %7d %7d %7d\n", name, counts.columns, counts.right, counts.flagged,
                counts.wrong);
  return line;
}

}  // namespace

ColumnCounts& ColumnCounts::operator+=(const ColumnCounts& other) {
  columns += other.columns;
  right += other.right;
  flagged += other.flagged;
  wrong += other.wrong;
  return *this;
}

SheetScore& SheetScore::operator+=(const SheetScore& other) {
  for (int kind = 0; kind < kColumnKinds; ++kind) {
    id[kind] += other.id[kind];
    answers[kind] += other.answers[kind];
  }
  strays += other.strays;
  sheets += other.sheets;
  return *this;
}

ColumnCounts SheetScore::total() const {
  ColumnCounts all;
  for (int kind = 0; kind < kColumnKinds; ++kind) {
    all += id[kind];
    all += answers[kind];
  }
  return all;
}

int SheetScore::wrong_unflagged() const { return total().wrong; }

int SheetScore::doubles_missed() const {
  const auto kind = static_cast<std::size_t>(ColumnKind::kDouble);
  return id[kind].wrong + answers[kind].wrong;
}

int SheetScore::clear_flagged() const {
  int flagged = 0;
  for (int kind = 0; kind < kColumnKinds; ++kind) {
    if (sure(static_cast<ColumnKind>(kind))) flagged += id[kind].flagged + answers[kind].flagged;
  }
  return flagged;
}

int SheetScore::clear_columns() const {
  int columns = 0;
  for (int kind = 0; kind < kColumnKinds; ++kind) {
    if (sure(static_cast<ColumnKind>(kind))) columns += id[kind].columns + answers[kind].columns;
  }
  return columns;
}

int SheetScore::plain_flagged() const {
  int flagged = 0;
  for (const ColumnKind kind : {ColumnKind::kMarked, ColumnKind::kBlank}) {
    flagged += id[static_cast<int>(kind)].flagged + answers[static_cast<int>(kind)].flagged;
  }
  return flagged;
}

int SheetScore::plain_columns() const {
  int columns = 0;
  for (const ColumnKind kind : {ColumnKind::kMarked, ColumnKind::kBlank}) {
    columns += id[static_cast<int>(kind)].columns + answers[static_cast<int>(kind)].columns;
  }
  return columns;
}

std::string SheetScore::table() const {
  std::string text = "  column kind            columns   right flagged   wrong\n";
  for (const auto& [field, counts] : {std::pair{"ID ", &id}, std::pair{"", &answers}}) {
    for (int kind = 0; kind < kColumnKinds; ++kind) {
      if ((*counts)[kind].columns == 0) continue;
      text += row((std::string(field) + kind_name(static_cast<ColumnKind>(kind))).c_str(), (*counts)[kind]);
    }
  }
  text += row("crossed by a stray", strays);
  return text;
}

SheetScore compare(const FilledSheet& expected, const std::string& card_read) {
  SheetScore score;
  score.sheets = 1;
  for (const ExpectedColumn& column : expected.columns) {
    const auto at = static_cast<std::size_t>(column.column - 1);
    const ColumnCounts counts = scored(column, at < card_read.size() ? card_read[at] : ' ');
    auto& by_kind = column.column <= 9 ? score.id : score.answers;
    by_kind[static_cast<std::size_t>(column.kind)] += counts;
    if (column.stray) score.strays += counts;
  }
  return score;
}

}  // namespace tal::talscan::testing
