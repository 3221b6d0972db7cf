#include "talreport/shown_text.h"

namespace tal::talreport {

std::string shown_text(std::string_view bytes) {
  std::string shown;
  shown.reserve(bytes.size());
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7f) {
      shown += c;
    } else if (byte >= 0xa0) {
      shown += static_cast<char>(0xc0 | (byte >> 6));
      shown += static_cast<char>(0x80 | (byte & 0x3f));
    } else {
      shown += '?';
    }
  }
  return shown;
}

}  // namespace tal::talreport
