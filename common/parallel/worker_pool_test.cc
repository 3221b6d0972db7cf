#include "common/parallel/worker_pool.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <string>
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

// What a part throws, on whichever worker, leaves run() on the calling
// thread once every part is done, and the pool serves the next run.
TEST(WorkerPool, ExceptionOnAnyWorkerReachesTheCallerOnceAllAreDone) {
  const struct {
    int threads;
    std::vector<int> throwing;  // the workers whose part throws, each naming itself
    std::string caught;         // "" for none
  } cases[] = {
      {1, {0}, "worker 0"},
      {2, {1}, "worker 1"},
      {7, {6}, "worker 6"},
      {7, {0, 3}, "worker 0"},  // the calling thread's own first
      {3, {}, ""},
  };
  for (const auto& c : cases) {
    WorkerPool pool(c.threads);
    for (int again = 0; again < 2; ++again) {
      std::atomic<int> done{0};
      std::string caught;
      try {
        pool.run([&](int worker) {
          ++done;
          if (std::find(c.throwing.begin(), c.throwing.end(), worker) != c.throwing.end()) {
            throw std::runtime_error("worker " + std::to_string(worker));
          }
        });
      } catch (const std::runtime_error& error) {
        caught = error.what();
      }
      EXPECT_EQ(caught, c.caught) << c.threads << " workers";
      EXPECT_EQ(done.load(), c.threads);
    }
  }
  // Items handed out: the one that throws may fall to any worker; every
  // other item is still taken.
  WorkerPool pool(4);
  std::atomic<int> taken{0};
  EXPECT_THROW(pool.for_each(1000,
                             [&](std::int64_t i, int) {
                               ++taken;
                               if (i == 500) throw std::out_of_range("item 500");
                             }),
               std::out_of_range);
  EXPECT_EQ(taken.load(), 1000);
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
