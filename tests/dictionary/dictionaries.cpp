// The writers of dictionaries for the search tests.
#include "dictionaries.h"

#include <stdexcept>

#include "builder/builder.h"
#include "fixture_writer.h"

namespace quilmar::dictionary::testing {

// Makes dictionary bytes from entry texts by either of two routes, so a test can run the same
// entries through both.
const char* writer_name(Writer writer) { return writer == Writer::hand_made ? "hand-made" : "compiler"; }

// Kept by hand: a new enumerator is left out until listed here.
std::vector<Writer> all_writers() { return {Writer::hand_made, Writer::compiler}; }

std::vector<std::uint8_t> write_dictionary(Writer writer, const std::vector<std::string>& entries) {
  // Any value but hand_made falls through to the compiler, as in writer_name.
  if (writer == Writer::hand_made) return byte_code_dictionary(entries).bytes();
  builder::BuildResult built = builder::build_dictionary(entries);
  if (!built.ok()) throw std::runtime_error("the compiler refused the entries: " + built.error);
  return built.bytes;
}

}  // namespace quilmar::dictionary::testing
