// Scanning every entry of a leaf, without a prefix test: its one stream, or the stream
// of each usable record of a split leaf. The nearby collection and the headword listing
// read leaves this way.
#include <algorithm>

#include "dictionary/engine_state.h"
#include "dictionary/index_walk.h"

namespace quilmar::dictionary {

int scan_whole_leaf(Engine& engine, const std::array<unsigned char, 3>& prefix, const BlockRecord& block, int mode) {
  const int split = read_split_length(engine, block.leaf_start, block.leaf_end);
  if (split < 0) return NOT_FOUND;
  if (split > format::MAX_SPLIT_LENGTH) return FORMAT_ERROR;
  std::copy(prefix.begin(), prefix.end(), engine.entry_buffer.begin());
  if (split == 0) return scan_stream(engine, 3, block.leaf_start + 1, block.leaf_end - block.leaf_start - 1, 1, mode);
  LeafTable table(engine, block.leaf_start, block.leaf_end, split);
  LeafRecord record;
  while (table.next(record)) {
    if (!charge_scan(engine, record.stream_end - record.stream_start)) return NOT_FOUND;
    std::copy(prefix.begin(), prefix.end(), engine.entry_buffer.begin());
    std::copy_n(record.chars.begin(), split, engine.entry_buffer.begin() + 3);
    const int r = scan_stream(engine, format::leaf_record_size(split), record.stream_start,
                              record.stream_end - record.stream_start, 1, mode);
    if (r == FOUND) return FOUND;
  }
  return NOT_FOUND;
}

}  // namespace quilmar::dictionary
