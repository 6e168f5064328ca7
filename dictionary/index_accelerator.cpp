// Building and searching the folded-pair table of the first-level index.
#include "dictionary/index_accelerator.h"

#include <algorithm>
#include <array>

#include "dictionary/format.h"
#include "text/charmap.h"

namespace quilmar::dictionary {
namespace {

// Sorts keys (folded pair << 16 | record number, numbers ascending as given) by the
// byte at shift, keeping the order of equal bytes: a counting pass, no comparisons.
void sort_by_byte(std::vector<std::uint32_t>& keys, std::vector<std::uint32_t>& spare, int shift) {
  std::array<std::uint32_t, 257> start{};
  for (const std::uint32_t key : keys) ++start[((key >> shift) & 0xFF) + 1];
  for (std::size_t b = 1; b < start.size(); ++b) start[b] += start[b - 1];
  spare.resize(keys.size());
  for (const std::uint32_t key : keys) spare[start[(key >> shift) & 0xFF]++] = key;
  keys.swap(spare);
}

}  // namespace

IndexAccelerator::IndexAccelerator(std::span<const std::uint8_t> records) {
  const std::size_t count = records.size() / format::INDEX_RECORD_SIZE;
  // Each character is folded once, however many records carry it.
  std::array<std::uint16_t, 256> folded;
  folded.fill(0x100);
  const auto fold = [&](std::uint8_t c) -> std::uint32_t {
    if (folded[c] == 0x100) folded[c] = text::fold_char(c);
    return folded[c];
  };
  keys_.reserve(count);
  for (std::size_t k = 0; k < count; ++k) {
    const std::size_t at = k * format::INDEX_RECORD_SIZE;
    const std::uint32_t pair = (fold(records[at]) << 8) | fold(records[at + 1]);
    keys_.push_back((pair << 16) | static_cast<std::uint32_t>(k));
  }
  // Mostly in order already: the file's order is close to the folded one. Record numbers
  // ascend as built, so sorting stably by the pair (second character, then first) sorts
  // the keys whole.
  if (!std::is_sorted(keys_.begin(), keys_.end())) {
    std::vector<std::uint32_t> spare;
    sort_by_byte(keys_, spare, 16);
    sort_by_byte(keys_, spare, 24);
  }
}

const std::uint32_t* IndexAccelerator::lower_bound(std::uint32_t key) const {
  return std::lower_bound(keys_.data(), keys_.data() + keys_.size(), key);
}

}  // namespace quilmar::dictionary
