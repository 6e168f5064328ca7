// The whole file: the header with the code nodes, the string tables (the alphabet first,
// in its stored form), the first-level index with its closing record (together the
// resident part), the block area, and the leaves.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "builder/build_entry.h"
#include "builder/ordering.h"
#include "builder/stream_encoder.h"
#include "builder/symbol_model.h"

namespace quilmar::builder {

// The most classes a model can have: four rows of each length.
inline constexpr std::size_t MOST_CLASSES = static_cast<std::size_t>(ROWS) * (LENGTHS - 1);

// Bytes of the load image that do not depend on the string tables: the header, room for
// `nodes` code nodes (by default the most a model can have), the first-level index and
// the block area.
std::size_t fixed_image_bytes(const IndexPlan& plan, std::size_t nodes = max_node_count(MOST_CLASSES));

// Writes the file; false with error when it does not fit its limits.
bool write_file(const SymbolModel& model, const std::vector<BuildEntry>& sorted, const IndexPlan& plan,
                std::vector<std::uint8_t>& out, std::string& error);

}  // namespace quilmar::builder
