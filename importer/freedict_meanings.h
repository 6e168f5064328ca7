// Turning the confirmed senses into the meanings of a dictionary source: each sense's five
// words with their notes (the part of speech the sources tag the sense's words with, and
// the gender of nouns), the extra headwords that lead to it (the other words of each
// language that the pairs confirm against most of its words, and the inflected forms of
// every headword), and the meanings numbered best first, so that the first meaning of a
// word is its best confirmed and most common sense.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "importer/freedict_graph.h"
#include "importer/freedict_notes.h"
#include "importer/freedict_senses.h"
#include "importer/sense_genders.h"

namespace quilmar::importer {

using FormMap = std::map<std::string, std::vector<std::string>>;  // word -> its forms

struct Inflections {
  FormMap english_verb_forms;  // go -> went, gone (the English-German dictionary's forms)
  FormMap english_plurals;     // mouse -> mice
};

struct ImportedField {
  std::string text;
  NoteLabels note;
};

struct ImportedMeaning {
  std::array<ImportedField, LANGUAGE_COUNT> fields;
  PartOfSpeech kind = PartOfSpeech::unknown;
  int confirmations = 0;  // pairs of the ten that confirm the meaning
};

struct ImportedWord {
  Language language;
  std::string word;
  std::vector<int> meanings;  // ascending
};

struct ImportStats {
  std::size_t alternatives = 0;            // other confirmed words as extra headwords
  std::size_t inflected_forms = 0;         // forms as extra headwords
  std::size_t forms_found_by_engine = 0;   // regular forms the look-up finds without a headword
  std::size_t notes_dropped = 0;           // notes left out as too long for the result line
};

struct ImportedDictionary {
  std::vector<ImportedMeaning> meanings;  // in meaning-number order
  std::vector<NoteLabels> notes;          // note number = place + 1
  std::vector<ImportedWord> words;        // sorted by language, then word
  ImportStats stats;
};

// Longest result line: translation, two blanks, note.
inline constexpr std::size_t RESULT_LINE = 79;
// What the language row shows of it; a note that does not fit here is left out.
inline constexpr std::size_t VISIBLE_LINE = 55;

struct MeaningOptions {
  int min_confirmations = 5;     // senses confirmed on fewer pairs are left out
  int min_alternative_links = 3;  // of the four other words, an extra headword confirms this many
  std::size_t max_alternatives = 3;  // per meaning and language
  // Whether a word may stand as an extra headword of a meaning whose row word in that
  // language is the third argument (none: every word may).
  std::function<bool(Language, const std::string&, const std::string&)> keeps_alternative;
  // The inflected forms of a headword in a meaning of the given kind, besides those of
  // the forms map (none: the map's alone).
  std::function<std::vector<std::string>(Language, const std::string&, PartOfSpeech)> forms_of;
  const SenseNotes* notes = nullptr;  // when set, gives the notes (genders per sense)
};

// forms[language]: a word's inflected forms (from hunspell, and the English forms the
// sources give).
ImportedDictionary import_meanings(const TranslationGraph& graph, const std::vector<SenseTuple>& senses,
                                   const std::array<FormMap, LANGUAGE_COUNT>& forms, const MeaningOptions& options);

// The part of speech most of the words of a sense are tagged with; unknown without tags.
PartOfSpeech sense_kind(const TranslationGraph& graph, const SenseTuple& sense);

// Whether the look-up already finds base when the user types form (the same folded key,
// or the English plural rules: form = base + "s", or base in -y and form in -ies).
bool engine_finds(std::string_view form, std::string_view base);

}  // namespace quilmar::importer
