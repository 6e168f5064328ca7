// The split length of each leaf. A leaf of split length P holds a table of records, one
// per run of entries sharing the P characters after the first three, each with its own
// stream. The records cost P + 3 bytes each (and two more close the table) and every
// stream ends on a byte boundary, but the P characters leave the streams of every entry
// below them. Each leaf takes the split length that makes it smallest, a stream of more
// than two chunks (1,024 bytes) being charged extra, so that long leaves are split and
// searches stay short.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "builder/build_entry.h"
#include "builder/ordering.h"
#include "builder/stream_encoder.h"

namespace quilmar::builder {

// Stream bytes beyond which a stream is charged extra: two chunks of 512 bytes.
inline constexpr std::size_t SPLIT_STREAM_BYTES = 1024;

// A leaf's record runs for split length P: index of the first entry of each run.
std::vector<std::size_t> record_runs(const std::vector<BuildEntry>& sorted, const LeafPlan& leaf, int split);

// Sets the split length of every leaf.
void choose_splits(const std::vector<BuildEntry>& sorted, IndexPlan& plan, const StreamEncoder& encoder);

// The text a stream holds for an entry of a leaf with split length P: the entry after its
// first 3 + P characters, with the closing NUL.
std::string stream_text(const std::string& entry, int split);

}  // namespace quilmar::builder
