// Dictionary files for the search tests, from entry texts, by each writer the tests know:
// the hand-made test writer and the real compiler.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quilmar::dictionary::testing {

enum class Writer { hand_made, compiler };

const char* writer_name(Writer writer);
std::vector<Writer> all_writers();
// Throws when the writer refuses the entries.
std::vector<std::uint8_t> write_dictionary(Writer writer, const std::vector<std::string>& entries);

}  // namespace quilmar::dictionary::testing
