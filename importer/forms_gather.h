// The inflected forms of the dictionary's headwords, language by language, from the
// source that knows the language's grammar: Apertium's analysers for English, French,
// Spanish and Italian give each lemma's whole paradigm (went for go, va and irai for
// aller, può for potere), where hunspell accepts them too; the words they do not know, and German, which has no Apertium
// analyser, take hunspell's forms where hunspell accepts them and they are inflections
// (only the inflectional affix flags in English and German, the stem kept elsewhere);
// the reviewed list adds the irregular forms hunspell cannot derive (ging, ist, hay).
// A derived or negated word is never taken as a form: the analysers read unable and
// happiness as lemmas of their own.
#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "importer/forms_rules.h"
#include "importer/freedict_meanings.h"

namespace quilmar::importer {

struct FormPaths {
  std::filesystem::path apertium = "/usr/share/apertium";
  std::filesystem::path hunspell = "/usr/share/hunspell";
  std::filesystem::path reviewed;  // the reviewed list of irregular forms; empty for none
};

// What each source gave one language.
struct FormCounts {
  std::size_t roots = 0;              // headwords whose forms were wanted
  std::size_t analysed_roots = 0;     // of them, lemmas an analyser knows
  std::size_t analyser_forms = 0;     // forms the analysers give them, kept
  std::size_t analyser_rejected = 0;  // forms the analysers give that hunspell rejects (poetic
                                      // parlaron, overmade dullnesses) or in another letter case
  std::size_t hunspell_roots = 0;     // roots with forms from hunspell instead
  std::size_t hunspell_forms = 0;     // forms hunspell gives them, checked
  std::size_t hunspell_rejected = 0;  // expansions hunspell itself does not accept (allent)
  std::size_t stem_changed = 0;       // expansions that do not keep the stem (derived, prefixed)
  std::size_t source_forms = 0;       // forms of the English-German dictionary kept
  std::size_t reviewed_forms = 0;     // forms of the reviewed list
};

class WordForms {
 public:
  // root -> its forms of any part of speech (hunspell's, the English-German dictionary's)
  std::array<FormMap, LANGUAGE_COUNT> forms;
  // root -> its forms by part of speech (the analysers', the reviewed list's verb forms)
  std::array<std::map<std::string, KindForms>, LANGUAGE_COUNT> typed;
  std::array<FormCounts, LANGUAGE_COUNT> counts;
  // The analysers' lemmas of every root of a language they cover.
  std::array<std::map<std::string, std::set<std::string>>, LANGUAGE_COUNT> lemmas;
  // Every headword whose forms were asked for.
  std::array<std::set<std::string>, LANGUAGE_COUNT> roots;

  // Whether word may stand as another word of a meaning whose row word is row_word: not
  // when the analyser knows it only as a form of other lemmas that are headwords (cases of
  // case, banks), nor when it negates the row word (unfortunately, fortunately). A plural
  // whose singular is no headword (stairs, panties) stays: it is the word as the sources use it.
  bool keeps_alternative(Language language, const std::string& word, const std::string& row_word) const;

  // The forms of word in a meaning of the given kind: its forms of any part of speech and
  // those of its readings of that kind (a noun's for an adjective and back when it has
  // none of the kind; all of them for a meaning of unknown kind). So sein the pronoun
  // gets no ist, and essere the noun no sono.
  std::vector<std::string> forms_of(Language language, const std::string& word, PartOfSpeech kind) const;

  // Every form made a headword (clean_word), the others left out.
  void clean(CleanCounts& counts);
};

// The analysers of each language, in Language order (Spanish has three, read in turn;
// German none), as paths under the Apertium data folder.
std::array<std::vector<std::filesystem::path>, LANGUAGE_COUNT> apertium_analysers(const std::filesystem::path& folder);

// The forms of roots (by language); english_source_forms are the English-German
// dictionary's verb forms and plurals, taken for English words no analyser knows.
// nullopt with error set when a tool or file is missing.
std::optional<WordForms> gather_forms(const FormPaths& paths, const std::array<std::set<std::string>, LANGUAGE_COUNT>& roots,
                                      const Inflections& english_source_forms, std::string& error);

}  // namespace quilmar::importer
