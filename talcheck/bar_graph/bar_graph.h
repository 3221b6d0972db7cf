// BARGRAPH.FIL: every question's converted marks of all cards, sorted so
// that each run of equal characters is a bar one character per card long:
// blanks ("-") first, then the right marks in upper case, then the wrong
// marks in lower case.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/contest/clock.h"

namespace tal::talcheck {

inline constexpr const char* kBarGraphFile = "BARGRAPH.FIL";

// Line 1: the deck file name, then the time and the date, each at the start
// of the next print zone of 14 columns.
std::string bar_graph_first_line(const std::string& file_name, const DateTime& at);

// The line of question j: character j + 4 of converted answer strings 1 .. N
// (slot 0, the key, left out) sorted by character code, two blanks, then j
// as a plain integer.
std::string bar_graph_question_line(const std::vector<std::string>& converted, int question);

// The whole file: line 1, an empty line, one line per question.
std::vector<std::string> bar_graph_lines(const std::string& file_name, const DateTime& at,
                                         const std::vector<std::string>& converted, int items);

// The data points the screen announces: cards x questions, beyond 16 bits
// on a large deck.
std::int64_t data_points(int cards, int items);

// The progress shown while question j of the item count is drawn: the
// integer part of j / item count x 100 + 0.5, in single precision.
int bar_graph_progress(int question, int items);

}  // namespace tal::talcheck
