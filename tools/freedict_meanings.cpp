// Choosing the translations of each English headword and sense kind, and the headwords
// that lead to them.
#include "tools/freedict_meanings.h"

#include <algorithm>
#include <optional>
#include <set>

#include "text/charmap.h"
#include "text/codepage.h"

namespace quilmar::tools {

namespace {

constexpr int CASE_VARIANT_PENALTY = 100;

constexpr std::array<Language, 4> FOREIGN = {Language::french, Language::spanish, Language::german, Language::italian};

std::size_t slot(Language language) { return static_cast<std::size_t>(language); }

bool ends_with_any(std::string_view word, std::initializer_list<std::string_view> endings) {
  for (std::string_view ending : endings)
    if (word.size() > ending.size() && word.ends_with(ending)) return true;
  return false;
}

std::string_view first_token(std::string_view word) { return word.substr(0, word.find(' ')); }

bool starts_upper(std::string_view utf8) {
  std::size_t length = 0;
  const std::optional<char32_t> c = text::decode_utf8(utf8, length);
  if (!c) return false;
  const std::optional<unsigned char> pc = text::unicode_to_cp437(*c);
  return pc && text::is_upper_char(*pc);
}

struct Choice {
  std::string word;
  const Evidence* evidence = nullptr;
  int score = 0;
};

// The score of a candidate for a sense kind, or nullopt when it cannot be that kind:
// a tagged word must carry the kind's tag; an untagged one must look like it.
std::optional<int> kind_adjustment(Language language, const std::string& word, const Evidence& evidence,
                                   PartOfSpeech kind) {
  if (kind == PartOfSpeech::unknown) return 0;
  if (evidence.tagged()) return (evidence.pos_mask & pos_bit(kind)) ? std::optional<int>(0) : std::nullopt;
  if (language == Language::german) {
    // German nouns are written with a capital; the sources tag nearly all others.
    const bool upper = starts_upper(word);
    if (kind == PartOfSpeech::noun) return upper ? std::optional<int>(-30) : std::nullopt;
    if (upper) return std::nullopt;
    return -30;
  }
  const bool verb_like = looks_like_verb(language, word);
  if (kind == PartOfSpeech::verb) return verb_like ? std::optional<int>(-30) : std::nullopt;
  return verb_like ? -300 : -30;
}

// The candidates of one language for a kind, best first.
// A strict ranking (for a headword's second and third kinds) takes agreed words only,
// and in French and German only words tagged with the kind.
std::vector<Choice> ranked_choices(Language language, const WordEvidence& words, PartOfSpeech kind,
                                   const std::set<std::string>& used, const std::vector<std::string>& references,
                                   bool strict) {
  std::vector<Choice> choices;
  const ScoreWeights weights = weights_for(language);
  const bool tagging_language = language == Language::french || language == Language::german;
  for (const auto& [word, evidence] : words) {
    if (used.count(word)) continue;
    if (!evidence.usable()) continue;
    if (strict && (!evidence.agreed() || (tagging_language && !evidence.tagged()))) continue;
    const std::optional<int> adjustment = kind_adjustment(language, word, evidence, kind);
    if (!adjustment) continue;
    int score = translation_score(word, evidence, weights) + *adjustment - (evidence.case_variant ? CASE_VARIANT_PENALTY : 0);
    // Romance translations of one sense tend to be cognates: lumière, luz, luce.
    int cognate = 0;
    for (const std::string& reference : references) cognate = std::max(cognate, similarity(word, reference));
    score += cognate;
    choices.push_back({word, &evidence, score});
  }
  std::sort(choices.begin(), choices.end(), [](const Choice& a, const Choice& b) {
    return a.score != b.score ? a.score > b.score : a.word < b.word;
  });
  return choices;
}

struct KindCandidate {
  PartOfSpeech kind;
  int strength;
};

// The sense kinds of a headword: the parts of speech its French and German translations
// are tagged with (agreed ones when there are any), strongest first.
std::vector<KindCandidate> sense_kinds(const WordEvidence& french, const WordEvidence& german) {
  std::map<PartOfSpeech, int> strength;
  bool any_agreed = false;
  for (const WordEvidence* words : {&french, &german})
    for (const auto& [word, evidence] : *words)
      if (evidence.tagged() && evidence.agreed()) any_agreed = true;
  const std::array<std::pair<Language, const WordEvidence*>, 2> sources = {
      {{Language::french, &french}, {Language::german, &german}}};
  for (const auto& [language, words] : sources) {
    for (const auto& [word, evidence] : *words) {
      if (!evidence.tagged() || (any_agreed && !evidence.agreed())) continue;
      const int score = translation_score(word, evidence, weights_for(language));
      for (unsigned p = 1; p <= static_cast<unsigned>(PartOfSpeech::article); ++p) {
        if (!(evidence.pos_mask & (1u << p))) continue;
        int& best = strength[static_cast<PartOfSpeech>(p)];
        best = std::max(best, score);
      }
    }
  }
  std::vector<KindCandidate> kinds;
  for (const auto& [kind, value] : strength) kinds.push_back({kind, value});
  if (kinds.empty()) kinds.push_back({PartOfSpeech::unknown, 0});
  std::stable_sort(kinds.begin(), kinds.end(),
                   [](const KindCandidate& a, const KindCandidate& b) { return a.strength > b.strength; });
  return kinds;
}

// Fits a note behind its translation: whole where the row shows it, else without
// labels, else not at all if even the grammar would overflow the result line.
NoteLabels fitted_note(const std::string& translation, NoteLabels note, ImportStats& stats) {
  const std::size_t width = character_count(translation) + 2;
  const auto fits = [&](const NoteLabels& labels, std::size_t limit) {
    return labels.empty() || width + longest_text(note_texts(labels)) <= limit;
  };
  while (!note.subjects.empty() && !fits(note, VISIBLE_LINE)) {
    note.subjects.pop_back();
    ++stats.notes_shortened;
  }
  if (!fits(note, RESULT_LINE)) {
    ++stats.notes_shortened;
    return NoteLabels{};
  }
  return note;
}

class Importer {
 public:
  explicit Importer(const ImportInput& input) : input_(input) {}

