/*
 * Runs both forms of side_by_side() on pools of different sizes and checks which thread the pieces
 * ran on, that they all ran, and which exception comes out. The pieces leave their results in
 * local variables, which the test reads after the call has returned and the workers are done with
 * them.
 */
#include "common/parallel/side_by_side.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <atomic>
#include <functional>
#include <vector>

namespace tal {
namespace {

TEST(SideBySide, HereOnTheCallingThreadAndBesideOnAnother) {
  for (const int workers : {1, 2, 5}) {
    WorkerPool pool(workers);
    std::thread::id here_on, beside_on;
    // Gets letters only on a pool of one, where the order is fixed: "hb" means `here` was finished
    // before `beside` began.
    std::string order;
    side_by_side(
        pool, [&] { here_on = std::this_thread::get_id(); order += workers == 1 ? "h" : ""; },
        [&] { beside_on = std::this_thread::get_id(); order += workers == 1 ? "b" : ""; });
    EXPECT_EQ(here_on, std::this_thread::get_id()) << workers;
    if (workers == 1) {
      EXPECT_EQ(beside_on, here_on);
      EXPECT_EQ(order, "hb");
    } else {
      EXPECT_NE(beside_on, here_on) << workers;
    }
  }
}

TEST(SideBySide, WhatEitherThrowsLeavesOnceBothAreDone) {
  WorkerPool pool(3);
  bool beside_done = false;
  EXPECT_THROW(side_by_side(
                   pool, [] { throw std::runtime_error("here"); }, [&] { beside_done = true; }),
               std::runtime_error);
  EXPECT_TRUE(beside_done);
  // The other way round: the failure is caught on a pool thread and must still reach the caller
  // with its message.
  bool here_done = false;
  try {
    side_by_side(pool, [&] { here_done = true; }, [] { throw std::runtime_error("beside"); });
    ADD_FAILURE() << "nothing thrown";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), "beside");
  }
  EXPECT_TRUE(here_done);
}

// Every piece beside runs once, on any number of workers, and `here` on
// the calling thread.
TEST(SideBySide, EveryPieceBesideRunsOnce) {
  for (const int workers : {1, 2, 4}) {
    WorkerPool pool(workers);
    // Atomic, since the pieces may run on several threads at once.
    std::atomic<int> runs[5] = {};
    std::thread::id here_on;
    std::vector<std::function<void()>> beside;
    for (std::atomic<int>& count : runs) beside.push_back([&count] { ++count; });
    side_by_side(pool, [&] { here_on = std::this_thread::get_id(); }, beside);
    EXPECT_EQ(here_on, std::this_thread::get_id());
    for (const std::atomic<int>& count : runs) EXPECT_EQ(count.load(), 1) << workers << " workers";
    // From here on piece 3 throws instead of counting, so its count stays at the 1 of the first
    // call while the others reach 2.
    beside[3] = [] { throw std::runtime_error("piece"); };
    EXPECT_THROW(side_by_side(pool, [] {}, beside), std::runtime_error);
    // The others still run, the one that threw once only.
    for (int k = 0; k < 5; ++k) EXPECT_EQ(runs[k].load(), k == 3 ? 1 : 2) << workers << " workers, piece " << k;
  }
}

}  // namespace
}  // namespace tal
