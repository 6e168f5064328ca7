// Jobs on threads: every job runs once, its result lands in its own slot whatever the
// number of threads, and a failing job's exception reaches the caller after all ended.
#include "platform/parallel_jobs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

namespace quilmar::platform {
namespace {

TEST(ParallelJobsTest, EveryJobRunsOnceIntoItsOwnSlot) {
  struct Case {
    std::size_t jobs;
    std::size_t threads;
  };
  for (const Case c : {Case{0, 4}, Case{1, 1}, Case{1, 8}, Case{7, 0}, Case{7, 3}, Case{100, 16}, Case{5, 50}}) {
    std::vector<std::size_t> slots(c.jobs, 0);
    std::vector<std::atomic<int>> runs(c.jobs);
    run_parallel_jobs(c.jobs, c.threads, [&](std::size_t j) {
      ++runs[j];
      slots[j] = j * j;
    });
    for (std::size_t j = 0; j < c.jobs; ++j) {
      EXPECT_EQ(runs[j].load(), 1) << c.jobs << " jobs on " << c.threads << ", job " << j;
      EXPECT_EQ(slots[j], j * j) << c.jobs << " jobs on " << c.threads << ", job " << j;
    }
  }
}

TEST(ParallelJobsTest, WorkIsSharedAmongTheThreadsAskedFor) {
  std::mutex lock;
  std::set<std::thread::id> seen;
  // Each job waits until four threads are in: only four threads side by side get through.
  std::atomic<int> inside{0};
  run_parallel_jobs(4, 4, [&](std::size_t) {
    {
      const std::lock_guard<std::mutex> guard(lock);
      seen.insert(std::this_thread::get_id());
    }
    ++inside;
    while (inside.load() < 4) std::this_thread::yield();
  });
  EXPECT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen.count(std::this_thread::get_id()), 1u);
}

TEST(ParallelJobsTest, TheLowestFailingJobsExceptionIsRethrownAfterAllRan) {
  for (const std::size_t threads : {1u, 4u}) {
    std::atomic<int> ran{0};
    try {
      run_parallel_jobs(20, threads, [&](std::size_t j) {
        ++ran;
        if (j == 5 || j == 12) throw std::runtime_error("job " + std::to_string(j));
      });
      ADD_FAILURE() << "no exception on " << threads << " threads";
    } catch (const std::runtime_error& error) {
      EXPECT_STREQ(error.what(), "job 5") << threads << " threads";
    }
    EXPECT_EQ(ran.load(), 20) << threads << " threads";
  }
}

}  // namespace
}  // namespace quilmar::platform