  ImportedDictionary run() {
    for (const auto& [english, words] : input_.pairs[slot(Language::german)])
      german_variants_.emplace(folded_word(english), english);
    std::vector<std::string> headwords = common_headwords();
    result_.stats.english_headwords = headwords.size();
    for (const std::string& english : headwords) import_headword(english);
    collect_words();
    return std::move(result_);
  }

 private:
  const WordEvidence* evidence_of(Language language, const std::string& english) const {
    const PairTable& table = input_.pairs[slot(language)];
    const auto found = table.find(english);
    return found == table.end() ? nullptr : &found->second;
  }

  // The German candidates of a headword, with those of its spellings in other capitals
  // ("Earth" for "earth": the English-German dictionary keeps them apart where the
  // others do not), marked as such; nullptr when there are none.
  const WordEvidence* german_evidence(const std::string& english) {
    const auto cached = german_cache_.find(english);
    if (cached != german_cache_.end()) return cached->second.empty() ? nullptr : &cached->second;
    WordEvidence merged;
    if (const WordEvidence* exact = evidence_of(Language::german, english)) merged = *exact;
    const std::string key = folded_word(english);
    const auto variants = german_variants_.equal_range(key);
    for (auto v = variants.first; v != variants.second; ++v) {
      if (v->second == english) continue;
      for (const auto& [word, evidence] : *evidence_of(Language::german, v->second)) {
        if (merged.count(word)) continue;
        Evidence variant = evidence;
        variant.case_variant = true;
        merged.emplace(word, std::move(variant));
      }
    }
    WordEvidence& stored = german_cache_[english];
    stored = std::move(merged);
    return stored.empty() ? nullptr : &stored;
  }

  const WordEvidence* candidates(Language language, const std::string& english) {
    return language == Language::german ? german_evidence(english) : evidence_of(language, english);
  }

  // Headwords with candidates in all four languages, in the order of their folded form
  // (then their own spelling), so "Turkey" and "turkey" sit side by side.
  std::vector<std::string> common_headwords() {
    std::vector<std::string> headwords;
    for (const auto& [english, words] : input_.pairs[slot(Language::french)]) {
      bool everywhere = true;
      for (Language language : FOREIGN) everywhere = everywhere && candidates(language, english) != nullptr;
      if (everywhere) headwords.push_back(english);
    }
    std::vector<std::pair<std::string, std::string>> keyed;
    for (std::string& english : headwords) keyed.emplace_back(folded_word(english), std::move(english));
    std::sort(keyed.begin(), keyed.end());
    headwords.clear();
    for (auto& [key, english] : keyed) headwords.push_back(std::move(english));
    return headwords;
  }

