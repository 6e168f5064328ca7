// Meanings, notes and extra headwords from the confirmed senses.
#include "importer/freedict_meanings.h"

#include <algorithm>
#include <set>

namespace quilmar::importer {

namespace {

using WordId = TranslationGraph::WordId;

Language language_at(std::size_t index) { return static_cast<Language>(index); }

// The note of a word shown for a sense of the given kind: the kind where the sources tag
// the word with it, and a noun's gender; English words get none, as in the design.
NoteLabels note_of(const TranslationGraph& graph, Language language, WordId word, PartOfSpeech kind) {
  NoteLabels note;
  if (language == Language::english || kind == PartOfSpeech::unknown) return note;
  const WordTags& tags = graph.tags(language, word);
  if (!(tags.pos_mask & pos_bit(kind))) return note;
  note.pos = kind;
  if (kind == PartOfSpeech::noun) note.gender = tags.gender();
  return note;
}

// The note when translation, two blanks and its longest text fit the visible row.
NoteLabels fitted_note(const std::string& translation, const NoteLabels& note, ImportStats& stats) {
  if (note.empty()) return note;
  if (character_count(translation) + 2 + longest_text(note_texts(note)) <= VISIBLE_LINE) return note;
  ++stats.notes_dropped;
  return NoteLabels{};
}

struct Alternative {
  WordId word;
  int links;
  int weight;
};

// The other words of language that the pairs confirm against at least min_links of the
// sense's words in the other languages, best first.
std::vector<WordId> alternatives(const TranslationGraph& graph, const SenseTuple& sense, std::size_t language,
                                 const MeaningOptions& options) {
  std::vector<WordId> candidates;
  for (std::size_t other = 0; other < LANGUAGE_COUNT; ++other) {
    if (other == language) continue;
    const std::vector<WordId>& list = graph.neighbours(language_at(other), sense.words[other], language_at(language));
    candidates.insert(candidates.end(), list.begin(), list.end());
  }
  std::sort(candidates.begin(), candidates.end());
  candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
  std::vector<Alternative> found;
  for (WordId candidate : candidates) {
    if (candidate == sense.words[language]) continue;
    if (options.keeps_alternative &&
        !options.keeps_alternative(language_at(language), graph.word(language_at(language), candidate),
                                   graph.word(language_at(language), sense.words[language])))
      continue;
    Alternative alternative{candidate, 0, 0};
    for (std::size_t other = 0; other < LANGUAGE_COUNT; ++other) {
      if (other == language) continue;
      const Link* link = graph.link(language_at(other), sense.words[other], language_at(language), candidate);
      if (!link) continue;
      ++alternative.links;
      alternative.weight += link_weight(*link);
    }
    if (alternative.links >= options.min_alternative_links) found.push_back(alternative);
  }
  std::sort(found.begin(), found.end(), [](const Alternative& a, const Alternative& b) {
    if (a.links != b.links) return a.links > b.links;
    if (a.weight != b.weight) return a.weight > b.weight;
    return a.word < b.word;
  });
  if (found.size() > options.max_alternatives) found.resize(options.max_alternatives);
  std::vector<WordId> words;
  for (const Alternative& alternative : found) words.push_back(alternative.word);
  return words;
}

}  // namespace

PartOfSpeech sense_kind(const TranslationGraph& graph, const SenseTuple& sense) {
  std::array<int, 16> votes{};
  for (std::size_t l = 0; l < LANGUAGE_COUNT; ++l) {
    const unsigned mask = graph.tags(language_at(l), sense.words[l]).pos_mask;
    for (unsigned p = 1; p < votes.size(); ++p)
      if (mask & (1u << p)) ++votes[p];
  }
  unsigned best = 0;
  for (unsigned p = 1; p < votes.size(); ++p)
    if (votes[p] > votes[best]) best = p;
  return static_cast<PartOfSpeech>(best);
}

bool engine_finds(std::string_view form, std::string_view base) {
  const std::string f = folded_word(form);
  const std::string b = folded_word(base);
  if (f == b || f == b + "s") return true;
  return b.size() > 1 && b.back() == 'y' && f == b.substr(0, b.size() - 1) + "ies";
}

ImportedDictionary import_meanings(const TranslationGraph& graph, const std::vector<SenseTuple>& senses,
                                   const std::array<FormMap, LANGUAGE_COUNT>& forms, const MeaningOptions& options) {
  ImportedDictionary dictionary;
  std::set<NoteLabels> notes;
  // (language, headword) -> meanings; the shown words are headwords already.
  std::map<std::pair<Language, std::string>, std::set<int>> extra;
  const auto add_forms = [&](Language language, const std::string& word, int meaning, PartOfSpeech kind) {
    std::vector<std::string> list;
    if (options.forms_of) list = options.forms_of(language, word, kind);
    const auto found = forms[static_cast<std::size_t>(language)].find(word);
    if (found != forms[static_cast<std::size_t>(language)].end())
      for (const std::string& form : found->second)
        if (std::find(list.begin(), list.end(), form) == list.end()) list.push_back(form);
    for (const std::string& form : list) {
      if (engine_finds(form, word)) {
        ++dictionary.stats.forms_found_by_engine;
        continue;
      }
      if (extra[{language, form}].insert(meaning).second) ++dictionary.stats.inflected_forms;
    }
  };
  for (const SenseTuple& sense : senses) {
    if (sense.confirmations < options.min_confirmations) continue;
    const int number = static_cast<int>(dictionary.meanings.size());
    ImportedMeaning meaning;
    meaning.kind = sense_kind(graph, sense);
    meaning.confirmations = sense.confirmations;
    for (std::size_t l = 0; l < LANGUAGE_COUNT; ++l) {
      const Language language = language_at(l);
      ImportedField& field = meaning.fields[l];
      field.text = graph.word(language, sense.words[l]);
      const NoteLabels note = options.notes ? options.notes->note(sense, language, meaning.kind)
                                            : note_of(graph, language, sense.words[l], meaning.kind);
      field.note = fitted_note(field.text, note, dictionary.stats);
      if (!field.note.empty()) notes.insert(field.note);
      add_forms(language, field.text, number, meaning.kind);
      for (WordId alternative : alternatives(graph, sense, l, options)) {
        const std::string& word = graph.word(language, alternative);
        if (extra[{language, word}].insert(number).second) ++dictionary.stats.alternatives;
        add_forms(language, word, number, meaning.kind);
      }
    }
    dictionary.meanings.push_back(std::move(meaning));
  }
  dictionary.notes.assign(notes.begin(), notes.end());
  for (auto& [key, meanings] : extra)
    dictionary.words.push_back({key.first, key.second, std::vector<int>(meanings.begin(), meanings.end())});
  return dictionary;
}

}  // namespace quilmar::importer
