// The commonest word and sense first, on small fixtures: how often the dictionaries use a
// word, the growing order that refuses a wish closing a cycle, the meaning numbers a
// headword's wishes give (its own row first, its strongest links first, a commoner
// headword's wish kept over a rarer one's), commoner row words and senses for common
// words that head no row.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "importer/freedict_common_senses.h"
#include "importer/freedict_frequency.h"
#include "importer/freedict_graph.h"
#include "importer/freedict_meanings.h"
#include "importer/freedict_sense_order.h"
#include "importer/freedict_senses.h"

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
  for (const Link5& t : links) graph.add_translation(t.from, graph.intern(t.from, t.word), t.to, graph.intern(t.to, t.other), t.rank);
  graph.finish();
  return graph;
}

void link_all(std::vector<Link5>& out, const std::array<const char*, 5>& words, int rank = 0) {
  for (int a = 0; a < 5; ++a)
    for (int b = a + 1; b < 5; ++b)
      out.push_back({static_cast<L>(a), words[static_cast<std::size_t>(a)], static_cast<L>(b), words[static_cast<std::size_t>(b)], rank});
}

ImportedMeaning meaning_of(const std::array<const char*, 5>& words, int confirmations = 10) {
  ImportedMeaning meaning;
  for (std::size_t l = 0; l < 5; ++l) meaning.fields[l].text = words[l];
  meaning.confirmations = confirmations;
  return meaning;
}

std::string row(const ImportedMeaning& meaning) {
  std::string out;
  for (std::size_t l = 0; l < 5; ++l) out += (l ? " / " : "") + meaning.fields[l].text;
  return out;
}

std::string row(const TranslationGraph& graph, const SenseTuple& sense) {
  std::string out;
  for (std::size_t l = 0; l < 5; ++l) out += (l ? " / " : "") + graph.word(static_cast<L>(l), sense.words[l]);
  return out;
}

TEST(WordFrequency, CountsWordsOfItemsAndWholePhrases) {
  WordFrequency frequency;
  for (const char* item : {"eau", "eau douce", "bouteille d'eau", "l\u2019eau bénite", "abreuver", "eau douce"})
    frequency.add_item(L::french, item);
  frequency.add_item(L::english, "water");
  frequency.finish();
  EXPECT_EQ(frequency.count(L::french, "eau"), 5);
  EXPECT_EQ(frequency.count(L::french, "abreuver"), 1);
  EXPECT_EQ(frequency.count(L::french, "eau douce"), 2);  // a phrase counts as a whole item
  EXPECT_EQ(frequency.count(L::french, "bénite"), 1);
  EXPECT_EQ(frequency.count(L::french, "water"), 0);  // languages are apart
  EXPECT_EQ(frequency.count(L::french, ""), 0);
  EXPECT_EQ(frequency.rank(L::french, "eau"), 0u);
  EXPECT_EQ(frequency.rank(L::french, "nothing"), SIZE_MAX);
  const std::vector<std::string> top = frequency.commonest(L::french, 2);
  ASSERT_EQ(top.size(), 2u);
  EXPECT_EQ(top[0], "eau");
  EXPECT_EQ(top[1], "douce");
  EXPECT_EQ((std::vector<std::string_view>{"qu", "il", "l", "eau", "à"}), item_words("qu'il, l\u2019eau (à)"));
}

TEST(GrowingOrder, KeepsEveryAddedEdgeAndRefusesCycles) {
  GrowingOrder order(5);
  EXPECT_TRUE(order.add(3, 1));
  EXPECT_TRUE(order.add(1, 0));
  EXPECT_TRUE(order.add(4, 3));
  EXPECT_FALSE(order.add(0, 4));  // 4 before 3 before 1 before 0 already
  EXPECT_FALSE(order.add(2, 2));
  EXPECT_TRUE(order.add(2, 4));
  EXPECT_LT(order.place(3), order.place(1));
  EXPECT_LT(order.place(1), order.place(0));
  EXPECT_LT(order.place(4), order.place(3));
  EXPECT_LT(order.place(2), order.place(4));
  std::vector<std::size_t> places;
  for (std::size_t i = 0; i < 5; ++i) places.push_back(order.place(i));
  std::sort(places.begin(), places.end());
  EXPECT_EQ(places, (std::vector<std::size_t>{0, 1, 2, 3, 4}));
}