  void import_headword(const std::string& english) {
    std::array<std::set<std::string>, LANGUAGE_COUNT> used;
    std::vector<std::pair<int, PartOfSpeech>> made;  // meaning index, kind
    const std::vector<KindCandidate> kinds =
        sense_kinds(*candidates(Language::french, english), *candidates(Language::german, english));
    for (const KindCandidate& kind : kinds) {
      if (static_cast<int>(made.size()) >= MAX_KINDS_PER_HEADWORD) break;
      std::array<std::vector<Choice>, LANGUAGE_COUNT> ranked;
      bool complete = true;
      std::vector<std::string> romance;  // chosen French, then Spanish
      for (Language language : FOREIGN) {
        const bool cognate_language = language == Language::spanish || language == Language::italian;
        ranked[slot(language)] = ranked_choices(language, *candidates(language, english), kind.kind,
                                                used[slot(language)],
                                                cognate_language ? romance : std::vector<std::string>{},
                                                !made.empty());
        if (ranked[slot(language)].empty()) {
          complete = false;
          break;
        }
        if (language == Language::french || language == Language::spanish)
          romance.push_back(ranked[slot(language)].front().word);
      }
      if (!complete) {
        ++result_.stats.incomplete_kinds;
        continue;
      }
      const int index = add_meaning(english, kind.kind, ranked);
      for (Language language : FOREIGN) used[slot(language)].insert(ranked[slot(language)].front().word);
      made.emplace_back(index, kind.kind);
      add_alternatives(index, kind.kind, ranked);
    }
    add_inflections(english, made);
  }

  int add_meaning(const std::string& english, PartOfSpeech kind,
                  const std::array<std::vector<Choice>, LANGUAGE_COUNT>& ranked) {
    ImportedMeaning meaning;
    meaning.kind = kind;
    meaning.agreed = true;
    const Choice& german = ranked[slot(Language::german)].front();
    // The English word has the sense's part of speech and the subject of the German
    // sense it was matched with (a German word's region stays with the German word).
    NoteLabels english_note;
    english_note.pos = kind;
    {
      Evidence english_labels;
      english_labels.labels = german.evidence->labels;
      english_note.subjects =
          note_for(Language::english, english_labels, kind, result_.stats.labels_untranslated).subjects;
    }
    meaning.fields[slot(Language::english)] = {english, fitted_note(english, english_note, result_.stats)};
    for (Language language : FOREIGN) {
      const Choice& choice = ranked[slot(language)].front();
      NoteLabels note = note_for(language, *choice.evidence, kind, result_.stats.labels_untranslated);
      meaning.fields[slot(language)] = {choice.word, fitted_note(choice.word, note, result_.stats)};
      meaning.agreed = meaning.agreed && choice.evidence->agreed();
    }
    if (meaning.agreed) ++result_.stats.agreed_meanings;
    result_.meanings.push_back(std::move(meaning));
    return static_cast<int>(result_.meanings.size()) - 1;
  }

  void add_word(Language language, const std::string& word, int meaning) {
    headwords_[{slot(language), word}].insert(meaning);
  }

  // Other agreed translations of the same kind lead to the meaning too.
  void add_alternatives(int meaning, PartOfSpeech kind, const std::array<std::vector<Choice>, LANGUAGE_COUNT>& ranked) {
    for (Language language : FOREIGN) {
      const std::vector<Choice>& choices = ranked[slot(language)];
      const std::string shown = folded_word(choices.front().word);
      int taken = 0;
      for (std::size_t c = 1; c < choices.size() && taken < MAX_ALTERNATIVES; ++c) {
        const Choice& choice = choices[c];
        if (!choice.evidence->agreed() || character_count(choice.word) > 30) continue;
        if (kind_adjustment(language, choice.word, *choice.evidence, kind).value_or(-1000) < -100) continue;
        if (folded_word(choice.word) == shown) continue;
        add_word(language, choice.word, meaning);
        ++taken;
        ++result_.stats.alternatives;
      }
    }
  }

  void add_forms(Language language, const std::string& base, const std::vector<std::string>& forms, int meaning) {
    for (const std::string& form : forms) {
      if (engine_finds(form, base)) {
        ++result_.stats.forms_found_by_engine;
        continue;
      }
      add_word(language, form, meaning);
      ++result_.stats.inflected_forms;
    }
  }

  void add_inflections(const std::string& english, const std::vector<std::pair<int, PartOfSpeech>>& made) {
    const Inflections& inflections = input_.inflections;
    for (const auto& [meaning, kind] : made) {
      const auto forms_of = [](const FormMap& map, const std::string& word) -> const std::vector<std::string>* {
        const auto found = map.find(word);
        return found == map.end() ? nullptr : &found->second;
      };
      const bool verb = kind == PartOfSpeech::verb || kind == PartOfSpeech::unknown;
      const bool nominal = kind != PartOfSpeech::verb;
      if (verb)
        if (const auto* forms = forms_of(inflections.english_verb_forms, english))
          add_forms(Language::english, english, *forms, meaning);
      if (nominal) {
        if (const auto* forms = forms_of(inflections.english_plurals, english))
          add_forms(Language::english, english, *forms, meaning);
        const std::string& german = result_.meanings[static_cast<std::size_t>(meaning)].fields[slot(Language::german)].text;
        if (const auto* forms = forms_of(inflections.german_plurals, german))
          add_forms(Language::german, german, *forms, meaning);
        for (Language language : FOREIGN) {
          const std::string& shown = result_.meanings[static_cast<std::size_t>(meaning)].fields[slot(language)].text;
          if (const auto* forms = forms_of(inflections.feminine_forms[slot(language)], english)) {
            // Only forms of the word shown: "Afghane" for "Afghan", not another word.
            std::vector<std::string> related;
            for (const std::string& form : *forms)
              if (folded_word(form).substr(0, 3) == folded_word(shown).substr(0, 3)) related.push_back(form);
            add_forms(language, shown, related, meaning);
          }
        }
      }
    }
  }

