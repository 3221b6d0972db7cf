// A program run at a real terminal: a detached tmux window (80 x 25 unless
// a test asks for another size) in a folder of its own, keys sent to it and
// its rows read back. The window runs the program, then a shell step that
// saves the terminal settings and reads a line, to show that the terminal
// was restored.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/scratch_folder.h"

namespace tal::testing {

class TmuxWindow {
 public:
  static bool available() { return std::system("command -v tmux >/dev/null 2>&1") == 0; }

  // The folder, with bin/tl a stand-in for the menu program that says
  // "the menu program took over" (a program looks for the menu beside
  // itself first).
  TmuxWindow() {
    // The server's socket lives in the folder, so it goes with it.
    tmux_ = "env -u TMUX tmux -f /dev/null -S '" + (folder() / "tmux.socket").string() + "'";
    std::filesystem::create_directories(folder() / "bin");
    std::ofstream(folder() / "bin" / "tl") << "#!/bin/sh\necho 'the menu program took over'\n";
    std::filesystem::permissions(folder() / "bin" / "tl", std::filesystem::perms::owner_all);
  }
  // Before the folder goes, which holds the server's socket.
  ~TmuxWindow() {
    if (started_) std::system((tmux_ + " kill-server >/dev/null 2>&1").c_str());
  }
  TmuxWindow(const TmuxWindow&) = delete;
  TmuxWindow& operator=(const TmuxWindow&) = delete;

  const std::filesystem::path& folder() const { return folder_.path(); }

  // Puts a copy of build/bin/<program> into the folder's bin/, beside the
  // menu: a real menu program replaces the stand-in there.
  void copy_program(const std::string& program) const {
    std::filesystem::copy_file(std::filesystem::path(TAL_BIN_DIR) / program, folder() / "bin" / program,
                               std::filesystem::copy_options::overwrite_existing);
  }

  // Starts a copy of the program in a window of the given size.
  bool start(const std::string& program, int columns = 80, int rows = 25) {
    return launch(program, columns, rows, "");
  }
  // Starts it in a working folder of its own, work_folder(), that a test
  // may delete while the program runs, as another window would; with
  // `deleted_first` it is gone before the program starts. The shell steps
  // after the program run in the window's folder.
  bool start_in_work_folder(const std::string& program, bool deleted_first, int columns = 80) {
    return launch(program, columns, 25,
                  deleted_first ? "mkdir work && cd work && rmdir ../work\n" : "mkdir work && cd work\n");
  }
  std::filesystem::path work_folder() const { return folder() / "work"; }

  void keys(const std::string& names) { std::system((tmux_ + " send-keys -t t " + names).c_str()); }
  void resize(int columns, int rows) {
    const std::string size = " -x " + std::to_string(columns) + " -y " + std::to_string(rows);
    std::system((tmux_ + " resize-window -t t" + size).c_str());
  }

  // Writes bytes straight to the window's terminal, behind the program's
  // back, as another program or a stray message would.
  void disturb(const std::string& bytes) {
    std::string tty = output_of(tmux_ + " display-message -p -t t '#{pane_tty}'");
    while (!tty.empty() && tty.back() == '\n') tty.pop_back();
    std::ofstream(tty, std::ios::binary) << bytes;
  }

  // The process id of the program the window runs (the child of the
  // window's shell), or 0 when it is not running.
  long program_pid() {
    const std::string shell = output_of(tmux_ + " display-message -p -t t '#{pane_pid}'");
    std::ifstream children("/proc/" + std::to_string(std::atol(shell.c_str())) + "/task/" +
                           std::to_string(std::atol(shell.c_str())) + "/children");
    long pid = 0;
    children >> pid;
    return pid;
  }

  std::vector<std::string> rows() {
    std::vector<std::string> lines;
    std::istringstream in(output_of(tmux_ + " capture-pane -p -t t"));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  // Row r, numbered from 1; empty beyond the window.
  std::string row(int r) {
    const auto all = rows();
    return r >= 1 && r <= static_cast<int>(all.size()) ? all[r - 1] : std::string();
  }
  std::string shown() {
    std::string text;
    for (const auto& line : rows()) text += line + "\n";
    return text;
  }

  // The terminal cursor, row and column numbered from 1.
  std::pair<int, int> cursor() {
    std::istringstream in(output_of(tmux_ + " display-message -p -t t '#{cursor_y} #{cursor_x}'"));
    int y = -1;
    int x = -1;
    in >> y >> x;
    return {y + 1, x + 1};
  }

  // Polls the window for up to ten seconds.
  bool eventually(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;) {
      if (condition()) return true;
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }
  bool shows(const std::string& text) {
    return eventually([&] { return shown().find(text) != std::string::npos; });
  }

  // The shell after the program has line editing and echo back: its saved
  // settings say so, and a typed line shows as it is typed.
  void expect_terminal_restored() {
    ASSERT_TRUE(shows("shell>")) << shown();
    ASSERT_TRUE(std::filesystem::exists(folder() / "stty.txt"));
    std::ifstream in(folder() / "stty.txt");
    std::set<std::string> flags;
    for (std::string word; in >> word;) flags.insert(word);
    for (const char* flag : {"icanon", "echo", "isig", "iexten", "ixon"}) EXPECT_TRUE(flags.count(flag)) << flag;
    keys("hello Enter");
    EXPECT_TRUE(shows("shell> hello\nthe shell read [hello]")) << shown();
  }

 private:
  bool launch(const std::string& program, int columns, int rows, const std::string& into_working_folder) {
    copy_program(program);
    // The shell outlives a Ctrl-C that ends the program: its trap is its
    // own, and the program starts with the default action.
    const std::string here = "cd '" + folder().string() + "'\n";
    std::ofstream(folder() / "run.sh") << here << into_working_folder << "trap : INT\n"
                                       << "'" << (folder() / "bin" / program).string() << "'\n"
                                       << "echo \"" << program << " ended with status $?\"\n"
                                       << here << "stty -a > stty.txt\n"
                                       << "printf 'shell> '\n"
                                       << "read line\n"
                                       << "echo \"the shell read [$line]\"\n"
                                       << "exec sleep 60\n";
    const std::string command = tmux_ + " new-session -d -s t -x " + std::to_string(columns) + " -y " +
                                std::to_string(rows) + " \"sh '" + (folder() / "run.sh").string() + "'\"";
    started_ = std::system(command.c_str()) == 0;
    return started_;
  }

  static std::string output_of(const std::string& command) {
    std::string text;
    if (FILE* pipe = popen(command.c_str(), "r")) {
      char buffer[4096];
      std::size_t got = 0;
      while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, got);
      pclose(pipe);
    }
    return text;
  }

  // A short name: the server's socket in it must stay within the length of
  // a socket's path.
  ScratchFolder folder_{"tal_window"};
  std::string tmux_;
  bool started_ = false;
};

}  // namespace tal::testing
