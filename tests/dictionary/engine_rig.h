// An engine with a dictionary opened from bytes written to a temporary file, and the
// helpers the tests share: entry texts, look-ups by mode.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/dictionary.h"
#include "support/temp_dir.h"

namespace quilmar::dictionary::testing {

using test_support::TempFile;

// KEY 0x13 BODY.
inline std::string entry(std::string_view key, std::string_view body) {
  return std::string(key) + '\x13' + std::string(body);
}

struct EngineRig {
  explicit EngineRig(const std::vector<std::uint8_t>& bytes, std::int32_t limit = -1)
      : file(bytes), code(engine.open_dictionary(file.path(), false, limit)) {}

  LookupResult lookup(std::string_view key, int mode = MODE_WORD, int n = 1) {
    LookupResult r;
    last_code = engine.lookup_entry(key, &r, n, mode);
    return r;
  }
  int exists(std::string_view key) { return engine.lookup_entry(key, nullptr, 1, MODE_EXISTS); }
  // The headwords of matches 1, 2, ... until the first miss (at most limit).
  std::vector<std::string> headwords(std::string_view key, int limit = 50) {
    std::vector<std::string> out;
    for (int n = 1; n <= limit; ++n) {
      LookupResult r;
      if (engine.lookup_entry(key, &r, n, MODE_WORD) != FOUND) break;
      out.push_back(r.headword);
    }
    return out;
  }

  TempFile file;
  DictionaryEngine engine;
  int code;
  int last_code = -1;
};

}  // namespace quilmar::dictionary::testing