  void collect_words() {
    for (auto& [key, meanings] : headwords_) {
      ImportedWord word{static_cast<Language>(key.first), key.second, {meanings.begin(), meanings.end()}};
      result_.words.push_back(std::move(word));
    }
    // Notes, numbered in order of first use.
    std::map<NoteLabels, int> numbers;
    for (const ImportedMeaning& meaning : result_.meanings)
      for (const ImportedField& field : meaning.fields)
        if (!field.note.empty() && numbers.emplace(field.note, static_cast<int>(numbers.size()) + 1).second)
          result_.notes.push_back(field.note);
  }

  const ImportInput& input_;
  ImportedDictionary result_;
  std::map<std::pair<std::size_t, std::string>, std::set<int>> headwords_;
  std::multimap<std::string, std::string> german_variants_;  // folded headword -> headwords
  std::map<std::string, WordEvidence> german_cache_;
};

}  // namespace

ImportedDictionary import_meanings(const ImportInput& input) { return Importer(input).run(); }

bool looks_like_verb(Language language, std::string_view word) {
  switch (language) {
    case Language::french:
      if (word.starts_with("se ") || word.starts_with("s'")) return true;
      return ends_with_any(first_token(word), {"er", "ir", "oir", "dre", "ttre", "aître", "uire", "ire"});
    case Language::spanish:
      if (first_token(word) == "ir") return true;
      return ends_with_any(first_token(word), {"ar", "er", "ir", "ír", "arse", "erse", "irse"});
    case Language::italian:
      return ends_with_any(first_token(word), {"are", "ere", "ire", "rre", "arsi", "ersi", "irsi", "rsi"});
    case Language::german:
      return !starts_upper(word) && ends_with_any(word, {"en", "ern", "eln"});
    case Language::english:
      break;
  }
  return false;
}

int similarity(std::string_view a, std::string_view b) {
  const std::string x = folded_word(a);
  const std::string y = folded_word(b);
  if (x.size() < 2 || y.size() < 2) return 0;
  std::multiset<std::string> pairs;
  for (std::size_t i = 0; i + 1 < x.size(); ++i) pairs.insert(x.substr(i, 2));
  int common = 0;
  for (std::size_t i = 0; i + 1 < y.size(); ++i) {
    const auto found = pairs.find(y.substr(i, 2));
    if (found != pairs.end()) {
      ++common;
      pairs.erase(found);
    }
  }
  return static_cast<int>(200 * common / static_cast<int>(x.size() + y.size() - 2));
}

bool engine_finds(std::string_view form, std::string_view base) {
  const std::string f = folded_word(form);
  const std::string b = folded_word(base);
  if (f == b || f == b + "s") return true;
  // "city" becomes "cit" + "ies" and so matches "cities". The size check keeps a lone "y" from
  // matching "ies".
  return b.size() > 1 && b.back() == 'y' && f == b.substr(0, b.size() - 1) + "ies";
}

NoteLabels note_for(Language language, const Evidence& evidence, PartOfSpeech kind, std::size_t& untranslated) {
  NoteLabels note;
  if (language != Language::english) {
    if (kind != PartOfSpeech::unknown && (evidence.pos_mask & pos_bit(kind))) note.pos = kind;
    for (unsigned p = 1; p <= static_cast<unsigned>(PartOfSpeech::article) && note.pos == PartOfSpeech::unknown; ++p) {
      if (evidence.pos_mask & (1u << p)) {
        note.pos = static_cast<PartOfSpeech>(p);
        break;  // the first tag the sources give
      }
    }
    if (note.pos == PartOfSpeech::noun) note.gender = evidence.gender;
    note.plural = evidence.plural && note.pos == PartOfSpeech::noun;
  }
  for (const std::string& label : evidence.labels) {
    const std::optional<Subject> subject = find_subject(label);
    if (!subject) {
      ++untranslated;
      continue;
    }
    const bool fits = subject->scope == LabelScope::sense ||
                      (subject->scope == LabelScope::german_word && language == Language::german) ||
                      (subject->scope == LabelScope::english_word && language == Language::english);
    if (fits && note.subjects.size() < 2 &&
        std::find(note.subjects.begin(), note.subjects.end(), subject->id) == note.subjects.end())
      note.subjects.push_back(subject->id);
  }
  return note;
}

}  // namespace quilmar::tools
