// talcheck on a deck of 30,000 cards whose reports run to hundreds of
// megabytes: the reports go to their files as they grow, so the program's
// peak memory stays far below what the reports hold.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "tests/test_folder.h"

namespace tal::testing {
namespace {

constexpr int kCards = 30000;
constexpr int kGroup = 20;   // cards answering nearly alike
constexpr int kChanged = 3;  // answers each card changes from its group's

// Groups of cards nearly the same: each card takes its group's answers to
// 100 questions and changes three of them at random. Two cards of a group
// then differ on at most six questions (net and gross at least 94 %, every
// pair reported under the default limits); cards of different groups agree
// on about one question in five, far below the limits. So the similarity
// report holds every pair within a group and no other: 1,500 groups of 190
// pairs, 285,000 pairs.
std::string nearly_alike_deck() {
  std::mt19937 random(2024);
  const auto answer = [&] { return static_cast<char>('A' + random() % 5); };
  std::string deck = "555100000 " + std::string(100, 'A') + "\r\n666000000 " + std::string(100, 'C') + "\r\n";
  std::string group;
  for (int n = 0; n < kCards; ++n) {
    if (n % kGroup == 0) {
      group.clear();
      for (int j = 0; j < 100; ++j) group += answer();
    }
    std::string card = group;
    for (int k = 0; k < kChanged; ++k) card[random() % 100] = answer();
    char id[16];
    std::snprintf(id, sizeof id, "%03d%03d%03d ", n / 1000000, n / 1000 % 1000, n % 1000);
    deck += id + card + "\r\n";
  }
  return deck;
}

// Lines of a file (CR LF each) and the times `part` occurs in it, read a
// block at a time.
struct FileCount {
  long lines = 0;
  long parts = 0;
};
FileCount count_in(const fs::path& path, const std::string& part) {
  FileCount count;
  std::ifstream in(path, std::ios::binary);
  std::string carried;
  std::string block(1 << 20, '\0');
  while (in.read(block.data(), static_cast<std::streamsize>(block.size())) || in.gcount() > 0) {
    const std::string text = carried + block.substr(0, static_cast<std::size_t>(in.gcount()));
    for (char c : block.substr(0, static_cast<std::size_t>(in.gcount()))) count.lines += c == '\n';
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count.parts;
    // A part cut by the block's end is found in the next text.
    carried = text.substr(text.size() - std::min(text.size(), part.size() - 1));
  }
  return count;
}

TEST(TalcheckProcess, LongReportsLetRunStayWithinAFlatPeakOfMemory) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer's shadow memory and freed blocks held back are no measure of the program's";
#endif
  TestFolder folder;
  folder.write("NEARLY.DOC", nearly_alike_deck());
  // The default limits, "A" at the first continue prompt, the bar graph
  // skipped, one paired report of the uniqueness ranking, the collation of
  // every pair, and no named pair.
  folder.write(".replies", "NEARLY.DOC\n\n\n\n\n\n\n\nA\n\n2\n\n\n\n1\n\n\n");
  // A copy of the program alone in its folder: no menu program follows it.
  const fs::path alone = folder / ".program";
  fs::create_directories(alone);
  fs::copy_file(fs::path(TAL_BIN_DIR) / "talcheck", alone / "talcheck");

  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  // The child starts in the folder.
  posix_spawn_file_actions_addchdir_np(&files, folder.path().c_str());
  posix_spawn_file_actions_addopen(&files, 0, (folder / ".replies").c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&files, 2, (folder / ".stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const std::string program = (alone / "talcheck").string();
  char* const argv[] = {const_cast<char*>(program.c_str()), nullptr};
  char path_variable[] = "PATH=/nonexistent";
  char* const envp[] = {path_variable, nullptr};
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), &files, nullptr, argv, envp);
  posix_spawn_file_actions_destroy(&files);
  ASSERT_EQ(spawned, 0);
  int status = 0;
  rusage usage{};
  ASSERT_EQ(::wait4(pid, &status, 0, &usage), pid);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << folder.read(".stderr");

  // The reports hold over 650 MB; the program never held 300 MB at once.
  EXPECT_LT(usage.ru_maxrss, 300L * 1024) << "peak KiB";
  EXPECT_GT(fs::file_size(folder / "CONFIRM.FIL"), 600'000'000u);

  // Every pair reported and collated: the heading, the pairs with a group
  // separator before each new card A, the closing lines.
  constexpr long kPairs = kCards / kGroup * (kGroup * (kGroup - 1) / 2);
  constexpr long kCardsA = kCards / kGroup * (kGroup - 1);
  EXPECT_EQ(count_in(folder / "SIMILAR.FIL", "\n").lines, 9 + kCardsA + kPairs + 2);
  EXPECT_EQ(count_in(folder / "SIMILAR.CSV", "\n").lines, 1 + kPairs);
  EXPECT_EQ(count_in(folder / "UNIQUE.CSV", "\n").lines, 1 + kCards);
  EXPECT_EQ(count_in(folder / "CONFIRM.FIL", "PAIRED ANSWER SHEET UNIQUENESS").parts, 1 + kPairs);
  // No temporary file is left beside the reports.
  for (const auto& entry : fs::directory_iterator(folder.path())) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(name == "NEARLY.DOC" || name.ends_with(".FIL") || name.ends_with(".CSV") || name.starts_with("."))
        << name;
  }
}

}  // namespace
}  // namespace tal::testing