TEST(GrowingOrder, LeavesItemsNoEdgeTouchesInPlace) {
  GrowingOrder order(6);
  EXPECT_TRUE(order.add(4, 2));
  EXPECT_EQ(order.place(0), 0u);
  EXPECT_EQ(order.place(1), 1u);
  EXPECT_EQ(order.place(5), 5u);
  EXPECT_LT(order.place(4), order.place(2));
}

// noche: night and evening both show it; the dictionaries link it strongly to night's
// words, weakly to evening's. spring: the season shows it; the jump reaches it as a form.
struct OrderFixture {
  TranslationGraph graph;
  WordFrequency frequency;
  ImportedDictionary dictionary;
};

OrderFixture order_fixture() {
  OrderFixture f;
  std::vector<Link5> links;
  link_all(links, {"evening", "soir", "noche", "Abend", "sera"}, 16 * 3);
  link_all(links, {"night", "nuit", "noche", "Nacht", "notte"}, 0);
  link_all(links, {"jump", "sauter", "saltar", "springen", "saltare"}, 0);
  link_all(links, {"spring", "printemps", "primavera", "Frühling", "primavera"}, 0);
  f.graph = graph_of(links);
  for (const char* word : {"noche", "noche", "spring", "spring"}) f.frequency.add_item(word[0] == 'n' ? L::spanish : L::english, word);
  f.frequency.finish();
  // Most confirmed first gives evening 0, night 1, jump 2, spring 3.
  f.dictionary.meanings = {meaning_of({"evening", "soir", "noche", "Abend", "sera"}), meaning_of({"night", "nuit", "noche", "Nacht", "notte"}),
                           meaning_of({"jump", "sauter", "saltar", "springen", "saltare"}),
                           meaning_of({"spring", "printemps", "primavera", "Frühling", "primavera"})};
  f.dictionary.words = {{L::english, "spring", {2}}, {L::english, "nights", {1}}};
  return f;
}

TEST(SenseOrder, HeadwordsGetTheirOwnRowAndStrongestLinksFirst) {
  OrderFixture f = order_fixture();
  const SenseOrderCounts counts = order_meanings(f.dictionary, f.graph, f.frequency);
  EXPECT_EQ(counts.refused, 0u);
  ASSERT_EQ(f.dictionary.meanings.size(), 4u);
  // noche: night (linked at the first place) before evening (linked at a later sense).
  EXPECT_EQ(row(f.dictionary.meanings[0]), "night / nuit / noche / Nacht / notte");
  EXPECT_EQ(row(f.dictionary.meanings[1]), "evening / soir / noche / Abend / sera");
  // spring: its own row before the jump it is only a form of.
  EXPECT_EQ(row(f.dictionary.meanings[2]), "spring / printemps / primavera / Frühling / primavera");
  EXPECT_EQ(row(f.dictionary.meanings[3]), "jump / sauter / saltar / springen / saltare");
  // The extra headwords follow their meanings to the new numbers.
  ASSERT_EQ(f.dictionary.words.size(), 2u);
  EXPECT_EQ(f.dictionary.words[0].meanings, std::vector<int>{3});
  EXPECT_EQ(f.dictionary.words[1].meanings, std::vector<int>{0});
}

TEST(SenseOrder, TheCommonerHeadwordsWishWinsAConflict) {
  // Both meanings show both headwords, once with a capital: English left wants meaning 1
  // (left) before 0 (Left), French gauche wants 0 (gauche) before 1 (Gauche). The
  // dictionaries use left more, so its wish is kept and gauche's refused.
  TranslationGraph graph;
  graph.finish();
  WordFrequency frequency;
  for (int i = 0; i < 3; ++i) frequency.add_item(L::english, "left");
  frequency.add_item(L::french, "gauche");
  frequency.finish();
  ImportedDictionary dictionary;
  dictionary.meanings = {meaning_of({"Left", "gauche", "a", "a", "a"}), meaning_of({"left", "Gauche", "b", "b", "b"})};
  const SenseOrderCounts counts = order_meanings(dictionary, graph, frequency);
  EXPECT_EQ(counts.wishes, 2u);
  EXPECT_EQ(counts.refused, 1u);
  EXPECT_EQ(dictionary.meanings[0].fields[0].text, "left");
  EXPECT_EQ(dictionary.meanings[1].fields[0].text, "Left");
}

