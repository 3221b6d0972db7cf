#include "talscan/sheet_code.h"

#include <cstdio>

namespace tal::talscan {

std::string sheet_code_text(const SheetCode& code) {
  char text[32];
  std::snprintf(text, sizeof text, "TALSHEET %d %03d %s", code.version, code.questions,
                code.paper == Paper::kA4 ? "A4" : "LT");
  return text;
}

std::optional<SheetCode> parse_sheet_code(const std::string& text) {
  // Exactly the printed form: a word, the version, three digits, the paper.
  if (text.size() != 17 || text.compare(0, 9, "TALSHEET ") != 0 || text[10] != ' ' || text[14] != ' ') {
    return std::nullopt;
  }
  if (text[9] != '0' + kLayoutVersion) return std::nullopt;
  int questions = 0;
  for (int i = 11; i < 14; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    questions = questions * 10 + (text[i] - '0');
  }
  if (questions < 1 || questions > kMostQuestions) return std::nullopt;
  const std::string paper = text.substr(15);
  if (paper != "A4" && paper != "LT") return std::nullopt;
  return SheetCode{kLayoutVersion, questions, paper == "A4" ? Paper::kA4 : Paper::kLetter};
}

}  // namespace tal::talscan
