#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "common/files/line_reader.h"
#include "common/console/process_console.h"

namespace tal {

namespace {

constexpr std::size_t kPeekBytes = 64 * 1024;

// Where the replies come from: bytes looked at before they are taken, so
// that a reply takes nothing past its line end.
class ReplyBytes {
 public:
  virtual ~ReplyBytes() = default;
  // The next bytes of the input, at least one unless the input has ended;
  // they stay there until take().
  virtual std::string_view peek() = 0;
  // Takes the first n bytes of the last peek (n at least 1).
  virtual void take(std::size_t n) = 0;
};

// A stream buffers as it likes: the bytes are taken one at a time.
class StreamBytes : public ReplyBytes {
 public:
  explicit StreamBytes(std::FILE* in) : in_(in) {}
  std::string_view peek() override {
    const int c = std::fgetc(in_);
    if (c == EOF) return {};
    byte_ = static_cast<char>(c);
    return {&byte_, 1};
  }
  void take(std::size_t) override {}

 private:
  std::FILE* in_;
  char byte_ = 0;
};

// A file descriptor, shared with the program that the hand-over starts:
// what a reply does not take stays in it. The bytes are looked at without
// taking them where the descriptor allows it (a socket peeks, a pipe is
// duplicated into a pipe of our own, a file seeks back), a block at a time;
// anything else (a terminal) gives one byte per read.
class DescriptorBytes : public ReplyBytes {
 public:
  explicit DescriptorBytes(int fd) : fd_(fd), buffer_(new char[kPeekBytes]) {
    struct stat info {};
    if (::fstat(fd_, &info) != 0) return;
    if (S_ISSOCK(info.st_mode)) {
      kind_ = Kind::kSocket;
    } else if (S_ISFIFO(info.st_mode) && ::pipe2(copy_, O_CLOEXEC) == 0) {
      kind_ = Kind::kPipe;
    } else if (S_ISREG(info.st_mode) && ::lseek(fd_, 0, SEEK_CUR) >= 0) {
      kind_ = Kind::kFile;
    }
  }
  ~DescriptorBytes() override {
    for (int fd : copy_) {
      if (fd >= 0) ::close(fd);
    }
  }
  DescriptorBytes(const DescriptorBytes&) = delete;
  DescriptorBytes& operator=(const DescriptorBytes&) = delete;

  std::string_view peek() override {
    taken_ = 0;
    ssize_t got = -1;
    do {
      switch (kind_) {
        case Kind::kSocket:
          got = ::recv(fd_, buffer_.get(), kPeekBytes, MSG_PEEK);
          break;
        case Kind::kPipe:
          got = ::tee(fd_, copy_[1], kPeekBytes, 0);
          if (got > 0) got = read_all(copy_[0], buffer_.get(), static_cast<std::size_t>(got));
          break;
        case Kind::kFile:
          got = ::read(fd_, buffer_.get(), kPeekBytes);
          taken_ = got > 0 ? static_cast<std::size_t>(got) : 0;
          break;
        case Kind::kOther:
          got = ::read(fd_, buffer_.get(), 1);
          taken_ = got > 0 ? 1 : 0;
          break;
      }
    } while (got < 0 && errno == EINTR);
    if (got <= 0) return {};
    return {buffer_.get(), static_cast<std::size_t>(got)};
  }

  void take(std::size_t n) override {
    if (n < taken_) {
      ::lseek(fd_, -static_cast<off_t>(taken_ - n), SEEK_CUR);
    } else if (n > taken_) {
      read_all(fd_, buffer_.get(), n - taken_);
    }
    taken_ = 0;
  }

 private:
  enum class Kind { kSocket, kPipe, kFile, kOther };

  // Reads exactly n bytes that are known to be there; what was read.
  static ssize_t read_all(int fd, char* into, std::size_t n) {
    std::size_t done = 0;
    while (done < n) {
      const ssize_t got = ::read(fd, into + done, n - done);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) break;
      done += static_cast<std::size_t>(got);
    }
    return static_cast<ssize_t>(done);
  }

  int fd_;
  Kind kind_ = Kind::kOther;
  int copy_[2] = {-1, -1};
  std::unique_ptr<char[]> buffer_;
  std::size_t taken_ = 0;  // bytes of the last peek already read from fd_
};

class ScriptConsole : public Console {
 public:
  ScriptConsole(std::unique_ptr<ReplyBytes> in, std::FILE* out) : in_(std::move(in)), out_(out) {}
  ~ScriptConsole() override {
    if (line_open_) std::fputc('\n', out_);
    std::fflush(out_);
  }

 protected:
  // One line of the input, of which at most kLongestLine characters are
  // kept; the rest of a longer line is read and dropped, never held.
  std::optional<std::string> read_reply() override {
    std::fflush(out_);
    std::string reply;
    bool met_a_byte = false;
    std::size_t length = 0;  // of the whole line, kept or not
    for (;;) {
      const std::string_view bytes = in_->peek();
      if (bytes.empty()) {
        if (!met_a_byte) return std::nullopt;
        break;
      }
      met_a_byte = true;
      const std::size_t end = bytes.find('\n');
      const std::string_view part = bytes.substr(0, end);
      if (reply.size() < kLongestLine) reply.append(part.substr(0, kLongestLine - reply.size()));
      length += part.size();
      in_->take(end == std::string_view::npos ? bytes.size() : end + 1);
      if (end != std::string_view::npos) break;
    }
    // The CR of a CR LF, where the line was kept whole.
    if (length == reply.size() && !reply.empty() && reply.back() == '\r') reply.pop_back();
    return reply;
  }
  void wait(int) override {}
  // What the screen says shows before the wait.
  bool wait_for_key(int milliseconds) override {
    std::fflush(out_);
    return Console::wait_for_key(milliseconds);
  }
  void shown(std::string_view text) override {
    std::fwrite(text.data(), 1, text.size(), out_);
    line_open_ = true;
  }
  void left_row() override {
    if (line_open_) std::fputc('\n', out_);
    line_open_ = false;
  }

 private:
  std::unique_ptr<ReplyBytes> in_;
  std::FILE* out_;
  bool line_open_ = false;
};

}  // namespace

std::unique_ptr<Console> make_script_console(std::FILE* in, std::FILE* out) {
  return std::make_unique<ScriptConsole>(std::make_unique<StreamBytes>(in), out);
}

std::unique_ptr<Console> make_script_console(int in_fd, std::FILE* out) {
  return std::make_unique<ScriptConsole>(std::make_unique<DescriptorBytes>(in_fd), out);
}

}  // namespace tal
