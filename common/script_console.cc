#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <functional>
#include <string>

#include "common/process_console.h"

namespace tal {

namespace {

// The next byte of the replies, or EOF when they have ended.
using ByteSource = std::function<int()>;

class ScriptConsole : public Console {
 public:
  ScriptConsole(ByteSource in, std::FILE* out) : in_(std::move(in)), out_(out) {}
  ~ScriptConsole() override {
    if (line_open_) std::fputc('\n', out_);
    std::fflush(out_);
  }

 protected:
  std::optional<std::string> read_reply() override {
    std::fflush(out_);
    std::string reply;
    int c = 0;
    while ((c = in_()) != EOF && c != '\n') reply += static_cast<char>(c);
    if (c == EOF && reply.empty()) return std::nullopt;
    if (!reply.empty() && reply.back() == '\r') reply.pop_back();
    return reply;
  }
  void wait(int) override {}
  void shown(std::string_view text) override {
    std::fwrite(text.data(), 1, text.size(), out_);
    line_open_ = true;
  }
  void left_row() override {
    if (line_open_) std::fputc('\n', out_);
    line_open_ = false;
  }

 private:
  ByteSource in_;
  std::FILE* out_;
  bool line_open_ = false;
};

// One byte per read: a buffer would take replies meant for the program
// that the hand-over starts in this one's place on the same input.
int byte_of(int fd) {
  for (;;) {
    unsigned char byte = 0;
    const ssize_t got = read(fd, &byte, 1);
    if (got == 1) return byte;
    if (got < 0 && errno == EINTR) continue;
    return EOF;
  }
}

}  // namespace

std::unique_ptr<Console> make_script_console(std::FILE* in, std::FILE* out) {
  return std::make_unique<ScriptConsole>([in] { return std::fgetc(in); }, out);
}

std::unique_ptr<Console> make_script_console(int in_fd, std::FILE* out) {
  return std::make_unique<ScriptConsole>([in_fd] { return byte_of(in_fd); }, out);
}

}  // namespace tal
