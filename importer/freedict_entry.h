// One FreeDict entry as dictfmt writes it from the TEI sources: a headword line
//   headword /phonetics/ (form /phonetics/ <>, ...) <grammar>
// and then translation lines, one sense each (optionally numbered "1. ", "2. "), whose
// comma-separated translations carry <grammar> tags and [label]s; example lines in
// quotes, "Synonyms: {...}", "see: {...}" and "Note:" lines may follow.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace quilmar::importer {

enum class PartOfSpeech : unsigned char {
  unknown,
  noun,
  verb,
  adjective,
  adverb,
  preposition,
  conjunction,
  pronoun,
  numeral,
  interjection,
  article,
};

enum class Gender : unsigned char { none, masculine, feminine, neuter };

struct Grammar {
  PartOfSpeech pos = PartOfSpeech::unknown;
  Gender gender = Gender::none;
  bool plural = false;
  bool operator==(const Grammar&) const = default;
};

// The grammar of a tag's inside, e.g. "fem, n, sg", "n, masc", "v, trans", "vt", "pl".
// Tags it does not know are ignored; two genders give none (the word has either).
Grammar parse_grammar(std::string_view tags);

struct Translation {
  std::string text;
  Grammar grammar;
  std::vector<std::string> labels;  // the insides of [..], e.g. "zool.", "Br."
};

struct Sense {
  std::vector<Translation> translations;
};

struct Entry {
  std::string headword;
  Grammar grammar;                       // the headword's own tag
  std::vector<std::string> inflections;  // forms in the headword line marked "<>" (went, gone)
  std::vector<Sense> senses;
  std::vector<std::string> see;          // targets of "see: {..}"
  std::vector<std::string> synonyms;     // targets of "Synonym(s): {..}"
  int examples = 0;                      // example lines (in quotes)
  // How much the entry says about its sense; the main senses of a word carry the most
  // examples and cross references.
  // Long lists of cross references mark technical entries as often, so they count little.
  int richness() const {
    return 2 * examples + static_cast<int>(std::min<std::size_t>(see.size(), 3) + std::min<std::size_t>(synonyms.size(), 3));
  }
};

// How a dictionary lays out its senses. The classic FreeDict dictionaries give each sense
// as a line of translations; the FreeDict+WikDict ones follow each sense's translation
// line with a line of definition in the headword's own language, so there only the first
// line and the numbered lines ("2. ...") are translations.
enum class EntryStyle : unsigned char { classic, wikdict };

// Parses one entry text; an entry without a headword line gives an empty headword.
Entry parse_entry(std::string_view text, EntryStyle style = EntryStyle::classic);

}  // namespace quilmar::importer
