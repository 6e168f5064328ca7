// Gathering and scoring the translations of one language pair.
#include "tools/freedict_pairs.h"

#include <algorithm>
#include <array>

#include "tools/freedict_charset.h"
#include "tools/freedict_notes.h"

namespace quilmar::tools {

namespace {

// Turns a source word into a headword or refuses it, and counts the outcome. clean_word converts
// the text with storable_text first and tests the result with is_plain_headword, so the limits
// hold for the form that is returned. Each text raises at most one counter.
constexpr std::size_t LONGEST_WORD = 40;

// Placeholders of the German and English FreeDict sources for an object or a person.
constexpr std::array<std::string_view, 12> PLACEHOLDERS = {
    "etw.", "jdn.", "jdm.", "jds.", "jd.", "sth.", "sb.", "sb's", "sb.'s", "so.", "o.s.", "sth's",
};

// Compares whole tokens between blanks, so "so." is refused but "so" passes.
bool has_placeholder(std::string_view word) {
  std::size_t start = 0;
  while (start < word.size()) {
    std::size_t end = word.find(' ', start);
    if (end == std::string_view::npos) end = word.size();
    const std::string_view token = word.substr(start, end - start);
    for (std::string_view placeholder : PLACEHOLDERS)
      if (token == placeholder) return true;
    start = end + 1;
  }
  return false;
}

bool is_plain_headword(std::string_view word) {
  // The empty test must come first, as front and back below need at least one character.
  if (word.empty() || character_count(word) > LONGEST_WORD) return false;
  if (word.find_first_of("()[]{}<>/\\+;:\"=|#&@*_~^%$!?") != std::string_view::npos) return false;
  if (word.find("...") != std::string_view::npos || word.find("\u2026") != std::string_view::npos) return false;
  if (word.front() == '-' || word.back() == '-' || word.front() == '.' || word.front() == '\'') return false;
  if (word.front() == ' ' || word.back() == ' ') return false;
  return !has_placeholder(word);
}

void merge_grammar(Evidence& evidence, const Grammar& grammar) {
  if (grammar.pos != PartOfSpeech::unknown) evidence.pos_mask |= pos_bit(grammar.pos);
  if (evidence.gender == Gender::none) evidence.gender = grammar.gender;
  evidence.plural = evidence.plural || grammar.plural;
}

}  // namespace

std::optional<std::string> clean_word(std::string_view text, CleanCounts& counts) {
  bool transliterated = false;
  const std::optional<std::string> storable = storable_text(text, transliterated);
  if (!storable) {
    ++counts.unstorable;
    return std::nullopt;
  }
  if (!is_plain_headword(*storable)) {
    ++counts.unfit;
    return std::nullopt;
  }
  // Counted only after the fitness test, so refused words don't appear here.
  if (transliterated) ++counts.transliterated;
  return storable;
}

void PairBuilder::add_forward(const Entry& entry, bool shared_headword) {
  const std::optional<std::string> english = clean_word(entry.headword, counts_);
  if (!english || !wanted(*english)) return;
  WordEvidence& words = table_[*english];
  const int senses = static_cast<int>(entry.senses.size());
  for (int s = 0; s < senses; ++s) {
    const Sense& sense = entry.senses[static_cast<std::size_t>(s)];
    for (int t = 0; t < static_cast<int>(sense.translations.size()); ++t) {
      const Translation& translation = sense.translations[static_cast<std::size_t>(t)];
      const std::optional<std::string> word = clean_word(translation.text, counts_);
      if (!word) continue;
      Evidence& evidence = words[*word];
      // The labels are those of the richest entry that gives the word: the main sense,
      // not a technical one that happens to share the word.
      if (!evidence.forward || entry.richness() > evidence.forward_richness) evidence.labels = translation.labels;
      if (!evidence.forward || s < evidence.forward_sense) {
        evidence.forward_sense = s;
        evidence.forward_position = senses > 1 ? s * 1000 / (senses - 1) : 0;
      }
      evidence.forward = true;
      if (!shared_headword) evidence.forward_clean = true;
      evidence.forward_item = std::min(evidence.forward_item, t);
      ++evidence.forward_count;
      evidence.forward_richness = std::max(evidence.forward_richness, entry.richness());
      Grammar grammar = translation.grammar;
      // A translation in a verb entry is a verb even where the item has no tag.
      if (grammar.pos == PartOfSpeech::unknown && entry.grammar.pos == PartOfSpeech::verb)
        grammar.pos = PartOfSpeech::verb;
      merge_grammar(evidence, grammar);
    }
  }
  if (words.empty()) table_.erase(*english);
}

void PairBuilder::add_reverse(const Entry& entry, bool shared_headword) {
  const std::optional<std::string> word = clean_word(entry.headword, counts_);
  if (!word) return;
  for (const Sense& sense : entry.senses) {
    for (int t = 0; t < static_cast<int>(sense.translations.size()); ++t) {
      const std::optional<std::string> english = clean_word(sense.translations[static_cast<std::size_t>(t)].text, counts_);
      if (!english || !wanted(*english)) continue;
      Evidence& evidence = table_[*english][*word];
      evidence.reverse = true;
      if (!shared_headword) evidence.reverse_clean = true;
      evidence.reverse_item = std::min(evidence.reverse_item, t);
      ++evidence.reverse_count;
      evidence.reverse_richness = std::max(evidence.reverse_richness, entry.richness());
      merge_grammar(evidence, entry.grammar);
    }
  }
}

ScoreWeights weights_for(Language language) {
  ScoreWeights weights;
  if (language == Language::german) weights.sense_step = 0;
  return weights;
}

int translation_score(const std::string& word, const Evidence& evidence, ScoreWeights weights) {
  int score = evidence.agreed() ? AGREEMENT_SCORE : 0;
  if (evidence.forward) {
    score += 200 - weights.sense_step * std::min(evidence.forward_sense, 5) - 10 * std::min(evidence.forward_item, 5);
    score += 15 * std::min(evidence.forward_count - 1, 4) + 5 * std::min(evidence.forward_richness, 20);
  }
  if (evidence.reverse) {
    score += 200 - 30 * std::min(evidence.reverse_item, 5);
    score += 15 * std::min(evidence.reverse_count - 1, 4) + 5 * std::min(evidence.reverse_richness, 20);
  }
  const int length = static_cast<int>(character_count(word));
  score -= 5 * std::max(0, length - 15);
  if (length > 30) score -= 150;
  score -= 10 * static_cast<int>(std::count(word.begin(), word.end(), ' '));
  return score;
}

}  // namespace quilmar::tools
