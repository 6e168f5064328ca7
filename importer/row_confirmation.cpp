// The rules a row word must pass.
#include "importer/row_confirmation.h"

#include <algorithm>

namespace quilmar::importer {

namespace {

Language language_at(std::size_t index) { return static_cast<Language>(index); }

}  // namespace

RowVetting::Links RowVetting::links(const SenseTuple& sense, Language language) const {
  Links links;
  const auto l = static_cast<std::size_t>(language);
  for (std::size_t other = 0; other < LANGUAGE_COUNT; ++other) {
    if (other == l) continue;
    const bool freedict = graph_.link(language, sense.words[l], language_at(other), sense.words[other]) != nullptr;
    const bool apertium = lexicon_ && lexicon_->linked(language, sense.words[l], language_at(other), sense.words[other]);
    if (freedict || apertium) ++links.all;
    if (apertium && !freedict) ++links.apertium_only;
  }
  return links;
}

RowFault RowVetting::fault(const SenseTuple& sense, Language language) const {
  const auto l = static_cast<std::size_t>(language);
  const TranslationGraph::WordId word = sense.words[l];
  if (spelling_ && spelling_->verdict(language, word) == Spelling::rejected) return RowFault::spelling;
  if (links(sense, language).all < rules_.min_links) return RowFault::unconfirmed;
  // A noun sense with a word that is only a verb, or a verb sense with a word that is only
  // a noun, by the analyser (German has none here: by its sources' tags). English words
  // are left alone: most English nouns are verbs too and the analyser lacks many of them.
  const PartOfSpeech kind = sense_kind(graph_, sense);
  if (language == Language::english || (kind != PartOfSpeech::noun && kind != PartOfSpeech::verb)) return RowFault::none;
  const PartOfSpeech other = kind == PartOfSpeech::noun ? PartOfSpeech::verb : PartOfSpeech::noun;
  unsigned mask = graph_.tags(language, word).pos_mask;
  if (lexicon_)
    if (const WordReading* reading = lexicon_->reading(language, word); reading && reading->lemma) mask = reading->pos_mask;
  if ((mask & pos_bit(other)) && !(mask & pos_bit(kind))) return RowFault::part_of_speech;
  return RowFault::none;
}

RowFault RowVetting::fault(const SenseTuple& sense) const {
  for (std::size_t l = 0; l < LANGUAGE_COUNT; ++l)
    if (const RowFault found = fault(sense, language_at(l)); found != RowFault::none) return found;
  return RowFault::none;
}

int RowVetting::weakest_links(const SenseTuple& sense) const {
  int weakest = LANGUAGE_COUNT;
  for (std::size_t l = 0; l < LANGUAGE_COUNT; ++l) weakest = std::min(weakest, links(sense, language_at(l)).all);
  return weakest;
}

std::string_view fault_name(RowFault fault) {
  switch (fault) {
    case RowFault::none: return "none";
    case RowFault::unconfirmed: return "confirmed by fewer than two languages";
    case RowFault::part_of_speech: return "another part of speech";
    case RowFault::spelling: return "misspelled";
  }
  return "";
}

void show_mended_spellings(const TranslationGraph& graph, const RowSpelling& spelling, ImportedDictionary& dictionary) {
  for (ImportedMeaning& meaning : dictionary.meanings)
    for (std::size_t l = 0; l < LANGUAGE_COUNT; ++l) {
      ImportedField& field = meaning.fields[l];
      if (const std::optional<TranslationGraph::WordId> id = graph.find(language_at(l), field.text))
        field.text = spelling.text(graph, language_at(l), *id);
    }
}

}  // namespace quilmar::importer
