#include "common/console/keyboard.h"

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
constexpr unsigned char kCtrlA = 1;
constexpr unsigned char kCtrlD = 4;
constexpr unsigned char kCtrlE = 5;
constexpr unsigned char kCtrlK = 11;
constexpr unsigned char kCtrlU = 21;
constexpr unsigned char kBackspace = 8;
constexpr unsigned char kCtrlL = 12;
constexpr unsigned char kDelete = 127;

// The milliseconds left until the deadline, for poll(2): -1 waits for ever.
int time_left(bool forever, std::chrono::steady_clock::time_point deadline) {
  if (forever) return -1;
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

std::chrono::steady_clock::time_point deadline_after(int milliseconds) {
  return std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds < 0 ? 0 : milliseconds);
}

// The byte that ends a control sequence. Besides the standard final bytes,
// "$" ends the shifted editing keys of rxvt-like terminals (ESC [ 2 $).
bool ends_control_sequence(unsigned char byte) { return (byte >= 0x40 && byte <= 0x7e) || byte == '$'; }

bool is_parameter(unsigned char byte) { return byte >= 0x30 && byte <= 0x3f; }

}  // namespace

std::optional<unsigned char> Keyboard::byte_within(int milliseconds) {
  if (closed_) return std::nullopt;
  const auto deadline = deadline_after(milliseconds);
  for (;;) {
    pollfd wanted{fd_, POLLIN, 0};
    const int ready = poll(&wanted, 1, time_left(milliseconds < 0, deadline));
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

Keyboard::Wait Keyboard::wait_for_key(int milliseconds) {
  if (closed_) return Wait::kKey;
  const auto deadline = deadline_after(milliseconds);
  for (;;) {
    pollfd wanted[2] = {{fd_, POLLIN, 0}, {resize_fd_, POLLIN, 0}};
    const nfds_t count = resize_fd_ >= 0 ? 2 : 1;
    const int ready = poll(wanted, count, time_left(milliseconds < 0, deadline));
    if (ready < 0 && errno == EINTR) continue;
    if (ready == 0) return Wait::kTimeout;
    if (ready > 0 && count == 2 && wanted[1].revents != 0) {
      take_resize_notes();
      return Wait::kResized;
    }
    // A key, the end of the input, or a failing input: next() tells which.
    return Wait::kKey;
  }
}

void Keyboard::take_resize_notes() {
  char notes[64];
  ssize_t got = 0;
  while ((got = read(resize_fd_, notes, sizeof notes)) < 0 && errno == EINTR) {
  }
  // A source of resize notes that has gone sends no more of them.
  if (got == 0) resize_fd_ = -1;
}

bool Keyboard::wait_for_resize(int milliseconds) {
  if (resize_fd_ < 0) {
    poll(nullptr, 0, milliseconds);
    return false;
  }
  const auto deadline = deadline_after(milliseconds);
  for (;;) {
    pollfd wanted{resize_fd_, POLLIN, 0};
    const int ready = poll(&wanted, 1, time_left(milliseconds < 0, deadline));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return false;
    take_resize_notes();
    return true;
  }
}

// After ESC: "[" starts a control sequence (arrows, editing and function
// keys), "O" a single shift (keypad and the first function keys), and any
// other byte is a key held with Alt. ESC ESC is Alt held with a key that
// sends a sequence of its own, which is ignored as a whole.
Keyboard::Kind Keyboard::escape_key() {
  auto introducer = byte_within(kSequenceGapMs);
  bool alt = false;
  while (introducer && *introducer == kEscape) {
    alt = true;
    introducer = byte_within(kSequenceGapMs);
  }
  if (!introducer) return Kind::kIgnored;
  Kind key = Kind::kIgnored;
  if (*introducer == '[') key = control_sequence_key();
  if (*introducer == 'O') key = single_shift_key();
  return alt ? Kind::kIgnored : key;
}

namespace {

// The key that a final byte names in ESC [ 1 ; 5 D or ESC O D alike.
Keyboard::Kind lettered_key(unsigned char final) {
  switch (final) {
    case 'A': return Keyboard::Kind::kEarlier;
    case 'B': return Keyboard::Kind::kLater;
    case 'C': return Keyboard::Kind::kRight;
    case 'D': return Keyboard::Kind::kLeft;
    case 'H': return Keyboard::Kind::kHome;
    case 'F': return Keyboard::Kind::kEnd;
    case 'P': return Keyboard::Kind::kHelp;
    default: return Keyboard::Kind::kIgnored;
  }
}

// The key that the first parameter of ESC [ n ~ names: the editing keys of
// xterm and rxvt alike, and F1 of rxvt.
Keyboard::Kind numbered_key(int number) {
  switch (number) {
    case 1:
    case 7: return Keyboard::Kind::kHome;
    case 4:
    case 8: return Keyboard::Kind::kEnd;
    case 3: return Keyboard::Kind::kDelete;
    case 11: return Keyboard::Kind::kHelp;
    default: return Keyboard::Kind::kIgnored;
  }
}

}  // namespace

// Parameters and intermediates up to a final byte: ESC [ A, ESC [ 1 ; 5 A,
// ESC [ 15 ~. The Linux console's F1 to F5 are ESC [ [ A to ESC [ [ E,
// where the second "[" is followed by one more letter.
Keyboard::Kind Keyboard::control_sequence_key() {
  auto byte = byte_within(kSequenceGapMs);
  if (byte && *byte == '[') {
    const auto letter = byte_within(kSequenceGapMs);
    return letter && *letter == 'A' ? Kind::kHelp : Kind::kIgnored;
  }
  int first = 0;
  bool in_first = true;
  while (byte && !ends_control_sequence(*byte)) {
    if (*byte == ';') in_first = false;
    if (in_first && *byte >= '0' && *byte <= '9' && first < 1000) first = first * 10 + (*byte - '0');
    byte = byte_within(kSequenceGapMs);
  }
  if (!byte) return Kind::kIgnored;
  if (*byte == '~') return numbered_key(first);
  return lettered_key(*byte);
}

// ESC O P, or with a modifier in front of the final byte: ESC O 5 P.
Keyboard::Kind Keyboard::single_shift_key() {
  auto byte = byte_within(kSequenceGapMs);
  while (byte && is_parameter(*byte)) byte = byte_within(kSequenceGapMs);
  return byte ? lettered_key(*byte) : Kind::kIgnored;
}

Keyboard::Key Keyboard::next() {
  if (wait_for_key(-1) == Wait::kResized) return {Kind::kResized};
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
    case kCtrlL:
      return {Kind::kRedraw};
    case kCtrlA:
      return {Kind::kHome};
    case kCtrlE:
      return {Kind::kEnd};
    case kCtrlK:
      return {Kind::kKillToEnd};
    case kCtrlU:
      return {Kind::kKillReply};
    case kEscape:
      return {escape_key()};
    default:
      break;
  }
  if (*byte >= 32 && *byte < 127) return {Kind::kCharacter, static_cast<char>(*byte)};
  return {Kind::kIgnored};
}

}  // namespace tal
