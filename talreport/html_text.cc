#include "talreport/html_text.h"

namespace tal::talreport {

std::string html_escaped(std::string_view text) {
  std::string safe;
  safe.reserve(text.size());
  for (char c : text) {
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
      default: {
        const auto byte = static_cast<unsigned char>(c);
        safe += (byte >= ' ' && byte <= '~') || c == '\n' ? c : '?';
      }
    }
  }
  return safe;
}

}  // namespace tal::talreport
