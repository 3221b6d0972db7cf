#include "talscan/sheet_code.h"

namespace tal::talscan {

namespace {

// Bits 0-2 the layout version, 3-9 the question count, 10 the paper
// (1 for Letter), 11-15 the check: a CRC-5 of the eleven data bits.
constexpr int kDataBits = 11;

std::uint16_t check_bits(std::uint16_t data) {
  // CRC-5 with the polynomial x^5 + x^2 + 1, the data's top bit first.
  std::uint16_t crc = 0x1f;
  for (int bit = kDataBits - 1; bit >= 0; --bit) {
    const bool in = ((data >> bit) & 1) != 0;
    const bool top = ((crc >> 4) & 1) != 0;
    crc = static_cast<std::uint16_t>((crc << 1) & 0x1f);
    if (in != top) crc ^= 0x05;
  }
  return crc;
}

}  // namespace

std::vector<Point> code_cell_centres() {
  const Rect area = code_area();
  std::vector<Point> centres;
  for (int bit = 0; bit < kCodeBits; ++bit) {
    const int row = bit / 8;
    const int cell = bit % 8;
    centres.push_back({area.x + kCodeCellPitch / 2 + cell * kCodeCellPitch,
                       area.y + kCodeCellPitch / 2 + row * kCodeCellPitch});
  }
  return centres;
}

std::uint16_t sheet_code_bits(const SheetCode& code) {
  const auto data = static_cast<std::uint16_t>((code.version & 7) | ((code.questions & 0x7f) << 3) |
                                               ((code.paper == Paper::kLetter ? 1 : 0) << 10));
  return static_cast<std::uint16_t>(data | (check_bits(data) << kDataBits));
}

std::optional<SheetCode> parse_sheet_code(std::uint16_t bits) {
  const auto data = static_cast<std::uint16_t>(bits & ((1u << kDataBits) - 1));
  if ((bits >> kDataBits) != check_bits(data)) return std::nullopt;
  const int version = data & 7;
  const int questions = (data >> 3) & 0x7f;
  if (version != kLayoutVersion || questions < 1 || questions > kMostQuestions) return std::nullopt;
  return SheetCode{version, questions, ((data >> 10) & 1) != 0 ? Paper::kLetter : Paper::kA4};
}

std::string sheet_code_text(const SheetCode& code) {
  return "layout " + std::to_string(code.version) + ", " + std::to_string(code.questions) +
         (code.questions == 1 ? " question, " : " questions, ") + (code.paper == Paper::kA4 ? "A4" : "Letter");
}

}  // namespace tal::talscan
