// The three-level index: first-level records, second-level blocks, leaves and their
// record tables. Every extent read from the file is checked before it is used.
#include "dictionary/index_walk.h"

#include <algorithm>

#include "dictionary/format.h"

namespace quilmar::dictionary {

using format::read_u16;
using format::read_u24;

// The block's end is the start offset held by record k + 1, so even the last record read needs a
// closing record after it. k is not range-checked here.
IndexRecord index_record(const DictionarySlot& slot, std::uint32_t k) {
  const auto image = slot.bytes();
  const std::size_t at = slot.header.index_offset + format::INDEX_RECORD_SIZE * k;
  return IndexRecord{image[at], image[at + 1], read_u16(image, at + 2),
                     read_u16(image, at + format::INDEX_RECORD_SIZE + 2)};
}

std::optional<std::span<const std::uint8_t>> load_block(Engine& engine, const IndexRecord& record) {
  DictionarySlot& slot = *engine.slot();
  // One extra block record is included because block_record takes a leaf's end from the record
  // that follows: an 8-byte extent gives 12 bytes.
  const std::size_t size = record.block_end - record.block_start + format::BLOCK_RECORD_SIZE;
  if (slot.blocks_in_image()) return slot.bytes().subspan(record.block_start, size);
  // This buffer belongs to the engine, so a block read from the file holds only until the next
  // load_block that reads from the file.
  const auto buffer = std::span(engine.block_buffer).first(size);
  if (!slot.file.read_exact(record.block_start, buffer)) return std::nullopt;
  return buffer;
}

BlockRecord block_record(const DictionarySlot& slot, std::span<const std::uint8_t> block, std::uint32_t j) {
  const std::size_t at = format::BLOCK_RECORD_SIZE * j;
  BlockRecord record;
  const std::uint8_t index = block[at];
  // An index outside the alphabet leaves third at 0, but the leaf extent is still filled in.
  record.valid = index < slot.alphabet_count;
  if (record.valid) record.third = slot.alphabet_char(index);
  record.leaf_start = read_u24(block, at + 1);
  record.leaf_end = read_u24(block, at + format::BLOCK_RECORD_SIZE + 1);
  return record;
}

int read_split_length(Engine& engine, std::uint32_t leaf_start, std::uint32_t leaf_end) {
  DictionarySlot& slot = *engine.slot();
  if (leaf_start >= leaf_end || leaf_end > slot.file.length()) return -1;
  // The whole leaf is charged before its first byte is read, so a refused leaf costs no read.
  if (!charge_scan(engine, leaf_end - leaf_start)) return -1;
  std::uint8_t split = 0;
  if (!slot.file.read_exact(leaf_start, std::span(&split, 1))) return -1;
  return split;
}

std::shared_ptr<const std::vector<LeafRecord>> leaf_records(Engine& engine, std::uint32_t leaf_start,
                                                            std::uint32_t leaf_end, int split_length) {
  // The split length is part of the lookup along with the extent. On a miss the table is walked to
  // its end and the list is kept, even when it is empty.
  if (auto kept = engine.streams.find_leaf(leaf_start, leaf_end, split_length)) return kept;
  std::vector<LeafRecord> records;
  LeafTable table(engine, leaf_start, leaf_end, split_length);
  for (LeafRecord record; table.next(record);) records.push_back(record);
  return engine.streams.keep_leaf(leaf_start, leaf_end, split_length, std::move(records));
}

LeafTable::LeafTable(Engine& engine, std::uint32_t leaf_start, std::uint32_t leaf_end, int split_length)
    : engine_(engine),
      records_start_(std::uint64_t{leaf_start} + 1),
      leaf_end_(leaf_end),
      split_(split_length),
      record_size_(format::leaf_record_size(split_length)) {}

// Points batch_ at the records from first on; false means fewer than two whole records remain, so
// none has a successor to give its end.
bool LeafTable::load_batch(std::uint64_t first) {
  batch_first_ = first;
  batch_count_ = 0;
  const std::uint64_t at = records_start_ + first * record_size_;
  if (at >= leaf_end_) return false;
  const std::size_t capacity = format::LEAF_BUFFER_SIZE / record_size_;
  const std::size_t size = static_cast<std::size_t>(std::min<std::uint64_t>(capacity * record_size_, leaf_end_ - at));
  // The batch is taken from the file's pieces in place, as leaf_buffer would hold it.
  const auto region = engine_.slot()->file.region(at, size);
  if (!region) return false;
  batch_ = *region;
  // The division drops a partial record at the leaf's end: with 5-byte records (split length 2),
  // 12 remaining bytes count as 2.
  batch_count_ = size / record_size_;
  return batch_count_ >= 2;
}

// With 102 records in a batch, record 101 lacks its successor there, so the next batch starts at
// 101 again. The record passed in is meaningful only when the result is true, since a rejected one
// may have overwritten some of its chars.
bool LeafTable::next(LeafRecord& record) {
  const DictionarySlot& slot = *engine_.slot();
  while (!ended_) {
    // Each record needs its successor's offset: a new batch starts at the record examined
    // when fewer than two records of the current one remain.
    if (next_ + 2 > batch_first_ + batch_count_ && !load_batch(next_)) break;
    const std::size_t at = static_cast<std::size_t>(next_ - batch_first_) * record_size_;
    const std::span<const std::uint8_t> bytes = batch_;
    const std::uint32_t start = read_u24(bytes, at + static_cast<std::size_t>(split_));
    const std::uint32_t end = read_u24(bytes, at + record_size_ + static_cast<std::size_t>(split_));
    if (end == 0) break;
    // Advancing before the checks below keeps a skipped record from being examined again.
    ++next_;
    // Equal offsets pass, so a record with an empty stream is still returned.
    if (start > end || end > slot.file.length()) continue;
    bool in_alphabet = true;
    for (int i = 0; i < split_; ++i) {
      const std::uint8_t index = bytes[at + static_cast<std::size_t>(i)];
      if (index >= slot.alphabet_count) {
        in_alphabet = false;
        break;
      }
      record.chars[static_cast<std::size_t>(i)] = slot.alphabet_char(index);
    }
    if (!in_alphabet) continue;
    record.stream_start = start;
    record.stream_end = end;
    return true;
  }
  // Once the table has ended, further calls return false without loading another batch.
  ended_ = true;
  return false;
}

}  // namespace quilmar::dictionary
