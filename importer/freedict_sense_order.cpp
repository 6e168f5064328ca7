// Numbering the meanings in the order the headwords want.
#include "importer/freedict_sense_order.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <map>
#include <tuple>

#include "importer/freedict_charset.h"
#include "text/languages.h"

namespace quilmar::importer {

GrowingOrder::GrowingOrder(std::size_t n) : out_(n), in_(n), place_(n), item_(n), mark_(n, 0) {
  for (std::size_t i = 0; i < n; ++i) place_[i] = item_[i] = i;
}

bool GrowingOrder::reaches(std::size_t from, std::size_t target, std::size_t upper, std::vector<std::size_t>& seen) {
  std::vector<std::size_t> stack{from};
  mark_[from] = 1;
  seen.push_back(from);
  while (!stack.empty()) {
    const std::size_t item = stack.back();
    stack.pop_back();
    for (std::size_t next : out_[item]) {
      if (next == target) return true;
      if (mark_[next] || place_[next] > upper) continue;
      mark_[next] = 1;
      seen.push_back(next);
      stack.push_back(next);
    }
  }
  return false;
}

void GrowingOrder::reaching(std::size_t to, std::size_t lower, std::vector<std::size_t>& seen) {
  std::vector<std::size_t> stack{to};
  mark_[to] = 1;
  seen.push_back(to);
  while (!stack.empty()) {
    const std::size_t item = stack.back();
    stack.pop_back();
    for (std::size_t previous : in_[item]) {
      if (mark_[previous] || place_[previous] < lower) continue;
      mark_[previous] = 1;
      seen.push_back(previous);
      stack.push_back(previous);
    }
  }
}

bool GrowingOrder::add(std::size_t before, std::size_t after) {
  if (before == after) return false;
  if (std::find(out_[before].begin(), out_[before].end(), after) != out_[before].end()) return true;
  if (place_[before] < place_[after]) {
    out_[before].push_back(after);
    in_[after].push_back(before);
    return true;
  }
  const std::size_t lower = place_[after];
  const std::size_t upper = place_[before];
  std::vector<std::size_t> forward;
  const bool cycle = reaches(after, before, upper, forward);
  if (cycle) {
    for (std::size_t item : forward) mark_[item] = 0;
    return false;
  }
  std::vector<std::size_t> backward;
  reaching(before, lower, backward);
  for (std::size_t item : forward) mark_[item] = 0;
  for (std::size_t item : backward) mark_[item] = 0;
  // The items that reach `before` take the first of the places the two sets hold, in
  // their own order, and those reached from `after` the rest.
  const auto by_place = [&](std::size_t a, std::size_t b) { return place_[a] < place_[b]; };
  std::sort(forward.begin(), forward.end(), by_place);
  std::sort(backward.begin(), backward.end(), by_place);
  std::vector<std::size_t> places;
  for (std::size_t item : backward) places.push_back(place_[item]);
  for (std::size_t item : forward) places.push_back(place_[item]);
  std::sort(places.begin(), places.end());
  std::size_t next = 0;
  for (const std::vector<std::size_t>* group : {&backward, &forward})
    for (std::size_t item : *group) {
      place_[item] = places[next++];
      item_[place_[item]] = item;
    }
  out_[before].push_back(after);
  in_[after].push_back(before);
  return true;
}

namespace {

using WordId = TranslationGraph::WordId;

// What a headword is to a meaning, the first wanted first.
enum class Role : int { shown = 0, confirmed = 1, form = 2 };

struct Wish {
  Role role;
  bool capital;  // spelt with a capital: a name, or a German noun beside its verb (Essen, essen)
  int strength;  // summed weights of the links to the meaning's other words
  int confirmations;  // of the meaning
  int meaning;
  bool operator<(const Wish& other) const {
    return std::tie(role, capital, other.strength, other.confirmations, meaning) <
           std::tie(other.role, other.capital, strength, confirmations, other.meaning);
  }
};

// Whether the word starts with a capital letter (ASCII, or Latin-1 as UTF-8: À to Þ).
bool capitalised(std::string_view word) {
  if (word.empty()) return false;
  const auto first = static_cast<unsigned char>(word[0]);
  if (first >= 'A' && first <= 'Z') return true;
  if (first != 0xC3 || word.size() < 2) return false;
  const auto second = static_cast<unsigned char>(word[1]);
  return second >= 0x80 && second <= 0x9E && second != 0x97;
}

struct Headword {
  std::size_t rank = SIZE_MAX;  // place among its language's commonest words (the best of its spellings)
  long count = 0;               // uses of its commonest spelling, for phrases (which have no rank)
  std::vector<Wish> wishes;
};

// How strongly the pairs link word to the meaning's words of the other languages, and to
// how many of them.
std::pair<int, int> linkage(const TranslationGraph& graph, const ImportedMeaning& meaning, Language language,
                            const std::string& word) {
  const std::optional<WordId> id = graph.find(language, word);
  if (!id) return {0, 0};
  int strength = 0;
  int links = 0;
  for (std::size_t other = 0; other < LANGUAGE_COUNT; ++other) {
    const auto other_language = static_cast<Language>(other);
    if (other_language == language) continue;
    const std::optional<WordId> other_id = graph.find(other_language, meaning.fields[other].text);
    if (!other_id) continue;
    if (const Link* link = graph.link(language, *id, other_language, *other_id)) {
      strength += link_weight(*link);
      ++links;
    }
  }
  return {strength, links};
}

}  // namespace

namespace {

std::optional<Language> language_of_code(const std::string& code) {
  for (std::size_t l = 0; l < LANGUAGE_COUNT; ++l)
    if (code == text::LANGUAGE_CODES[l]) return static_cast<Language>(l);
  return std::nullopt;
}

}  // namespace

std::optional<std::vector<ForcedOrder>> read_forced_orders(const std::filesystem::path& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read " + path.string();
    return std::nullopt;
  }
  std::vector<ForcedOrder> forced;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> fields;
    for (std::size_t start = 0;;) {
      const std::size_t tab = line.find('\t', start);
      fields.push_back(line.substr(start, tab - start));
      if (tab == std::string::npos) break;
      start = tab + 1;
    }
    const std::optional<Language> language = fields.empty() ? std::nullopt : language_of_code(fields[0]);
    const std::optional<Language> row_language = fields.size() < 3 ? std::nullopt : language_of_code(fields[2]);
    if (fields.size() != 5 || !language || !row_language || fields[1].empty() || fields[3].empty() || fields[4].empty()) {
      error = path.string() + ":" + std::to_string(number) +
              ": want language, headword, row language, row word and reason, separated by tabs";
      return std::nullopt;
    }
    forced.push_back({*language, fields[1], *row_language, fields[3]});
  }
  return forced;
}

