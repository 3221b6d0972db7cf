// Bad input for the suite's programs: decks that are no decks, and the
// check that a run on them lost nothing. Every program's run, whatever it
// was given, ends with a defined exit status, leaves the deck it read byte
// for byte as it was, and leaves every report either as it was or with
// whole new sections, with no temporary file left behind.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "tests/child_process.h"
#include "tests/test_folder.h"

namespace tal::testing {

// The name every bad deck goes by.
inline const std::string kBadDeck = "BAD.DOC";

// How one program is led to the deck it reads: the data files it needs
// beside the deck and the replies before the deck's name.
struct DeckReader {
  std::string program;
  std::vector<std::string> supplied;  // files of data/ copied in
  std::string before_name;
};

inline const DeckReader kScoring{"talveron", {}, "\n2\n"};
inline const DeckReader kItems{"talitems", {"TLGRAPH1.DOC"}, "2\n"};
inline const DeckReader kCorrection{"talfixup", {}, "\n"};
inline const DeckReader kTeamGraph{"talgraph", {"TLGRAPH2.DOC"}, ""};

// The bytes of the practice deck.
inline std::string practice_deck() { return read_file(source_path("data/TLSAMPLE.DOC")); }

// Every CR LF of the text replaced.
inline std::string with_line_ends(const std::string& text, const std::string& end) {
  std::string changed;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text.compare(at, 2, "\r\n") == 0) {
      changed += end;
      ++at;
    } else {
      changed += text[at];
    }
  }
  return changed;
}

// The text with `bytes` put in at the start of line `line` (1 for the first).
inline std::string inserted_at_line(const std::string& text, int line, const std::string& bytes) {
  std::size_t at = 0;
  for (int n = 1; n < line; ++n) at = text.find('\n', at) + 1;
  return text.substr(0, at) + bytes + text.substr(at);
}

// Bytes of every value, NUL included, in an order fixed by the seed; no
// Ctrl-Z, which has a table of its own.
inline std::string random_bytes(std::size_t count, std::uint32_t seed) {
  std::mt19937 generator(seed);
  std::string bytes;
  while (bytes.size() < count) {
    const char byte = static_cast<char>(generator() & 0xff);
    if (byte != '\x1a') bytes += byte;
  }
  return bytes;
}

// The regular files of a folder and their bytes; the program's copy, the
// stand-in menu and the folder's lock file (which stays) left out.
inline std::map<std::string, std::string> files_in(const TestFolder& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder.path())) {
    const std::string name = entry.path().filename().string();
    std::error_code error;  // a link that leads nowhere is no file
    if (name == ".program" || name == "tl" || name == ".tallock" || !entry.is_regular_file(error)) continue;
    files[name] = read_file(entry.path());
  }
  return files;
}

// Whether `after` is `before` with nothing or whole report sections added:
// a section ends with a form-feed line, a team graph with two empty lines.
inline bool whole_sections_added(const std::string& before, const std::string& after) {
  if (after.compare(0, before.size(), before) != 0) return false;
  const std::string added = after.substr(before.size());
  const auto ends_with = [&](const std::string& end) {
    return added.size() >= end.size() && added.compare(added.size() - end.size(), end.size(), end) == 0;
  };
  return added.empty() || ends_with("\r\n\f\r\n") || ends_with("\r\n\r\n\r\n");
}

// Files a run may leave that were not there before it.
inline const std::set<std::string> kWrittenFiles = {
    "PRINT.FIL",   "WINNER.FIL",   "SCHOOL.FIL",  "TEMPRINT.FIL", "SIMILAR.FIL", "BARGRAPH.FIL", "CONFIRM.FIL",
    "SCORES.CSV",  "SCHOOLS.CSV",  "ITEMS.CSV",   "TEST.CSV",     "SIMILAR.CSV", "UNIQUE.CSV",   "SCORES.SVG",
    "TEAMS.SVG",   "TEAMS2.SVG",   "AUDIT.CSV",   "MENU.RAN",     "OPTIONS.CSV", "REVIEW.FIL",
    "SHEETS.PDF",  "SHEETS.CSV"};

// The folder after a run against its files before it: the files that were
// there are as they were (PRINT.FIL may have whole sections more, and
// `rewritten` may have been replaced whole), and nothing else was added
// than the suite's own files, so no temporary file was left behind.
inline void expect_nothing_lost(const std::map<std::string, std::string>& before,
                                const std::map<std::string, std::string>& after, const std::string& rewritten = "") {
  for (const auto& [name, bytes] : before) {
    const auto found = after.find(name);
    if (found == after.end()) {
      ADD_FAILURE() << name << " is gone";
    } else if (name == "PRINT.FIL") {
      EXPECT_TRUE(whole_sections_added(bytes, found->second)) << "PRINT.FIL:\n" << found->second;
    } else if (name != rewritten) {
      EXPECT_TRUE(found->second == bytes) << name << " was changed";
    }
  }
  for (const auto& [name, bytes] : after) {
    if (!before.count(name)) {
      EXPECT_TRUE(kWrittenFiles.count(name)) << "left behind: " << name;
    }
  }
}

}  // namespace tal::testing
