// The tab-separated source files of an imported dictionary.
#include "importer/freedict_source.h"

#include <map>

#include "importer/freedict_load.h"

namespace quilmar::importer {

std::string comment_block(const std::string& text, const std::string& columns) {
  std::string out;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    out += "# " + text.substr(start, end - start) + "\n";
    start = end + 1;
  }
  out += "# " + columns + "\n";
  return out;
}

SourceFiles write_source(const ImportedDictionary& dictionary, const std::string& header_comment) {
  SourceFiles files;
  std::map<NoteLabels, int> note_numbers;
  for (std::size_t n = 0; n < dictionary.notes.size(); ++n) note_numbers[dictionary.notes[n]] = static_cast<int>(n) + 1;

  files.meanings = comment_block(header_comment,
                                 "number, then English, note, French, note, Spanish, note, German, note, Italian, note");
  for (std::size_t m = 0; m < dictionary.meanings.size(); ++m) {
    std::string line = std::to_string(m);
    for (const ImportedField& field : dictionary.meanings[m].fields) {
      line += '\t';
      line += field.text;
      line += '\t';
      if (!field.note.empty()) line += std::to_string(note_numbers.at(field.note));
    }
    files.meanings += line + '\n';
  }

  files.notes = comment_block(header_comment, "number, then the note in English, French, Spanish, German, Italian");
  for (std::size_t n = 0; n < dictionary.notes.size(); ++n) {
    std::string line = std::to_string(n + 1);
    for (const std::string& text : note_texts(dictionary.notes[n])) line += '\t' + text;
    files.notes += line + '\n';
  }

  files.words = comment_block(header_comment, "language, extra headword, meaning numbers");
  for (const ImportedWord& word : dictionary.words) {
    std::string line = std::string(source_code(word.language)) + '\t' + word.word + '\t';
    for (std::size_t i = 0; i < word.meanings.size(); ++i) {
      if (i > 0) line += ',';
      line += std::to_string(word.meanings[i]);
    }
    files.words += line + '\n';
  }
  return files;
}

}  // namespace quilmar::importer
