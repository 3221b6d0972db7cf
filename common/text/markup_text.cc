/*
 * Builds the markup text byte by byte, so one input byte may become several characters.
 */
#include "common/text/markup_text.h"

namespace tal {

std::string markup_text(std::string_view text, HighBytes high) {
  std::string safe;
  safe.reserve(text.size());
  for (char c : text) {
    // Where char is signed, byte E9 would be negative and pass for a control character in the
    // range tests below; as unsigned it is 233 and becomes "&#233;".
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '&':
        safe += "&amp;";
        break;
      case '<':
        safe += "&lt;";
        break;
      case '>':
        safe += "&gt;";
        break;
      case '"':
        safe += "&quot;";
        break;
      case '\'':
        safe += "&#39;";
        break;
      case '\t':
      case '\n':
      case '\r':
        safe += c;
        break;
      default:
        if (byte >= 0x80) {
          safe += high == HighBytes::kLatin1Reference ? "&#" + std::to_string(byte) + ";" : "?";
        } else if (byte < 0x20 || byte == 0x7f) {
          safe += '?';
        } else {
          safe += c;
        }
    }
  }
  return safe;
}

}  // namespace tal
