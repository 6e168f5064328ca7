// Checking the graph's words with hunspell, the word lists, the analysers and the allow-list.
#include "importer/row_spelling.h"

#include <cstdint>

#include "importer/filter_program.h"
#include "importer/freedict_archive.h"
#include "importer/freedict_load.h"
#include "platform/parallel_jobs.h"
#include "text/codepage.h"

namespace quilmar::importer {

namespace {

using WordId = TranslationGraph::WordId;

std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  return lines;
}

std::u32string characters(std::string_view utf8) {
  std::u32string out;
  std::size_t at = 0;
  while (at < utf8.size()) {
    std::size_t length = 0;
    const std::optional<char32_t> c = text::decode_utf8(utf8.substr(at), length);
    if (!c || length == 0) {
      out.push_back(U'\uFFFD');
      ++at;
      continue;
    }
    out.push_back(*c);
    at += length;
  }
  return out;
}

std::vector<std::string_view> blank_separated(std::string_view text) {
  std::vector<std::string_view> parts;
  while (!text.empty()) {
    const std::size_t end = text.find(' ');
    if (end != 0) parts.push_back(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  return parts;
}

bool ascii_upper(char c) { return c >= 'A' && c <= 'Z'; }
bool ascii_lower(char c) { return c >= 'a' && c <= 'z'; }

// The words hunspell -L prints back: those with a word it does not know. Each line of
// the input is one word; a leading ^ keeps hunspell from reading a line as a command.
std::optional<std::set<std::string>> hunspell_rejects(const std::string& dictionaries, const std::vector<std::string>& words,
                                                      std::string& error) {
  std::string input;
  for (const std::string& word : words) input += word + '\n';
  const std::optional<std::string> output = run_filter({"hunspell", "-i", "utf-8", "-d", dictionaries, "-L"}, input, error);
  if (!output) return std::nullopt;
  std::set<std::string> rejected;
  for (std::string_view line : lines_of(*output)) rejected.emplace(line);
  return rejected;
}

std::optional<std::vector<std::vector<std::string>>> hunspell_suggestions_for(const std::string& dictionaries,
                                                                              const std::vector<std::string>& words,
                                                                              std::string& error) {
  std::string input;
  for (const std::string& word : words) input += "^" + word + '\n';
  const std::optional<std::string> output = run_filter({"hunspell", "-i", "utf-8", "-d", dictionaries, "-a"}, input, error);
  if (!output) return std::nullopt;
  // After the banner line, each input line gives one result line per word, then a blank line.
  std::vector<std::vector<std::string>> suggestions(words.size());
  std::size_t word = 0;
  const std::vector<std::string_view> lines = lines_of(*output);
  for (std::size_t i = 1; i < lines.size() && word < words.size(); ++i) {
    if (lines[i].empty()) {
      ++word;
      continue;
    }
    std::vector<std::string> found = hunspell_suggestions(lines[i]);
    suggestions[word].insert(suggestions[word].end(), found.begin(), found.end());
  }
  return suggestions;
}

std::set<std::string> word_list(const std::filesystem::path& path) {
  std::set<std::string> words;
  if (path.empty()) return words;
  if (const std::optional<std::string> text = read_whole_file(path))
    for (std::string_view line : lines_of(*text))
      if (!line.empty()) words.emplace(line);
  return words;
}

bool listed(const std::set<std::string>& list, const std::string& word) {
  if (list.empty()) return false;
  if (list.count(word)) return true;
  const std::vector<std::string_view> parts = blank_separated(word);
  if (parts.size() < 2) return false;
  for (std::string_view part : parts)
    if (!list.count(std::string(part))) return false;
  return true;
}

// Whether the word has translations in two other languages, as a row word needs: only
// such words are worth hunspell's slow suggestions.
bool could_stand(const TranslationGraph& graph, Language language, WordId word) {
  int languages = 0;
  for (std::size_t other = 0; other < LANGUAGE_COUNT; ++other)
    if (static_cast<Language>(other) != language && !graph.neighbours(language, word, static_cast<Language>(other)).empty())
      ++languages;
  return languages >= 2;
}

// Words by each spelling of them with one character removed: the words one edit away
// from a word share one of these with it.
class OneEditIndex {
 public:
  void add(const std::string& word) {
    const auto index = static_cast<std::uint32_t>(words_.size());
    words_.push_back(word);
    for (const std::string& variant : variants(word)) by_variant_[variant].push_back(index);
  }
  bool contains(const std::string& word) const {
    const auto found = by_variant_.find(word);
    if (found == by_variant_.end()) return false;
    for (std::uint32_t index : found->second)
      if (words_[index] == word) return true;
    return false;
  }
  // The indexed words one edit away from word, each once.
  std::vector<std::string> near(const std::string& word) const {
    std::set<std::string> found;
    for (const std::string& variant : variants(word)) {
      const auto hit = by_variant_.find(variant);
      if (hit == by_variant_.end()) continue;
      for (std::uint32_t index : hit->second)
        if (one_edit_apart(word, words_[index])) found.insert(words_[index]);
    }
    return {found.begin(), found.end()};
  }

 private:
  static std::vector<std::string> variants(const std::string& word) {
    const std::u32string chars = characters(word);
    std::vector<std::string> out{word};
    for (std::size_t skip = 0; skip < chars.size(); ++skip) {
      std::string variant;
      for (std::size_t i = 0; i < chars.size(); ++i)
        if (i != skip) text::append_utf8(variant, chars[i]);
      out.push_back(std::move(variant));
    }
    return out;
  }
  std::vector<std::string> words_;
  std::unordered_map<std::string, std::vector<std::uint32_t>> by_variant_;
};

}  // namespace

SpellingSources default_spelling_sources(const std::filesystem::path& allow_list) {
  SpellingSources sources;
  sources.hunspell = {"en_US", "fr", "es_ES", "de_DE,de_med", "it_IT"};
  sources.word_lists = {"/usr/share/dict/american-english-large", "/usr/share/dict/french", "/usr/share/dict/spanish",
                        "/usr/share/dict/ngerman", "/usr/share/dict/italian"};
  sources.allow_list = allow_list;
  return sources;
}

const std::vector<std::string>& spelling_packages() {
  static const std::vector<std::string> packages = {"hunspell", "hunspell-de-med", "wamerican-large", "wfrench",
                                                    "wspanish", "wngerman", "witalian"};
  return packages;
}

std::optional<std::string> without_glued_abbreviation(std::string_view word) {
  // The abbreviation: 2 to 5 ASCII letters at the end, a capital first, after a small letter.
  for (std::size_t length = 2; length <= 5 && length < word.size(); ++length) {
    const std::size_t start = word.size() - length;
    if (!ascii_upper(word[start]) || !ascii_lower(word[start - 1])) continue;
    bool letters = true;
    for (std::size_t i = start; i < word.size(); ++i) letters = letters && (ascii_upper(word[i]) || ascii_lower(word[i]));
    if (!letters) continue;
    // "McDonald": the part before the abbreviation must be a word of 3 letters or more.
    const std::size_t last_blank = word.rfind(' ', start);
    const std::size_t word_start = last_blank == std::string_view::npos ? 0 : last_blank + 1;
    if (start - word_start < 3) return std::nullopt;
    return std::string(word.substr(0, start));
  }
  return std::nullopt;
}

bool one_edit_apart(std::string_view a_utf8, std::string_view b_utf8) {
  const std::u32string a = characters(a_utf8);
  const std::u32string b = characters(b_utf8);
  if (a == b) return false;
  if (a.size() == b.size()) {
    std::size_t first = 0;
    while (a[first] == b[first]) ++first;
    std::size_t last = a.size() - 1;
    while (a[last] == b[last]) --last;
    if (first == last) return true;  // one replaced
    return last == first + 1 && a[first] == b[last] && a[last] == b[first];  // two swapped
  }
  const std::u32string& longer = a.size() > b.size() ? a : b;
  const std::u32string& shorter = a.size() > b.size() ? b : a;
  if (longer.size() != shorter.size() + 1) return false;
  std::size_t i = 0;
  while (i < shorter.size() && shorter[i] == longer[i]) ++i;
  return shorter.substr(i) == longer.substr(i + 1);
}

std::vector<std::string> hunspell_suggestions(std::string_view line) {
  std::vector<std::string> out;
  if (line.empty() || line[0] != '&') return out;
  const std::size_t colon = line.find(": ");
  if (colon == std::string_view::npos) return out;
  std::string_view rest = line.substr(colon + 2);
  while (!rest.empty()) {
    const std::size_t comma = rest.find(", ");
    out.emplace_back(rest.substr(0, comma));
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 2);
  }
  return out;
}

std::optional<std::string> certain_mend(std::string_view word, const std::vector<std::string>& suggestions,
                                        const std::function<bool(const std::string&)>& is_source_word) {
  std::optional<std::string> chosen;
  const std::u32string own = characters(word);
  for (const std::string& suggestion : suggestions) {
    const std::u32string other = characters(suggestion);
    // "Dificil" for "dificil" is the word itself with a capital, no other spelling.
    if (other.size() == own.size() && !other.empty() && other.substr(1) == own.substr(1)) continue;
    if (chosen) return std::nullopt;  // two suggestions: not certain
    chosen = suggestion;
  }
  if (!chosen || !one_edit_apart(word, *chosen) || !is_source_word(*chosen)) return std::nullopt;
  return chosen;
}

std::optional<std::array<std::set<std::string>, LANGUAGE_COUNT>> read_allow_list(std::string_view text, std::string& error) {
  std::array<std::set<std::string>, LANGUAGE_COUNT> words;
  std::size_t number = 0;
  for (std::string_view line : lines_of(text)) {
    ++number;
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string_view::npos || line[start] == '#') continue;
    const std::size_t tab1 = line.find('\t');
    const std::size_t tab2 = tab1 == std::string_view::npos ? tab1 : line.find('\t', tab1 + 1);
    if (tab2 == std::string_view::npos || line.find_first_not_of(" \t", tab2) == std::string_view::npos) {
      error = "line " + std::to_string(number) + ": want language, word and the reason, separated by tabs";
      return std::nullopt;
    }
    const std::string_view code = line.substr(0, tab1);
    const std::string_view word = line.substr(tab1 + 1, tab2 - tab1 - 1);
    bool found = false;
    for (std::size_t l = 0; l < LANGUAGE_COUNT; ++l)
      if (source_code(static_cast<Language>(l)) == code) {
        words[l].emplace(word);
        found = true;
      }
    if (!found || word.empty()) {
      error = "line " + std::to_string(number) + ": unknown language or empty word";
      return std::nullopt;
    }
  }
  return words;
}

