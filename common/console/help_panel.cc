/*
 * Builds the help text for a prompt as plain lines and paints them in a frame over the screen.
 * deck_file_lines turns a folder into one line per deck, help_panel_lines puts these between the
 * prompt's entries and the editing keys, and draw_help_panel paints the result. The steps share
 * only the line vectors and the limits kHelpWidth and kPanelLines.
 */
#include "common/console/help_panel.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string_view>

namespace tal {

namespace {

constexpr int kPanelRows = Screen::kRows - 1;  // the viewport's rows 1 to 24
// The text lines inside the frame.
constexpr std::size_t kPanelLines = kPanelRows - 2;
constexpr std::string_view kNoDecks = "  (none)";

// The text broken at blanks into lines of at most kHelpWidth characters;
// the lines after the first are indented by `indent` blanks.
void add_wrapped(std::vector<std::string>& lines, std::string_view text, std::size_t indent) {
  const auto width = static_cast<std::size_t>(kHelpWidth);
  std::string line;
  while (!text.empty()) {
    // The indent must stay below kHelpWidth: with no room left nothing would be cut and the loop
    // would not end.
    const std::size_t room = width - line.size();
    std::size_t cut = text.size();
    if (cut > room) {
      // One character past the room is searched too, so a word that ends exactly at the edge stays
      // whole: with room 5, "Hello world" is cut at 5.
      cut = text.substr(0, room + 1).rfind(' ');
      if (cut == std::string_view::npos || cut == 0) cut = room;
    }
    line += text.substr(0, cut);
    text.remove_prefix(cut);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    lines.push_back(line);
    line.assign(indent, ' ');
  }
}

// The label's length is the indent, so later lines stand under the text: 13 for "Wanted:      ",
// which leaves them 47 characters.
void add_entry(std::vector<std::string>& lines, std::string_view label, std::string_view text) {
  if (text.empty()) return;
  add_wrapped(lines, std::string(label) + std::string(text), label.size());
}

std::string date_text(std::filesystem::file_time_type changed) {
  const auto since = std::chrono::file_clock::to_sys(changed);
  const std::time_t seconds = std::chrono::system_clock::to_time_t(
      std::chrono::time_point_cast<std::chrono::system_clock::duration>(since));
  std::tm local{};
  if (localtime_r(&seconds, &local) == nullptr) return "";
  char text[40];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", local.tm_mon + 1, local.tm_mday, local.tm_year + 1900);
  return text;
}

// Compares the extension in capitals, so "a.doc" counts; a file named just ".DOC" has no extension
// and does not.
bool is_deck_name(const std::filesystem::path& path) {
  std::string extension = path.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : static_cast<char>(c); });
  return extension == ".DOC";
}

}  // namespace

std::vector<std::string> help_panel_lines(const PromptHelp* help, std::span<const std::string> deck_lines) {
  std::vector<std::string> lines;
  if (help == nullptr) {
    add_wrapped(lines, "No help is written for this prompt: type the reply and press <ENTER>.", 2);
  } else {
    add_entry(lines, "Wanted:      ", help->wants);
    add_entry(lines, "Empty reply: ", help->fallback);
    add_entry(lines, "Replies:     ", help->replies);
    add_entry(lines, "To leave:    ", help->leaving);
  }
  // Built before the decks are listed, because the number of key lines sets the room left; the
  // empty string is the blank line above the keys.
  std::vector<std::string> keys{""};
  add_wrapped(keys,
              "Keys: Left, Right, Home (Ctrl-A), End (Ctrl-E), Backspace, Delete, Ctrl-K cuts to the end, "
              "Ctrl-U clears; Up and Down bring back earlier replies.",
              6);
  keys.emplace_back("Press any key to go back to the reply.");
  if (help != nullptr && help->lists_decks) {
    lines.emplace_back();
    lines.emplace_back("Deck files in this folder:");
    // As many decks as the panel holds; the rest are counted.
    const std::size_t used = lines.size() + keys.size();
    const std::size_t room = used < kPanelLines ? kPanelLines - used : 0;
    std::size_t listed = deck_lines.size();
    // One row goes to the count line. Four one-line entries, a blank, the heading and 5 key lines
    // use 11 of 22, so 15 decks show as 10 and "... and 5 more".
    if (listed > room) listed = room > 0 ? room - 1 : 0;
    if (deck_lines.empty()) lines.emplace_back(kNoDecks);
    for (std::size_t i = 0; i < listed; ++i) lines.push_back("  " + deck_lines[i].substr(0, kHelpWidth - 2));
    if (listed < deck_lines.size()) {
      lines.push_back("  ... and " + std::to_string(deck_lines.size() - listed) + " more");
    }
  }
  lines.insert(lines.end(), keys.begin(), keys.end());
  return lines;
}

void draw_help_panel(Screen& screen, const std::vector<std::string>& lines) {
  const std::size_t count = std::min(lines.size(), kPanelLines);
  const int width = kHelpWidth + 4;
  const int column = (Screen::kColumns - width) / 2 + 1;
  const int height = static_cast<int>(count) + 2;
  // With 11 lines the height is 13 and the top 6, so the box covers rows 6 to 18.
  const int top = (kPanelRows - height) / 2 + 1;
  const int row = screen.row();
  const int at = screen.column();
  const std::string frame = "+" + std::string(static_cast<std::size_t>(width - 2), '-') + "+";
  screen.set_cursor(top, column);
  screen.put(frame);
  for (std::size_t i = 0; i < count; ++i) {
    std::string text = lines[i].substr(0, kHelpWidth);
    // The padding covers the screen text beneath the box.
    text.resize(static_cast<std::size_t>(kHelpWidth), ' ');
    screen.set_cursor(top + 1 + static_cast<int>(i), column);
    screen.put("| " + text + " |");
  }
  screen.set_cursor(top + height - 1, column);
  screen.put(frame);
  screen.place(row, at);
}

std::vector<std::string> deck_file_lines(const std::filesystem::path& folder) {
  struct Deck {
    std::string name;
    std::uintmax_t size;
    std::string date;
  };
  std::vector<Deck> decks;
  std::error_code error;
  // A folder that fails to open ends the loop at once; a failure midway keeps the decks found so
  // far.
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    // Kept apart from `error`, so trouble with one entry does not end the listing.
    std::error_code entry_error;
    if (!it->is_regular_file(entry_error) || !is_deck_name(it->path())) continue;
    const std::uintmax_t size = it->file_size(entry_error);
    const auto changed = it->last_write_time(entry_error);
    if (entry_error) continue;
    decks.push_back({it->path().filename().string(), size, date_text(changed)});
  }
  // Byte order: capitals come before small letters, "B.DOC" before "a.doc".
  std::sort(decks.begin(), decks.end(), [](const Deck& a, const Deck& b) { return a.name < b.name; });
  std::vector<std::string> lines;
  for (const Deck& deck : decks) {
    char size[32];
    std::snprintf(size, sizeof size, "%10ju bytes  ", deck.size);
    std::string name = deck.name;
    // Shorter names are padded to line up the sizes; a longer one stays whole and shifts its row.
    if (name.size() < 16) name.resize(16, ' ');
    lines.push_back(name + size + deck.date);
  }
  return lines;
}

}  // namespace tal
