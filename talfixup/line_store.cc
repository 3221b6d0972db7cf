#include "talfixup/line_store.h"

#include "common/deck.h"
#include "talfixup/replies.h"

namespace tal::talfixup {

LineStore load_raw_deck(std::string_view bytes, int last_item) {
  const std::size_t kept = static_cast<std::size_t>(last_item_from(last_item) + 10);
  std::vector<std::string> lines = deck_lines(bytes);
  for (std::string& line : lines) {
    if (line.size() > kept) line.resize(kept);
  }
  return LineStore(std::move(lines));
}

std::string corrected_deck_text(const LineStore& store) {
  std::string text;
  for (const std::string& line : store.lines()) {
    text += line;
    text += "\r\n";
  }
  return text;
}

}  // namespace tal::talfixup
