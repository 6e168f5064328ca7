// The checks a row word passes: Apertium's stream lines read, the spelling rules (glued
// abbreviations, certain mends, the allow-list), the confirmation of each word of a sense
// by two other languages or a part of speech that fits, and the search keeping the
// confirmed sense of a word instead of one carried by a single link.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "importer/apertium_stream.h"
#include "importer/row_confirmation.h"
#include "importer/row_spelling.h"

namespace quilmar::importer {
namespace {

using L = Language;

TEST(ApertiumStream, ReadsAnalysesTranslationsAndUnknownWords) {
  const std::vector<StreamUnit> units = parse_stream_line(
      "^cura/cura<n><f><sg>/curare<vblex><pri><p3><sg>$ ^xyz/*xyz$ ^hot dog<n>/@hot dog<n>$ "
      "^capitale/capitare<vblex><imp><p2><sg>+lo<prn><enc>/capitale<n><m><sg>$");
  ASSERT_EQ(units.size(), 4u);
  ASSERT_EQ(units[0].forms.size(), 2u);
  EXPECT_EQ(units[0].forms[0].lemma, "cura");
  EXPECT_EQ(units[0].forms[0].pos(), PartOfSpeech::noun);
  EXPECT_EQ(units[0].forms[0].gender(), Gender::feminine);
  EXPECT_EQ(units[0].forms[0].unit(), "^cura<n><f><sg>$");
  EXPECT_EQ(units[0].forms[1].pos(), PartOfSpeech::verb);
  EXPECT_EQ(units[0].forms[1].gender(), Gender::none);
  EXPECT_TRUE(units[1].forms.empty());  // unknown to the analyser
  EXPECT_TRUE(units[2].forms.empty());  // unknown to the bilingual dictionary
  // A compound reading (verb + pronoun) is no reading of the word itself.
  ASSERT_EQ(units[3].forms.size(), 1u);
  EXPECT_EQ(units[3].forms[0].gender(), Gender::masculine);
  EXPECT_TRUE(parse_stream_line("^Nizza<np><loc>/Nizza<np><loc><m><sg>$")[0].forms[0].proper_noun());
}

TEST(ApertiumStream, EscapedCharactersDoNotSplitUnitsOrReadings) {
  const std::vector<StreamUnit> units = parse_stream_line("^a\\/b/a\\/b<n><mf><sg>$ \\^x ^c/c<adj>$");
  ASSERT_EQ(units.size(), 2u);
  EXPECT_EQ(units[0].surface, "a\\/b");
  ASSERT_EQ(units[0].forms.size(), 1u);
  EXPECT_EQ(units[0].forms[0].gender(), Gender::none);  // mf is either
  EXPECT_EQ(units[1].forms[0].pos(), PartOfSpeech::adjective);
  for (const char* word : {"a/b", "x^", "<n>", "", "two\nlines"}) EXPECT_FALSE(plain_stream_text(word)) << word;
  EXPECT_TRUE(plain_stream_text("pomme de terre"));
}

TEST(RowSpelling, GluedAbbreviationsAreCutOff) {
  struct Case {
    const char* word;
    const char* cut;  // nullptr: left alone
  };
  const Case cases[] = {
      {"hertzHz", "hertz"},     {"Old TestamentOT", "Old Testament"}, {"chief financial officerCFO", "chief financial officer"},
      {"GermanyFRG", "Germany"}, {"McDonald", nullptr},               {"hertz", nullptr},
      {"iPhone", nullptr},      {"OT", nullptr},                      {"TestamentOTAN", "Testament"},
  };
  for (const Case& c : cases) {
    const std::optional<std::string> cut = without_glued_abbreviation(c.word);
    if (c.cut)
      EXPECT_EQ(cut.value_or("(none)"), c.cut) << c.word;
    else
      EXPECT_FALSE(cut) << c.word << " -> " << *cut;
  }
}

TEST(RowSpelling, OneEditCountsCharactersNotBytes) {
  EXPECT_TRUE(one_edit_apart("dificil", "difícil"));   // one accent
  EXPECT_TRUE(one_edit_apart("teritorio", "territorio"));  // one inserted
  EXPECT_TRUE(one_edit_apart("strech", "stretch"));
  EXPECT_TRUE(one_edit_apart("form", "from"));  // two swapped
  // Two words one edit away each: which one was meant is not certain.
  EXPECT_TRUE(one_edit_apart("pierra", "pietra"));
  EXPECT_TRUE(one_edit_apart("pierra", "piedra"));
  EXPECT_FALSE(one_edit_apart("casa", "casa"));
  EXPECT_FALSE(one_edit_apart("catedrale", "cattedra"));
  EXPECT_FALSE(one_edit_apart("abc", "cba"));
}

TEST(RowSpelling, OnlyACertainSuggestionMends) {
  EXPECT_EQ(hunspell_suggestions("& dificil 2 0: difícil, Dificil"), (std::vector<std::string>{"difícil", "Dificil"}));
  EXPECT_TRUE(hunspell_suggestions("# xyzzy 0").empty());
  EXPECT_TRUE(hunspell_suggestions("*").empty());
  const std::set<std::string> source = {"difícil", "détective", "défectif", "pierna", "piedra", "stretch", "territorio"};
  const auto is_source = [&](const std::string& w) { return source.count(w) != 0; };
  // The capitalised word itself is no other spelling.
  EXPECT_EQ(certain_mend("dificil", {"difícil", "Dificil"}, is_source).value_or(""), "difícil");
  EXPECT_EQ(certain_mend("teritorio", {"territorio"}, is_source).value_or(""), "territorio");
  // Two suggestions: not certain, even where only one is one edit away (défectif is, for
  // détectif, and is no detective).
  EXPECT_FALSE(certain_mend("détectif", {"défectif", "détective"}, is_source));
  EXPECT_FALSE(certain_mend("pierra", {"pirra", "perra", "pierna", "piedra"}, is_source));
  EXPECT_FALSE(certain_mend("strech", {"stretch", "strength"}, is_source));
  // The one suggestion must be a word of the sources, and one edit away.
  EXPECT_FALSE(certain_mend("panka", {"parka"}, is_source));
  EXPECT_FALSE(certain_mend("detectiv", {"détective"}, is_source));
}

TEST(RowSpelling, AllowListWantsAReasonOnEveryLine) {
  std::string error;
  const auto words = read_allow_list("# comment\n\nde\tMinze\tstandard spelling, missing from hunspell-de-de\n", error);
  ASSERT_TRUE(words) << error;
  EXPECT_EQ((*words)[static_cast<std::size_t>(L::german)], (std::set<std::string>{"Minze"}));
  EXPECT_FALSE(read_allow_list("de\tMinze\n", error));
  EXPECT_NE(error.find("line 1"), std::string::npos);
  EXPECT_FALSE(read_allow_list("de\tMinze\tok\nxx\tword\treason\n", error));
  EXPECT_NE(error.find("line 2"), std::string::npos);
}

struct Link5 {
  L from;
  const char* word;
  L to;
  const char* other;
};

TranslationGraph graph_of(const std::vector<Link5>& links) {
  TranslationGraph graph;
  for (const Link5& t : links) graph.add_translation(t.from, graph.intern(t.from, t.word), t.to, graph.intern(t.to, t.other), 0);
  graph.finish();
  return graph;
}

// capsule / gélule / cápsula / Kapsel confirmed on all their pairs; Italian cuore linked to
// English capsule only (one thin link), capsula to Spanish and German.
std::vector<Link5> capsule_links(bool with_capsula) {
  std::vector<Link5> t;
  const char* words[] = {"capsule", "gélule", "cápsula", "Kapsel"};
  for (int a = 0; a < 4; ++a)
    for (int b = a + 1; b < 4; ++b) t.push_back({static_cast<L>(a), words[a], static_cast<L>(b), words[b]});
  t.push_back({L::english, "capsule", L::italian, "cuore"});
  if (with_capsula) {
    t.push_back({L::spanish, "cápsula", L::italian, "capsula"});
    t.push_back({L::german, "Kapsel", L::italian, "capsula"});
  }
  return t;
}

SenseTuple tuple_of(const TranslationGraph& graph, const std::vector<const char*>& words) {
  std::array<TranslationGraph::WordId, LANGUAGE_COUNT> ids{};
  for (std::size_t l = 0; l < LANGUAGE_COUNT; ++l) ids[l] = *graph.find(static_cast<L>(l), words[l]);
  return evaluate(graph, ids);
}

TEST(RowConfirmation, AWordNeedsTwoLanguagesOrAnApertiumLink) {
  const TranslationGraph graph = graph_of(capsule_links(true));
  const RowVetting rows(graph, nullptr, nullptr, RowRules{});
  const SenseTuple cuore = tuple_of(graph, {"capsule", "gélule", "cápsula", "Kapsel", "cuore"});
  EXPECT_EQ(cuore.confirmations, 7);  // the tuple as a whole is well confirmed
  EXPECT_EQ(rows.fault(cuore, L::italian), RowFault::unconfirmed);
  EXPECT_EQ(rows.fault(cuore, L::english), RowFault::none);
  EXPECT_EQ(rows.weakest_links(cuore), 1);
  const SenseTuple capsula = tuple_of(graph, {"capsule", "gélule", "cápsula", "Kapsel", "capsula"});
  EXPECT_EQ(rows.fault(capsula), RowFault::none);

  // A bilingual dictionary of Apertium is a second language for cuore... if it gives it.
  ApertiumLexicon lexicon;
  lexicon.add_link(L::spanish, *graph.find(L::spanish, "cápsula"), Gender::feminine, L::italian,
                   *graph.find(L::italian, "cuore"), Gender::masculine);
  const RowVetting with_apertium(graph, &lexicon, nullptr, RowRules{});
  EXPECT_EQ(with_apertium.links(cuore, L::italian).all, 2);
  EXPECT_EQ(with_apertium.links(cuore, L::italian).apertium_only, 1);
  EXPECT_EQ(with_apertium.fault(cuore, L::italian), RowFault::none);
}

TEST(RowConfirmation, AVerbInANounSenseIsRefused) {
  std::vector<Link5> t;
  const char* words[] = {"curd", "caillé", "cuajada", "Quark", "rompere"};
  for (int a = 0; a < 5; ++a)
    for (int b = a + 1; b < 5; ++b) t.push_back({static_cast<L>(a), words[a], static_cast<L>(b), words[b]});
  TranslationGraph graph = graph_of(t);
  for (int l = 0; l < 4; ++l) graph.add_tags(static_cast<L>(l), *graph.find(static_cast<L>(l), words[l]), {PartOfSpeech::noun, Gender::none, false});
  const SenseTuple sense = tuple_of(graph, {"curd", "caillé", "cuajada", "Quark", "rompere"});
  ApertiumLexicon lexicon;
  const auto rompere = *graph.find(L::italian, "rompere");
  lexicon.add_reading(L::italian, rompere, WordReading{true, true, pos_bit(PartOfSpeech::verb), 0});
  EXPECT_EQ(RowVetting(graph, &lexicon, nullptr, RowRules{}).fault(sense, L::italian), RowFault::part_of_speech);
  // A word that is both (a noun reading too) stands.
  lexicon.add_reading(L::italian, rompere,
                      WordReading{true, true, pos_bit(PartOfSpeech::verb) | pos_bit(PartOfSpeech::noun), 0});
  EXPECT_EQ(RowVetting(graph, &lexicon, nullptr, RowRules{}).fault(sense, L::italian), RowFault::none);
}

TEST(RowConfirmation, TheSearchKeepsTheConfirmedSenseInsteadOfTheCarriedOne) {
  for (bool with_capsula : {false, true}) {
    const TranslationGraph graph = graph_of(capsule_links(with_capsula));
    const RowVetting rows(graph, nullptr, nullptr, RowRules{});
    SenseOptions options;
    const SenseSearch unchecked = find_senses(graph, options);
    options.accept = [&](const SenseTuple& sense) { return rows.fault(sense) == RowFault::none; };
    const SenseSearch checked = find_senses(graph, options);
    std::vector<std::string> italian;
    for (const SenseTuple& sense : checked.senses) italian.push_back(graph.word(L::italian, sense.words[4]));
    if (with_capsula) {
      EXPECT_EQ(italian, std::vector<std::string>{"capsula"});
    } else {
      // Without a confirmed Italian word the sense is not kept at all.
      ASSERT_EQ(unchecked.senses.size(), 1u);
      EXPECT_EQ(graph.word(L::italian, unchecked.senses[0].words[4]), "cuore");
      EXPECT_TRUE(italian.empty());
    }
  }
}

}  // namespace
}  // namespace quilmar::importer
