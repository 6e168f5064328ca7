// Numbers written for people: decimal digits grouped in thousands with commas, as the
// compiler's messages and the dictionary statistics print sizes and counts.
#pragma once

#include <cstddef>
#include <string>

namespace quilmar::text {

// 1234567 -> "1,234,567"; 999 -> "999".
std::string group_thousands(std::size_t n);

}  // namespace quilmar::text
