// The verification program held to one processor, as under taskset: one
// worker, and the same results as on one thread.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

#include "common/parallel/worker_pool.h"
#include "talcheck/cards/mark_planes.h"
#include "talcheck/similarity/similarity_scan.h"
#include "talcheck/uniqueness_analysis.h"
#include "tests/planted_card_list.h"
#include "tests/planted_deck.h"

namespace tal::talcheck {
namespace {

CardList planted_cards(int count) {
  return tal::testing::planted_card_list(
      tal::testing::planted_deck({.cards = count, .items = 100, .copiers = 8, .near_copiers = 8, .seed = 11}));
}

// A child held to one processor, as under taskset: one worker, and the same
// pairs and uniqueness values as on one thread here.
TEST(WorkerPool, ChildHeldToOneProcessorRunsOneWorkerWithTheSameResults) {
  const CardList cards = planted_cards(1100);
  const MarkPlanes planes(cards);
  const SimilarityLimits loose{40, 40, 10};
  const std::vector<SimilarPair> want_pairs = similar_pairs(planes, loose, 1);
  const UniquenessAnalysis want(cards, {}, 1);
  ASSERT_FALSE(want_pairs.empty());

  cpu_set_t all;
  CPU_ZERO(&all);
  ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
  int first = 0;
  while (!CPU_ISSET(first, &all)) ++first;

  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    if (sched_setaffinity(0, sizeof one, &one) != 0) _exit(10);
    if (available_processors() != 1 || WorkerPool().size() != 1) _exit(11);
    if (similar_pairs(planes, loose) != want_pairs) _exit(12);
    const UniquenessAnalysis got(cards, {});
    if (got.totals().sum != want.totals().sum || got.totals().count != want.totals().count ||
        got.totals().hi != want.totals().hi || got.totals().lo != want.totals().lo) {
      _exit(13);
    }
    for (std::size_t i = 0; i < want.ranking().size(); ++i) {
      const RankingRow& w = want.ranking()[i];
      const RankingRow& g = got.ranking()[i];
      if (w.card != g.card || w.partner != g.partner || w.value != g.value) _exit(14);
    }
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  // 11: more than one worker; 12: other pairs; 13, 14: other uniqueness values.
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace tal::talcheck
