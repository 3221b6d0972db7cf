// The sheet code: a row of printed cells on every answer sheet that tells
// the reader the layout's version, the number of questions and the paper,
// so that reading asks nothing. It is read through the same geometry as the
// bubbles (the registration marks), so it is as sure as they are; five
// check bits catch a cell a stray mark darkened, and a sheet read upside
// down finds no valid code where it looks, which tells its orientation.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "talscan/sheet_layout.h"

namespace tal::talscan {

struct SheetCode {
  int version = kLayoutVersion;
  int questions = 0;
  Paper paper = Paper::kA4;
};

// The code's cells: two rows of eight, a filled cell a 1.
inline constexpr int kCodeBits = 16;
inline constexpr double kCodeCellSide = 2.6;
inline constexpr double kCodeCellPitch = 3.5;

// The cells' centres in the frame, bit 0 first.
std::vector<Point> code_cell_centres();

// The bits printed for a code.
std::uint16_t sheet_code_bits(const SheetCode& code);
// The code the bits stand for; nothing when the check bits do not match or
// the layout version or question count is not one this program knows.
std::optional<SheetCode> parse_sheet_code(std::uint16_t bits);

// The code in words, printed under its cells and shown in the reports:
// e.g. "layout 1, 40 questions, A4".
std::string sheet_code_text(const SheetCode& code);

}  // namespace tal::talscan
