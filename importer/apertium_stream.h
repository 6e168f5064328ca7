// Apertium's stream format, as lttoolbox's lt-proc reads and writes it: a lexical unit is
// ^surface/lemma<tag><tag>/lemma<tag>...$; an analyser gives a word's analyses ("sedia" ->
// sedia<n><f><sg>), a bilingual dictionary (lt-proc -b) the translations of an analysis
// (^casa<n><f><sg>/house<n><sg>/home<n><sg>$). An unknown word's reading starts with * or @.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "importer/freedict_entry.h"

namespace quilmar::importer {

struct LexicalForm {
  std::string lemma;              // "sedia", "hot dog"
  std::vector<std::string> tags;  // "n", "f", "sg"
  PartOfSpeech pos() const;       // of the first tag; unknown for tags we do not map
  Gender gender() const;          // m, f or nt among the tags; none for mf or none given
  bool proper_noun() const;       // np
  bool plural() const;            // a pl tag
  std::string unit() const;       // ^lemma<tags>$, as a bilingual dictionary reads it
};

struct StreamUnit {
  std::string surface;
  std::vector<LexicalForm> forms;  // empty for an unknown word; compounds (a+b) left out
};

// The lexical units of one line of lt-proc's output, in order; text between them is skipped.
std::vector<StreamUnit> parse_stream_line(std::string_view line);

// Whether the word can go into a stream as it is: no character the format reserves
// (^ $ / < > @ { } [ ] \ * # + ~), no control character, not empty.
bool plain_stream_text(std::string_view word);

}  // namespace quilmar::importer
