// The correction program on a raw deck of 100,000 lines: every line loaded
// and saved byte for byte, in memory that grows with the file by little
// more than the lines themselves: the corrected deck is written a block at
// a time.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "tests/test_folder.h"

namespace tal::testing {
namespace {

// Peak resident memory, in bytes, of one run of talfixup in the folder
// with the replies on standard input; -1 when it did not end with status 0.
long peak_memory_of_run(const TestFolder& folder, const std::string& replies) {
  folder.write(".replies", replies);
  const std::string command = "cd '" + folder.path().string() + "' && exec '" + TAL_BIN_DIR +
                              "/talfixup' < .replies > /dev/null 2> .stderr";
  const pid_t child = fork();
  if (child == 0) {
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return usage.ru_maxrss * 1024L;
}

std::string raw_deck(int lines) {
  std::string deck;
  for (int n = 1; n <= lines; ++n) {
    std::string line = std::to_string(100000000 + n).substr(0, 9) + " ";
    for (int item = 0; item < 100; ++item) line += "ABCDE "[(n * 7 + item * 3) % 6];
    deck += line + "\r\n";
  }
  return deck;
}

// Through the dialogue with every default: Fs only, from line 1, no missing
// tests, no recheck, no scroll, saved over the raw deck.
const char* const kAllDefaults = "\nRAW.DOC\n\n\n\n\n\n\n\n";

TEST(TalfixupMemory, HundredThousandLinesSavedByteForByteInBoundedMemory) {
  TestFolder tiny;
  tiny.write("RAW.DOC", raw_deck(5));
  const long baseline = peak_memory_of_run(tiny, kAllDefaults);
  ASSERT_GT(baseline, 0) << tiny.read(".stderr");

  TestFolder large;
  const std::string deck = raw_deck(100000);
  large.write("RAW.DOC", deck);
  const long peak = peak_memory_of_run(large, kAllDefaults);
  ASSERT_GT(peak, 0) << large.read(".stderr");
  EXPECT_EQ(large.read("RAW.DOC"), deck);
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "the address sanitizer's own memory hides the program's";
#endif
  // The lines held (a string each) and one block of the corrected deck's
  // text: within twice the file.
  EXPECT_LT(peak - baseline, static_cast<long>(deck.size() * 2))
      << "peak " << peak << ", baseline " << baseline << ", file " << deck.size();
}

}  // namespace
}  // namespace tal::testing
