// The accelerator of the first-level index, built at opening: for each folded pair of
// characters, the numbers of the records that carry it, in file order. Folded order and
// file order differ (accented and upper-case letters fold together), so a search looks
// its key's pair up here instead of reading every record before it.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace quilmar::dictionary {

class IndexAccelerator {
 public:
  IndexAccelerator() = default;
  // records: the converted first-level records (4 bytes each, characters first).
  explicit IndexAccelerator(std::span<const std::uint8_t> records);

  // The record numbers whose two characters fold to first and second, ascending.
  template <typename Visit>
  void for_each(unsigned char first, unsigned char second, Visit visit) const {
    const std::uint32_t pair = (std::uint32_t{first} << 8) | second;
    const auto* begin = lower_bound(pair << 16);
    for (const auto* p = begin; p != keys_.data() + keys_.size() && (*p >> 16) == pair; ++p) {
      if (!visit(*p & 0xFFFF)) return;
    }
  }

 private:
  const std::uint32_t* lower_bound(std::uint32_t key) const;
  std::vector<std::uint32_t> keys_;  // folded pair << 16 | record number, ascending
};

}  // namespace quilmar::dictionary
