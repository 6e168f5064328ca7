// Gathering one word's report from the engine: meaning numbers per language searched,
// each meaning's rows, and for an absent word the suggestions and nearby words.
#include "tools/word_report.h"

#include <algorithm>

#include "dictionary/similar_words.h"
#include "lookup_rules/keys.h"
#include "text/codepage.h"

namespace quilmar::tools {
namespace {

// Collects everything about one word into a WordReport, turning the engine's code page 437 words
// into UTF-8 on the way. look_up_word searches the languages in turn and passes each meaning
// number to add_result, which merges repeats and takes the rows from the memo. Only when no
// language gave a result does it go on to add_suggestions and the nearby words.
std::string utf8(std::string_view cp437) { return text::cp437_glyphs_to_utf8(cp437); }

void add_result(dictionary::DictionaryEngine& engine, MeaningMemo& memo, WordReport& report,
                const lookup_rules::ResultRef& found, int language, int prompt_language) {
  const auto same = [&found](const ReportResult& r) { return r.meaning == found.number && r.slot == found.slot; };
  if (const auto it = std::find_if(report.results.begin(), report.results.end(), same); it != report.results.end()) {
    if (std::find(it->found_in.begin(), it->found_in.end(), language) == it->found_in.end())
      it->found_in.push_back(language);
    return;
  }
  ReportResult& result = report.results.emplace_back();
  result.meaning = found.number;
  result.source = found.source;
  result.slot = found.slot;
  result.found_in.push_back(language);
  result.rows = memo.rows(engine, found, prompt_language);
  result.english_rows = prompt_language == 0 ? result.rows : memo.rows(engine, found, 0);
}

// The best five over the languages, ranked as one list.
void add_suggestions(dictionary::DictionaryEngine& engine, WordReport& report, std::string_view word,
                     const std::vector<int>& languages) {
  std::vector<std::pair<dictionary::Suggestion, int>> all;
  for (const int language : languages)
    for (dictionary::Suggestion& s : lookup_rules::similar_words_of_all(engine, lookup_rules::word_key(language, word))) all.emplace_back(std::move(s), language);
  std::stable_sort(all.begin(), all.end(),
                   [](const auto& a, const auto& b) { return dictionary::ranks_before(a.first, b.first); });
  if (all.size() > dictionary::SUGGESTION_COUNT) all.resize(dictionary::SUGGESTION_COUNT);
  for (const auto& [s, language] : all) report.suggestions.push_back(OfferedWord{utf8(s.word), language, s.distance});
}

}  // namespace

std::vector<int> searched_languages(int from) {
  if (from != ANY_LANGUAGE) return {from};
  std::vector<int> all(text::LANGUAGE_COUNT);
  for (int l = 0; l < text::LANGUAGE_COUNT; ++l) all[static_cast<std::size_t>(l)] = l;
  return all;
}

WordReport look_up_word(dictionary::DictionaryEngine& engine, MeaningMemo& memo, std::string_view typed,
                        std::string_view word, int from, int prompt_language, Matching matching) {
  WordReport report;
  report.typed = std::string(typed);
  const std::vector<int> languages = searched_languages(from);
  for (const int language : languages) {
    const std::string key = lookup_rules::word_key(language, word);
    const std::vector<lookup_rules::ResultRef> found = matching == Matching::EXACT
                                                           ? lookup_rules::collect_exact_results(engine, key)
                                                           : lookup_rules::collect_results(engine, key);
    report.results.reserve(report.results.size() + found.size());
    for (const lookup_rules::ResultRef& f : found) add_result(engine, memo, report, f, language, prompt_language);
  }
  // The glossary's results first, whichever language found them.
  std::stable_sort(report.results.begin(), report.results.end(), [](const ReportResult& a, const ReportResult& b) {
    return a.source == lookup_rules::DictionarySource::glossary && b.source != lookup_rules::DictionarySource::glossary;
  });
  if (report.found()) return report;
  add_suggestions(engine, report, word, languages);
  for (const int language : languages)
    for (const std::string& w : lookup_rules::nearby_words_of_all(engine, lookup_rules::word_key(language, word)))
      report.nearby.push_back(OfferedWord{utf8(w), language, 0});
  return report;
}

}  // namespace quilmar::tools
