// Work of the table search split over threads: the parse of the texts, the scoring of the
// candidate strings and the suffix sort, each only for large sources.
#pragma once

#include <algorithm>
#include <cstddef>
#include <thread>
#include <vector>

namespace quilmar::builder {

// Sources of this many characters and more are worked on by several threads, up to
// MAX_THREADS (the compile is the last step of a build, with the machine to itself).
inline constexpr std::size_t PARALLEL_FROM_CHARS = 1u << 20;
inline constexpr std::size_t MAX_THREADS = 16;

// Threads for work over a source of `chars` characters: one for a small source, where
// starting threads would cost more than it saves.
inline std::size_t worker_count(std::size_t chars) {
  if (chars < PARALLEL_FROM_CHARS) return 1;
  return std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, MAX_THREADS);
}

// Runs work(w) for every w below workers, w = 0 on the calling thread, and returns when
// all have ended.
template <typename Work>
void run_side_by_side(std::size_t workers, Work work) {
  std::vector<std::thread> threads;
  for (std::size_t w = 1; w < workers; ++w) threads.emplace_back([&work, w] { work(w); });
  work(std::size_t{0});
  for (std::thread& thread : threads) thread.join();
}

}  // namespace quilmar::builder