TEST(SenseOrder, AReviewedFirstMeaningGoesBeforeTheRules) {
  const std::filesystem::path path = std::filesystem::path(::testing::TempDir()) / "sense-order-test.tsv";
  {
    std::ofstream out(path);
    out << "# language\theadword\trow language\trow word\treason\n"
           "en\tthe\tfr\tle\tthe masculine article is the unmarked one\r\n";
  }
  std::string error;
  const std::optional<std::vector<ForcedOrder>> forced = read_forced_orders(path, error);
  ASSERT_TRUE(forced) << error;
  ASSERT_EQ(forced->size(), 1u);
  EXPECT_EQ((*forced)[0].row_language, L::french);
  EXPECT_EQ((*forced)[0].row_word, "le");

  TranslationGraph graph;
  graph.finish();
  WordFrequency frequency;
  frequency.finish();
  ImportedDictionary dictionary;
  dictionary.meanings = {meaning_of({"the", "la", "la", "die", "la"}), meaning_of({"the", "le", "el", "der", "il"})};
  order_meanings(dictionary, graph, frequency, *forced);
  EXPECT_EQ(dictionary.meanings[0].fields[1].text, "le");
  order_meanings(dictionary, graph, frequency);  // without the list the first stays first
  EXPECT_EQ(dictionary.meanings[0].fields[1].text, "le");

  for (const char* bad : {"en\tthe\tfr\tle\n", "xx\tthe\tfr\tle\treason\n", "en\t\tfr\tle\treason\n"}) {
    { std::ofstream out(path); out << "# comment\n" << bad; }
    EXPECT_FALSE(read_forced_orders(path, error)) << bad;
    EXPECT_NE(error.find(":2:"), std::string::npos) << error;
  }
  EXPECT_FALSE(read_forced_orders(path.string() + ".missing", error));
  std::filesystem::remove(path);
}

// child and bairn are both linked to enfant / niño / Kind / bambino; bairn a little more
// strongly, so the sense search takes it. The dictionaries use child far more.
TEST(CommonSenses, ACommonerWordTakesTheRowOfARareOne) {
  std::vector<Link5> links;
  link_all(links, {"bairn", "enfant", "niño", "Kind", "bambino"}, 0);
  for (const char* other : {"enfant", "niño", "Kind", "bambino"}) {
    const L language = std::string(other) == "enfant" ? L::french : std::string(other) == "niño" ? L::spanish
                       : std::string(other) == "Kind"  ? L::german : L::italian;
    links.push_back({L::english, "child", language, other, 16});
  }
  const TranslationGraph graph = graph_of(links);
  WordFrequency frequency;
  for (int i = 0; i < 10; ++i) frequency.add_item(L::english, "child");
  frequency.add_item(L::english, "bairn");
  frequency.finish();
  std::vector<SenseTuple> senses = find_senses(graph, SenseOptions{}).senses;
  ASSERT_EQ(senses.size(), 1u);
  ASSERT_EQ(row(graph, senses[0]), "bairn / enfant / niño / Kind / bambino");
  CommonSenseOptions options;
  options.common_rank = 0;  // no word is common enough to keep its row for that alone
  const CommonSenseCounts counts = prefer_common_words(graph, frequency, senses, {}, options);
  EXPECT_EQ(counts.words_replaced, 1u);
  ASSERT_EQ(senses.size(), 1u);
  EXPECT_EQ(row(graph, senses[0]), "child / enfant / niño / Kind / bambino");
  EXPECT_EQ(senses[0].confirmations, 10);
}

TEST(CommonSenses, ACommonWordKeepsItsRow) {
  std::vector<Link5> links;
  link_all(links, {"also", "aussi", "también", "auch", "anche"}, 0);
  for (const auto& [language, word] : std::vector<std::pair<L, const char*>>{
           {L::french, "aussi"}, {L::spanish, "también"}, {L::german, "auch"}, {L::italian, "anche"}})
    links.push_back({L::english, "too", language, word, 16});
  const TranslationGraph graph = graph_of(links);
  WordFrequency frequency;
  for (int i = 0; i < 10; ++i) frequency.add_item(L::english, "too");
  frequency.add_item(L::english, "also");
  frequency.finish();
  std::vector<SenseTuple> senses = find_senses(graph, SenseOptions{}).senses;
  ASSERT_EQ(senses.size(), 1u);
  const CommonSenseCounts counts = prefer_common_words(graph, frequency, senses, {}, CommonSenseOptions{});
  EXPECT_EQ(counts.words_replaced, 0u);
  EXPECT_EQ(row(graph, senses[0]), "also / aussi / también / auch / anche");
}

