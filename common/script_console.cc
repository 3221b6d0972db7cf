#include <cstdio>
#include <string>

#include "common/process_console.h"

namespace tal {

namespace {

class ScriptConsole : public Console {
 public:
  ScriptConsole(std::FILE* in, std::FILE* out) : in_(in), out_(out) {}
  ~ScriptConsole() override {
    if (line_open_) std::fputc('\n', out_);
    std::fflush(out_);
  }

 protected:
  std::optional<std::string> read_reply() override {
    std::fflush(out_);
    std::string reply;
    int c = 0;
    while ((c = std::fgetc(in_)) != EOF && c != '\n') reply += static_cast<char>(c);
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
  std::FILE* in_;
  std::FILE* out_;
  bool line_open_ = false;
};

}  // namespace

std::unique_ptr<Console> make_script_console(std::FILE* in, std::FILE* out) {
  return std::make_unique<ScriptConsole>(in, out);
}

}  // namespace tal
