#include "talfixup/line_store.h"

#include "talfixup/replies.h"

namespace tal::talfixup {

LineStore load_raw_deck(LineReader& reader, int last_item) {
  const std::size_t kept = static_cast<std::size_t>(last_item_from(last_item) + 10);
  std::vector<std::string> lines;
  for (std::string line; reader.next(line);) {
    if (line.size() > kept) line.resize(kept);
    lines.push_back(line);
  }
  return LineStore(std::move(lines));
}

LineStore load_raw_deck(std::string_view bytes, int last_item) {
  LineReader reader(bytes, EmptyLinesAtEnd::kDropped);
  return load_raw_deck(reader, last_item);
}

void write_corrected_deck(const LineStore& store, LineOutput& out) {
  for (const std::string& line : store.lines()) out.line(line);
}

}  // namespace tal::talfixup
