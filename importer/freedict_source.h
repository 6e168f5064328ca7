// Writing an imported dictionary as the three files of a Quilmar dictionary source:
// meanings.tsv (number, then translation and note number per language), notes.tsv
// (number, then the text per prompt language) and words.tsv (language, extra headword,
// meaning numbers).
#pragma once

#include <string>

#include "importer/freedict_meanings.h"

namespace quilmar::importer {

struct SourceFiles {
  std::string meanings;
  std::string notes;
  std::string words;
};

// The comment at the top of a generated .tsv file: each line of text behind "# ", then
// the line naming the columns.
std::string comment_block(const std::string& text, const std::string& columns);

// header_comment goes at the top of each file, each line behind "# ".
SourceFiles write_source(const ImportedDictionary& dictionary, const std::string& header_comment);

}  // namespace quilmar::importer
