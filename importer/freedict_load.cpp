// Loading the seventeen dictionaries into the translation graph.
#include "importer/freedict_load.h"

#include <algorithm>

#include "importer/freedict_archive.h"
#include "importer/freedict_index.h"
#include "importer/freedict_repair.h"

namespace quilmar::importer {

namespace {

constexpr int MAX_RANK_PART = 15;

std::size_t word_count(std::string_view s) { return static_cast<std::size_t>(std::count(s.begin(), s.end(), ' ')) + 1; }

bool all_plural(const Entry& entry) {
  bool any = false;
  for (const Sense& sense : entry.senses)
    for (const Translation& translation : sense.translations) {
      if (!translation.grammar.plural) return false;
      any = true;
    }
  return any;
}

void add_see(std::map<std::string, std::set<std::string>>& map, const Entry& entry) {
  if (entry.see.empty()) return;
  std::set<std::string>& targets = map[entry.headword];
  targets.insert(entry.see.begin(), entry.see.end());
}

// Forms of a word: see-targets of its entries that are plural entries naming it back.
FormMap mutual_plurals(const std::map<std::string, std::set<std::string>>& singular_see,
                       const std::map<std::string, std::set<std::string>>& plural_see, CleanCounts& counts) {
  FormMap forms;
  for (const auto& [word, targets] : singular_see) {
    for (const std::string& target : targets) {
      const auto plural = plural_see.find(target);
      if (plural == plural_see.end() || !plural->second.count(word)) continue;
      if (word_count(target) != word_count(word) || target == word) continue;
      const std::optional<std::string> base = clean_word(word, counts);
      const std::optional<std::string> form = clean_word(target, counts);
      if (base && form) forms[*base].push_back(*form);
    }
  }
  return forms;
}

// English "to eat" as the translation of a verb is the verb "eat".
std::string_view without_infinitive_marker(std::string_view word) {
  if (word.starts_with("to ") && word.size() > 3 && word.find(' ', 3) == std::string_view::npos) return word.substr(3);
  return word;
}

// The words of each language that head an entry somewhere: what a run-together word is
// split into.
std::array<Vocabulary, LANGUAGE_COUNT> headword_vocabularies(const std::vector<DictdDictionary>& dictionaries) {
  std::array<Vocabulary, LANGUAGE_COUNT> vocabularies;
  const std::vector<FreedictDictionary>& freedicts = freedict_dictionaries();
  for (std::size_t d = 0; d < dictionaries.size(); ++d) {
    Vocabulary& vocabulary = vocabularies[static_cast<std::size_t>(freedicts[d].from)];
    for (const std::string& text : dictionaries[d].entries) {
      const std::string_view first_line = std::string_view(text).substr(0, text.find('\n'));
      const std::size_t end = first_line.find(" /");
      vocabulary.add_phrase(first_line.substr(0, end));
    }
  }
  return vocabularies;
}

class GraphLoader {
 public:
  GraphLoader(const FrenchCapitals& capitals, LoadCounts& counts) : capitals_(capitals), counts_(counts) {}

  void add_dictionary(const FreedictDictionary& freedict, std::size_t english_slot, const DictdDictionary& dictionary,
                      const std::array<Vocabulary, LANGUAGE_COUNT>& vocabularies) {
    for (const std::string& text : dictionary.entries) {
      Entry entry = parse_entry(text, freedict.style);
      if (freedict.from == Language::english && freedict.to == Language::german) inflections_.add_english_german(entry);
      // "casado, casada": the masculine and feminine forms of one headword; the first is
      // the headword.
      const std::string headword = entry.headword.substr(0, entry.headword.find(", "));
      sources_.frequency.add_item(freedict.from, headword);
      const std::optional<TranslationGraph::WordId> head = intern(freedict.from, headword, english_slot);
      if (!head) continue;
      sources_.graph.add_tags(freedict.from, *head, entry.grammar);
      for (std::size_t s = 0; s < entry.senses.size(); ++s) {
        const Sense& sense = entry.senses[s];
        for (std::size_t t = 0; t < sense.translations.size(); ++t) {
          const Translation& translation = sense.translations[t];
          std::string text_of = translation.text;
          if (freedict.ergane) text_of = mended(freedict.to, text_of, vocabularies[static_cast<std::size_t>(freedict.to)]);
          const bool verb = translation.grammar.pos == PartOfSpeech::verb || entry.grammar.pos == PartOfSpeech::verb;
          if (freedict.to == Language::english && (verb || freedict.ergane)) text_of = std::string(without_infinitive_marker(text_of));
          sources_.frequency.add_item(freedict.to, text_of);
          const std::optional<TranslationGraph::WordId> word = intern(freedict.to, text_of, english_slot);
          if (!word) continue;
          Grammar grammar = translation.grammar;
          // A translation in a verb entry is a verb even where the item has no tag.
          if (grammar.pos == PartOfSpeech::unknown && entry.grammar.pos == PartOfSpeech::verb) grammar.pos = PartOfSpeech::verb;
          sources_.graph.add_tags(freedict.to, *word, grammar);
          const int rank = static_cast<int>(std::min<std::size_t>(s, MAX_RANK_PART)) * (MAX_RANK_PART + 1) +
                           static_cast<int>(std::min<std::size_t>(t, MAX_RANK_PART));
          sources_.graph.add_translation(freedict.from, *head, freedict.to, *word, rank);
          sources_.link_genders.add(freedict.from, *head, entry.grammar.gender, freedict.to, *word);
          sources_.link_genders.add(freedict.to, *word, translation.grammar.gender, freedict.from, *head);
        }
      }
    }
  }

