// The notes of an imported dictionary: part of speech, gender and subject labels of a
// translation, written out in each of the five prompt languages ("noun, feminine",
// "nom féminin", "sustantivo femenino", "Substantiv, feminin", "sostantivo femminile").
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "importer/freedict_entry.h"
#include "text/languages.h"

namespace quilmar::importer {

inline constexpr std::size_t PROMPT_LANGUAGES = text::LANGUAGE_COUNT;  // English, French, Spanish, German, Italian
using FiveTexts = std::array<std::string_view, PROMPT_LANGUAGES>;

// Whose word a label speaks of: a subject field is about the sense; a register or region
// label about the word of one language only (the English-German sources write "coll." for
// the English word and "ugs." for the German one).
enum class LabelScope : unsigned char { sense, english_word, german_word };

struct Subject {
  int id;  // shared by the spellings of one subject ("fig." and "übtr.")
  LabelScope scope;
  FiveTexts names;
};

// The subject a source label names ("zool.", "ugs.", "Br."); nullopt for labels the
// table does not translate.
std::optional<Subject> find_subject(std::string_view label);

struct NoteLabels {
  PartOfSpeech pos = PartOfSpeech::unknown;
  Gender gender = Gender::none;
  bool plural = false;
  std::vector<int> subjects;  // subject ids, in the order given
  bool empty() const { return pos == PartOfSpeech::unknown && gender == Gender::none && !plural && subjects.empty(); }
  auto operator<=>(const NoteLabels&) const = default;
};

// The note's text in each prompt language; empty texts when there are no labels.
std::array<std::string, PROMPT_LANGUAGES> note_texts(const NoteLabels& labels);

// The longest of the five texts, in characters.
std::size_t longest_text(const std::array<std::string, PROMPT_LANGUAGES>& texts);

// Characters of UTF-8 text.
std::size_t character_count(std::string_view utf8);

}  // namespace quilmar::importer
