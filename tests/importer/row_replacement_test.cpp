// Mending a refused candidate: an Italian word carried by one link gives way to the
// Italian word that two other languages of the sense confirm; with no such word, or with a
// fault of the word's own (another part of speech), the candidate stays refused; and the
// search keeps the mended sense when its refinement settles on the carried word.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "importer/row_replacement.h"

namespace quilmar::importer {
namespace {

using L = Language;

struct Link5 {
  L from;
  const char* word;
  L to;
  const char* other;
  int rank = 0;
};

TranslationGraph graph_of(const std::vector<Link5>& links) {
  TranslationGraph graph;
  for (const Link5& t : links)
    graph.add_translation(t.from, graph.intern(t.from, t.word), t.to, graph.intern(t.to, t.other), t.rank);
  graph.finish();
  return graph;
}

// capsule / gélule / cápsula / Kapsel linked on all their pairs, and Italian cuore given
// for English capsule only; extra holds the Italian alternatives.
std::vector<Link5> capsule_links(const std::vector<Link5>& extra) {
  std::vector<Link5> t;
  const char* words[] = {"capsule", "gélule", "cápsula", "Kapsel"};
  for (int a = 0; a < 4; ++a)
    for (int b = a + 1; b < 4; ++b) t.push_back({static_cast<L>(a), words[a], static_cast<L>(b), words[b]});
  t.push_back({L::english, "capsule", L::italian, "cuore"});
  t.insert(t.end(), extra.begin(), extra.end());
  return t;
}

SenseTuple tuple_of(const TranslationGraph& graph, const std::vector<const char*>& words) {
  std::array<TranslationGraph::WordId, LANGUAGE_COUNT> ids{};
  for (std::size_t l = 0; l < LANGUAGE_COUNT; ++l) ids[l] = *graph.find(static_cast<L>(l), words[l]);
  return evaluate(graph, ids);
}

void link_apertium(const TranslationGraph& graph, ApertiumLexicon& lexicon, const char* spanish, const char* italian) {
  lexicon.add_link(L::spanish, *graph.find(L::spanish, spanish), Gender::feminine, L::italian,
                   *graph.find(L::italian, italian), Gender::feminine);
}

TEST(RowReplacement, AnUnconfirmedWordTakesTheWordTwoLanguagesConfirm) {
  struct Case {
    const char* name;
    std::vector<Link5> extra;
    const char* apertium_italian;  // linked to cápsula by Apertium; nullptr: none
    const char* mended;            // nullptr: not mended
  };
  const Case cases[] = {
      {"two FreeDict links", {{L::spanish, "cápsula", L::italian, "capsula"}, {L::german, "Kapsel", L::italian, "capsula"}},
       nullptr, "capsula"},
      {"no confirmed alternative", {{L::german, "Kapsel", L::italian, "capsula"}, {L::french, "gélule", L::italian, "pillola"}},
       nullptr, nullptr},
      {"an Apertium link is the second language", {{L::german, "Kapsel", L::italian, "capsula"}}, "capsula", "capsula"},
      // bossolo has two languages, capsula three: the better confirmed word wins.
      {"the best confirmed word",
       {{L::spanish, "cápsula", L::italian, "bossolo"}, {L::german, "Kapsel", L::italian, "bossolo"},
        {L::spanish, "cápsula", L::italian, "capsula"}, {L::german, "Kapsel", L::italian, "capsula"},
        {L::french, "gélule", L::italian, "capsula"}},
       nullptr, "capsula"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TranslationGraph graph = graph_of(capsule_links(c.extra));
    ApertiumLexicon lexicon;
    if (c.apertium_italian) link_apertium(graph, lexicon, "cápsula", c.apertium_italian);
    const RowVetting vetting(graph, &lexicon, nullptr, RowRules{});
    const RowReplacement replacement(graph, vetting, 5);
    const SenseTuple cuore = tuple_of(graph, {"capsule", "gélule", "cápsula", "Kapsel", "cuore"});
    ASSERT_EQ(vetting.fault(cuore), RowFault::unconfirmed);
    ReplacementTally tally;
    const std::optional<SenseTuple> mended = replacement.mend(cuore, tally);
    EXPECT_EQ(tally.tried, 1u);
    if (!c.mended) {
      EXPECT_FALSE(mended);
      EXPECT_EQ(tally.mended, 0u);
      continue;
    }
    ASSERT_TRUE(mended);
    EXPECT_EQ(graph.word(L::italian, mended->words[4]), c.mended);
    EXPECT_EQ(vetting.fault(*mended), RowFault::none);
    // The other rows stay, and the pairs are counted again for the new word.
    for (std::size_t l = 0; l < 4; ++l) EXPECT_EQ(mended->words[l], cuore.words[l]);
    EXPECT_EQ(mended->confirmations, evaluate(graph, mended->words).confirmations);
    EXPECT_EQ(tally.mended, 1u);
    EXPECT_EQ(tally.replaced[4], 1u);
  }
}

TEST(RowReplacement, AWordOfAnotherPartOfSpeechIsNotReplaced) {
  TranslationGraph graph = graph_of(capsule_links({{L::spanish, "cápsula", L::italian, "capsula"},
                                                   {L::german, "Kapsel", L::italian, "capsula"}}));
  for (L l : {L::english, L::french, L::german})
    graph.add_tags(l, *graph.find(l, l == L::english ? "capsule" : l == L::french ? "gélule" : "Kapsel"),
                   {PartOfSpeech::noun, Gender::none, false});
  ApertiumLexicon lexicon;
  lexicon.add_reading(L::spanish, *graph.find(L::spanish, "cápsula"), WordReading{true, true, pos_bit(PartOfSpeech::verb), 0});
  const RowVetting vetting(graph, &lexicon, nullptr, RowRules{});
  const SenseTuple cuore = tuple_of(graph, {"capsule", "gélule", "cápsula", "Kapsel", "cuore"});
  ASSERT_EQ(vetting.fault(cuore, L::spanish), RowFault::part_of_speech);
  ReplacementTally tally;
  EXPECT_FALSE(RowReplacement(graph, vetting, 5).mend(cuore, tally));
  EXPECT_EQ(tally.tried, 0u);
}

TEST(RowReplacement, TheSearchKeepsTheMendedSenseWhenRefinementPicksTheCarriedWord) {
  // cuore is given both ways and first, capsula one way and late, so every grown candidate
  // settles on cuore; only Apertium's cápsula-capsula link confirms capsula twice.
  const TranslationGraph graph =
      graph_of(capsule_links({{L::italian, "cuore", L::english, "capsule"}, {L::german, "Kapsel", L::italian, "capsula", 200}}));
  ApertiumLexicon lexicon;
  link_apertium(graph, lexicon, "cápsula", "capsula");
  const RowVetting vetting(graph, &lexicon, nullptr, RowRules{});
  const RowReplacement replacement(graph, vetting, 5);
  ReplacementTally tally;
  SenseOptions options;
  options.accept = [&](const SenseTuple& sense) { return vetting.fault(sense) == RowFault::none; };
  EXPECT_TRUE(find_senses(graph, options).senses.empty());
  options.mend = [&](const SenseTuple& sense) { return replacement.mend(sense, tally); };
  const SenseSearch search = find_senses(graph, options);
  ASSERT_EQ(search.senses.size(), 1u);
  EXPECT_EQ(graph.word(L::italian, search.senses[0].words[4]), "capsula");
  EXPECT_EQ(graph.word(L::english, search.senses[0].words[0]), "capsule");
}

}  // namespace
}  // namespace quilmar::importer
