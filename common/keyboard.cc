#include "common/keyboard.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace tal {

namespace {

// The bytes of one escape sequence arrive together; a lone ESC is
// followed by nothing within this time.
constexpr int kSequenceGapMs = 50;

constexpr unsigned char kEscape = 27;
constexpr unsigned char kCtrlD = 4;
constexpr unsigned char kBackspace = 8;
constexpr unsigned char kDelete = 127;

}  // namespace

std::optional<unsigned char> Keyboard::byte_within(int milliseconds) {
  if (closed_) return std::nullopt;
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
  for (;;) {
    int timeout = -1;
    if (milliseconds >= 0) {
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
      timeout = left.count() > 0 ? static_cast<int>(left.count()) : 0;
    }
    pollfd wanted{fd_, POLLIN, 0};
    const int ready = poll(&wanted, 1, timeout);
    if (ready < 0 && errno == EINTR) continue;
    if (ready == 0) return std::nullopt;
    unsigned char byte = 0;
    const ssize_t got = ready < 0 ? -1 : read(fd_, &byte, 1);
    if (got == 1) return byte;
    if (got < 0 && errno == EINTR) continue;
    closed_ = true;
    return std::nullopt;
  }
}

// After ESC: "[" and parameters up to a final byte (arrows, function
// keys), "O" and one byte (keypad keys), or one byte (a key held with Alt).
void Keyboard::skip_escape_sequence() {
  const auto introducer = byte_within(kSequenceGapMs);
  if (!introducer) return;
  if (*introducer == 'O') {
    byte_within(kSequenceGapMs);
    return;
  }
  if (*introducer != '[') return;
  while (const auto byte = byte_within(kSequenceGapMs)) {
    if (*byte >= 0x40 && *byte <= 0x7e) return;
  }
}

Keyboard::Key Keyboard::next() {
  const auto byte = byte_within(-1);
  if (!byte) return {Kind::kClosed};
  switch (*byte) {
    case '\r':
    case '\n':
      return {Kind::kEnter};
    case kBackspace:
    case kDelete:
      return {Kind::kErase};
    case kCtrlD:
      return {Kind::kEndOfText};
    case kEscape:
      skip_escape_sequence();
      return {Kind::kIgnored};
    default:
      break;
  }
  if (*byte >= 32 && *byte < 127) return {Kind::kCharacter, static_cast<char>(*byte)};
  return {Kind::kIgnored};
}

bool Keyboard::key_within(int milliseconds) {
  const auto byte = byte_within(milliseconds);
  if (!byte) return closed_;
  if (*byte == kEscape) skip_escape_sequence();
  return true;
}

}  // namespace tal
