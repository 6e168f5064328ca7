// The second and third levels of the index: the block area (a block of records per
// first-level record, each record a third character and the offset of its leaf, then a
// closing record whose offset ends the last leaf) and the leaves with their streams, laid
// out one after another in the order of their block records.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "builder/build_entry.h"
#include "builder/ordering.h"
#include "builder/stream_encoder.h"

namespace quilmar::builder {

struct LowerIndex {
  std::vector<std::uint8_t> block_area;
  std::vector<std::uint32_t> block_offsets;  // where the block of each first-level record begins
  std::vector<std::uint8_t> leaves;          // file bytes from the end of the block area on
};

// alphabet_index: the alphabet index of each code page 437 character of the entries.
// block_area_at: the file offset of the block area. False with error when a stream cannot
// be coded or the file outgrows its 24-bit offsets.
bool write_lower_index(const std::vector<BuildEntry>& sorted, const IndexPlan& plan, const StreamEncoder& encoder,
                       const std::array<int, 256>& alphabet_index, std::uint32_t block_area_at, LowerIndex& out,
                       std::string& error);

}  // namespace quilmar::builder
