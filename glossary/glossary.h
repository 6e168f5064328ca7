// The user's glossary: a dictionary source of the user's own (the files of
// data/dictionary: meanings.tsv and notes.tsv, words.tsv when wanted) in the folder
// glossary/ of the user's directory, compiled into GLOSSARY.DCT beside that folder
// whenever the source is newer, and opened in the engine's first slot before the bundled
// dictionary (lookup_rules/slot_order.h says why that order).
//
// A glossary that cannot be compiled or opened never stops a program: the bundled
// dictionary is opened as before and the reason comes back as one line to show.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "dictionary/dictionary.h"
#include "platform/user_files.h"

namespace quilmar::glossary {

inline constexpr std::string_view SOURCE_FOLDER = "glossary";
inline constexpr std::string_view COMPILED_NAME = "GLOSSARY.DCT";
inline constexpr std::string_view MEANINGS_FILE = "meanings.tsv";
inline constexpr std::string_view NOTES_FILE = "notes.tsv";
inline constexpr std::string_view WORDS_FILE = "words.tsv";

struct GlossaryPlace {
  std::string source_dir;  // ends in '/'
  std::string compiled;    // the GLOSSARY.DCT beside it
};

// The glossary of the user's directory (beside the programs in a build tree); nullopt
// when there is no user directory.
std::optional<GlossaryPlace> glossary_place(const platform::FilePlaces& places);

enum class SourceState {
  absent,      // no meanings.tsv, or one without a meaning: the user has no glossary
  up_to_date,  // GLOSSARY.DCT is newer than every file of the source and its folder
  stale,       // GLOSSARY.DCT is missing, or a source file (or the folder) is as new or newer
};
SourceState source_state(const GlossaryPlace& place);

// Compiles a source folder into a file (written whole and atomically); true on success,
// else false with one line saying why in error.
using GlossaryCompiler =
    std::function<bool(const std::string& source_dir, const std::string& compiled, std::string& error)>;

// The compiler as a child process: `quilmar_dict build SOURCE_DIR OUT` (the program's
// path, never a shell); the reason of a failure is the first line it printed on its
// error stream. One that has not ended within a minute is stopped.
GlossaryCompiler child_compiler(std::string quilmar_dict);

// Compiles the glossary when its source is newer. True when GLOSSARY.DCT is ready to
// open (ready) or there is no glossary (ready false); false with the reason in error.
bool prepare_glossary(const GlossaryPlace& place, const GlossaryCompiler& compile, bool& ready, std::string& error);

struct Opening {
  int code = dictionary::OPEN_FAILED;  // open_dictionary's code for the bundled dictionary
  bool glossary_open = false;
  std::optional<std::string> glossary_problem;  // one line, when the glossary is not used
};

// Opens the glossary (when the user has one and it compiles and opens) and then the
// bundled dictionary, so the bundled one is current and its counts are kept. A glossary
// that opened is closed again when the bundled dictionary fails to open.
Opening open_dictionaries(dictionary::DictionaryEngine& engine, const std::string& bundled,
                          const std::optional<GlossaryPlace>& place, const GlossaryCompiler& compile);

}  // namespace quilmar::glossary
