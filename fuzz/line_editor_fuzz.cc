// The correction program's search and line editor on one raw card line:
// the first byte chooses the last item and the search mode, then come the
// line, the reply at the OLD prompt and the reply at the NEW prompt, one per
// LF. The line is cut as loading cuts it, its failures are flagged and
// marked, it is edited by the OLD reply and by R and RL, and every edited
// line is searched again.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/text/card_text.h"
#include "fuzz/property.h"
#include "talfixup/failure_flags.h"
#include "talfixup/line_editor.h"
#include "talfixup/marker_rows.h"

namespace tal::fuzz {
namespace {

using talfixup::SearchMode;

constexpr int kIdColumns = 9;
constexpr int kFirstRowItems = 50;
constexpr std::size_t kScreenWidth = 80;

struct Input {
  int last_item = 100;
  SearchMode mode = SearchMode::kFsOnly;
  std::string line;
  std::string old_typed;
  std::string new_typed;
};

// The next LF-ended part of the text; the rest when no LF is left.
std::string next_part(std::string_view& text) {
  const std::size_t end = std::min(text.find('\n'), text.size());
  std::string part(text.substr(0, end));
  text.remove_prefix(std::min(end + 1, text.size()));
  return part;
}

Input input_of(std::string_view bytes) {
  Input in;
  if (bytes.empty()) return in;
  const auto choice = static_cast<unsigned char>(bytes[0]);
  in.last_item = (choice & 0x7f) % talfixup::kMostItems + 1;  // 1 to 100, as the last-item reply gives
  in.mode = (choice & 0x80) != 0 ? SearchMode::kBlanksAndFs : SearchMode::kFsOnly;
  bytes.remove_prefix(1);
  in.line = next_part(bytes);
  in.old_typed = next_part(bytes);
  in.new_typed = next_part(bytes);
  return in;
}

bool is_lower(char c) { return c >= 'a' && c <= 'z'; }

// Columns first..last of the line that hold one of the codes, as a list.
std::vector<int> holding(std::string_view line, int first, int last, std::string_view codes) {
  std::vector<int> found;
  for (int c = first; c <= last && c <= static_cast<int>(line.size()); ++c) {
    if (codes.find(column_char(line, c)) != std::string_view::npos) found.push_back(c);
  }
  return found;
}

void check_id_markers(const std::vector<int>& flagged, std::string_view line) {
  const std::string row = talfixup::id_marker_row(flagged);
  const auto carets = std::count(row.begin(), row.end(), '^');
  require(carets == static_cast<long>(flagged.size()), "one caret per flagged ID column", line);
  require(row.find_first_not_of("^ ") == std::string::npos, "the ID marker row holds only carets", line);
  for (const int c : flagged) {
    require(column_char(row, c + 4) == '^', "a caret stands under its flagged ID column", line);
  }
}

// The screen row and column of an item's caret.
int marker_row_of(int item) { return item <= kFirstRowItems ? 0 : 1; }
int marker_column_of(int item) { return item <= kFirstRowItems ? item + 14 : item - 36; }

// Carets align with their items, but the cursor steps back over a
// two-digit number before items 10 and 11 even when the previous item is
// the one-digit 9, so the blank printed there wipes out item 9's caret.
bool caret_wiped(const std::vector<int>& items, std::size_t i) {
  return items[i] == 9 && i + 1 < items.size() && (items[i + 1] == 10 || items[i + 1] == 11);
}

void check_answer_markers(const std::vector<int>& items, std::string_view line) {
  const std::vector<std::string> rows = talfixup::answer_marker_rows(items);
  const bool second = !items.empty() && items.back() > kFirstRowItems;
  require(rows.size() == (second ? 2u : 1u), "a second marker row only for an item above 50", line);
  long expected_carets = 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (caret_wiped(items, i)) continue;
    ++expected_carets;
    const std::string& row = rows[static_cast<std::size_t>(marker_row_of(items[i]))];
    require(column_char(row, marker_column_of(items[i])) == '^', "a caret stands under its flagged item", line);
  }
  long carets = 0;
  for (const std::string& row : rows) {
    require(row.size() <= kScreenWidth, "a marker row fits the screen", line);
    require(row.find_first_not_of("^ 0123456789") == std::string::npos, "marker rows hold carets and numbers",
            line);
    carets += std::count(row.begin(), row.end(), '^');
  }
  require(carets == expected_carets, "no caret is lost or added but item 9's before item 10 or 11", line);
  // The last marker of each row keeps its whole number.
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const auto last = std::find_if(items.rbegin(), items.rend(),
                                   [&](int item) { return marker_row_of(item) == static_cast<int>(r); });
    if (last == items.rend()) continue;
    const std::string marker = "^" + std::to_string(*last);
    require(rows[r].ends_with(marker), "the row's last marker shows its item number", line);
  }
}