Spelling RowSpelling::verdict(Language language, WordId word) const {
  const auto l = static_cast<std::size_t>(language);
  if (rejected_[l].count(word)) return Spelling::rejected;
  return mended_[l].count(word) ? Spelling::mended : Spelling::accepted;
}

const std::string& RowSpelling::text(const TranslationGraph& graph, Language language, WordId word) const {
  const auto& mended = mended_[static_cast<std::size_t>(language)];
  const auto found = mended.find(word);
  return found == mended.end() ? graph.word(language, word) : found->second;
}

std::optional<RowSpelling> check_spelling(const TranslationGraph& graph, const ApertiumLexicon* lexicon,
                                          const SpellingSources& sources, std::string& error) {
  std::array<std::set<std::string>, LANGUAGE_COUNT> allowed;
  if (!sources.allow_list.empty()) {
    const std::optional<std::string> text = read_whole_file(sources.allow_list);
    if (!text) {
      error = "cannot read " + sources.allow_list.string();
      return std::nullopt;
    }
    auto read = read_allow_list(*text, error);
    if (!read) {
      error = sources.allow_list.string() + ": " + error;
      return std::nullopt;
    }
    allowed = std::move(*read);
  }
  RowSpelling spelling;
  SpellingCounts& counts = spelling.counts_;
  // The languages are checked at once, each on a thread of its own with its own slots.
  std::array<std::string, LANGUAGE_COUNT> errors;
  std::array<bool, LANGUAGE_COUNT> failed{};
  const auto check_language = [&](std::size_t l) -> bool {
    std::string& language_error = errors[l];
    const auto language = static_cast<Language>(l);
    std::vector<std::string> words;
    for (std::size_t w = 0; w < graph.word_count(language); ++w) words.push_back(graph.word(language, static_cast<WordId>(w)));
    const auto rejected = hunspell_rejects(sources.hunspell[l], words, language_error);
    if (!rejected) return false;
    const std::set<std::string> list = word_list(sources.word_lists[l]);
    // The words none of the sources knows, and what could mend them.
    std::vector<WordId> unknown;
    std::vector<std::string> cut;        // without a glued abbreviation
    std::vector<std::string> questions;  // single words to ask hunspell about
    for (std::size_t w = 0; w < words.size(); ++w) {
      const auto id = static_cast<WordId>(w);
      const std::string& word = words[w];
      if (!rejected->count(word)) {
        ++counts.by_hunspell[l];
      } else if (listed(list, word)) {
        ++counts.by_word_list[l];
      } else if (lexicon && lexicon->reading(language, id) && lexicon->reading(language, id)->known) {
        ++counts.by_analyser[l];
      } else if (allowed[l].count(word)) {
        ++counts.by_allow_list[l];
      } else {
        unknown.push_back(id);
        cut.push_back(without_glued_abbreviation(word).value_or(""));
      }
    }
    // A word might be mended to a spelled word of the sources one edit away: ask hunspell
    // about those words that have exactly one such neighbour (its suggestions are slow).
    OneEditIndex spelled;
    for (std::size_t w = 0; w < words.size(); ++w)
      if (!rejected->count(words[w]) && words[w].find(' ') == std::string::npos &&
          could_stand(graph, language, static_cast<WordId>(w)))
        spelled.add(words[w]);
    std::vector<bool> asked(unknown.size());
    for (std::size_t u = 0; u < unknown.size(); ++u) {
      const std::string& word = graph.word(language, unknown[u]);
      if (word.find(' ') != std::string::npos || !could_stand(graph, language, unknown[u])) continue;
      if (spelled.near(word).size() != 1) continue;
      asked[u] = true;
      questions.push_back(word);
    }
    std::vector<std::string> cut_words;
    for (const std::string& c : cut)
      if (!c.empty()) cut_words.push_back(c);
    const auto cut_rejected = hunspell_rejects(sources.hunspell[l], cut_words, language_error);
    if (!cut_rejected) return false;
    const auto suggestions = hunspell_suggestions_for(sources.hunspell[l], questions, language_error);
    if (!suggestions) return false;
    const auto is_source_word = [&](const std::string& w) { return spelled.contains(w); };
    std::size_t question = 0;
    for (std::size_t u = 0; u < unknown.size(); ++u) {
      const WordId id = unknown[u];
      const std::string& word = graph.word(language, id);
      const std::vector<std::string> none;
      const std::vector<std::string>& offered = asked[u] ? (*suggestions)[question++] : none;
      if (!cut[u].empty() && (!cut_rejected->count(cut[u]) || listed(list, cut[u]))) {
        spelling.mended_[l][id] = cut[u];
        ++counts.abbreviations_cut[l];
      } else if (std::optional<std::string> mend = certain_mend(word, offered, is_source_word)) {
        spelling.mended_[l][id] = *mend;
        ++counts.mended[l];
      } else {
        spelling.rejected_[l].insert(id);
        ++counts.rejected[l];
      }
    }
    return true;
  };
  platform::run_parallel_jobs(LANGUAGE_COUNT, LANGUAGE_COUNT, [&](std::size_t l) { failed[l] = !check_language(l); });
  for (std::size_t l = 0; l < LANGUAGE_COUNT; ++l)
    if (failed[l]) {
      error = errors[l];
      return std::nullopt;
    }
  return spelling;
}

}  // namespace quilmar::importer
