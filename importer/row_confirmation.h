// Whether every word of a sense is confirmed for that sense, not only the five words as a
// whole: a word stands in its row when the words of at least two other languages are its
// translations (by a FreeDict dictionary of the pair or an Apertium bilingual dictionary),
// so that no single link carries it; when the language's analyser does not read it as another
// part of speech than the sense's (Italian rompere, a verb, for the noun "break" as
// curd); and when it is spelled as its language writes it. A sense with a word that fails is not kept, so the next candidate of
// the same sense, with a confirmed word in that row, can take its place.
#pragma once

#include <array>
#include <string>

#include "importer/apertium_lexicon.h"
#include "importer/freedict_meanings.h"
#include "importer/freedict_senses.h"
#include "importer/row_spelling.h"

namespace quilmar::importer {

enum class RowFault : unsigned char { none, unconfirmed, part_of_speech, spelling };
inline constexpr std::size_t ROW_FAULTS = 4;

struct RowRules {
  int min_links = 2;  // other languages whose word must translate a row word
};

class RowVetting {
 public:
  // lexicon and spelling may be null: their rules are then not applied.
  RowVetting(const TranslationGraph& graph, const ApertiumLexicon* lexicon, const RowSpelling* spelling, RowRules rules)
      : graph_(graph), lexicon_(lexicon), spelling_(spelling), rules_(rules) {}

  // How many of the other four words translate the word of language, and how many of
  // those only Apertium gives.
  struct Links {
    int all = 0;
    int apertium_only = 0;
  };
  Links links(const SenseTuple& sense, Language language) const;
  RowFault fault(const SenseTuple& sense, Language language) const;
  // The first fault of the five words, none when all stand.
  RowFault fault(const SenseTuple& sense) const;
  // The fewest links of any of the five words: how well the weakest row is confirmed.
  int weakest_links(const SenseTuple& sense) const;

 private:
  const TranslationGraph& graph_;
  const ApertiumLexicon* lexicon_;
  const RowSpelling* spelling_;
  RowRules rules_;
};

std::string_view fault_name(RowFault fault);

// The kept meanings' rows as their spelling is mended ("hertzHz" shown as "hertz").
void show_mended_spellings(const TranslationGraph& graph, const RowSpelling& spelling, ImportedDictionary& dictionary);

}  // namespace quilmar::importer