// The searches of one stored line, and the marker rows they lead to.
void check_search(const Input& in, std::string_view line) {
  const std::vector<int> ids = talfixup::id_flags(line);
  require(ids == holding(line, 1, kIdColumns, "Y "), "the ID flags are the Y and blank columns 1-9", line);
  require(talfixup::separator_marked(line) == (line.size() < 10 || line[9] != ' '),
          "only a blank column 10 passes the separator check", line);
  if (!ids.empty()) check_id_markers(ids, line);

  const std::string_view codes = in.mode == SearchMode::kFsOnly ? "F" : "F ";
  std::vector<int> items = talfixup::answer_flags(line, in.last_item, in.mode);
  std::vector<int> expected = holding(line, 11, in.last_item + 10, codes);
  for (int& column : expected) column -= 10;
  require(items == expected, "the answer flags are the failure codes of items 1 to the last item", line);
  if (!items.empty()) check_answer_markers(items, line);
}

std::string_view tail_from_column_10(std::string_view line) { return line.substr(std::min<std::size_t>(9, line.size())); }

void check_edit(const Input& in, const std::string& before, std::string_view mode) {
  std::string line = before;
  const talfixup::EditResult result = talfixup::apply_edit(line, mode, in.new_typed);
  const std::string reply = upper_case(in.new_typed);
  if (reply.empty()) {
    require(result == talfixup::EditResult::kNoChange && line == before, "an empty NEW reply changes nothing",
            before);
    return;
  }
  if (mode == talfixup::kReplaceId) {
    const std::size_t id = std::min<std::size_t>(reply.size(), kIdColumns);
    require(line.size() == id + tail_from_column_10(before).size(), "R keeps the line from column 10 whole", line);
    require(line.starts_with(reply.substr(0, id)), "R puts at most 9 characters of the reply first", line);
    require(line.ends_with(tail_from_column_10(before)), "R moves the answers as they stood", line);
  } else if (mode == talfixup::kReplaceLine) {
    require(line == reply, "RL makes the reply the line", line);
  } else {
    const std::size_t at = before.find(mode);
    if (at == std::string::npos) {
      require(result == talfixup::EditResult::kNoFind && line == before, "a text not found leaves the line", before);
      return;
    }
    require(line.size() == before.size() - mode.size() + reply.size(), "a replacement changes only the text found",
            line);
    require(line.compare(0, at, before, 0, at) == 0 && line.compare(at, reply.size(), reply) == 0 &&
                line.ends_with(std::string_view(before).substr(at + mode.size())),
            "the first occurrence is replaced by the reply", line);
  }
  require(result == talfixup::EditResult::kChanged, "an edit made tells so", line);
  require(std::none_of(reply.begin(), reply.end(), is_lower), "the reply is upper-cased", reply);
  check_search(in, line);
}

}  // namespace
}  // namespace tal::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tal;
  using namespace tal::fuzz;
  const Input in = input_of(as_text(data, size));
  // Loading keeps the first last item + 10 characters of a line.
  const std::string line = in.line.substr(0, static_cast<std::size_t>(in.last_item + 10));
  check_search(in, line);

  const talfixup::OldReply old = talfixup::old_reply(in.old_typed);
  const std::string old_upper = upper_case(in.old_typed);
  if (old_upper.empty()) {
    require(old.action == talfixup::OldAction::kNoChange, "an empty OLD reply changes nothing");
  } else if (old_upper == "STOP" || old_upper == "BYE") {
    require(old.action == talfixup::OldAction::kSave, "STOP and BYE go on to the save step", in.old_typed);
  } else {
    require(old.action == talfixup::OldAction::kEdit && old.edit_mode == old_upper,
            "any other OLD reply is the edit mode, upper-cased", in.old_typed);
    check_edit(in, line, old.edit_mode);
  }
  check_edit(in, line, talfixup::kReplaceId);
  check_edit(in, line, talfixup::kReplaceLine);
  return 0;
}