  LoadedSources finish() {
    inflections_.finish(sources_.inflections, counts_.clean);
    sources_.graph.finish();
    sources_.frequency.finish();
    return std::move(sources_);
  }

 private:
  std::optional<TranslationGraph::WordId> intern(Language language, const std::string& raw, std::size_t english_slot) {
    std::optional<std::string> word = clean_word(raw, counts_.clean);
    if (!word) return std::nullopt;
    if (language == Language::french) {
      std::string restored = capitals_.restore(*word);
      if (restored != *word) {
        ++counts_.capitals_restored;
        word = std::move(restored);
      }
    }
    if (language == Language::english && english_slot < 8) {
      EnglishUse& use = sources_.english_use[*word];
      use.dictionaries |= 1u << english_slot;
      ++use.count;
    }
    return sources_.graph.intern(language, *word);
  }

  // A run-together word of the Ergane sources with its blanks back, where the words of
  // the language spell it.
  std::string mended(Language language, const std::string& word, const Vocabulary& vocabulary) {
    std::string split = language == Language::english ? split_camel_case(word) : word;
    if (split == word)
      if (std::optional<std::string> parts = split_run_together(word, vocabulary)) split = std::move(*parts);
    if (split != word) ++counts_.words_split;
    return split;
  }

  const FrenchCapitals& capitals_;
  LoadCounts& counts_;
  LoadedSources sources_;
  InflectionCollector inflections_;
};

}  // namespace

std::string_view freedict_code(Language language) {
  return text::LANGUAGE_CODES_3[static_cast<std::size_t>(language)];
}

std::string_view source_code(Language language) { return text::LANGUAGE_CODES[static_cast<std::size_t>(language)]; }

std::string FreedictDictionary::name() const {
  return "freedict-" + std::string(freedict_code(from)) + "-" + std::string(freedict_code(to));
}

const std::vector<FreedictDictionary>& freedict_dictionaries() {
  using L = Language;
  constexpr EntryStyle classic = EntryStyle::classic;
  constexpr EntryStyle wikdict = EntryStyle::wikdict;
  static const std::vector<FreedictDictionary> freedicts = {
      {L::english, L::french, classic, true},   {L::french, L::english, classic, true},
      {L::english, L::spanish, classic, true},  {L::spanish, L::english, classic, true},
      {L::english, L::german, classic, false},  {L::german, L::english, classic, false},
      {L::english, L::italian, classic, true},  {L::italian, L::english, classic, true},
      {L::german, L::french, wikdict, false},   {L::french, L::german, wikdict, false},
      {L::german, L::spanish, wikdict, false},  {L::spanish, L::german, classic, false},
      {L::german, L::italian, classic, true},   {L::italian, L::german, classic, true},
      {L::french, L::italian, wikdict, false},  {L::french, L::spanish, wikdict, false},
      {L::italian, L::spanish, wikdict, false},
  };
  return freedicts;
}

void InflectionCollector::add_english_german(const Entry& entry) {
  if (all_plural(entry))
    add_see(english_plural_see_, entry);
  else
    add_see(english_see_, entry);
  if (!entry.inflections.empty()) {
    std::vector<std::string>& forms = english_verb_forms_[entry.headword];
    for (const std::string& form : entry.inflections)
      if (std::find(forms.begin(), forms.end(), form) == forms.end()) forms.push_back(form);
  }
}

void InflectionCollector::finish(Inflections& inflections, CleanCounts& counts) {
  inflections.english_plurals = mutual_plurals(english_see_, english_plural_see_, counts);
  for (auto& [word, forms] : english_verb_forms_) {
    const std::optional<std::string> base = clean_word(word, counts);
    if (!base) continue;
    for (const std::string& form : forms)
      if (const std::optional<std::string> clean = clean_word(form, counts)) inflections.english_verb_forms[*base].push_back(*clean);
  }
}

std::optional<LoadedSources> load_freedict(const std::filesystem::path& folder, const FrenchCapitals& capitals,
                                           LoadCounts& counts, std::string& error) {
  const std::vector<FreedictDictionary>& freedicts = freedict_dictionaries();
  std::vector<DictdDictionary> dictionaries;
  for (const FreedictDictionary& freedict : freedicts) {
    std::optional<DictdDictionary> dictionary = load_dictd(folder, freedict.name(), error);
    if (!dictionary) return std::nullopt;
    counts.bad_index_lines += dictionary->bad_index_lines;
    counts.entries.push_back(dictionary->entries.size());
    dictionaries.push_back(std::move(*dictionary));
  }
  const std::array<Vocabulary, LANGUAGE_COUNT> vocabularies = headword_vocabularies(dictionaries);
  GraphLoader loader(capitals, counts);
  std::size_t english_slot = 0;
  for (std::size_t d = 0; d < freedicts.size(); ++d) {
    const bool with_english = freedicts[d].from == Language::english || freedicts[d].to == Language::english;
    loader.add_dictionary(freedicts[d], with_english ? english_slot++ : 8, dictionaries[d], vocabularies);
    dictionaries[d] = DictdDictionary();  // the text is no longer needed
  }
  return loader.finish();
}

}  // namespace quilmar::importer
