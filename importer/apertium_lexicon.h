// What the Apertium packages of Debian (apertium-eng-spa, apertium-fr-es, apertium-spa-ita)
// say of the words of the translation graph: each word's readings by the language's
// analyser (part of speech, gender, whether the word is a lemma or only a form of one) and
// the links that their bilingual dictionaries give between English, French and Italian
// words and Spanish ones, with the gender of each side in that sense (French tour<n><f>
// is torre, tour<n><m> vuelta). The links confirm a word of a sense beside the FreeDict
// ones; they do not enter the graph.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "importer/freedict_graph.h"

namespace quilmar::importer {

// One direction of a bilingual dictionary, with the analyser whose tags it reads.
struct ApertiumDirection {
  Language from;
  Language to;
  std::filesystem::path analyser;   // .automorf.bin of the from language
  std::filesystem::path bilingual;  // .autobil.bin from -> to
  // Whether its proper nouns' genders are the names' own: apertium-spa-ita gives every
  // Italian place name <m> (Nizza, Arabia), so its are not.
  bool proper_noun_genders = true;
};

// The six directions of the three packages under folder (normally /usr/share/apertium).
std::vector<ApertiumDirection> apertium_directions(const std::filesystem::path& folder);

// The Debian packages they come from.
const std::vector<std::string>& apertium_packages();

inline unsigned gender_bit(Gender gender) { return 1u << static_cast<unsigned>(gender); }

// A word as the analyser of its language reads it.
struct WordReading {
  bool known = false;         // the analyser knows the word in some reading
  bool lemma = false;         // some reading has the word itself as its lemma
  unsigned pos_mask = 0;      // parts of speech of the readings whose lemma is the word (pos_bit)
  unsigned noun_genders = 0;  // genders of those readings that are nouns (gender_bit)
};

class ApertiumLexicon {
 public:
  using WordId = TranslationGraph::WordId;

  void add_reading(Language language, WordId word, const WordReading& reading);
  // A bilingual dictionary gives b_word (gender_b) for a_word (gender_a).
  void add_link(Language a, WordId a_word, Gender gender_a, Language b, WordId b_word, Gender gender_b);

  bool linked(Language a, WordId a_word, Language b, WordId b_word) const;
  // The genders (gender_bit) the links between word and other give word; 0 without a link.
  unsigned link_genders(Language language, WordId word, Language other, WordId other_word) const;
  // The analyser's reading of the word; nullptr where its language has no analyser.
  const WordReading* reading(Language language, WordId word) const;
  bool has_analyser(Language language) const { return !readings_[static_cast<std::size_t>(language)].empty(); }
  std::size_t link_count() const;

 private:
  static std::uint64_t key(WordId word, WordId other) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(word)) << 32) | static_cast<std::uint32_t>(other);
  }
  // genders_[language][other language][key(word, other word)]: gender bits of word in the link.
  std::array<std::array<std::unordered_map<std::uint64_t, unsigned>, LANGUAGE_COUNT>, LANGUAGE_COUNT> genders_;
  std::array<std::vector<WordReading>, LANGUAGE_COUNT> readings_;
};

// Reads every word of the graph with the analysers and bilingual dictionaries of the
// directions; nullopt with error set when lt-proc (Debian package lttoolbox) or a file
// is missing.
std::optional<ApertiumLexicon> read_apertium(const TranslationGraph& graph, const std::vector<ApertiumDirection>& directions,
                                             std::string& error);

}  // namespace quilmar::importer
