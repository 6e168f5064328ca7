// A check of the bundled dictionary's forms, read from data/dictionary: irregular and
// auxiliary forms lead to their verb, negated and derived words do not lead to their
// base, a plural of a synonym does not lead to that synonym's meanings, and non-words
// are no headwords at all (every case a line of a table); and the reviewed list of
// irregular forms holds only words of its languages.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "bundled_source.h"
#include "importer/forms_rules.h"
#include "importer/forms_tools.h"
#include "importer/freedict_archive.h"
#include "text/languages.h"

namespace quilmar::importer {
namespace {

namespace fs = std::filesystem;

// The bundled source as the look-up sees it: which meanings each headword leads to.
class BundledDictionary : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    const auto meanings = read_whole_file(bundled_source_folder() / "meanings.tsv");
    const auto words = read_whole_file(bundled_source_folder() / "words.tsv");
    const auto notes = read_whole_file(bundled_source_folder() / "notes.tsv");
    ASSERT_TRUE(meanings && words && notes);
    std::map<std::string, std::string> note_kind;  // note number -> "noun", "verb", ...
    for (const auto& row : source_rows(*notes)) note_kind[row[0]] = row[1].substr(0, row[1].find(','));
    for (const auto& row : source_rows(*meanings)) {
      const int number = std::stoi(row[0]);
      Meaning meaning;
      for (int l = 0; l < 5; ++l) {
        meaning.words[static_cast<std::size_t>(l)] = row[static_cast<std::size_t>(1 + 2 * l)];
        const std::string& note = row[static_cast<std::size_t>(2 + 2 * l)];
        if (note_kind.count(note)) meaning.kinds.insert(note_kind[note]);
        heads_[{l, meaning.words[static_cast<std::size_t>(l)]}].insert(number);
      }
      meanings_[number] = meaning;
    }
    for (const auto& row : source_rows(*words)) {
      std::string numbers = row[2];
      for (char& c : numbers)
        if (c == ',') c = ' ';
      std::size_t at = 0;
      std::set<int>& set = heads_[{text::language_index(row[0]).value(), row[1]}];
      while (at < numbers.size()) {
        std::size_t used = 0;
        set.insert(std::stoi(numbers.substr(at), &used));
        at += used;
        while (at < numbers.size() && numbers[at] == ' ') ++at;
      }
    }
  }

  struct Meaning {
    std::array<std::string, 5> words;
    std::set<std::string> kinds;  // the parts of speech its notes give
  };

  static const std::set<int>& leads_to(int language, const std::string& word) {
    static const std::set<int> none;
    const auto found = heads_.find({language, word});
    return found == heads_.end() ? none : found->second;
  }

  static std::map<std::pair<int, std::string>, std::set<int>> heads_;
  static std::map<int, Meaning> meanings_;
};

std::map<std::pair<int, std::string>, std::set<int>> BundledDictionary::heads_;
std::map<int, BundledDictionary::Meaning> BundledDictionary::meanings_;

// An irregular or auxiliary form reaches a meaning of its lemma of the given kind. A lemma
// that has no such meaning in the dictionary yet (können; potere only as the noun "power")
// is reported, not failed: the form cannot lead to what is not there.
TEST_F(BundledDictionary, IrregularFormsLeadToTheirLemma) {
  struct Case {
    const char* language;
    const char* form;
    const char* lemma;
    const char* kind;
  };
  const Case cases[] = {
      {"en", "is", "be", "verb"},      {"en", "has", "have", "verb"},    {"en", "went", "go", "verb"},
      {"en", "teeth", "tooth", "noun"}, {"fr", "est", "être", "verb"},    {"fr", "va", "aller", "verb"},
      {"fr", "irai", "aller", "verb"},  {"fr", "était", "être", "verb"},  {"es", "es", "ser", "verb"},
      {"es", "fue", "ser", "verb"},     {"es", "fue", "ir", "verb"},      {"es", "hay", "haber", "verb"},
      {"es", "son", "ser", "verb"},     {"de", "ist", "sein", "verb"},    {"de", "war", "sein", "verb"},
      {"de", "kann", "können", "verb"}, {"de", "ging", "gehen", "verb"},  {"de", "Häuser", "Haus", "noun"},
      {"it", "sono", "essere", "verb"}, {"it", "ho", "avere", "verb"},    {"it", "può", "potere", "verb"},
      {"it", "libri", "libro", "noun"},
  };
  for (const Case& c : cases) {
    const int language = text::language_index(c.language).value();
    std::set<int> of_kind;
    for (int meaning : leads_to(language, c.lemma))
      if (meanings_[meaning].kinds.count(c.kind)) of_kind.insert(meaning);
    if (of_kind.empty()) {
      std::cout << "  " << c.language << " " << c.lemma << " has no " << c.kind << " meaning yet; " << c.form
                << " not checked\n";
      continue;
    }
    bool reached = false;
    for (int meaning : leads_to(language, c.form)) reached = reached || of_kind.count(meaning);
    EXPECT_TRUE(reached) << c.language << " " << c.form << " does not lead to a meaning of " << c.lemma;
  }
}

