#include "talcheck/confirmation/similar_file.h"

#include "common/text/card_text.h"

namespace tal::talcheck {

namespace {

constexpr std::size_t kHeadingLines = 10;

bool is_closing(const std::string& line) { return line.find_first_not_of('-') == std::string::npos; }

}  // namespace

SimilarFileOutline similar_file_outline(LineReader& reader) {
  SimilarFileOutline outline;
  std::string line;
  while (outline.heading.size() < kHeadingLines && reader.next(line)) outline.heading.push_back(line);
  bool last_closes = false;
  while (reader.next(line)) {
    if (line.empty()) continue;
    ++outline.similarity_lines;
    last_closes = is_closing(line);
  }
  // The last non-empty line is the closing row of hyphens, unless the
  // report was reset after ten pairs: that file ends on a similarity line,
  // which is kept.
  if (last_closes) --outline.similarity_lines;
  return outline;
}

void each_similarity_line(LineReader& reader, long count, const std::function<void(const std::string&)>& visit) {
  SimilarityLines lines(reader, count);
  std::string line;
  while (lines.next(line)) visit(line);
}

bool SimilarityLines::next(std::string& line) {
  if (!past_heading_) {
    for (std::size_t i = 0; i < kHeadingLines && reader_.next(line); ++i) {
    }
    past_heading_ = true;
  }
  while (given_ < count_ && reader_.next(line)) {
    if (line.empty()) continue;
    ++given_;
    return true;
  }
  return false;
}

IdPair similarity_line_ids(std::string_view line) { return {columns(line, 1, 9), columns(line, 12, 20)}; }

}  // namespace tal::talcheck
