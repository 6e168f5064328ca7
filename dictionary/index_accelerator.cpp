// Building and searching the folded-pair table of the first-level index.
#include "dictionary/index_accelerator.h"

#include <algorithm>

#include "dictionary/format.h"
#include "text/charmap.h"

namespace quilmar::dictionary {

IndexAccelerator::IndexAccelerator(std::span<const std::uint8_t> records) {
  const std::size_t count = records.size() / format::INDEX_RECORD_SIZE;
  keys_.reserve(count);
  for (std::size_t k = 0; k < count; ++k) {
    const std::size_t at = k * format::INDEX_RECORD_SIZE;
    const std::uint32_t pair = (std::uint32_t{text::fold_char(records[at])} << 8) | text::fold_char(records[at + 1]);
    keys_.push_back((pair << 16) | static_cast<std::uint32_t>(k));
  }
  // Mostly in order already: the file's order is close to the folded one.
  if (!std::is_sorted(keys_.begin(), keys_.end())) std::sort(keys_.begin(), keys_.end());
}

const std::uint32_t* IndexAccelerator::lower_bound(std::uint32_t key) const {
  return std::lower_bound(keys_.data(), keys_.data() + keys_.size(), key);
}

}  // namespace quilmar::dictionary
