// The suggestion section of a compiled dictionary (dictionary/suggestion_format.h): the
// headwords of each language as the listing gives them, put into a trie of their folded
// forms.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quilmar::builder {

// The section's bytes, from every entry text of the file in file order.
std::vector<std::uint8_t> suggestion_section(const std::vector<std::string>& entries);

}  // namespace quilmar::builder
