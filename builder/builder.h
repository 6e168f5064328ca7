// The dictionary compiler: turns a dictionary source (or a list of entry texts) into the
// bytes of a QUILMAR.DCT file that the engine reads. What it wrote is read back by the
// engine's whole-file reader (dictionary/file_contents.h) before it is handed out.
//
// A compiled file satisfies every rule of the format: the alphabet in the Macintosh
// Roman code page, string tables of lengths 1 to 15 chosen for compression, a prefix
// code of at most 254 code nodes whose walk always sets the row, a first-level index of
// blocks of at most 127 records, leaves whose split length (0 to 4) is chosen per leaf,
// the entry order the searches rely on, a load image of at most 65,535 bytes and entry
// texts of at most 2,047 characters. What cannot fit is refused with an error; the same
// input always gives the same bytes.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "text/languages.h"

namespace quilmar::builder {

// The five languages (text/languages.h): word keys begin with 'A' + index, note keys
// with 'P' + prompt-language index.
using text::LANGUAGE_CODES;
using text::LANGUAGE_COUNT;
using text::language_index;
using text::LANGUAGE_NAMES;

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

// Where the bits of the entry streams go (builder/stream_costs.h), for those who ask.
struct StreamCosts;

BuildResult build_from_source(const SourceTexts& source, StreamCosts* costs = nullptr);
// Reads meanings.tsv, notes.tsv and (when present) words.tsv from a folder. A file that
// is there but is no regular file (a directory, a pipe, a link to nothing) or cannot be
// read is an error naming it; only a missing words.tsv is skipped.
BuildResult build_from_source_dir(const std::filesystem::path& folder, StreamCosts* costs = nullptr);

}  // namespace quilmar::builder
