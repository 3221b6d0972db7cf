// The sheet code: the machine-readable square printed on every answer sheet
// (a QR code), which tells the reader the layout's version, the number of
// questions and the paper, so that reading asks nothing.
#pragma once

#include <optional>
#include <string>

#include "talscan/sheet_layout.h"

namespace tal::talscan {

struct SheetCode {
  int version = kLayoutVersion;
  int questions = 0;
  Paper paper = Paper::kA4;
};

// The code's text, e.g. "TALSHEET 1 040 A4".
std::string sheet_code_text(const SheetCode& code);
// The code a text stands for; nothing when it is not one of ours, or of a
// layout version or question count this program does not know.
std::optional<SheetCode> parse_sheet_code(const std::string& text);

}  // namespace tal::talscan