SenseOrderCounts order_meanings(ImportedDictionary& dictionary, const TranslationGraph& graph,
                                const WordFrequency& frequency, const std::vector<ForcedOrder>& forced) {
  // Headwords by the key the look-up folds them to (essen and Essen are one).
  std::map<std::pair<Language, std::string>, Headword> headwords;
  const auto wish = [&](Language language, const std::string& word, Role role, int strength, int meaning) {
    Headword& headword = headwords[{language, folded_word(word)}];
    headword.count = std::max(headword.count, static_cast<long>(frequency.count(language, word)));
    headword.rank = std::min(headword.rank, frequency.rank(language, word));
    headword.wishes.push_back(
        {role, capitalised(word), strength, dictionary.meanings[static_cast<std::size_t>(meaning)].confirmations, meaning});
  };
  for (std::size_t m = 0; m < dictionary.meanings.size(); ++m)
    for (std::size_t l = 0; l < LANGUAGE_COUNT; ++l) {
      const auto language = static_cast<Language>(l);
      const std::string& word = dictionary.meanings[m].fields[l].text;
      if (word.empty()) continue;
      const int strength = linkage(graph, dictionary.meanings[m], language, word).first;
      wish(language, word, Role::shown, strength, static_cast<int>(m));
    }
  for (const ImportedWord& word : dictionary.words)
    for (int m : word.meanings) {
      const auto [strength, links] = linkage(graph, dictionary.meanings[static_cast<std::size_t>(m)], word.language, word.word);
      // An extra headword linked to most of the meaning's words is one of its words; one
      // that is not is a form of them.
      const Role role = links >= 2 ? Role::confirmed : Role::form;
      wish(word.language, word.word, role, role == Role::form ? 0 : strength, m);
    }

  std::vector<const Headword*> by_count;
  for (auto& entry : headwords) {
    Headword& headword = entry.second;
    if (headword.wishes.size() < 2) continue;
    std::sort(headword.wishes.begin(), headword.wishes.end());
    // A meaning the headword reaches twice (a word of its row that is also a form) keeps its first place.
    std::vector<Wish> distinct;
    for (const Wish& candidate : headword.wishes)
      if (std::none_of(distinct.begin(), distinct.end(), [&](const Wish& kept) { return kept.meaning == candidate.meaning; }))
        distinct.push_back(candidate);
    headword.wishes = std::move(distinct);
    if (headword.wishes.size() < 2) continue;
    by_count.push_back(&headword);
  }
  // Commonest first; the map's order among equals keeps the run the same every time.
  // By place among the commonest words of the language, so that the five languages take
  // turns (the English and German dictionaries are far larger, their counts too).
  std::stable_sort(by_count.begin(), by_count.end(), [](const Headword* a, const Headword* b) {
    return a->rank != b->rank ? a->rank < b->rank : a->count > b->count;
  });

  SenseOrderCounts counts;
  GrowingOrder order(dictionary.meanings.size());
  // The first result of every headword matters most: each headword's first meaning goes
  // before its others, first where the headword's role tells them apart (meat's own row
  // before flesh's, where it is another word: a clear wish), then where only the links
  // do; in a last round, each of its meanings before the next.
  const auto wish_before = [&](const Wish& before, const Wish& after) {
    ++counts.wishes;
    if (!order.add(static_cast<std::size_t>(before.meaning), static_cast<std::size_t>(after.meaning))) ++counts.refused;
  };
  for (const ForcedOrder& force : forced) {
    const auto found = headwords.find({force.language, folded_word(force.headword)});
    if (found == headwords.end()) continue;
    std::vector<Wish>& wishes = found->second.wishes;
    const auto first = std::find_if(wishes.begin(), wishes.end(), [&](const Wish& candidate) {
      return dictionary.meanings[static_cast<std::size_t>(candidate.meaning)].fields[static_cast<std::size_t>(force.row_language)].text ==
             force.row_word;
    });
    if (first == wishes.end()) continue;
    std::rotate(wishes.begin(), first, first + 1);
    for (std::size_t i = 1; i < wishes.size(); ++i) wish_before(wishes[0], wishes[i]);
  }
  for (const bool by_role : {true, false})
    for (const Headword* headword : by_count) {
      const std::vector<Wish>& wishes = headword->wishes;
      for (std::size_t i = 1; i < wishes.size(); ++i)
        if ((wishes[i].role != wishes[0].role) == by_role) wish_before(wishes[0], wishes[i]);
    }
  for (const Headword* headword : by_count) {
    const std::vector<Wish>& wishes = headword->wishes;
    for (std::size_t i = 2; i < wishes.size(); ++i) wish_before(wishes[i - 1], wishes[i]);
  }

  std::vector<ImportedMeaning> meanings(dictionary.meanings.size());
  for (std::size_t m = 0; m < dictionary.meanings.size(); ++m) meanings[order.place(m)] = std::move(dictionary.meanings[m]);
  dictionary.meanings = std::move(meanings);
  for (ImportedWord& word : dictionary.words) {
    for (int& m : word.meanings) m = static_cast<int>(order.place(static_cast<std::size_t>(m)));
    std::sort(word.meanings.begin(), word.meanings.end());
  }
  return counts;
}

}  // namespace quilmar::importer
