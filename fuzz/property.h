// What every fuzz target shares: a property that must hold for every input.
// A broken property prints what was expected and aborts, so the fuzzer
// keeps the input that broke it as a finding.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace tal::fuzz {

// A text between quotes with its control and 8-bit bytes escaped.
inline std::string escaped(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    const auto code = static_cast<unsigned char>(c);
    if (code >= 32 && code < 127 && c != '"' && c != '\\') {
      out += c;
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", code);
      out += hex;
    }
  }
  return out + "\"";
}

// The detail (the text at fault) is escaped only when the property is
// broken, so checking stays cheap.
inline void require(bool holds, std::string_view property, std::string_view detail = {}) {
  if (holds) return;
  std::fprintf(stderr, "property broken: %.*s\n  %s\n", static_cast<int>(property.size()), property.data(),
               escaped(detail).c_str());
  std::abort();
}

// The fuzzer's bytes as the text a card or a reply would hold.
inline std::string_view as_text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace tal::fuzz
