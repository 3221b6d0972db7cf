#include "talcheck/cards/worker_share.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace tal::talcheck {
namespace {

// A share of k workers runs each of workers 0 .. k - 1 once and no other,
// and hands every item to one of them exactly once, whatever the pool's size.
TEST(WorkerShare, RunsOnItsOwnWorkersAlone) {
  struct Case {
    int pool;
    int asked;
    int size;
  };
  for (const Case c : {Case{1, 1, 1}, Case{4, 1, 1}, Case{4, 2, 2}, Case{4, 4, 4}, Case{4, 0, 1}, Case{3, 9, 3}}) {
    SCOPED_TRACE(testing::Message() << c.pool << " workers, " << c.asked << " asked");
    WorkerPool pool(c.pool);
    const WorkerShare share(pool, c.asked);
    ASSERT_EQ(share.size(), c.size);
    std::vector<std::atomic<int>> ran(static_cast<std::size_t>(c.pool));
    share.run([&](int worker) { ++ran[static_cast<std::size_t>(worker)]; });
    for (int w = 0; w < c.pool; ++w) EXPECT_EQ(ran[static_cast<std::size_t>(w)], w < c.size ? 1 : 0) << w;

    std::vector<std::atomic<int>> items(1000);
    std::atomic<int> outside{0};
    share.for_each(1000, [&](std::int64_t i, int worker) {
      ++items[static_cast<std::size_t>(i)];
      if (worker >= c.size) ++outside;
    });
    for (const std::atomic<int>& item : items) ASSERT_EQ(item, 1);
    EXPECT_EQ(outside, 0);
  }
}

TEST(WorkerShare, WholePoolAndNoPool) {
  WorkerPool pool(3);
  EXPECT_EQ(WorkerShare(pool).size(), 3);
  const WorkerShare alone;
  ASSERT_EQ(alone.size(), 1);
  int calls = 0;
  alone.for_each(5, [&](std::int64_t, int worker) { calls += worker == 0; });
  EXPECT_EQ(calls, 5);
}

}  // namespace
}  // namespace tal::talcheck
