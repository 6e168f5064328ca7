// Senses confirmed across the ten language pairs, on small graphs: the word best
// confirmed wins its row, senses of one word stay apart, near-copies are left out, and
// the meanings carry the extra headwords and forms that lead to them.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "importer/freedict_graph.h"
#include "importer/freedict_meanings.h"
#include "importer/freedict_senses.h"

namespace quilmar::importer {
namespace {

using L = Language;

struct Translation {
  L from;
  const char* word;
  L to;
  const char* other;
};

// Every pair of the five words linked, as translations given by the lower language.
std::vector<Translation> full_sense(const char* en, const char* fr, const char* es, const char* de, const char* it) {
  const char* words[] = {en, fr, es, de, it};
  std::vector<Translation> out;
  for (int a = 0; a < 5; ++a)
    for (int b = a + 1; b < 5; ++b) out.push_back({static_cast<L>(a), words[a], static_cast<L>(b), words[b]});
  return out;
}

// A graph of the given translations, each given by the dictionary of `from`.
TranslationGraph graph_from(const std::vector<Translation>& translations) {
  TranslationGraph graph;
  for (const Translation& t : translations)
    graph.add_translation(t.from, graph.intern(t.from, t.word), t.to, graph.intern(t.to, t.other), 0);
  graph.finish();
  return graph;
}

std::string shown(const TranslationGraph& graph, const SenseTuple& sense) {
  std::string out;
  for (std::size_t l = 0; l < LANGUAGE_COUNT; ++l) {
    if (l) out += " / ";
    out += graph.word(static_cast<L>(l), sense.words[l]);
  }
  return out;
}

TEST(FreedictGraph, PairIndexNamesEachPairOnce) {
  std::set<int> seen;
  for (int a = 0; a < 5; ++a)
    for (int b = 0; b < 5; ++b) {
      if (a == b) continue;
      const int index = pair_index(static_cast<L>(a), static_cast<L>(b));
      EXPECT_EQ(index, pair_index(static_cast<L>(b), static_cast<L>(a)));
      ASSERT_GE(index, 0);
      ASSERT_LT(index, PAIR_COUNT);
      seen.insert(index);
    }
  EXPECT_EQ(seen.size(), 10u);
}

TEST(FreedictGraph, LinkGivenBothWaysOutweighsOneWay) {
  TranslationGraph graph;
  const int house = graph.intern(L::english, "house");
  const int maison = graph.intern(L::french, "maison");
  const int domicile = graph.intern(L::french, "domicile");
  graph.add_translation(L::english, house, L::french, domicile, 0);
  graph.add_translation(L::english, house, L::french, maison, 1);
  graph.add_translation(L::french, maison, L::english, house, 0);
  graph.finish();
  const Link* both = graph.link(L::french, maison, L::english, house);
  ASSERT_NE(both, nullptr);
  EXPECT_TRUE(both->both_ways());
  EXPECT_FALSE(graph.link(L::english, house, L::french, domicile)->both_ways());
  EXPECT_GT(link_weight(*both), link_weight(*graph.link(L::english, house, L::french, domicile)));
  EXPECT_EQ(graph.neighbours(L::english, house, L::french).front(), maison);  // best link first
  EXPECT_EQ(graph.link(L::english, house, L::german, 0), nullptr);
}

TEST(FreedictGraph, GenderIsTheOneMostTagsGive) {
  TranslationGraph graph;
  const int word = graph.intern(L::spanish, "mar");
  graph.add_tags(L::spanish, word, {PartOfSpeech::noun, Gender::masculine, false});
  EXPECT_EQ(graph.tags(L::spanish, word).gender(), Gender::masculine);
  graph.add_tags(L::spanish, word, {PartOfSpeech::noun, Gender::feminine, false});
  EXPECT_EQ(graph.tags(L::spanish, word).gender(), Gender::none);  // a tie says neither
  graph.add_tags(L::spanish, word, {PartOfSpeech::noun, Gender::feminine, false});
  EXPECT_EQ(graph.tags(L::spanish, word).gender(), Gender::feminine);
}

// chair: the seat, confirmed on all ten pairs, and the chairperson; chaise - Vorsitz only
// in one dictionary.
std::vector<Translation> chair_graph() {
  std::vector<Translation> t = full_sense("chair", "chaise", "silla", "Stuhl", "sedia");
  for (const Translation& x : full_sense("chair", "président", "presidente", "Vorsitzender", "presidente")) t.push_back(x);
  t.push_back({L::french, "chaise", L::german, "Vorsitz"});
  t.push_back({L::english, "chair", L::german, "Vorsitz"});
  // A near-copy of the seat: seggiola confirmed by English and French only.
  t.push_back({L::english, "chair", L::italian, "seggiola"});
  t.push_back({L::french, "chaise", L::italian, "seggiola"});
  return t;
}

TEST(FreedictSenses, BestConfirmedWordsWinAndSensesStayApart) {
  const TranslationGraph graph = graph_from(chair_graph());
  for (std::size_t threads : {1u, 3u}) {
    SenseOptions options;
    options.threads = threads;
    const SenseSearch search = find_senses(graph, options);
    ASSERT_EQ(search.senses.size(), 2u) << "threads " << threads;
    EXPECT_EQ(shown(graph, search.senses[0]), "chair / chaise / silla / Stuhl / sedia");
    EXPECT_EQ(search.senses[0].confirmations, 10);
    EXPECT_EQ(shown(graph, search.senses[1]), "chair / président / presidente / Vorsitzender / presidente");
    EXPECT_EQ(search.kept_by_confirmations[10], 2u);
  }
}

TEST(FreedictSenses, ThinlyConfirmedSensesAreLeftOut) {
  std::vector<Translation> t = full_sense("chair", "chaise", "silla", "Stuhl", "sedia");
  // A chain of four links confirms only four pairs.
  t.push_back({L::english, "bank", L::french, "banque"});
  t.push_back({L::french, "banque", L::spanish, "banco"});
  t.push_back({L::spanish, "banco", L::german, "Bank"});
  t.push_back({L::german, "Bank", L::italian, "banca"});
  const TranslationGraph graph = graph_from(t);
  SenseOptions options;
  options.min_confirmations = 5;
  EXPECT_EQ(find_senses(graph, options).senses.size(), 1u);
  options.min_confirmations = 4;
  const SenseSearch search = find_senses(graph, options);
  ASSERT_EQ(search.senses.size(), 2u);
  EXPECT_EQ(search.senses[1].confirmations, 4);
}

TEST(FreedictSenses, EvaluateCountsConfirmedPairs) {
  const TranslationGraph graph = graph_from(chair_graph());
  const auto id = [&](L language, const char* word) { return *graph.find(language, word); };
  const SenseTuple seat = evaluate(graph, {id(L::english, "chair"), id(L::french, "chaise"), id(L::spanish, "silla"),
                                           id(L::german, "Vorsitz"), id(L::italian, "sedia")});
  EXPECT_EQ(seat.confirmations, 8);  // Vorsitz: two pairs of the four it is in
  EXPECT_EQ(shared_words(seat, evaluate(graph, {id(L::english, "chair"), id(L::french, "président"),
                                                 id(L::spanish, "silla"), id(L::german, "Stuhl"),
                                                 id(L::italian, "sedia")})),
            3);
}

TEST(FreedictMeanings, OtherConfirmedWordsAndSharedFormsLeadToTheMeanings) {
  std::vector<Translation> t = full_sense("land", "pays", "país", "Land", "paese");
  // country is a translation of pays, país and paese, but not of Land.
  t.push_back({L::english, "country", L::french, "pays"});
  t.push_back({L::english, "country", L::spanish, "país"});
  t.push_back({L::english, "country", L::italian, "paese"});
  // nation only of pays: too little to lead here.
  t.push_back({L::english, "nation", L::french, "pays"});
  for (const Translation& x : full_sense("village", "village", "pueblo", "Dorf", "paese")) t.push_back(x);
  const TranslationGraph graph = graph_from(t);
  const SenseSearch search = find_senses(graph, SenseOptions{});
  ASSERT_EQ(search.senses.size(), 2u);
  std::array<FormMap, LANGUAGE_COUNT> forms;
  forms[static_cast<std::size_t>(L::italian)]["paese"] = {"paesi"};
  forms[static_cast<std::size_t>(L::english)]["land"] = {"lands"};  // the look-up finds it anyway
  const ImportedDictionary dictionary = import_meanings(graph, search.senses, forms, MeaningOptions{});
  ASSERT_EQ(dictionary.meanings.size(), 2u);
  std::map<std::pair<L, std::string>, std::vector<int>> words;
  for (const ImportedWord& word : dictionary.words) words[{word.language, word.word}] = word.meanings;
  const int land = dictionary.meanings[0].fields[0].text == "land" ? 0 : 1;
  EXPECT_EQ(words[std::make_pair(L::english, std::string("country"))], std::vector<int>{land});
  EXPECT_FALSE(words.count(std::make_pair(L::english, std::string("nation"))));
  EXPECT_EQ(words[std::make_pair(L::italian, std::string("paesi"))], (std::vector<int>{0, 1}));  // a form two meanings share
  EXPECT_FALSE(words.count(std::make_pair(L::english, std::string("lands"))));
  EXPECT_EQ(dictionary.stats.forms_found_by_engine, 1u);
}

TEST(FreedictMeanings, NotesGiveTheSensesPartOfSpeechAndNounGenders) {
  TranslationGraph graph = graph_from(full_sense("house", "maison", "casa", "Haus", "casa"));
  graph.add_tags(L::french, *graph.find(L::french, "maison"), {PartOfSpeech::noun, Gender::feminine, false});
  graph.add_tags(L::spanish, *graph.find(L::spanish, "casa"), {PartOfSpeech::noun, Gender::feminine, false});
  graph.add_tags(L::german, *graph.find(L::german, "Haus"), {PartOfSpeech::noun, Gender::neuter, false});
  graph.add_tags(L::english, *graph.find(L::english, "house"), {PartOfSpeech::verb, Gender::none, false});
  const SenseSearch search = find_senses(graph, SenseOptions{});
  ASSERT_EQ(search.senses.size(), 1u);
  EXPECT_EQ(sense_kind(graph, search.senses[0]), PartOfSpeech::noun);
  const ImportedDictionary dictionary = import_meanings(graph, search.senses, {}, MeaningOptions{});
  const ImportedMeaning& meaning = dictionary.meanings.at(0);
  EXPECT_TRUE(meaning.fields[0].note.empty());  // English rows carry no note
  EXPECT_EQ(meaning.fields[2].note.gender, Gender::feminine);
  EXPECT_EQ(meaning.fields[3].note.gender, Gender::neuter);
  EXPECT_TRUE(meaning.fields[4].note.empty());  // no source tags the Italian word
}

TEST(FreedictMeanings, EngineFindsTheEnglishPlurals) {
  struct Case {
    const char* form;
    const char* base;
    bool found;
  };
  const Case cases[] = {{"houses", "house", true}, {"cities", "city", true}, {"Maison", "maison", true},
                        {"mice", "mouse", false},  {"went", "go", false},    {"ciudades", "ciudad", false}};
  for (const Case& c : cases) EXPECT_EQ(engine_finds(c.form, c.base), c.found) << c.form;
}

}  // namespace
}  // namespace quilmar::importer
