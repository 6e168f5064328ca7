// Fuzz target for the QUILMAR.CFG reader: any bytes decode to a record whose language
// words index the five languages and whose cycle count is 1 to 5, and a record written
// back reads the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "lookup/config.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

bool is_language(int value) { return value >= 0 && value < quilmar::lookup::LANGUAGE_COUNT; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using quilmar::lookup::ConfigRecord;
  const ConfigRecord base{};
  const ConfigRecord record = quilmar::lookup::decode_config(std::span(data, size), base);
  check(record.cycle_count >= 1 && record.cycle_count <= quilmar::lookup::LANGUAGE_COUNT);
  check(is_language(record.source_language) && is_language(record.target_language) &&
        is_language(record.prompt_language));
  const auto bytes = quilmar::lookup::encode_config(record);
  check(quilmar::lookup::decode_config(bytes, base) == record);
  return 0;
}
