// What `quilmar-dict lookup` finds for one typed word, before it is printed as text or
// as JSON: the results (meaning number, the languages the word was found in, the five
// rows), and for a word found in none of the languages searched, the suggestions by
// similarity and the design's nearby words. Texts are UTF-8.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/dictionary.h"
#include "lookup_rules/slot_order.h"
#include "text/languages.h"
#include "tools/meaning_memo.h"

namespace quilmar::tools {

inline constexpr int ALL_ROWS = -1;

struct ReportResult {
  std::int32_t meaning = 0;
  // The user's glossary or the bundled dictionary, and the engine slot of that file.
  lookup_rules::DictionarySource source = lookup_rules::DictionarySource::bundled;
  int slot = 0;
  std::vector<int> found_in;  // languages whose word led to this meaning, in order
  // The five rows, shared with the memo that keeps them; null when the dictionary lacks
  // the numbered entry.
  std::shared_ptr<const MeaningRows> rows;
  // The same rows with the notes in English, the language the notes' parts (part of
  // speech, gender) are read from; the same object when the prompts are English.
  std::shared_ptr<const MeaningRows> english_rows;
  bool has_entry() const { return rows != nullptr; }
};

// A word of the dictionary offered for an absent word.
struct OfferedWord {
  std::string word;
  int language = 0;
  int distance = 0;  // edits from the typed word (suggestions only)
};

struct WordReport {
  std::string typed;  // as given, UTF-8 (invalid bytes are the writer's concern)
  int shown_row = ALL_ROWS;  // the one language whose row is reported (--to), or all five
  std::vector<ReportResult> results;
  std::vector<OfferedWord> suggestions;  // best first
  std::vector<OfferedWord> nearby;       // the design's list, language after language
  bool found() const { return !results.empty(); }
};

// The languages a lookup searches: one, or all five in order.
std::vector<int> searched_languages(int from);
inline constexpr int ANY_LANGUAGE = -1;

// Which records of a word make results: those the look-up program takes (the word, then
// its other cases, accents, forms and longer entries), or those of the word exactly.
enum class Matching { AS_THE_PROGRAM, EXACT };

// Looks up word (code page 437, cleaned) in the languages of from (0 to 4 or
// ANY_LANGUAGE), notes in prompt_language. The same meaning reached from several
// languages is one result labelled with all of them. The glossary's meanings come first
// (lookup_rules/slot_order.h); suggestions and nearby words draw on every open dictionary. Suggestions are the best five over
// the languages searched. Meanings come through memo, which must serve this engine's
// dictionary alone.
WordReport look_up_word(dictionary::DictionaryEngine& engine, MeaningMemo& memo, std::string_view typed,
                        std::string_view word, int from, int prompt_language,
                        Matching matching = Matching::AS_THE_PROGRAM);

}  // namespace quilmar::tools
