/*
 * Checks that a band pool calls the job exactly once per band index for various band and thread
 * counts, including from two threads at once.
 */
#include "platform/render/band_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

TEST(BandPoolTest, EveryBandRunsOnceWhateverTheThreadLimit) {
  plat::BandPool pool(3);
  // One more than the constructor's argument, since the calling thread runs bands too.
  EXPECT_EQ(pool.MaxThreads(), 4);
  struct Case {
    int bands, threads;
  };
  // The edges are no bands at all, a thread limit above MaxThreads(), and a limit of 0, which must
  // still run all 3 bands.
  const Case cases[] = {{0, 4}, {1, 4}, {7, 1}, {7, 2}, {45, 4}, {45, 99}, {3, 0}};
  for (const Case& c : cases) {
    for (int round = 0; round < 20; ++round) {
      std::vector<std::atomic<int>> runs(static_cast<std::size_t>(c.bands));
      pool.Run(c.bands, c.threads, [&](int i) { runs[static_cast<std::size_t>(i)].fetch_add(1); });
      for (int i = 0; i < c.bands; ++i)
        ASSERT_EQ(runs[static_cast<std::size_t>(i)].load(), 1) << c.bands << " bands, " << c.threads << " threads, band " << i;
    }
  }
}

TEST(BandPoolTest, OneThreadRunsTheBandsInOrderOnTheCaller) {
  plat::BandPool pool(2);
  // Unlocked on purpose: with a limit of 1 the job stays on the caller.
  std::vector<int> order;
  const std::thread::id caller = std::this_thread::get_id();
  bool allOnCaller = true;
  pool.Run(5, 1, [&](int i) {
    order.push_back(i);
    allOnCaller = allOnCaller && std::this_thread::get_id() == caller;
  });
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_TRUE(allOnCaller);
}

TEST(BandPoolTest, TwoCallersShareThePoolOneRunAtATime) {
  plat::BandPool pool(2);
  std::atomic<int> total{0};
  auto caller = [&] {
    for (int round = 0; round < 50; ++round) pool.Run(6, 3, [&](int) { total.fetch_add(1); });
  };
  std::thread other(caller);
  caller();
  other.join();
  // 600 calls; fewer would mean overlapping runs lost bands.
  EXPECT_EQ(total.load(), 2 * 50 * 6);
}

}  // namespace
