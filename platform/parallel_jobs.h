// Work spread over threads with a result that does not depend on them: job j always
// writes its own slot, so the outcome is the same on one thread or sixteen.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

namespace quilmar::platform {

// Threads for work that is worth spreading: the machine's, between 1 and `most`.
inline std::size_t thread_count(std::size_t most) {
  return std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, std::max<std::size_t>(most, 1));
}

// Runs work(j) for every job j below `jobs` on up to `threads` threads, the calling one
// among them, and returns when all have ended. Jobs are taken one at a time, so a
// thread that starts late or shares its core takes fewer of them. When fewer threads
// can be started than asked for, those that were share the jobs. An exception from a
// job is rethrown once every job has ended: that of the lowest job, when several throw.
template <typename Work>
void run_parallel_jobs(std::size_t jobs, std::size_t threads, Work work) {
  const std::size_t count = std::clamp<std::size_t>(threads, 1, std::max<std::size_t>(jobs, 1));
  std::vector<std::exception_ptr> failures(jobs);
  std::atomic<std::size_t> next{0};
  const auto take_jobs = [&] {
    for (std::size_t j = next++; j < jobs; j = next++) {
      try {
        work(j);
      } catch (...) {
        failures[j] = std::current_exception();
      }
    }
  };
  {
    std::vector<std::jthread> workers;
    workers.reserve(count - 1);
    try {
      while (workers.size() + 1 < count) workers.emplace_back(take_jobs);
    } catch (const std::system_error&) {
      // No more threads to be had.
    }
    take_jobs();
  }  // the workers are joined here
  for (const std::exception_ptr& failure : failures)
    if (failure) std::rethrow_exception(failure);
}

}  // namespace quilmar::platform
