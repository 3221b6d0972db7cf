/*
 * Checks that a pool gives out each item once and runs a task once on each worker, and that its
 * default size follows the process's CPU affinity.
 */
#include "common/parallel/worker_pool.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <atomic>
#include <vector>

namespace tal {
namespace {

TEST(WorkerPool, RunsEveryItemOnceOnAnyNumberOfWorkers) {
  for (int threads : {1, 2, 7}) {
    WorkerPool pool(threads);
    ASSERT_EQ(pool.size(), threads);
    // The same pool serves one block after another.
    for (std::int64_t count : {0, 1, 5, 1000}) {
      // One counter per item shows a skipped item as 0 and a repeated one as 2. With 5 items on 7
      // workers, at least two workers find nothing left to take.
      std::vector<std::atomic<int>> runs(static_cast<std::size_t>(count));
      std::atomic<bool> worker_in_range{true};
      pool.for_each(count, [&](std::int64_t i, int worker) {
        ++runs[static_cast<std::size_t>(i)];
        if (worker < 0 || worker >= pool.size()) worker_in_range = false;
      });
      for (const auto& r : runs) EXPECT_EQ(r.load(), 1) << threads << " workers, " << count << " items";
      EXPECT_TRUE(worker_in_range);
    }
    std::vector<std::atomic<int>> workers(static_cast<std::size_t>(threads));
    // Unlike for_each(), run() shares nothing out: each worker gets the whole task, told apart by
    // its number.
    pool.run([&](int worker) { ++workers[static_cast<std::size_t>(worker)]; });
    for (const auto& w : workers) EXPECT_EQ(w.load(), 1);
  }
}

TEST(WorkerPool, DefaultSizeIsTheProcessorsTheProgramMayRunOn) {
  cpu_set_t set;
  CPU_ZERO(&set);
  ASSERT_EQ(sched_getaffinity(0, sizeof set, &set), 0);
  EXPECT_EQ(available_processors(), CPU_COUNT(&set));
  EXPECT_EQ(WorkerPool().size(), CPU_COUNT(&set));
  EXPECT_EQ(worker_count(3), 3);
}

}  // namespace
}  // namespace tal