// got (a form of get) took the row of recevoir / recibir / bekommen / ricevere; receive,
// linked as well and no form, takes it back however rarely the dictionaries use it.
TEST(CommonSenses, AnInflectedFormGivesItsRowToItsWord) {
  std::vector<Link5> links;
  link_all(links, {"got", "recevoir", "recibir", "bekommen", "ricevere"}, 0);
  for (const auto& [language, word] : std::vector<std::pair<L, const char*>>{
           {L::french, "recevoir"}, {L::spanish, "recibir"}, {L::german, "bekommen"}, {L::italian, "ricevere"}})
    links.push_back({L::english, "receive", language, word, 16});
  const TranslationGraph graph = graph_of(links);
  WordFrequency frequency;
  for (int i = 0; i < 10; ++i) frequency.add_item(L::english, "got");
  frequency.add_item(L::english, "receive");
  frequency.finish();
  std::vector<SenseTuple> senses = find_senses(graph, SenseOptions{}).senses;
  ASSERT_EQ(senses.size(), 1u);
  ASSERT_EQ(row(graph, senses[0]), "got / recevoir / recibir / bekommen / ricevere");
  std::array<std::set<std::string>, LANGUAGE_COUNT> forms;
  forms[0].insert("got");
  EXPECT_EQ(prefer_common_words(graph, frequency, senses, forms, CommonSenseOptions{}).words_replaced, 1u);
  EXPECT_EQ(row(graph, senses[0]), "receive / recevoir / recibir / bekommen / ricevere");
}

// hot shares chaud, caliente and caldo with warm; the sense search grows hot into warm.
// hot is common and heads no row, so it gets the sense grown around it.
TEST(CommonSenses, ACommonWordThatHeadsNoRowGetsItsSense) {
  std::vector<Link5> links;
  link_all(links, {"warm", "chaud", "caliente", "warm", "caldo"}, 0);
  for (const auto& [language, word] : std::vector<std::pair<L, const char*>>{{L::spanish, "caliente"}, {L::german, "heiß"}})
    links.push_back({L::english, "hot", language, word, 0});
  links.push_back({L::german, "heiß", L::french, "chaud", 1});
  links.push_back({L::german, "heiß", L::spanish, "caliente", 1});
  links.push_back({L::german, "heiß", L::french, "torride", 0});
  const TranslationGraph graph = graph_of(links);
  WordFrequency frequency;
  for (const char* word : {"hot", "hot", "warm"}) frequency.add_item(L::english, word);
  frequency.finish();
  std::vector<SenseTuple> senses = find_senses(graph, SenseOptions{}).senses;
  for (const SenseTuple& sense : senses) ASSERT_NE(graph.word(L::english, sense.words[0]), "hot");
  const CommonSenseCounts counts = prefer_common_words(graph, frequency, senses, {}, CommonSenseOptions{});
  EXPECT_EQ(counts.senses_added, 1u);
  ASSERT_EQ(senses.size(), 2u);
  EXPECT_EQ(row(graph, senses[1]), "hot / chaud / caliente / heiß / caldo");
  // An inflected form gets no sense of its own.
  std::vector<SenseTuple> as_form = find_senses(graph, SenseOptions{}).senses;
  std::array<std::set<std::string>, LANGUAGE_COUNT> forms;
  forms[0].insert("hot");
  EXPECT_EQ(prefer_common_words(graph, frequency, as_form, forms, CommonSenseOptions{}).senses_added, 0u);
  // A sense confirmed on too few pairs is not added.
  std::vector<SenseTuple> again = find_senses(graph, SenseOptions{}).senses;
  CommonSenseOptions strict;
  strict.min_confirmations = 8;
  EXPECT_EQ(prefer_common_words(graph, frequency, again, {}, strict).senses_added, 0u);
}

}  // namespace
}  // namespace quilmar::importer
