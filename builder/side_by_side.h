// Work of the table search split over threads: the parse of the texts, the scoring of the
// candidate strings and the suffix sort, each only for large sources. The threads
// themselves are platform/parallel_jobs'.
#pragma once

#include <cstddef>

#include "platform/parallel_jobs.h"

namespace quilmar::builder {

// Sources of this many characters and more are worked on by several threads, up to
// MAX_THREADS (the compile is the last step of a build, with the machine to itself).
inline constexpr std::size_t PARALLEL_FROM_CHARS = 1u << 20;
inline constexpr std::size_t MAX_THREADS = 16;

// Threads for work over a source of `chars` characters: one for a small source, where
// starting threads would cost more than it saves.
inline std::size_t worker_count(std::size_t chars) {
  return chars < PARALLEL_FROM_CHARS ? 1 : platform::thread_count(MAX_THREADS);
}

}  // namespace quilmar::builder
