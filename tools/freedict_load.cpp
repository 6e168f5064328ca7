// Loading the eight dictionaries and the inflections their entries show.
#include "tools/freedict_load.h"

#include <algorithm>

#include "tools/freedict_archive.h"
#include "tools/freedict_repair.h"

namespace quilmar::tools {

namespace {

constexpr std::array<Language, 4> FOREIGN = {Language::french, Language::spanish, Language::german, Language::italian};

std::size_t slot(Language language) { return static_cast<std::size_t>(language); }

// Counts blanks, so it expects single ones between words; an empty string counts as 1.
std::size_t word_count(std::string_view s) { return static_cast<std::size_t>(std::count(s.begin(), s.end(), ' ')) + 1; }

// An entry without translations is not plural, hence the flag beside the early return.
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
  // Leaving here keeps headwords without targets out of the map.
  if (entry.see.empty()) return;
  std::set<std::string>& targets = map[entry.headword];
  targets.insert(entry.see.begin(), entry.see.end());
}

// Forms of a word: see-targets of its entries that are plural entries naming it back.
FormMap mutual_plurals(const std::map<std::string, std::set<std::string>>& singular_see,
                       const std::map<std::string, std::set<std::string>>& plural_see, CleanCounts& counts) {
  // If "mouse" says see "mice", and "mice", an entry with plural translations only, says see
  // "mouse", then "mice" becomes a form of "mouse". A target that does not point back is only a
  // related word. Matching uses the raw headwords, as both maps are keyed by them; cleaning
  // follows.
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

std::map<std::string, int> headword_uses(const std::vector<Entry>& entries) {
  std::map<std::string, int> uses;
  for (const Entry& entry : entries) ++uses[entry.headword];
  return uses;
}

// The Ergane-derived pairs (French, Spanish, Italian): their run-together words are
// split with the vocabulary of the pair, and their shared headwords are marked.
void add_small_pair(Language language, const DictdDictionary& forward, const DictdDictionary& reverse,
                    PairBuilder& builder, InflectionCollector& inflections, LoadCounts& counts) {
  std::vector<Entry> forward_entries;
  std::vector<Entry> reverse_entries;
  for (const std::string& text : forward.entries) forward_entries.push_back(parse_entry(text));
  for (const std::string& text : reverse.entries) reverse_entries.push_back(parse_entry(text));
  Vocabulary foreign;
  Vocabulary english;
  for (const Entry& entry : reverse_entries) {
    foreign.add_phrase(entry.headword);
    for (const Sense& sense : entry.senses)
      for (const Translation& translation : sense.translations)
        if (translation.text.find(' ') != std::string::npos) english.add_phrase(translation.text);
  }
  for (const Entry& entry : forward_entries) {
    english.add_phrase(entry.headword);
    for (const Sense& sense : entry.senses)
      for (const Translation& translation : sense.translations)
        if (translation.text.find(' ') != std::string::npos) foreign.add_phrase(translation.text);
  }
  for (Entry& entry : forward_entries)
    for (Sense& sense : entry.senses)
      for (Translation& translation : sense.translations)
        if (std::optional<std::string> split = split_run_together(translation.text, foreign)) {
          translation.text = std::move(*split);
          ++counts.words_split;
        }
  for (Entry& entry : reverse_entries)
    for (Sense& sense : entry.senses)
      for (Translation& translation : sense.translations) {
        std::string split = split_camel_case(translation.text);
        if (split == translation.text) {
          if (std::optional<std::string> parts = split_run_together(translation.text, english)) split = *parts;
        }
        if (split != translation.text) {
          translation.text = std::move(split);
          ++counts.words_split;
        }
      }
  const std::map<std::string, int> forward_uses = headword_uses(forward_entries);
  const std::map<std::string, int> reverse_uses = headword_uses(reverse_entries);
  for (const Entry& entry : forward_entries) {
    builder.add_forward(entry, forward_uses.at(entry.headword) > 1);
    if (language == Language::french || language == Language::spanish)
      inflections.add_woman_entry(language, entry, counts.clean);
  }
  for (const Entry& entry : reverse_entries) builder.add_reverse(entry, reverse_uses.at(entry.headword) > 1);
}

}  // namespace

std::string_view freedict_code(Language language) {
  switch (language) {
    case Language::english: return "eng";
    case Language::french: return "fra";
    case Language::spanish: return "spa";
    case Language::german: return "deu";
    case Language::italian: return "ita";
  }
  // Reached only by a value outside the five cases.
  return "";
}

std::string_view source_code(Language language) {
  switch (language) {
    case Language::english: return "en";
    case Language::french: return "fr";
    case Language::spanish: return "es";
    case Language::german: return "de";
    case Language::italian: return "it";
  }
  return "";
}

std::string forward_name(Language language) { return "freedict-eng-" + std::string(freedict_code(language)); }
std::string reverse_name(Language language) { return "freedict-" + std::string(freedict_code(language)) + "-eng"; }

std::array<std::string, 8> freedict_packages() {
  std::array<std::string, 8> packages;
  std::size_t i = 0;
  for (Language language : FOREIGN) {
    packages[i++] = "dict-" + forward_name(language);
    packages[i++] = "dict-" + reverse_name(language);
  }
  return packages;
}

void InflectionCollector::add_english_german(const Entry& entry) {
  // The two maps stay apart so that mutual_plurals can tell which side is the plural; a headword
  // with several entries may stand in both.
  if (all_plural(entry))
    add_see(english_plural_see_, entry);
  else
    add_see(english_see_, entry);
  if (!entry.inflections.empty()) {
    // Several entries can share a headword, so their forms gather in one list without repeats.
    std::vector<std::string>& forms = english_verb_forms_[entry.headword];
    for (const std::string& form : entry.inflections)
      if (std::find(forms.begin(), forms.end(), form) == forms.end()) forms.push_back(form);
  }
}

void InflectionCollector::add_german_english(const Entry& entry) {
  if (entry.grammar.plural)
    add_see(german_plural_see_, entry);
  else if (entry.grammar.pos == PartOfSpeech::noun)
    add_see(german_see_, entry);
}

void InflectionCollector::add_woman_entry(Language language, const Entry& entry, CleanCounts& counts) {
  constexpr std::string_view SUFFIX = " woman";
  if (!entry.headword.ends_with(SUFFIX) || entry.headword.size() == SUFFIX.size()) return;
  const std::optional<std::string> english = clean_word(entry.headword.substr(0, entry.headword.size() - SUFFIX.size()), counts);
  if (!english) return;
  for (const Sense& sense : entry.senses)
    for (const Translation& translation : sense.translations)
      if (const std::optional<std::string> form = clean_word(translation.text, counts))
        feminine_[slot(language)][*english].push_back(*form);
}

void InflectionCollector::finish(Inflections& inflections, CleanCounts& counts) {
  inflections.english_plurals = mutual_plurals(english_see_, english_plural_see_, counts);
  inflections.german_plurals = mutual_plurals(german_see_, german_plural_see_, counts);
  for (auto& [word, forms] : english_verb_forms_) {
    const std::optional<std::string> base = clean_word(word, counts);
    if (!base) continue;
    for (const std::string& form : forms)
      if (const std::optional<std::string> clean = clean_word(form, counts)) inflections.english_verb_forms[*base].push_back(*clean);
  }
  inflections.feminine_forms = std::move(feminine_);
}

std::optional<ImportInput> load_freedict(const std::filesystem::path& folder, LoadCounts& counts, std::string& error) {
  ImportInput input;
  InflectionCollector inflections;
  // German last: its table is limited to the headwords the three others share, which
  // keeps the largest pair small.
  std::set<std::string> shared;
  for (Language language : {Language::french, Language::spanish, Language::italian, Language::german}) {
    const std::optional<DictdDictionary> forward = load_dictd(folder, forward_name(language), error);
    if (!forward) return std::nullopt;
    const std::optional<DictdDictionary> reverse = load_dictd(folder, reverse_name(language), error);
    if (!reverse) return std::nullopt;
    counts.bad_index_lines += forward->bad_index_lines + reverse->bad_index_lines;
    counts.forward_entries[slot(language)] = forward->entries.size();
    counts.reverse_entries[slot(language)] = reverse->entries.size();
    PairBuilder builder(language == Language::german ? &shared : nullptr);
    if (language == Language::german) {
      for (const std::string& text : forward->entries) {
        const Entry entry = parse_entry(text);
        builder.add_forward(entry);
        inflections.add_english_german(entry);
      }
      for (const std::string& text : reverse->entries) {
        const Entry entry = parse_entry(text);
        builder.add_reverse(entry);
        inflections.add_german_english(entry);
      }
    } else {
      add_small_pair(language, *forward, *reverse, builder, inflections, counts);
    }
    const CleanCounts& clean = builder.counts();
    counts.clean.transliterated += clean.transliterated;
    counts.clean.unstorable += clean.unstorable;
    counts.clean.unfit += clean.unfit;
    input.pairs[slot(language)] = builder.take();
    if (language == Language::italian) {
      for (const auto& [english, words] : input.pairs[slot(Language::french)])
        if (input.pairs[slot(Language::spanish)].count(english) && input.pairs[slot(Language::italian)].count(english))
          shared.insert(folded_word(english));
    }
  }
  inflections.finish(input.inflections, counts.clean);
  return input;
}

}  // namespace quilmar::tools
