// The rules that tell a word's real inflected forms from what merely looks like one:
// reading the analyses of Apertium's morphological analysers (lt-paradigm's paradigms,
// lt-proc's readings of a word), the stem test that keeps derived words (happiness,
// unable) from passing as forms of their base, the inflectional affix flags of a hunspell
// dictionary line, and the reviewed list of irregular forms.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "importer/freedict_meanings.h"

namespace quilmar::importer {

// A lemma's other forms by the part of speech of their readings, in the analyser's order.
using KindForms = std::map<PartOfSpeech, std::vector<std::string>>;

struct Paradigms {
  std::set<std::string> lemmas;              // every lemma with a reading, even one without other forms
  std::map<std::string, KindForms> forms;    // lemma -> its other forms
};

// The part of speech of an Apertium reading's first tag ("n", "vblex", "adj"); unknown
// for the others (numerals, interjections).
PartOfSpeech kind_of_tag(std::string_view tag);

// The paradigms in lt-paradigm -a output ("libro<n><m><pl>:libri", a line each). Only
// readings of one lemma count (no joined readings such as "de<pr>+le<det>", no multiword
// queues), and only forms that are words: letters, and the blanks or hyphens the lemma
// itself has (no "c'est", no "e'" spelling of "è").
Paradigms paradigms_of(std::string_view output);

// The lemmas of each word in lt-proc output ("^cases/case<n><pl>/case<vblex><pri><p3><sg>$");
// a word the analyser does not know ("^xyz/*xyz$") has an empty set.
std::map<std::string, std::set<std::string>> lemmas_of(std::string_view output);

// Whether the analyser reads word only as a form of other lemmas: "cases" (of case),
// "banks"; not "being", which is a lemma of its own too, nor an unknown word.
bool only_a_form_of_others(const std::string& word, const std::set<std::string>& lemmas);

// Whether form keeps root's stem as an inflection does: the same characters up to the
// last three of root (libro/libri, cheval/chevaux, parlare/parlano) and at most two more
// characters than root (ciudad/ciudades). Prefixed words (unable, vergehen) and longer
// derivations (happiness, felizmente) fail.
bool keeps_stem(std::string_view root, std::string_view form);

// Whether form is the infinitive root with an object pronoun attached (Spanish mimarlo,
// mimarse; Italian parlarmi, parlargli): a verb and a pronoun, not a form of the verb.
bool has_attached_pronoun(Language language, std::string_view root, std::string_view form);

// Whether word is base with a negating prefix (English un- and non-, German un-, Spanish
// des-) and a base of four letters or more: unfortunately of fortunately, unfreundlich of
// freundlich, desleal of leal.
bool negates(Language language, std::string_view word, std::string_view base);

// Whether form is written in the letter case of root: a capital first letter where root
// has one (no Equipent, the analyser's spelling of a capitalised équipent, for équiper),
// and no more capitals after it (no AbenteurerIn, the written-in feminine, for Abenteurer).
bool keeps_capitals(std::string_view root, std::string_view form);

// A hunspell .dic line ("word/flags") with only the allowed affix flags kept; the word
// alone when none is left. Morphological fields are dropped.
std::string with_flags(std::string_view dic_line, std::string_view allowed);

// The reviewed forms: language -> lemma -> forms, from lines "language TAB form TAB lemma
// TAB reason" ('#' comments and blank lines allowed). nullopt with error naming the line
// when a line lacks a field or names no language.
std::optional<std::map<Language, FormMap>> reviewed_forms(std::string_view text, std::string& error);

}  // namespace quilmar::importer
