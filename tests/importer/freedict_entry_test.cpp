// Parsing FreeDict entries of the shapes the Debian packages hold: the English-German
// and German-English entries with tags, labels, examples and cross references, and the
// plainer Ergane-derived entries with numbered senses.
#include <gtest/gtest.h>

#include "importer/freedict_entry.h"

namespace quilmar::importer {
namespace {

TEST(FreedictGrammar, ReadsTagInsides) {
  struct Case {
    const char* tags;
    Grammar grammar;
  };
  const Case cases[] = {
      {"n, fem", {PartOfSpeech::noun, Gender::feminine, false}},
      {"fem, n, sg", {PartOfSpeech::noun, Gender::feminine, false}},
      {"masc", {PartOfSpeech::noun, Gender::masculine, false}},
      {"neut", {PartOfSpeech::noun, Gender::neuter, false}},
      {"masc, fem, n, sg", {PartOfSpeech::noun, Gender::none, false}},
      {"pl", {PartOfSpeech::unknown, Gender::none, true}},
      {"pl, n", {PartOfSpeech::noun, Gender::none, true}},
      {"v, trans", {PartOfSpeech::verb, Gender::none, false}},
      {"vt", {PartOfSpeech::verb, Gender::none, false}},
      {"adj", {PartOfSpeech::adjective, Gender::none, false}},
      {"adj, adv", {PartOfSpeech::adjective, Gender::none, false}},
      {"pron, rel", {PartOfSpeech::pronoun, Gender::none, false}},
      {"", {}},
      {"something else", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(parse_grammar(c.tags), c.grammar) << c.tags;
}

TEST(FreedictEntry, EnglishGermanEntryWithExamplesAndReferences) {
  const Entry entry = parse_entry(
      "house /hˈaʊs/\n"
      "Haus <neut>\n"
      "      \"build a house\"  - ein Haus bauen\n"
      "      \"I don't get out of the house much.\"  - Ich komm nicht viel aus dem Haus.\n"
      " see: {houses}, {open house}, {carriage free}\n"
      "\n");
  EXPECT_EQ(entry.headword, "house");
  ASSERT_EQ(entry.senses.size(), 1u);
  ASSERT_EQ(entry.senses[0].translations.size(), 1u);
  EXPECT_EQ(entry.senses[0].translations[0].text, "Haus");
  EXPECT_EQ(entry.senses[0].translations[0].grammar.gender, Gender::neuter);
  EXPECT_EQ(entry.see, (std::vector<std::string>{"houses", "open house", "carriage free"}));
  EXPECT_EQ(entry.examples, 2);
  EXPECT_GT(entry.richness(), 0);
}

TEST(FreedictEntry, LabelsBelongToTheirTranslationOrToTheWholeLine) {
  const Entry entry = parse_entry(
      "earth /ˈɜːθ/\n"
      " [Br.]  [coll.] Erdungsleiter <masc>, Erdungsleitung <fem>, Schutzleiter <masc>\n"
      "   Synonyms: {earth wire}, {ground wire}\n"
      "         Note: of a burrowing animal\n");
  ASSERT_EQ(entry.senses.size(), 1u);
  const auto& translations = entry.senses[0].translations;
  ASSERT_EQ(translations.size(), 3u);
  for (const Translation& t : translations) EXPECT_EQ(t.labels, (std::vector<std::string>{"Br.", "coll."}));
  EXPECT_EQ(translations[1].text, "Erdungsleitung");
  EXPECT_EQ(translations[1].grammar.gender, Gender::feminine);
  EXPECT_EQ(entry.synonyms, (std::vector<std::string>{"earth wire", "ground wire"}));

  const Entry light = parse_entry("light /lˈaɪt/\nLicht <fem>, Tageslicht <neut> [geh.] , Öffentlichkeit <fem> [übtr.]\n");
  const auto& l = light.senses.at(0).translations;
  ASSERT_EQ(l.size(), 3u);
  EXPECT_TRUE(l[0].labels.empty());
  EXPECT_EQ(l[1].labels, std::vector<std::string>{"geh."});
  EXPECT_EQ(l[2].text, "Öffentlichkeit");
  EXPECT_EQ(l[2].labels, std::vector<std::string>{"übtr."});
}

TEST(FreedictEntry, HeadwordLineWithInflectionsAbbreviationAndTag) {
  const Entry go = parse_entry(
      "go /ɡˈəʊ/ (went /wˈɛnt/ <>, gone /ɡˈɒn/ <>) <v>\ngehen <v, intr>\n      \"he/she goes\"  - er/sie geht\n");
  EXPECT_EQ(go.headword, "go");
  EXPECT_EQ(go.inflections, (std::vector<std::string>{"went", "gone"}));
  EXPECT_EQ(go.grammar.pos, PartOfSpeech::verb);
  EXPECT_EQ(go.senses.at(0).translations.at(0).grammar.pos, PartOfSpeech::verb);

  // An abbreviation in the parentheses is no inflection.
  const Entry ampere = parse_entry("Ampere /ˈampərə/ (A /ˈɑː/) <neut, n, sg>\nampere <n>\n");
  EXPECT_EQ(ampere.headword, "Ampere");
  EXPECT_TRUE(ampere.inflections.empty());
  EXPECT_EQ(ampere.grammar.gender, Gender::neuter);

  // Phonetics that hold parentheses of their own.
  const Entry sitter = parse_entry("baby-sitter /(en)bˈeɪbi(fr) sitˈe/ <n, fem>\nbaby-sitter\n");
  EXPECT_EQ(sitter.headword, "baby-sitter");
  EXPECT_EQ(sitter.grammar.gender, Gender::feminine);

  // Two spellings joined by " / " before the phonetics.
  const Entry spellings = parse_entry("pulverize / pulverise sth. /pˈʌlvəɹaɪz/\netw. zermahlen <v, trans>\n");
  EXPECT_EQ(spellings.headword, "pulverize / pulverise sth.");

  const Entry plural = parse_entry("Häuser /hˈɔøzɜ/ <pl>\nhouses\n see: {Haus}, {frei Haus}\n");
  EXPECT_TRUE(plural.grammar.plural);
  EXPECT_EQ(plural.see.front(), "Haus");
}

TEST(FreedictEntry, NumberedSensesOfTheErganeDictionaries) {
  const Entry entry = parse_entry("light /lait/\n1. allumer, enflammer\n2. clair\n3. lumière\n");
  EXPECT_EQ(entry.headword, "light");
  ASSERT_EQ(entry.senses.size(), 3u);
  EXPECT_EQ(entry.senses[0].translations.size(), 2u);
  EXPECT_EQ(entry.senses[0].translations[1].text, "enflammer");
  EXPECT_EQ(entry.senses[2].translations[0].text, "lumière");

  const Entry french = parse_entry("maison /mɛzɔ̃/ <n, fem>\nhouse\n");
  EXPECT_EQ(french.headword, "maison");
  EXPECT_EQ(french.grammar.pos, PartOfSpeech::noun);
  EXPECT_EQ(french.grammar.gender, Gender::feminine);
  EXPECT_EQ(french.senses.at(0).translations.at(0).text, "house");

  // Commas inside brackets do not split a translation; blank runs collapse.
  const Entry phrase = parse_entry("x /x/\netw. (an jdn., an etw.)   abgeben <v>\n");
  ASSERT_EQ(phrase.senses.at(0).translations.size(), 1u);
  EXPECT_EQ(phrase.senses[0].translations[0].text, "etw. (an jdn., an etw.) abgeben");
}

TEST(FreedictEntry, OddTextGivesNoCrashAndLittleEntry) {
  EXPECT_EQ(parse_entry("").headword, "");
  const Entry open_tag = parse_entry("word /unclosed\nHaus <neut\n[label without end\n");
  EXPECT_EQ(open_tag.headword, "word");
  EXPECT_FALSE(open_tag.senses.empty());
  const Entry no_phonetics = parse_entry("\n\nmot <n, masc>\nword\n");
  EXPECT_EQ(no_phonetics.headword, "mot");
  EXPECT_EQ(no_phonetics.grammar.gender, Gender::masculine);
}

}  // namespace
}  // namespace quilmar::importer

namespace quilmar::importer {
namespace {

// The FreeDict+WikDict layout: a definition line in the headword's language after each
// sense's translations, stray sense numbers, and "<n, n>" for a neuter noun.
TEST(FreedictEntry, WikDictDefinitionLinesAreNoTranslations) {
  struct Case {
    const char* text;
    std::vector<std::vector<std::string>> senses;
  };
  const Case cases[] = {
      {"chaise /ʃɛz/ <n, fem>\nsilla\nSiège avec dossier, sans accoudoir\n", {{"silla"}}},
      {"chaise /ʃɛz/ <n, fem>\n1. Stuhl\nSiège avec dossier\n2. Halbkutsche\nVoiture hippomobile\n",
       {{"Stuhl"}, {"Halbkutsche"}}},
      {"manger /mɑ̃.ʒe/ <v>\ncomer 2.\nMâcher et avaler\n 3.\nSe nourrir, en parlant\n", {{"comer"}}},
      {"Abwicklung /ˈapvɪklʊŋ/ <n, fem>\n1. exécution, réalisation\nder Abschluss, eines Vertrages\n",
       {{"exécution", "réalisation"}}},
  };
  for (const Case& c : cases) {
    const Entry entry = parse_entry(c.text, EntryStyle::wikdict);
    std::vector<std::vector<std::string>> senses;
    for (const Sense& sense : entry.senses) {
      senses.emplace_back();
      for (const Translation& translation : sense.translations) senses.back().push_back(translation.text);
    }
    EXPECT_EQ(senses, c.senses) << c.text;
  }
  // The classic layout reads every line as translations.
  EXPECT_EQ(parse_entry("casa /kˈaza/\n1. house\nhome\n").senses.size(), 2u);
  EXPECT_EQ(parse_grammar("n, n"), (Grammar{PartOfSpeech::noun, Gender::neuter, false}));
  EXPECT_EQ(parse_grammar("n, f"), (Grammar{PartOfSpeech::noun, Gender::feminine, false}));
}

}  // namespace
}  // namespace quilmar::importer
