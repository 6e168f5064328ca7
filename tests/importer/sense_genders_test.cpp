// Genders per sense: the gender a link states for its word, the bilingual dictionaries'
// genders first (tour the tower and tour the trip), the genders the hunspell dictionaries
// record (French fields, Italian plural classes), and, where lt-proc and the Apertium
// packages are installed, the genders read from them for real words.
#include <gtest/gtest.h>

#include <filesystem>

#include "importer/apertium_lexicon.h"
#include "importer/dictionary_genders.h"
#include "importer/sense_genders.h"

namespace quilmar::importer {
namespace {

using L = Language;

struct Built {
  TranslationGraph graph;
  LinkGenders genders;
};

// The five words of each tuple, all linked; the German word carries the gender given.
Built leiter_graph() {
  Built built;
  TranslationGraph& graph = built.graph;
  const char* ladder[] = {"ladder", "échelle", "escalera", "Leiter", "scala"};
  const char* leader[] = {"leader", "chef", "jefe", "Leiter", "capo"};
  for (const auto* words : {ladder, leader}) {
    std::array<int, 5> ids{};
    for (int l = 0; l < 5; ++l) ids[static_cast<std::size_t>(l)] = graph.intern(static_cast<L>(l), words[l]);
    for (int a = 0; a < 5; ++a)
      for (int b = a + 1; b < 5; ++b)
        graph.add_translation(static_cast<L>(a), ids[static_cast<std::size_t>(a)], static_cast<L>(b),
                              ids[static_cast<std::size_t>(b)], 0);
    const Gender german = words == ladder ? Gender::feminine : Gender::masculine;
    for (int other : {0, 1, 2, 4}) {
      built.genders.add(L::german, ids[3], german, static_cast<L>(other), ids[static_cast<std::size_t>(other)]);
      // The word's own tags mix both senses: masculine more often.
      graph.add_tags(L::german, ids[3], {PartOfSpeech::noun, Gender::masculine, false});
    }
  }
  graph.finish();
  return built;
}

SenseTuple tuple_of(const TranslationGraph& graph, const std::vector<const char*>& words) {
  std::array<TranslationGraph::WordId, LANGUAGE_COUNT> ids{};
  for (std::size_t l = 0; l < LANGUAGE_COUNT; ++l) ids[l] = *graph.find(static_cast<L>(l), words[l]);
  return evaluate(graph, ids);
}

TEST(SenseGenders, EachSenseGetsTheGenderItsLinksState) {
  const Built built = leiter_graph();
  const SenseNotes notes(built.graph, built.genders, nullptr);
  const SenseTuple ladder = tuple_of(built.graph, {"ladder", "échelle", "escalera", "Leiter", "scala"});
  const SenseTuple leader = tuple_of(built.graph, {"leader", "chef", "jefe", "Leiter", "capo"});
  EXPECT_EQ(notes.gender(ladder, L::german), std::make_pair(Gender::feminine, GenderSource::links));
  EXPECT_EQ(notes.gender(leader, L::german), std::make_pair(Gender::masculine, GenderSource::links));
  const NoteLabels note = notes.note(ladder, L::german, PartOfSpeech::noun);
  EXPECT_EQ(note.pos, PartOfSpeech::noun);
  EXPECT_EQ(note.gender, Gender::feminine);
  EXPECT_TRUE(notes.note(ladder, L::english, PartOfSpeech::noun).empty());  // English words get none
}

TEST(SenseGenders, BilingualGendersComeFirstAndTheDictionariesFillIn) {
  TranslationGraph graph;
  const char* tower[] = {"tower", "tour", "torre", "Turm", "torre"};
  const char* trip[] = {"trip", "tour", "vuelta", "Rundfahrt", "giro"};
  for (const auto* words : {tower, trip}) {
    std::array<int, 5> ids{};
    for (int l = 0; l < 5; ++l) ids[static_cast<std::size_t>(l)] = graph.intern(static_cast<L>(l), words[l]);
    for (int a = 0; a < 5; ++a)
      for (int b = a + 1; b < 5; ++b)
        graph.add_translation(static_cast<L>(a), ids[static_cast<std::size_t>(a)], static_cast<L>(b),
                              ids[static_cast<std::size_t>(b)], 0);
  }
  graph.finish();
  const auto id = [&](L language, const char* word) { return *graph.find(language, word); };
  LinkGenders genders;
  // The French source tags its one entry "tour" masculine for both senses.
  genders.add(L::french, id(L::french, "tour"), Gender::masculine, L::english, id(L::english, "tower"));
  ApertiumLexicon lexicon;
  lexicon.add_link(L::french, id(L::french, "tour"), Gender::feminine, L::spanish, id(L::spanish, "torre"), Gender::feminine);
  lexicon.add_link(L::french, id(L::french, "tour"), Gender::masculine, L::spanish, id(L::spanish, "vuelta"),
                   Gender::feminine);
  DictionaryGenders italian;
  italian.add("giro", Gender::masculine);
  const SenseNotes notes(graph, genders, &lexicon, {nullptr, nullptr, nullptr, nullptr, &italian});
  const SenseTuple as_tower = tuple_of(graph, {"tower", "tour", "torre", "Turm", "torre"});
  const SenseTuple as_trip = tuple_of(graph, {"trip", "tour", "vuelta", "Rundfahrt", "giro"});
  EXPECT_EQ(notes.gender(as_tower, L::french), std::make_pair(Gender::feminine, GenderSource::bilingual));
  EXPECT_EQ(notes.gender(as_trip, L::french), std::make_pair(Gender::masculine, GenderSource::bilingual));
  EXPECT_EQ(notes.gender(as_trip, L::spanish), std::make_pair(Gender::feminine, GenderSource::bilingual));
  // No source tags giro a noun; its recorded gender makes it one in a noun sense.
  const NoteLabels giro = notes.note(as_trip, L::italian, PartOfSpeech::noun);
  EXPECT_EQ(giro.pos, PartOfSpeech::noun);
  EXPECT_EQ(giro.gender, Gender::masculine);
  EXPECT_TRUE(notes.note(as_tower, L::german, PartOfSpeech::noun).empty());  // nothing known of Turm
}

TEST(SenseGenders, AHomographGetsNoGenderOfItsOtherSense) {
  TranslationGraph graph;
  const char* money[] = {"capital", "fonds", "capital", "Kapital", "capitale"};
  std::array<int, 5> ids{};
  for (int l = 0; l < 5; ++l) ids[static_cast<std::size_t>(l)] = graph.intern(static_cast<L>(l), money[l]);
  for (int a = 0; a < 5; ++a)
    for (int b = a + 1; b < 5; ++b)
      graph.add_translation(static_cast<L>(a), ids[static_cast<std::size_t>(a)], static_cast<L>(b),
                            ids[static_cast<std::size_t>(b)], 0);
  // The Spanish sources tag the word feminine, as the capital city.
  graph.add_tags(L::spanish, ids[2], {PartOfSpeech::noun, Gender::feminine, false});
  graph.finish();
  const LinkGenders genders;
  const SenseTuple sense = tuple_of(graph, {"capital", "fonds", "capital", "Kapital", "capitale"});
  EXPECT_EQ(SenseNotes(graph, genders, nullptr).gender(sense, L::spanish).first, Gender::feminine);
  ApertiumLexicon lexicon;
  lexicon.add_reading(L::spanish, ids[2],
                      WordReading{true, true, pos_bit(PartOfSpeech::noun), gender_bit(Gender::masculine) | gender_bit(Gender::feminine)});
  EXPECT_EQ(SenseNotes(graph, genders, &lexicon).gender(sense, L::spanish).first, Gender::none);
}

TEST(DictionaryGenders, FrenchFieldsAndItalianPluralClasses) {
  const DictionaryGenders french = french_dic_genders(
      "5\ncaserne/S.() po:nom is:fem\npeuplier/S.() po:nom is:mas\ntour/S.() po:nom is:epi\n"
      "Colombie/L'D'Q' po:nom is:fem is:inv\nmoule/S.() po:nom is:fem\nmoule/S.() po:nom is:mas\nvert/F.() po:adj is:mas\n");
  EXPECT_EQ(french.of("caserne"), Gender::feminine);
  EXPECT_EQ(french.of("peuplier"), Gender::masculine);
  EXPECT_EQ(french.of("Colombie"), Gender::feminine);
  EXPECT_EQ(french.of("tour"), Gender::none);   // either
  EXPECT_EQ(french.of("moule"), Gender::none);  // a homograph: the sense decides
  EXPECT_EQ(french.of("vert"), Gender::none);   // no noun
  const DictionaryGenders italian = italian_dic_genders(
      "7\ncaserma/Q\ntelegramma/R\npioppo/O\ndentista/QR\nmulo/o\ncoscia/n\nsorgente/S\nmonarca/n\n");
  struct Case {
    const char* word;
    Gender gender;
  };
  const Case cases[] = {{"caserma", Gender::feminine},  {"telegramma", Gender::masculine}, {"pioppo", Gender::masculine},
                        {"dentista", Gender::none},     {"mulo", Gender::masculine},       {"coscia", Gender::feminine},
                        {"sorgente", Gender::none},     {"monarca", Gender::masculine},    {"casa", Gender::feminine},
                        {"stazione", Gender::feminine}, {"città", Gender::feminine},       {"crisi", Gender::feminine},
                        {"motore", Gender::masculine},  {"viaggio", Gender::masculine},    {"ore", Gender::none},
                        {"gatto", Gender::masculine},   {"finestra", Gender::feminine},    {"problema", Gender::none},
                        {"violinista", Gender::none},   {"Edimburgo", Gender::none}};
  for (const Case& c : cases) EXPECT_EQ(italian.of(c.word), c.gender) << c.word;
}

// The real packages: Italian sedia is a feminine noun, French tour a tower as torre.
TEST(ApertiumLexicon, ReadsTheInstalledPackages) {
  const std::filesystem::path folder = "/usr/share/apertium";
  const std::vector<ApertiumDirection> directions = apertium_directions(folder);
  for (const ApertiumDirection& direction : directions)
    if (!std::filesystem::exists(direction.bilingual)) GTEST_SKIP() << direction.bilingual << " is not installed";
  TranslationGraph graph;
  const int sedia = graph.intern(L::italian, "sedia");
  const int silla = graph.intern(L::spanish, "silla");
  const int tour = graph.intern(L::french, "tour");
  const int torre = graph.intern(L::spanish, "torre");
  const int rompere = graph.intern(L::italian, "rompere");
  graph.intern(L::english, "chair");
  graph.finish();
  std::string error;
  const std::optional<ApertiumLexicon> lexicon = read_apertium(graph, directions, error);
  if (!lexicon && error.find("cannot run lt-proc") != std::string::npos) GTEST_SKIP() << error;
  ASSERT_TRUE(lexicon) << error;
  const WordReading* reading = lexicon->reading(L::italian, sedia);
  ASSERT_NE(reading, nullptr);
  EXPECT_TRUE(reading->lemma);
  EXPECT_EQ(only_gender(reading->noun_genders), Gender::feminine);
  EXPECT_TRUE(lexicon->reading(L::italian, rompere)->pos_mask & pos_bit(PartOfSpeech::verb));
  EXPECT_FALSE(lexicon->reading(L::italian, rompere)->pos_mask & pos_bit(PartOfSpeech::noun));
  EXPECT_TRUE(lexicon->linked(L::italian, sedia, L::spanish, silla));
  EXPECT_TRUE(lexicon->linked(L::spanish, silla, L::italian, sedia));
  EXPECT_EQ(only_gender(lexicon->link_genders(L::french, tour, L::spanish, torre)), Gender::feminine);
}

}  // namespace
}  // namespace quilmar::importer
