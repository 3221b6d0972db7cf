#include "common/parallel/side_by_side.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>

namespace tal {
namespace {

TEST(SideBySide, HereOnTheCallingThreadAndBesideOnAnother) {
  for (const int workers : {1, 2, 5}) {
    WorkerPool pool(workers);
    std::thread::id here_on, beside_on;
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
  bool here_done = false;
  try {
    side_by_side(pool, [&] { here_done = true; }, [] { throw std::runtime_error("beside"); });
    ADD_FAILURE() << "nothing thrown";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), "beside");
  }
  EXPECT_TRUE(here_done);
}

}  // namespace
}  // namespace tal
