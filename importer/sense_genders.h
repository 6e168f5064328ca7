// The gender of a noun in the sense a meaning gives it, not of its spelling: French tour
// is feminine as a tower and masculine as a trip, German Leiter feminine as a ladder.
// Each dictionary's giving of a translation carries the genders it states for the two
// words (the headword's tag and the translation's own), so a gender is known per link;
// the gender of a row word is that of its links to the meaning's other words, as
// Apertium's bilingual dictionaries give them first (they tell tour<n><f> torre from
// tour<n><m> vuelta), then as the FreeDict dictionaries give them, then the only gender
// Apertium's analyser knows for the word, then the gender the hunspell dictionary records
// for it (or for the first word of a phrase: "pena di morte"), then, unless the analyser
// knows the word as nouns of two genders (Spanish capital), the gender the sources give
// the word most.
#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>

#include "importer/apertium_lexicon.h"
#include "importer/dictionary_genders.h"
#include "importer/freedict_graph.h"
#include "importer/freedict_notes.h"
#include "importer/freedict_senses.h"

namespace quilmar::importer {

// Genders stated per link, as votes for the word of one side.
class LinkGenders {
 public:
  using WordId = TranslationGraph::WordId;
  // A dictionary gives word (of language) with gender in a link to other_word; none is not counted.
  void add(Language language, WordId word, Gender gender, Language other, WordId other_word);
  // The votes (by Gender value) for word in its links to other_word.
  std::array<int, 4> votes(Language language, WordId word, Language other, WordId other_word) const;

 private:
  static std::uint64_t key(WordId word, WordId other) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(word)) << 32) | static_cast<std::uint32_t>(other);
  }
  std::array<std::array<std::unordered_map<std::uint64_t, std::array<int, 4>>, LANGUAGE_COUNT>, LANGUAGE_COUNT> votes_;
};

// Where a row word's gender came from.
enum class GenderSource : unsigned char { none, bilingual, links, analyser, dictionary, word };
inline constexpr std::size_t GENDER_SOURCES = 6;

using LanguageGenders = std::array<const DictionaryGenders*, LANGUAGE_COUNT>;

class SenseNotes {
 public:
  // lexicon and the dictionaries may be null.
  SenseNotes(const TranslationGraph& graph, const LinkGenders& genders, const ApertiumLexicon* lexicon,
             LanguageGenders dictionaries = {})
      : graph_(graph), genders_(genders), lexicon_(lexicon), dictionaries_(dictionaries) {}

  // The gender of the word of language in the sense, and where it came from.
  std::pair<Gender, GenderSource> gender(const SenseTuple& sense, Language language) const;
  // The note of the word of language for a sense of the given kind: the kind where the
  // sources or the analyser read the word so, and a noun's gender in this sense. English
  // words get none.
  NoteLabels note(const SenseTuple& sense, Language language, PartOfSpeech kind) const;

 private:
  const TranslationGraph& graph_;
  const LinkGenders& genders_;
  const ApertiumLexicon* lexicon_;
  LanguageGenders dictionaries_;
};

// The one gender of a set of gender bits; none for none or several.
Gender only_gender(unsigned gender_bits);

}  // namespace quilmar::importer
