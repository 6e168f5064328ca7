// The dictionary compiler: turns a dictionary source (or a list of entry texts) into the
// bytes of a QUILMAR.DCT file that the engine reads.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace quilmar::builder {

struct BuildResult {
  std::vector<std::uint8_t> bytes;  // the file; empty on error
  std::string error;                // one line naming file, line and cause; empty on success
  bool ok() const { return error.empty(); }
};

// Compiles entry texts, each KEY 0x13 BODY in code page 437 (no terminating NUL), in any
// order. The same entries give the same bytes.
BuildResult build_dictionary(std::vector<std::string> entry_texts);

// The three source files as text (UTF-8, tab-separated); words may be empty. Names are
// used in error messages.
struct SourceTexts {
  std::string meanings;
  std::string notes;
  std::string words;
  std::string meanings_name = "meanings.tsv";
  std::string notes_name = "notes.tsv";
  std::string words_name = "words.tsv";
};

// Derives the entry texts of a source (word, numbered and note entries); on error returns
// an empty list and sets error.
std::vector<std::string> entries_from_source(const SourceTexts& source, std::string& error);

BuildResult build_from_source(const SourceTexts& source);
// Reads meanings.tsv, notes.tsv and (when present) words.tsv from a folder.
BuildResult build_from_source_dir(const std::filesystem::path& folder);

}  // namespace quilmar::builder
