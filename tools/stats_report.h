// The statistics of a compiled dictionary: where its bytes go, how many entries each
// namespace holds, and how far the entry text was compressed.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/file_contents.h"

namespace quilmar::tools {

struct NamespaceCounts {
  std::array<std::size_t, 5> words{};  // word entries per language
  std::size_t numbered = 0;
  std::array<std::size_t, 5> notes{};  // note entries per prompt language
  std::size_t other = 0;
  std::size_t entries = 0;
  std::size_t text_bytes = 0;  // entry texts with their closing NUL

  // Counts one entry text (code page 437, no NUL).
  void add(std::string_view entry);
};

// The report of a file read whole, one figure per line.
std::string stats_report(const dictionary::FileLayout& layout, const NamespaceCounts& counts);

}  // namespace quilmar::tools
