// The rules that tell real inflected forms from derived words, non-words and pronouns
// glued to verbs: reading small fixtures of the analysers' output, the stem and pronoun
// tests, the inflectional flags of a hunspell line, the reviewed list, the choice of
// forms by a meaning's part of speech; and, where lttoolbox and the Apertium packages
// are installed, the real analysers' paradigms.
#include <gtest/gtest.h>

#include <filesystem>

#include "importer/forms_gather.h"
#include "importer/forms_rules.h"
#include "importer/forms_tools.h"

namespace quilmar::importer {
namespace {

using Forms = std::vector<std::string>;

TEST(FormRules, ParadigmsKeepWordFormsOfPlainReadingsByPartOfSpeech) {
  const std::string output =
      "essere<n><m><sg>:essere\n"
      "essere<n><m><pl>:esseri\n"
      "essere<vbser><inf>:essere\n"
      "essere<vbser><pri><p3><pl>:sono\n"
      "essere<vbser><pri><p1><sg>:sono\n"
      "essere<vbser><pri><p3><sg>:è\n"
      "essere<vbser><pri><p3><sg>:e'\n"          // apostrophe spellings of è are no words
      "essere<vbser><fti><p3><sg>:sara\xE2\x80\x99\n"
      "être<vbser><pri><p3><sg>:c'est\n"
      "de<pr>+le<det><def><m><sg>:du\n"           // joined readings name no single lemma
      "take<vblex><past># out:took out\n"         // nor do multiword queues
      "sempre<adv>:sempre\n"                      // a lemma with no other form
      "\n"
      "pomme de terre<n><f><pl>:pommes de terre\n"
      "libro<n><m><pl>:libri-\n";                 // broken forms are no words
  const Paradigms paradigms = paradigms_of(output);
  EXPECT_EQ(paradigms.lemmas, (std::set<std::string>{"essere", "être", "sempre", "pomme de terre", "libro"}));
  const KindForms& essere = paradigms.forms.at("essere");
  EXPECT_EQ(essere.at(PartOfSpeech::noun), Forms{"esseri"});
  EXPECT_EQ(essere.at(PartOfSpeech::verb), (Forms{"sono", "è"}));
  EXPECT_EQ(paradigms.forms.at("pomme de terre").at(PartOfSpeech::noun), Forms{"pommes de terre"});
  EXPECT_FALSE(paradigms.forms.count("être"));
  EXPECT_FALSE(paradigms.forms.count("sempre"));
  EXPECT_FALSE(paradigms.forms.count("libro"));
  EXPECT_FALSE(paradigms.forms.count("de"));
}

TEST(FormRules, AWordKnownOnlyAsAnotherLemmasFormIsNoAlternative) {
  const auto lemmas = lemmas_of(
      "^cases/case<n><pl>/case<vblex><pri><p3><sg>$\n^being/be<vbser><ger>/being<n><sg>$\n"
      "^unable/unable<adj>$\n^xyzzy/*xyzzy$\n^Banks/bank<n><pl>$\n^du/de<pr>+le<det><def><m><sg>$\n");
  struct Case {
    const char* word;
    bool only_a_form;
  };
  const Case cases[] = {
      {"cases", true},    // the plural of case: case's own headword leads there
      {"Banks", true},
      {"being", false},   // a lemma of its own too
      {"unable", false},  // the analyser reads it as an adjective of its own, not a form of able
      {"xyzzy", false},   // unknown words are not judged
      {"du", false},      // a joined reading names no lemma
  };
  for (const Case& c : cases) EXPECT_EQ(only_a_form_of_others(c.word, lemmas.at(c.word)), c.only_a_form) << c.word;
  EXPECT_TRUE(lemmas.at("xyzzy").empty());
}

TEST(FormRules, InflectionsKeepTheStemAndDerivationsDoNot) {
  struct Case {
    const char* root;
    const char* form;
    bool inflection;
  };
  const Case cases[] = {
      {"libro", "libri", true},      {"cheval", "chevaux", true},     {"parlare", "parlano", true},
      {"ciudad", "ciudades", true},  {"casa", "case", true},          {"lecteur", "lectrice", true},
      {"happy", "happiness", false}, {"able", "unable", false},       {"gehen", "vergehen", false},
      {"feliz", "felizmente", false}, {"bello", "bellissimo", false}, {"agree", "disagree", false},
      {"", "a", false},
  };
  for (const Case& c : cases) EXPECT_EQ(keeps_stem(c.root, c.form), c.inflection) << c.root << " " << c.form;
}

TEST(FormRules, PronounsGluedToAnInfinitiveMakeNoForm) {
  struct Case {
    Language language;
    const char* root;
    const char* form;
    bool glued;
  };
  const Case cases[] = {
      {Language::spanish, "mimar", "mimarlo", true},    {Language::spanish, "mimar", "mimaros", true},
      {Language::spanish, "mimar", "mimaron", false},   {Language::spanish, "aster", "asteres", false},
      {Language::spanish, "mesa", "mesas", false},      {Language::italian, "parlare", "parlarmi", true},
      {Language::italian, "parlare", "parlargli", true}, {Language::italian, "parlare", "parlarono", false},
      {Language::italian, "libro", "libri", false},     {Language::french, "aller", "allerlo", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(has_attached_pronoun(c.language, c.root, c.form), c.glued) << c.root << " " << c.form;
}

TEST(FormRules, NegatingPrefixesAreKnown) {
  struct Case {
    Language language;
    const char* word;
    const char* base;
    bool negates;
  };
  const Case cases[] = {
      {Language::english, "unfortunately", "fortunately", true}, {Language::english, "Non-smoker", "smoker", true},
      {Language::german, "unfreundlich", "freundlich", true},   {Language::spanish, "desleal", "leal", true},
      {Language::english, "uncle", "cle", false},                // too short a base to trust the prefix
      {Language::english, "unable", "unable", false},            {Language::english, "income", "come", false},
      {Language::english, "union", "on", false},                 {Language::french, "inutile", "utile", false},
      {Language::english, "unfriendly", "friend", false},        // a derivation too, but not the base negated
  };
  for (const Case& c : cases) EXPECT_EQ(negates(c.language, c.word, c.base), c.negates) << c.word;
}

TEST(FormRules, AFormKeepsItsRootsLetterCase) {
  EXPECT_TRUE(keeps_capitals("Abenteurer", "Abenteurerin"));
  EXPECT_FALSE(keeps_capitals("Abenteurer", "AbenteurerIn"));
  EXPECT_FALSE(keeps_capitals("Abenteurer", "AbenteurerInnen"));
  EXPECT_TRUE(keeps_capitals("McCoy", "McCoys"));
  EXPECT_FALSE(keeps_capitals("équiper", "Equipent"));
  EXPECT_FALSE(keeps_capitals("écrire", "Écrivons"));
  EXPECT_FALSE(keeps_capitals("Écosse", "écosse"));
  EXPECT_TRUE(keeps_capitals("Écosse", "Écosses"));
  EXPECT_TRUE(keeps_capitals("", ""));
}

TEST(FormRules, OnlyTheAllowedFlagsOfADicLineStay) {
  EXPECT_EQ(with_flags("gehen/DIVXW", "DWIXYZ"), "gehen/DIXW");
  EXPECT_EQ(with_flags("able/UNT po:adj", "SGD"), "able");
  EXPECT_EQ(with_flags("case/LDSJMG\tx", "SGD"), "case/DSG");
  EXPECT_EQ(with_flags("Haus", "S"), "Haus");
}

TEST(FormRules, TheReviewedListIsReadWithItsErrorsNamed) {
  std::string error;
  const auto forms = reviewed_forms(
      "# comment\n\nde\tging\tgehen\tpast, singular\r\nde\tgingen\tgehen\tpast, plural\nes\thay\thaber\tthere is\n"
      "de\tging\tgehen\tthe same line again\n",
      error);
  ASSERT_TRUE(forms) << error;
  EXPECT_EQ(forms->at(Language::german).at("gehen"), (Forms{"ging", "gingen"}));
  EXPECT_EQ(forms->at(Language::spanish).at("haber"), Forms{"hay"});

  struct Bad {
    const char* text;
    const char* error;
  };
  const Bad bad[] = {
      {"de\tging\tgehen\n", "line 1: wants language, form, lemma and reason"},
      {"# x\nde\tging\t\tpast\n", "line 2: wants language, form, lemma and reason"},
      {"deutsch\tging\tgehen\tpast\n", "line 1: no language code"},
  };
  for (const Bad& b : bad) {
    error.clear();
    EXPECT_FALSE(reviewed_forms(b.text, error)) << b.text;
    EXPECT_NE(error.find(b.error), std::string::npos) << error;
  }
}

TEST(FormRules, AMeaningGetsTheFormsOfItsPartOfSpeech) {
  WordForms word_forms;
  const auto de = static_cast<std::size_t>(Language::german);
  const auto it = static_cast<std::size_t>(Language::italian);
  word_forms.typed[de]["sein"][PartOfSpeech::verb] = {"ist", "war"};
  word_forms.forms[de]["sein"] = {"seine"};
  word_forms.typed[it]["essere"][PartOfSpeech::verb] = {"sono"};
  word_forms.typed[it]["essere"][PartOfSpeech::noun] = {"esseri"};
  word_forms.typed[it]["rosso"][PartOfSpeech::adjective] = {"rossa", "rossi"};
  struct Case {
    Language language;
    const char* word;
    PartOfSpeech kind;
    Forms forms;
  };
  const Case cases[] = {
      {Language::german, "sein", PartOfSpeech::verb, {"seine", "ist", "war"}},
      {Language::german, "sein", PartOfSpeech::pronoun, {"seine"}},  // his: no ist
      {Language::italian, "essere", PartOfSpeech::noun, {"esseri"}},
      {Language::italian, "essere", PartOfSpeech::unknown, {"esseri", "sono"}},
      {Language::italian, "rosso", PartOfSpeech::noun, {"rossa", "rossi"}},  // an adjective used as a noun
      {Language::italian, "rosso", PartOfSpeech::verb, {}},
      {Language::italian, "casa", PartOfSpeech::noun, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(word_forms.forms_of(c.language, c.word, c.kind), c.forms) << c.word;

  word_forms.lemmas[static_cast<std::size_t>(Language::english)]["cases"] = {"case"};
  word_forms.lemmas[static_cast<std::size_t>(Language::english)]["box"] = {"box"};
  word_forms.lemmas[static_cast<std::size_t>(Language::english)]["stairs"] = {"stair"};
  word_forms.roots[static_cast<std::size_t>(Language::english)] = {"case", "box", "stairs"};
  EXPECT_TRUE(word_forms.keeps_alternative(Language::english, "stairs", "staircase"));  // no headword stair
  EXPECT_FALSE(word_forms.keeps_alternative(Language::english, "cases", "box"));
  EXPECT_TRUE(word_forms.keeps_alternative(Language::english, "box", "case"));
  EXPECT_TRUE(word_forms.keeps_alternative(Language::english, "unknown", "box"));
  EXPECT_TRUE(word_forms.keeps_alternative(Language::french, "cases", "boîte"));
  EXPECT_FALSE(word_forms.keeps_alternative(Language::english, "unfortunately", "fortunately"));
}

TEST(FormRules, TheCleaningDropsFormsNoHeadwordCanHold) {
  WordForms word_forms;
  word_forms.forms[0]["go"] = {"went", "go(es)", "went"};
  word_forms.typed[0]["be"][PartOfSpeech::verb] = {"is", "sb.", "was"};
  CleanCounts counts;
  word_forms.clean(counts);
  EXPECT_EQ(word_forms.forms[0]["go"], Forms{"went"});
  EXPECT_EQ(word_forms.typed[0]["be"][PartOfSpeech::verb], (Forms{"is", "was"}));
  EXPECT_EQ(counts.unfit, 2u);
}

// The installed analysers themselves, through lt-paradigm and lt-proc.
TEST(FormTools, TheAnalysersGiveWholeParadigmsAndNoDerivations) {
  const auto analysers = apertium_analysers("/usr/share/apertium");
  for (const auto& list : analysers)
    for (const std::filesystem::path& analyser : list)
      if (!std::filesystem::exists(analyser)) GTEST_SKIP() << analyser << " is not installed (Debian packages apertium-*)";
  std::string error;
  struct Case {
    Language language;
    const char* lemma;
    PartOfSpeech kind;
    Forms some_forms;
  };
  const Case cases[] = {
      {Language::english, "go", PartOfSpeech::verb, {"went", "gone", "goes"}},
      {Language::english, "be", PartOfSpeech::verb, {"is", "was", "were", "been"}},
      {Language::english, "have", PartOfSpeech::verb, {"has", "had"}},
      {Language::english, "tooth", PartOfSpeech::noun, {"teeth"}},
      {Language::french, "aller", PartOfSpeech::verb, {"va", "irai", "allons", "allé"}},
      {Language::french, "être", PartOfSpeech::verb, {"est", "était", "sont", "fut"}},
      {Language::spanish, "ser", PartOfSpeech::verb, {"es", "fue", "son", "era"}},
      {Language::italian, "essere", PartOfSpeech::verb, {"sono", "è", "era", "fu"}},
      {Language::italian, "potere", PartOfSpeech::verb, {"può", "posso"}},
      {Language::italian, "avere", PartOfSpeech::verb, {"ho", "ha", "hanno"}},
      {Language::italian, "libro", PartOfSpeech::noun, {"libri"}},
  };
  for (const Case& c : cases) {
    const auto& list = analysers[static_cast<std::size_t>(c.language)];
    const std::optional<Paradigms> paradigms = analyser_paradigms(list, {c.lemma}, error);
    if (!paradigms && error.find("cannot run") != std::string::npos) GTEST_SKIP() << error;
    ASSERT_TRUE(paradigms) << error;
    const Forms& forms = paradigms->forms.at(c.lemma).at(c.kind);
    for (const std::string& form : c.some_forms)
      EXPECT_NE(std::find(forms.begin(), forms.end(), form), forms.end()) << c.lemma << " lacks " << form;
  }
  // Non-words and derived words are no forms of these lemmas.
  const struct {
    Language language;
    const char* lemma;
    Forms not_forms;
  } derived[] = {
      {Language::english, "able", {"unable"}},
      {Language::english, "happy", {"happiness", "unhappy"}},
      {Language::english, "tooth", {"tooths"}},
      {Language::french, "aller", {"alle", "allent", "allera"}},
      {Language::italian, "potere", {"poto", "potono"}},
  };
  for (const auto& d : derived) {
    std::optional<Paradigms> paradigms =
        analyser_paradigms(analysers[static_cast<std::size_t>(d.language)], {d.lemma}, error);
    ASSERT_TRUE(paradigms) << error;
    for (const auto& [kind, forms] : paradigms->forms[d.lemma])
      for (const std::string& form : d.not_forms)
        EXPECT_EQ(std::find(forms.begin(), forms.end(), form), forms.end()) << d.lemma << " has " << form;
  }
  const auto lemmas = analyser_lemmas(analysers[0], {"cases", "unable", "pomme de terre"}, error);
  ASSERT_TRUE(lemmas) << error;
  EXPECT_EQ(lemmas->at("cases"), std::set<std::string>{"case"});
  EXPECT_EQ(lemmas->at("unable"), std::set<std::string>{"unable"});
  EXPECT_FALSE(lemmas->count("pomme de terre"));  // words with blanks are not asked
}

TEST(FormTools, HunspellNamesTheWordsItRejects) {
  if (!std::filesystem::exists("/usr/share/hunspell/fr.dic")) GTEST_SKIP() << "hunspell-fr is not installed";
  std::string error;
  const auto rejected = hunspell_rejects("/usr/share/hunspell/fr", {"va", "allent", "lecteures", "chevaux", "pomme de terre"}, error);
  if (!rejected && error.find("cannot run") != std::string::npos) GTEST_SKIP() << error;
  ASSERT_TRUE(rejected) << error;
  EXPECT_EQ(*rejected, (std::set<std::string>{"allent", "lecteures"}));
}

}  // namespace
}  // namespace quilmar::importer
