// The statistics of a compiled dictionary: where its bytes go, how many entries each
// namespace holds, and how far the entry text was compressed.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "builder/builder.h"

namespace quilmar::tools {

struct NamespaceCounts {
  std::array<std::size_t, 5> words{};  // word entries per language
  std::size_t numbered = 0;
  std::array<std::size_t, 5> notes{};  // note entries per prompt language
  std::size_t other = 0;
  std::size_t text_bytes = 0;  // entry texts with their closing NUL
};

NamespaceCounts count_entries(const std::vector<std::string>& entries);

// The report, one figure per line.
std::string stats_report(const builder::DecodedFile& file);

}  // namespace quilmar::tools
