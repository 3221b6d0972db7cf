#include "talcheck/similar_file.h"

#include <algorithm>

#include "common/card_text.h"

namespace tal::talcheck {

namespace {

constexpr std::size_t kHeadingLines = 10;

}  // namespace

SimilarFileContents similar_file_contents(const std::vector<std::string>& file_lines) {
  SimilarFileContents contents;
  const std::size_t heading = std::min(kHeadingLines, file_lines.size());
  contents.heading.assign(file_lines.begin(), file_lines.begin() + static_cast<std::ptrdiff_t>(heading));
  for (std::size_t i = heading; i < file_lines.size(); ++i) {
    if (!file_lines[i].empty()) contents.similarity_lines.push_back(file_lines[i]);
  }
  // The last non-empty line is the closing row of hyphens, unless the
  // report was reset after ten pairs: that file ends on a similarity line,
  // which is kept.
  const auto is_closing = [](const std::string& line) { return line.find_first_not_of('-') == std::string::npos; };
  if (!contents.similarity_lines.empty() && is_closing(contents.similarity_lines.back())) {
    contents.similarity_lines.pop_back();
  }
  return contents;
}

IdPair similarity_line_ids(std::string_view line) { return {columns(line, 1, 9), columns(line, 12, 20)}; }

}  // namespace tal::talcheck
