// The dictionary source as read from its three files: the meanings (a translation and a
// note number per language), the notes (a text per prompt language) and the extra
// headwords. Everything is checked here, so that deriving the entries cannot fail.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "builder/builder.h"

namespace quilmar::builder {

struct MeaningLine {
  long number = 0;
  int line = 0;
  std::array<std::string, LANGUAGE_COUNT> translation;  // code page 437; may be empty
  std::array<long, LANGUAGE_COUNT> note{};              // 0 for none
};

struct NoteLine {
  long number = 0;  // 1 or more
  int line = 0;
  std::array<std::string, LANGUAGE_COUNT> text;  // per prompt language; may be empty
};

struct WordLine {
  int line = 0;
  int language = 0;
  std::string word;  // code page 437
  std::vector<long> meanings;
};

struct DictionarySource {
  std::vector<MeaningLine> meanings;  // numbers 0, 1, 2 ... in this order
  std::vector<NoteLine> notes;
  std::vector<WordLine> words;
};

// Reads and checks the three files. On error returns false with error naming the file
// and line.
bool read_source(const SourceTexts& texts, DictionarySource& source, std::string& error);

}  // namespace quilmar::builder
