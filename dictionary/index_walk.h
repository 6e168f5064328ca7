// Access to the three-level index of the current dictionary: first-level records in the
// load image, their second-level blocks (from the image when the block area is loaded,
// else from the file), block records with their leaves, and the leaf-record tables of
// split leaves, read in batches of 512 / E records.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "dictionary/engine_state.h"

namespace quilmar::dictionary {

// First-level record k: its two characters (converted) and its block's extent.
struct IndexRecord {
  unsigned char first = 0;
  unsigned char second = 0;
  std::uint32_t block_start = 0;
  std::uint32_t block_end = 0;
  std::uint32_t block_records() const { return (block_end - block_start) / 4; }
};
IndexRecord index_record(const DictionarySlot& slot, std::uint32_t k);

// The block of a record with the 4 bytes after it; nullopt when it cannot be read. Block
// extents were checked at opening (at most 508 bytes, inside the load image and file).
std::optional<std::span<const std::uint8_t>> load_block(Engine& engine, const IndexRecord& record);

// Block record j of a loaded block: its character and its leaf's extent.
struct BlockRecord {
  bool valid = false;  // false when the character is not in the alphabet
  unsigned char third = 0;
  std::uint32_t leaf_start = 0;
  std::uint32_t leaf_end = 0;
};
BlockRecord block_record(const DictionarySlot& slot, std::span<const std::uint8_t> block, std::uint32_t j);

// The split length of a leaf, or -1 when the leaf is empty, lies outside the file, cannot
// be read, or exceeds the search's reading allowance.
int read_split_length(Engine& engine, std::uint32_t leaf_start, std::uint32_t leaf_end);

// Walks the usable records of a leaf with split length 1 to 4 in order: a record is
// usable when its successor's offset is nonzero, and the first record without such a
// successor ends the table, as does the end of the leaf. Records with a character outside
// the alphabet or a stream outside the file are passed over.
class LeafTable {
 public:
  LeafTable(Engine& engine, std::uint32_t leaf_start, std::uint32_t leaf_end, int split_length);
  bool next(LeafRecord& record);

 private:
  bool load_batch(std::uint64_t first);

  Engine& engine_;
  std::uint64_t records_start_;
  std::uint32_t leaf_end_;
  int split_;
  std::size_t record_size_;
  std::uint64_t next_ = 0;         // the record to examine next
  std::span<const std::uint8_t> batch_;  // the records of the current batch
  std::uint64_t batch_first_ = 0;        // first record of the batch
  std::size_t batch_count_ = 0;          // records in the batch
  bool ended_ = false;
};

// Visits every stream of a leaf in order, without a prefix test: the leaf's one stream,
// or the stream of each usable record of a split leaf. Before each visit the stream's
// prefix (path's three characters, then the record's) is written to the engine's entry
// buffer; visit(start, offset, length), start being the prefix's length, returns true to
// stop. 0 when a visit stopped, 12 for a split length above 4, 5 otherwise (also when the
// reading allowance is spent).
template <typename Visit>
int for_each_stream(Engine& engine, const std::array<unsigned char, 3>& path, const BlockRecord& block, Visit visit) {
  const int split = read_split_length(engine, block.leaf_start, block.leaf_end);
  if (split < 0) return NOT_FOUND;
  if (split > format::MAX_SPLIT_LENGTH) return FORMAT_ERROR;
  std::copy(path.begin(), path.end(), engine.entry_buffer.begin());
  if (split == 0) return visit(std::size_t{3}, block.leaf_start + 1, block.leaf_end - block.leaf_start - 1) ? FOUND : NOT_FOUND;
  LeafTable table(engine, block.leaf_start, block.leaf_end, split);
  LeafRecord record;
  while (table.next(record)) {
    if (!charge_scan(engine, record.stream_end - record.stream_start)) return NOT_FOUND;
    std::copy(path.begin(), path.end(), engine.entry_buffer.begin());
    std::copy_n(record.chars.begin(), split, engine.entry_buffer.begin() + 3);
    if (visit(format::leaf_record_size(split), record.stream_start, record.stream_end - record.stream_start))
      return FOUND;
  }
  return NOT_FOUND;
}

// The usable records of a split leaf in order, as LeafTable gives them: read once in a
// run and kept beside the decoded streams (searches come back to the same leaves).
std::shared_ptr<const std::vector<LeafRecord>> leaf_records(Engine& engine, std::uint32_t leaf_start,
                                                            std::uint32_t leaf_end, int split_length);

}  // namespace quilmar::dictionary
