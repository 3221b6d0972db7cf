// The scripted console: replies one per line, a plain transcript out.
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "common/process_console.h"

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
