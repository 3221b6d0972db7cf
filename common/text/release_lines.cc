#include "common/text/release_lines.h"

#include <cstdint>

namespace tal {

namespace {

constexpr std::size_t kAhead = 16;

// The allocator's record of a block sits in the bytes before it. The
// address is only a hint to the processor and is never read through.
void prefetch_record(const std::string& line) {
  const auto text = reinterpret_cast<std::uintptr_t>(line.data());
  __builtin_prefetch(reinterpret_cast<const void*>(text - sizeof(std::size_t)), 1);
}

}  // namespace

void release_lines(std::vector<std::string>& lines) {
  for (std::size_t at = 0; at < lines.size(); ++at) {
    if (at + kAhead < lines.size()) prefetch_record(lines[at + kAhead]);
    std::string().swap(lines[at]);
  }
  lines = {};
}

}  // namespace tal
