// The compiler's entry point for entries that carry their origin in the source.
#pragma once

#include <vector>

#include "builder/build_entry.h"
#include "builder/builder.h"

namespace quilmar::builder {

// With costs, also tallies where the bits of the entry streams go.
BuildResult compile_entries(std::vector<BuildEntry> entries, StreamCosts* costs = nullptr);

}  // namespace quilmar::builder
