// Fuzz target for the compiler's reader of dictionary sources: the input is the three
// files meanings.tsv, notes.tsv and words.tsv, one after another, each ended by the byte
// FF (which UTF-8 text never holds). A source that is read must hold what the reader
// promises (meanings numbered from 0, known notes and meanings, text that an entry can
// carry); its entries are then compiled, which may refuse the source but never fail
// inside.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "builder/builder.h"
#include "builder/entry_derivation.h"
#include "builder/source_reader.h"

namespace {

using namespace quilmar::builder;

constexpr char FILE_END = '\xFF';

void check(bool ok) {
  if (!ok) std::abort();
}

// The next file of the input, up to its FILE_END or the input's end.
std::string next_file(std::string_view& input) {
  const std::size_t end = input.find(FILE_END);
  std::string file(input.substr(0, end));
  input = end == std::string_view::npos ? std::string_view{} : input.substr(end + 1);
  return file;
}

bool storable(std::string_view text) {
  return text.find('\0') == std::string_view::npos && text.find('\x13') == std::string_view::npos;
}

void check_source(const DictionarySource& source) {
  check(!source.meanings.empty());
  for (std::size_t m = 0; m < source.meanings.size(); ++m) {
    const MeaningLine& meaning = source.meanings[m];
    check(meaning.number == static_cast<long>(m));
    for (std::size_t l = 0; l < LANGUAGE_COUNT; ++l) {
      check(storable(meaning.translation[l]) && meaning.translation[l].find('+') == std::string::npos);
      check(meaning.note[l] >= 0);
    }
  }
  for (const NoteLine& note : source.notes) {
    check(note.number >= 1);
    for (const std::string& text : note.text) check(storable(text));
  }
  for (const WordLine& word : source.words) {
    check(word.language >= 0 && word.language < LANGUAGE_COUNT && !word.word.empty() && storable(word.word));
    check(!word.meanings.empty());
    for (long m : word.meanings) check(m >= 0 && m < static_cast<long>(source.meanings.size()));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  SourceTexts texts;
  texts.meanings = next_file(input);
  texts.notes = next_file(input);
  texts.words = next_file(input);

  DictionarySource source;
  std::string error;
  if (!read_source(texts, source, error)) {
    check(!error.empty());
    return 0;
  }
  check_source(source);
  for (const BuildEntry& entry : derive_entries(source, texts)) {
    const std::size_t separator = entry.text.find('\x13');
    check(separator != std::string::npos && separator > 0 && entry.text.find('\0') == std::string::npos);
    check(!entry.origin.empty());
  }
  const BuildResult result = build_from_source(texts);
  check(result.ok() != result.bytes.empty());
  check(result.error.rfind("internal error", 0) != 0);
  return 0;
}
