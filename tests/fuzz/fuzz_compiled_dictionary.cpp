// Fuzz target for the QUILMAR.DCT reader on files the compiler makes: the input is a
// small source and a list of changes. Its first byte chooses whether the file keeps its
// checksums (so that the changes are met as checksum damage) or is cut at total_size (so
// that they reach the decoder, as in a file another compiler wrote); up to a NUL come the
// source's lines, each a meaning whose words are runs of the line's bytes spelled in
// letters; after the NUL, four bytes per change: a 24-bit offset (taken modulo the file's
// length) and a byte to XOR in. The file is then put through the engine as
// dictionary_exercise.h describes. A source the compiler refuses is simply passed over.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "builder/builder.h"
#include "dictionary/format.h"
#include "dictionary_exercise.h"
#include "memory_file.h"

namespace {

constexpr std::size_t MAX_MEANINGS = 40;
constexpr std::size_t MAX_CHANGES = 16;

// A word of letters from bytes: lower-case, with an upper-case first letter now and then.
std::string word_of(std::string_view bytes) {
  std::string word;
  for (const char c : bytes) word += static_cast<char>('a' + static_cast<unsigned char>(c) % 26);
  if (!word.empty() && static_cast<unsigned char>(bytes[0]) >= 0xC0) word[0] = static_cast<char>(word[0] - 'a' + 'A');
  return word;
}

// The meanings.tsv of the source lines: a line's bytes split at blanks into up to five
// words; a missing word stays empty.
std::string meanings_of(std::string_view source) {
  std::string meanings;
  std::size_t number = 0;
  while (!source.empty() && number < MAX_MEANINGS) {
    const std::size_t end = std::min(source.find('\n'), source.size());
    std::string_view line = source.substr(0, end);
    source.remove_prefix(std::min(end + 1, source.size()));
    meanings += std::to_string(number++);
    for (int language = 0; language < 5; ++language) {
      const std::size_t blank = std::min(line.find(' '), line.size());
      meanings += '\t' + word_of(line.substr(0, std::min<std::size_t>(blank, 12))) + '\t' + std::to_string(language % 2);
      line.remove_prefix(std::min(blank + 1, line.size()));
    }
    meanings += '\n';
  }
  return meanings;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const quilmar::fuzz::MemoryFile file("fuzz_compiled_dictionary");
  if (size == 0) return 0;
  const bool keep_checksums = (data[0] & 1) != 0;
  const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::size_t nul = std::min(rest.find('\0'), rest.size());

  quilmar::builder::SourceTexts source;
  source.meanings = meanings_of(rest.substr(0, nul));
  source.notes = "1\tnoun\tnom\tsustantivo\tSubstantiv\tsostantivo\n";
  if (source.meanings.empty()) return 0;
  quilmar::builder::BuildResult built = quilmar::builder::build_from_source(source);
  if (!built.ok()) return 0;
  std::vector<std::uint8_t>& bytes = built.bytes;
  if (!keep_checksums) bytes.resize(quilmar::dictionary::format::read_u24(bytes, 0));

  const std::string_view changes = rest.substr(std::min(nul + 1, rest.size()));
  for (std::size_t k = 0; k + 4 <= changes.size() && k / 4 < MAX_CHANGES; k += 4) {
    const auto at = (std::size_t{static_cast<unsigned char>(changes[k])} << 16) |
                    (std::size_t{static_cast<unsigned char>(changes[k + 1])} << 8) | static_cast<unsigned char>(changes[k + 2]);
    bytes[at % bytes.size()] ^= static_cast<std::uint8_t>(changes[k + 3]);
  }
  file.write(bytes.data(), bytes.size());
  quilmar::fuzz::exercise_file(file.path());
  return 0;
}
