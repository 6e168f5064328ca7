// Compiling a dictionary source: its files read from a folder, checked, turned into
// entries and compiled.
#include "builder/builder.h"
#include "builder/compile.h"
#include "builder/entry_derivation.h"
#include "builder/source_files.h"
#include "builder/source_reader.h"

namespace quilmar::builder {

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
