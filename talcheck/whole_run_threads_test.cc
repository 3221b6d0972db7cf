// A whole scripted run of the verification program starts its worker
// threads once: every stage works on the same pool, so the threads the run
// shows at any moment are always the same ones, at most one per processor
// the program may run on beside the calling thread.
#include <dirent.h>
#include <sys/types.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "common/parallel/worker_pool.h"
#include "talcheck/cards/card_list.h"
#include "talcheck/cards/mark_planes.h"
#include "talcheck/similarity/similarity_scan.h"
#include "talcheck/talcheck.h"
#include "tests/planted_card_list.h"
#include "tests/planted_deck.h"
#include "tests/test_folder.h"

namespace tal::talcheck {
namespace {

// The process's threads as they stand, by their ids.
std::set<long> threads_now() {
  std::set<long> ids;
  DIR* tasks = opendir("/proc/self/task");
  if (tasks == nullptr) return ids;
  while (const dirent* entry = readdir(tasks)) {
    if (entry->d_name[0] != '.') ids.insert(std::stol(entry->d_name));
  }
  closedir(tasks);
  return ids;
}

// A memory console that notes the process's threads after every screen
// operation: during the similarity report's progress and listing, the
// ranking, the paired reports and the collation's batches.
class ThreadWatchingConsole : public MemoryConsole {
 public:
  using MemoryConsole::MemoryConsole;
  const std::set<long>& seen() const { return seen_; }

 protected:
  void changed() override {
    const std::set<long> now = threads_now();
    seen_.insert(now.begin(), now.end());
  }

 private:
  std::set<long> seen_;
};

TEST(TalcheckRun, StartsItsWorkerThreadsOnceForEveryStage) {
  // Large enough that the similarity and uniqueness pair loops, the copy
  // index and the collation all take more than one worker.
  const tal::testing::PlantedDeck deck = tal::testing::planted_deck({.cards = 1100, .seed = 7});
  tal::testing::TestFolder folder;
  folder.write("PLANTED.DOC", tal::testing::deck_text(deck));
  const CardList cards = tal::testing::planted_card_list(deck, "PLANTED.DOC");
  const std::size_t reported = similar_pairs(MarkPlanes(cards), {}).size();
  // The deck name and the replies up to the similarity report, one for
  // every continue prompt, then the rest of the run with its defaults and
  // no named pair.
  std::vector<std::string> replies{"PLANTED.DOC", "", "", "", "", "", "", ""};
  replies.insert(replies.end(), reported / 10 + 9, "");

  ThreadWatchingConsole console(replies);
  const FixedClock clock(tal::testing::kTestTime);
  Session session{.console = console, .clock = clock, .folder = folder.path()};
  ASSERT_TRUE(run_dialogue(session, &run));
  ASSERT_EQ(console.replies_left(), 0u);
  ASSERT_GT(folder.read("CONFIRM.FIL").size(), 0u);

  std::set<long> workers = console.seen();
  workers.erase(static_cast<long>(gettid()));
  const int processors = available_processors();
  EXPECT_EQ(static_cast<int>(workers.size()), processors - 1);
}

}  // namespace
}  // namespace tal::talcheck
