// RandomSource: the run-time library's 15-bit random generator (values 0 to 32767), the
// linear congruential rule of the classic C library, seeded once at start-up.
#pragma once

#include <cstdint>

namespace quilmar::lookup {

class RandomSource {
 public:
  static constexpr int RANDOM_MAX = 32767;

  explicit RandomSource(std::uint32_t seed = 1) : state_(seed) {}
  void seed(std::uint32_t seed) { state_ = seed; }

  // The next value, 0 to RANDOM_MAX.
  int next() {
    state_ = state_ * 1103515245u + 12345u;
    return static_cast<int>((state_ / 65536u) % 32768u);
  }

 private:
  std::uint32_t state_;
};

}  // namespace quilmar::lookup