// A negated or derived word, a non-word form or a plural of a synonym does not lead to a
// meaning whose row word is the base.
TEST_F(BundledDictionary, NegatedDerivedAndFalseFormsDoNotLeadToTheBase) {
  struct Case {
    const char* language;
    const char* word;
    const char* base;
  };
  const Case cases[] = {
      {"en", "unable", "able"},         {"en", "unfriendly", "friend"},   {"en", "unfriendly", "friendly"},
      {"en", "disagree", "accede"},     {"en", "disagree", "agree"},      {"en", "happiness", "happy"},
      {"en", "unfortunately", "fortunately"}, {"en", "cases", "box"},     {"en", "cases", "jacket"},
      {"en", "banks", "pace"},          {"en", "banks", "slope"},         {"fr", "alle", "aller"},
      {"fr", "allent", "aller"},        {"fr", "allera", "aller"},        {"it", "poto", "potere"},
      {"it", "potono", "potere"},       {"de", "fahrbar", "gehen"},       {"de", "vergehen", "gehen"},
      {"de", "unfreundlich", "freundlich"}, {"es", "infeliz", "feliz"},   {"es", "deshacer", "hacer"},
  };
  for (const Case& c : cases) {
    const int language = text::language_index(c.language).value();
    for (int meaning : leads_to(language, c.word))
      EXPECT_NE(meanings_[meaning].words[static_cast<std::size_t>(language)], c.base)
          << c.language << " " << c.word << " leads to meaning " << meaning << " of " << c.base;
  }
}

TEST_F(BundledDictionary, NonWordsAreNoHeadwords) {
  struct Case {
    const char* language;
    const char* word;
  };
  const Case cases[] = {
      {"fr", "alle"},   {"fr", "allent"},     {"fr", "allera"}, {"fr", "lecteures"}, {"fr", "prudenttes"},
      {"en", "tooths"}, {"en", "mouses"},     {"it", "potono"}, {"de", "gehens"},    {"es", "hablarlos"},
  };
  for (const Case& c : cases) EXPECT_TRUE(leads_to(text::language_index(c.language).value(), c.word).empty()) << c.language << " " << c.word;
}

// The reviewed list holds verb forms only (the importer gives them to verb meanings): each
// lemma an infinitive, each form a word the language's hunspell accepts, so a typing slip
// in the list cannot become a headword.
TEST(ReviewedForms, EveryFormIsAWordOfItsLanguageAndEveryLemmaAnInfinitive) {
  const fs::path list = bundled_source_folder().parent_path() / "forms" / "irregular-forms.tsv";
  const auto text = read_whole_file(list);
  ASSERT_TRUE(text) << list;
  std::string error;
  const auto forms = reviewed_forms(*text, error);
  ASSERT_TRUE(forms) << error;
  const std::map<Language, std::string> hunspell = {{Language::german, "de_DE"}, {Language::spanish, "es_ES"}};
  for (const auto& [language, lemmas] : *forms) {
    ASSERT_TRUE(hunspell.count(language)) << "a list language without a check here";
    std::set<std::string> words;
    for (const auto& [lemma, list_forms] : lemmas) {
      const char last = lemma.back();
      EXPECT_TRUE(language == Language::german ? last == 'n' : last == 'r') << lemma << " is no infinitive";
      words.insert(list_forms.begin(), list_forms.end());
    }
    const fs::path dictionary = fs::path("/usr/share/hunspell") / hunspell.at(language);
    if (!fs::exists(dictionary.string() + ".dic")) GTEST_SKIP() << dictionary << ".dic is not installed";
    const auto rejected = hunspell_rejects(dictionary, words, error);
    if (!rejected && error.find("cannot run") != std::string::npos) GTEST_SKIP() << error;
    ASSERT_TRUE(rejected) << error;
    EXPECT_TRUE(rejected->empty()) << "hunspell rejects " << *rejected->begin();
  }
}

}  // namespace
}  // namespace quilmar::importer
