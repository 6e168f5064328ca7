// The pivot that turns the evidence of the four language pairs into meanings: for each
// English headword that all four pairs translate, one meaning per sense kind (a part of
// speech that the French or German sources tag), each holding the best-scored compatible
// translation in every language, its note, and the extra headwords that lead to it:
// agreed alternatives and the inflected forms the sources give.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "tools/freedict_charset.h"
#include "tools/freedict_notes.h"
#include "tools/freedict_pairs.h"

namespace quilmar::tools {

using FormMap = std::map<std::string, std::vector<std::string>>;  // word -> its forms

struct Inflections {
  FormMap english_verb_forms;  // go -> went, gone
  FormMap english_plurals;     // mouse -> mice
  FormMap german_plurals;      // Haus -> Häuser
  std::array<FormMap, LANGUAGE_COUNT> feminine_forms;  // per language: English headword -> feminine translations
};

struct ImportInput {
  std::array<PairTable, LANGUAGE_COUNT> pairs;  // by Language; the English slot is unused
  Inflections inflections;
};

struct ImportedField {
  std::string text;
  NoteLabels note;
};

struct ImportedMeaning {
  std::array<ImportedField, LANGUAGE_COUNT> fields;
  PartOfSpeech kind = PartOfSpeech::unknown;
  bool agreed = false;  // every translation given in both directions
};

struct ImportedWord {
  Language language;
  std::string word;
  std::vector<int> meanings;  // ascending
};

struct ImportStats {
  std::size_t english_headwords = 0;       // headwords that all four pairs translate
  std::size_t incomplete_kinds = 0;        // sense kinds left out for a language without a translation
  std::size_t agreed_meanings = 0;
  std::size_t alternatives = 0;
  std::size_t inflected_forms = 0;
  std::size_t forms_found_by_engine = 0;   // regular forms the look-up finds without a headword
  std::size_t labels_untranslated = 0;     // label uses left out of notes for want of a translation
  std::size_t notes_shortened = 0;         // notes cut to their grammar to fit the result line
};

struct ImportedDictionary {
  std::vector<ImportedMeaning> meanings;  // in meaning-number order
  std::vector<NoteLabels> notes;            // note number = place + 1
  std::vector<ImportedWord> words;        // sorted by language, then word
  ImportStats stats;
};

// Longest result line: translation, two blanks, note.
inline constexpr std::size_t RESULT_LINE = 79;
// What the language row shows of it; notes are cut to fit here where they can be.
inline constexpr std::size_t VISIBLE_LINE = 55;
inline constexpr int MAX_KINDS_PER_HEADWORD = 3;
inline constexpr int MAX_ALTERNATIVES = 3;

ImportedDictionary import_meanings(const ImportInput& input);

// Building blocks, exposed for tests.

// Whether a word of French, Spanish or Italian (or German) has the shape of an infinitive.
bool looks_like_verb(Language language, std::string_view word);

// Dice coefficient of the letter pairs of two words, accents and case ignored, 0 to 100.
int similarity(std::string_view a, std::string_view b);

// Whether the look-up already finds base when the user types form (the same folded key,
// or the English plural rules: form = base + "s", or base in -y and form in -ies).
bool engine_finds(std::string_view form, std::string_view base);

// The note of a translation shown for a sense kind: its grammar (the kind's part of
// speech where the sources tag the word with it), and the translated labels whose scope
// fits the language; untranslated counts the labels left out.
NoteLabels note_for(Language language, const Evidence& evidence, PartOfSpeech kind, std::size_t& untranslated);

}  // namespace quilmar::tools
