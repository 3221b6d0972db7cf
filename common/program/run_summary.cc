/*
 * Collects the files and notes of a run and turns them into lines of bounded width and number.
 * RunSummary keeps one entry for each file name, and summary_lines packs those entries into
 * comma-separated lines with the notes after them. listed_line and fitted_lines shorten a list of
 * items or of lines and state how much was left out. fitted_lines writes its count line from the
 * same two constants that lines_counted_by parses, so the wording must change in both together.
 */
#include "common/program/run_summary.h"

#include <algorithm>
#include <cstdlib>

namespace tal {

namespace {

const std::string kMoreLines = "... and ";
const std::string kMoreLinesEnd = " more lines";

std::string joined(const std::vector<std::string>& items, std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text += (i == 0 ? "" : ", ") + items[i];
  return text;
}

// The count of a "... and N more lines" line, or 0 for any other line.
std::size_t lines_counted_by(const std::string& line) {
  // The two fixed parts take 8 and 11 characters, so a line of 19 or fewer has no room for a
  // digit. Testing the size before the tail also keeps the subtractions below from wrapping
  // around.
  if (line.rfind(kMoreLines, 0) != 0 || line.size() <= kMoreLines.size() + kMoreLinesEnd.size() ||
      line.compare(line.size() - kMoreLinesEnd.size(), kMoreLinesEnd.size(), kMoreLinesEnd) != 0) {
    return 0;
  }
  const std::string digits = line.substr(kMoreLines.size(), line.size() - kMoreLines.size() - kMoreLinesEnd.size());
  if (digits.find_first_not_of("0123456789") != std::string::npos) return 0;
  return std::strtoul(digits.c_str(), nullptr, 10);
}

std::string file_entry(const RunSummary::WrittenFile& file) {
  return file.detail.empty() ? file.name : file.name + " (" + file.detail + ")";
}

}  // namespace

void RunSummary::wrote(const std::string& name, const std::string& detail) {
  const auto known = std::find_if(files_.begin(), files_.end(), [&](const WrittenFile& f) { return f.name == name; });
  if (known == files_.end()) {
    files_.push_back({name, detail});
  } else if (!detail.empty()) {
    known->detail = detail;
  }
}

std::vector<std::string> summary_lines(const std::string& program, const RunSummary& summary, std::size_t width) {
  std::vector<std::string> lines;
  std::string line = program + " wrote ";
  if (summary.files().empty()) line += "no file";
  bool first = true;
  for (const RunSummary::WrittenFile& file : summary.files()) {
    // The sum in the test below is 2 for the ", " before the entry and 1 for a comma that may
    // follow it. With 23 characters on the line and an 8-character name it gives 34, which fits a
    // width of 34 but not 33.
    const std::string entry = file_entry(file);
    // The comma stays with the entry before it, so a line holds it too.
    if (!first && line.size() + 2 + entry.size() + 1 > width) {
      lines.push_back(line + ",");
      line = "  " + entry;
    } else {
      line += (first ? "" : ", ") + entry;
    }
    first = false;
  }
  lines.push_back(line.substr(0, width));
  for (const std::string& note : summary.notes()) lines.push_back(("! " + note).substr(0, width));
  return lines;
}

std::string listed_line(const std::string& prefix, const std::vector<std::string>& items, std::size_t width) {
  std::string all = prefix + joined(items, items.size());
  if (all.size() <= width) return all;
  // The comparison comes before the decrement, so the body tries one item fewer than all first and
  // zero items last. At zero it returns the bare count even when that is too wide.
  for (std::size_t shown = items.size(); shown-- > 0;) {
    const std::string more = "and " + std::to_string(items.size() - shown) + " more";
    const std::string text = prefix + joined(items, shown) + (shown == 0 ? "" : ", ") + more;
    if (text.size() <= width || shown == 0) return text;
  }
  // Reached only when there are no items and the prefix alone exceeds the width.
  return prefix;
}

std::vector<std::string> fitted_lines(const std::vector<std::string>& lines, std::size_t rows) {
  if (lines.size() <= rows) return lines;
  if (rows == 0) return {};
  // One row is held back for the count line; rows is at least 1 here, so the subtraction cannot
  // wrap.
  std::vector<std::string> kept(lines.begin(), lines.begin() + static_cast<long>(rows - 1));
  std::size_t hidden = lines.size() - kept.size();
  // The old count line is itself among the hidden lines, hence the minus 1. Cutting "1", "2", "...
  // and 3 more lines" to one row hides 3 lines, and 3 + 3 - 1 gives 5.
  if (const std::size_t counted = lines_counted_by(lines.back()); counted > 0) hidden += counted - 1;
  kept.push_back(kMoreLines + std::to_string(hidden) + kMoreLinesEnd);
  return kept;
}

}  // namespace tal
