// Fuzz target for the QUILMAR.DCT reader on the bundled dictionary: the input is a list
// of changes to the real file the build compiled. Its first byte chooses whether the
// file keeps its checksums or is cut at total_size (so that the changes reach the
// decoder); then four bytes per change: a 24-bit offset (modulo the file's length) and
// a byte to XOR in. The changed file is opened and searched: the fixed keys and the
// nearby walks of dictionary_exercise.h, and the keys of a few hundred of its own
// entries, so that leaves far from the fixed keys are read. (Not the suggestions or the
// entry count: each decodes a good part of the 2 MB file, too slow for a fuzzer's run.)
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "dictionary/dictionary.h"
#include "dictionary/file_contents.h"
#include "dictionary/format.h"
#include "dictionary_exercise.h"
#include "memory_file.h"

#ifndef QUILMAR_BUNDLED_DICTIONARY
#error "QUILMAR_BUNDLED_DICTIONARY names the compiled bundled dictionary"
#endif

namespace {

constexpr std::size_t MAX_CHANGES = 16;
constexpr std::size_t KEY_STEP = 10000;

struct Bundled {
  std::vector<std::uint8_t> bytes;
  std::vector<std::string> keys;  // every KEY_STEP-th entry's key, from the sound file
};

const Bundled& bundled() {
  static const Bundled loaded = [] {
    Bundled b;
    std::ifstream in(QUILMAR_BUNDLED_DICTIONARY, std::ios::binary);
    b.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    const auto contents = quilmar::dictionary::read_dictionary_file(b.bytes);
    if (!contents.ok()) std::abort();
    for (std::size_t i = 0; i < contents.entries.size(); i += KEY_STEP) {
      const std::string& entry = contents.entries[i];
      b.keys.push_back(entry.substr(0, entry.find('\x13')));
    }
    return b;
  }();
  return loaded;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const quilmar::fuzz::MemoryFile file("fuzz_bundled_dictionary");
  const Bundled& sound = bundled();
  std::vector<std::uint8_t> bytes = sound.bytes;
  if (size > 0 && (data[0] & 1) == 0) bytes.resize(quilmar::dictionary::format::read_u24(bytes, 0));
  for (std::size_t k = 1; k + 4 <= size && k / 4 < MAX_CHANGES; k += 4) {
    const auto at = (std::size_t{data[k]} << 16) | (std::size_t{data[k + 1]} << 8) | data[k + 2];
    bytes[at % bytes.size()] ^= data[k + 3];
  }
  file.write(bytes.data(), bytes.size());

  using namespace quilmar::dictionary;
  DictionaryEngine engine;
  const int loaded = engine.open_dictionary(file.path());
  quilmar::fuzz::check(loaded == FOUND || loaded == FORMAT_ERROR || loaded == IMAGE_UNREADABLE);
  if (loaded != FOUND) return 0;
  for (const char* key : {"Ahouse", "Ahouses", "Bmaison", "Ccasa", "DHaus", "Ecasa", "5", "P1", "Q1"}) {
    quilmar::fuzz::look_up(engine, key, 2);
  }
  for (const char* key : {"ahouse", "bmaison", "dhaus", "ezzz"}) {
    for (const std::string& found : quilmar::fuzz::collect(engine, key)) quilmar::fuzz::look_up(engine, found, 1);
  }
  for (const std::string& key : sound.keys) quilmar::fuzz::look_up(engine, key, 1);
  quilmar::fuzz::check(engine.damage() == Damage::none || !damage_text(engine.damage()).empty());
  return 0;
}
