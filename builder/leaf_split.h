// The split length of each leaf. A leaf of split length P holds a table of records, one
// per run of entries sharing the P characters after the first three, each with its own
// stream; the records cost P + 3 bytes each (and two more close the table) and every
// stream ends on a byte boundary, so splitting rarely makes a file smaller. It makes
// searches shorter: a leaf whose stream would exceed two chunks of bytes is split by
// the length that gives the smallest leaf once every stream above that size is charged.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "builder/build_entry.h"
#include "builder/ordering.h"
#include "builder/stream_encoder.h"

namespace quilmar::builder {

// The stream size from which a leaf is split: two chunks of 512 bytes.
inline constexpr std::size_t SPLIT_STREAM_BYTES = 1024;

// A leaf's record runs for split length P: index of the first entry of each run.
std::vector<std::size_t> record_runs(const std::vector<BuildEntry>& sorted, const LeafPlan& leaf, int split);

// Sets the split length of every leaf.
void choose_splits(const std::vector<BuildEntry>& sorted, IndexPlan& plan, const StreamEncoder& encoder);

// The text a stream holds for an entry of a leaf with split length P: the entry after its
// first 3 + P characters, with the closing NUL.
std::string stream_text(const std::string& entry, int split);

}  // namespace quilmar::builder
