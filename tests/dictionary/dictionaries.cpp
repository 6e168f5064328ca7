// The writers of dictionaries for the search tests.
#include "dictionaries.h"

#include <stdexcept>

#include "fixture_writer.h"

namespace quilmar::dictionary::testing {

const char* writer_name(Writer writer) { return writer == Writer::hand_made ? "hand-made" : "compiler"; }

std::vector<Writer> all_writers() { return {Writer::hand_made}; }

std::vector<std::uint8_t> write_dictionary(Writer writer, const std::vector<std::string>& entries) {
  if (writer == Writer::hand_made) return byte_code_dictionary(entries).bytes();
  throw std::logic_error("the compiler is not available");
}

}  // namespace quilmar::dictionary::testing
