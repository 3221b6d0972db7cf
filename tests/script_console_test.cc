// The scripted console: replies one per line, a plain transcript out.
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "common/files/line_reader.h"
#include "common/console/process_console.h"

namespace tal {
namespace {

// Runs the dialogue on a scripted console fed with `input` and returns the
// transcript it wrote, complete once the console is gone.
std::string transcript_of(std::string input, const std::function<void(Console&)>& dialogue) {
  char* written = nullptr;
  std::size_t size = 0;
  std::FILE* out = open_memstream(&written, &size);
  std::FILE* in = fmemopen(input.data(), input.size(), "r");
  if (!out || !in) {
    ADD_FAILURE() << "no memory streams";
    return {};
  }
  {
    auto console = make_script_console(in, out);
    dialogue(*console);
  }
  std::fclose(in);
  std::fclose(out);
  std::string text(written, size);
  std::free(written);
  return text;
}

TEST(ScriptConsoleTest, RepliesAreLinesEchoedAfterTheirPrompts) {
  std::string replies[3];
  const std::string transcript = transcript_of("  Alice \r\n\r\nlast", [&](Console& console) {
    replies[0] = console.prompt("NAME");
    replies[1] = console.prompt("AGE");
    replies[2] = console.prompt("FORM");
    EXPECT_THROW(console.prompt("MORE"), InputEnded);
  });
  EXPECT_EQ(replies[0], "Alice");
  EXPECT_EQ(replies[1], "");
  EXPECT_EQ(replies[2], "last");
  EXPECT_EQ(transcript, "NAME?   Alice \nAGE? \nFORM? last\nMORE? \n");
}

TEST(ScriptConsoleTest, VerbatimReadsKeepBlanksAndTheExactPrompt) {
  std::string replies[3];
  const std::string transcript = transcript_of(" \n\r\n AB  \r\n", [&](Console& console) {
    replies[0] = console.read_verbatim("? ");
    replies[1] = console.read_verbatim("NEW? ");
    replies[2] = console.read_verbatim("");
    EXPECT_THROW(console.read_verbatim("OLD? "), InputEnded);
  });
  EXPECT_EQ(replies[0], " ");
  EXPECT_EQ(replies[1], "");
  EXPECT_EQ(replies[2], " AB  ");
  EXPECT_EQ(transcript, "?  \nNEW? \n AB  \nOLD? \n");
}

// Read from a file descriptor, a reply takes nothing past its line end:
// what follows is left for the program that the hand-over starts.
TEST(ScriptConsoleTest, ReplyFromADescriptorLeavesTheRestUnread) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const std::string input = "2\nTLSAMPLE.DOC\r\nBYE\n";
  ASSERT_EQ(write(fds[1], input.data(), input.size()), static_cast<ssize_t>(input.size()));
  close(fds[1]);
  std::FILE* out = std::fopen("/dev/null", "w");
  ASSERT_NE(out, nullptr);
  {
    auto console = make_script_console(fds[0], out);
    EXPECT_EQ(console->prompt("CHOICE"), "2");
    EXPECT_EQ(console->prompt("NAME"), "TLSAMPLE.DOC");
  }
  char rest[16] = {};
  EXPECT_EQ(read(fds[0], rest, sizeof rest), 4);
  EXPECT_STREQ(rest, "BYE\n");
  {
    auto console = make_script_console(fds[0], out);
    EXPECT_THROW(console->prompt("MORE"), InputEnded);
  }
  std::fclose(out);
  close(fds[0]);
}

// A reply of 200 MB, from a pipe or a socket as scripts give them, keeps its
// first kLongestLine characters and drops the rest as it reads, quickly and
// without holding it; the next reply is read as it stands.
TEST(ScriptConsoleTest, RunawayReplyIsCutWithoutHoldingIt) {
  constexpr std::size_t kReplyBytes = 200u * 1024 * 1024;
  for (const bool socket : {false, true}) {
    SCOPED_TRACE(socket ? "socket" : "pipe");
    int fds[2];
    ASSERT_EQ(socket ? socketpair(AF_UNIX, SOCK_STREAM, 0, fds) : pipe(fds), 0);
    std::thread writer([fd = fds[1]] {
      const std::string chunk(1 << 16, 'A');
      for (std::size_t sent = 0; sent < kReplyBytes;) {
        const ssize_t got = write(fd, chunk.data(), std::min(chunk.size(), kReplyBytes - sent));
        if (got <= 0) break;
        sent += static_cast<std::size_t>(got);
      }
      const std::string rest = "B\r\n NEXT \n";
      if (write(fd, rest.data(), rest.size()) != static_cast<ssize_t>(rest.size())) return;
      close(fd);
    });
    std::FILE* out = std::fopen("/dev/null", "w");
    ASSERT_NE(out, nullptr);
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    const auto start = std::chrono::steady_clock::now();
    {
      auto console = make_script_console(fds[0], out);
      EXPECT_EQ(console->read_verbatim(""), std::string(kLongestLine, 'A'));
      EXPECT_EQ(console->prompt("NEXT"), "NEXT");
      EXPECT_THROW(console->prompt("MORE"), InputEnded);
    }
    const auto took = std::chrono::steady_clock::now() - start;
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    writer.join();
    std::fclose(out);
    close(fds[0]);
    EXPECT_LT(took, std::chrono::seconds(10));
    EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 64 * 1024) << "KiB more at the peak";
  }
}

TEST(ScriptConsoleTest, MoveToAnotherRowOrBackAlongItStartsANewLine) {
  const std::string transcript = transcript_of("", [](Console& console) {
    console.print("AB\a");
    console.locate(5, 10);
    console.print("CD");
    console.locate(5, 1);
    console.print("EF");
    console.tab(10);
    console.line("G");
    console.pause(3);
    console.print("H");
  });
  EXPECT_EQ(transcript, "AB\nCD\nEF       G\nH\n");
}

}  // namespace
}  // namespace tal
