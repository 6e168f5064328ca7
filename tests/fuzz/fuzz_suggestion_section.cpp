// Fuzz target for the suggestion section of QUILMAR.DCT: the input bytes are the section,
// put behind a small dictionary compiled once (in a directory without checksums, so that
// the section is read as it is). The dictionary must open, and every suggestion asked
// for must be a word within two edits of the one asked about, at most five of them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "builder/builder.h"
#include "dictionary/dictionary.h"
#include "dictionary/format.h"
#include "dictionary/section_directory.h"
#include "dictionary/suggestion_format.h"
#include "memory_file.h"

namespace {

using namespace quilmar::dictionary;

void check(bool ok) {
  if (!ok) std::abort();
}

// The design's file of a small dictionary of every language.
const std::vector<std::uint8_t>& design_file() {
  static const std::vector<std::uint8_t> bytes = [] {
    std::vector<std::string> entries;
    const char* words[] = {"Ahouse", "Ahorse", "AHouse", "Bmaison", "Bma\x8Aon", "Ccasa", "Dhaus", "DHaus", "Ecasa"};
    for (const char* w : words) entries.push_back(std::string(w) + "\x13" "1");
    entries.push_back("1\x13house+0\x13maison+0\x13" "casa+0\x13Haus+0\x13" "casa+0");
    const quilmar::builder::BuildResult built = quilmar::builder::build_dictionary(entries);
    check(built.ok());
    std::vector<std::uint8_t> file = built.bytes;
    file.resize(format::read_u24(file, format::TOTAL_SIZE_AT));
    return file;
  }();
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const quilmar::fuzz::MemoryFile file("fuzz_suggestion_section");
  std::vector<std::uint8_t> bytes = design_file();
  check(sections::append_sections(bytes, {{std::string(suggestion_format::SECTION_NAME),
                                           std::vector<std::uint8_t>(data, data + size)}}));
  file.write(bytes.data(), bytes.size());
  DictionaryEngine engine;
  check(engine.open_dictionary(file.path()) == FOUND);
  for (const char* key : {"Ahosue", "Amaison", "Bmaisno", "Ccas", "DHaus", "Ecasa", "Ax", "Eabcdefghijkl"}) {
    const std::vector<Suggestion> found = engine.similar_words(key);
    check(found.size() <= SUGGESTION_COUNT);
    const std::size_t length = std::string(key).size() - 1;
    for (const Suggestion& s : found) {
      check(s.distance >= 0 && s.distance <= SUGGESTION_EDITS);
      check(s.word.size() + SUGGESTION_EDITS >= length && s.word.size() <= length + SUGGESTION_EDITS);
      check(s.meanings >= 0);
    }
  }
  return 0;
}
