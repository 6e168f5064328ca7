// Genders per link and the gender of a row word in its sense.
#include "importer/sense_genders.h"

namespace quilmar::importer {

namespace {

Language language_at(std::size_t index) { return static_cast<Language>(index); }

// The gender with the most votes; none on a tie or without votes.
Gender majority(const std::array<int, 4>& votes) {
  Gender best = Gender::none;
  int most = 0;
  bool tie = false;
  for (std::size_t g = 1; g < votes.size(); ++g) {
    if (votes[g] > most) {
      most = votes[g];
      best = static_cast<Gender>(g);
      tie = false;
    } else if (votes[g] == most && most > 0) {
      tie = true;
    }
  }
  return tie ? Gender::none : best;
}

}  // namespace

Gender only_gender(unsigned gender_bits) {
  Gender found = Gender::none;
  for (unsigned g = 1; g < 4; ++g) {
    if (!(gender_bits & (1u << g))) continue;
    if (found != Gender::none) return Gender::none;
    found = static_cast<Gender>(g);
  }
  return found;
}

void LinkGenders::add(Language language, WordId word, Gender gender, Language other, WordId other_word) {
  if (gender == Gender::none || language == other) return;
  ++votes_[static_cast<std::size_t>(language)][static_cast<std::size_t>(other)][key(word, other_word)]
          [static_cast<std::size_t>(gender)];
}

std::array<int, 4> LinkGenders::votes(Language language, WordId word, Language other, WordId other_word) const {
  const auto& map = votes_[static_cast<std::size_t>(language)][static_cast<std::size_t>(other)];
  const auto found = map.find(key(word, other_word));
  return found == map.end() ? std::array<int, 4>{} : found->second;
}

std::pair<Gender, GenderSource> SenseNotes::gender(const SenseTuple& sense, Language language) const {
  const auto l = static_cast<std::size_t>(language);
  const TranslationGraph::WordId word = sense.words[l];
  if (lexicon_) {
    unsigned bits = 0;
    for (std::size_t other = 0; other < LANGUAGE_COUNT; ++other)
      if (other != l) bits |= lexicon_->link_genders(language, word, language_at(other), sense.words[other]);
    if (const Gender g = only_gender(bits); g != Gender::none) return {g, GenderSource::bilingual};
  }
  std::array<int, 4> votes{};
  for (std::size_t other = 0; other < LANGUAGE_COUNT; ++other) {
    if (other == l) continue;
    const std::array<int, 4> link = genders_.votes(language, word, language_at(other), sense.words[other]);
    for (std::size_t g = 0; g < votes.size(); ++g) votes[g] += link[g];
  }
  if (const Gender g = majority(votes); g != Gender::none) return {g, GenderSource::links};
  bool homograph = false;
  if (lexicon_)
    if (const WordReading* reading = lexicon_->reading(language, word)) {
      if (const Gender g = only_gender(reading->noun_genders); g != Gender::none) return {g, GenderSource::analyser};
      homograph = reading->noun_genders != 0;  // nouns of more than one gender
    }
  if (const DictionaryGenders* dictionary = dictionaries_[l]) {
    const std::string& text = graph_.word(language, word);
    const Gender g = dictionary->of(std::string_view(text).substr(0, text.find(' ')));
    if (g != Gender::none) return {g, GenderSource::dictionary};
  }
  // The gender the sources give the word most mixes its senses: not for a homograph.
  if (homograph) return {Gender::none, GenderSource::none};
  if (const Gender g = graph_.tags(language, word).gender(); g != Gender::none) return {g, GenderSource::word};
  return {Gender::none, GenderSource::none};
}

NoteLabels SenseNotes::note(const SenseTuple& sense, Language language, PartOfSpeech kind) const {
  NoteLabels note;
  if (language == Language::english || kind == PartOfSpeech::unknown) return note;
  const TranslationGraph::WordId word = sense.words[static_cast<std::size_t>(language)];
  bool tagged = (graph_.tags(language, word).pos_mask & pos_bit(kind)) != 0;
  if (!tagged && lexicon_)
    if (const WordReading* reading = lexicon_->reading(language, word)) tagged = (reading->pos_mask & pos_bit(kind)) != 0;
  // A word of a noun sense that has a gender in it is a noun, where no source tags it so.
  const Gender noun_gender = kind == PartOfSpeech::noun ? gender(sense, language).first : Gender::none;
  if (!tagged && noun_gender == Gender::none) return note;
  note.pos = kind;
  note.gender = noun_gender;
  return note;
}

}  // namespace quilmar::importer
