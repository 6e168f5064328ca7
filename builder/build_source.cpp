// Compiling a dictionary source: its files read from a folder, checked, turned into
// entries and compiled.
#include "builder/builder.h"
#include "builder/compile.h"
#include "builder/entry_derivation.h"
#include "builder/source_files.h"
#include "builder/source_reader.h"

namespace quilmar::builder {
namespace {

// Folds only the ASCII letters A to Z, so the result does not depend on the locale.
bool equal_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

// Tries name, code and index for each language in turn: "German", "DE" and "3" all give 3. The
// index must match digit for digit, so "03" gives nothing.
std::optional<int> language_index(std::string_view name) {
  for (int l = 0; l < LANGUAGE_COUNT; ++l) {
    const auto i = static_cast<std::size_t>(l);
    if (equal_ignoring_case(name, LANGUAGE_NAMES[i]) || equal_ignoring_case(name, LANGUAGE_CODES[i]) ||
        name == std::to_string(l)) {
      return l;
    }
  }
  return std::nullopt;
}

// Stops before the compile step and drops the origins; the texts come in derivation order, not in
// the sorted order of the file.
std::vector<std::string> entries_from_source(const SourceTexts& source, std::string& error) {
  DictionarySource parsed;
  if (!read_source(source, parsed, error)) return {};
  std::vector<std::string> texts;
  for (BuildEntry& entry : derive_entries(parsed, source)) texts.push_back(std::move(entry.text));
  return texts;
}

// If reading fails, the result carries only the error and no bytes.
BuildResult build_from_source(const SourceTexts& source, StreamCosts* costs) {
  BuildResult result;
  DictionarySource parsed;
  if (!read_source(source, parsed, result.error)) return result;
  return compile_entries(derive_entries(parsed, source), costs);
}

BuildResult build_from_source_dir(const std::filesystem::path& folder, StreamCosts* costs) {
  BuildResult result;
  SourceTexts texts;
  struct File {
    std::string* text;
    std::string* name;
    bool required;
  };
  // The pointers lead into texts, so the loop fills in the very object that is compiled
  // afterwards.
  const File files[] = {{&texts.meanings, &texts.meanings_name, true},
                        {&texts.notes, &texts.notes_name, true},
                        {&texts.words, &texts.words_name, false}};
  for (const File& f : files) {
    // The path must be formed while the name is still the bare file name; the name then becomes
    // the full path, which later error messages show.
    const std::filesystem::path path = folder / *f.name;
    *f.name = path.string();
    switch (read_source_file(path, *f.text, result.error)) {
      case SourceFileState::READ:
        break;
      case SourceFileState::MISSING:
        // Leaves the switch, not the loop: the text stays empty, which the source reader receives
        // as no word lines.
        if (!f.required) break;
        result.error = *f.name + ": no such file";
        return result;
      case SourceFileState::FAILED:
        return result;
    }
  }
  return build_from_source(texts, costs);
}

}  // namespace quilmar::builder
