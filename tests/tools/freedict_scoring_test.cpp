// Gathering and scoring translations of a language pair, the words kept as headwords,
// and the mending of run-together words.
#include <gtest/gtest.h>

#include "tools/freedict_charset.h"
#include "tools/freedict_pairs.h"
#include "tools/freedict_repair.h"

namespace quilmar::tools {
namespace {

// Follows a translation from raw dictionary text to a scored candidate, with small entries written
// in place. Words are first cleaned to a storable headword or refused; PairBuilder then merges the
// entries of both directions into one table under the English word, and translation_score ranks
// what the table holds. Agreement of the two directions is the rule the scoring tests protect: it
// must outweigh position, count and length. The last test covers mending words that lost their
// blanks, which rests on a vocabulary of the same language.
TEST(FreedictClean, KeepsPlainHeadwordsOnly) {
  struct Case {
    const char* text;
    std::optional<std::string> kept;
  };
  const Case cases[] = {
      {"maison", "maison"},
      {"tendon d'Achille", "tendon d'Achille"},
      {"Straße", "Straße"},
      {"œuvre", "oeuvre"},                 // transliterated
      {"Ève", "Eve"},                      // capital CP437 lacks
      {"Aix\u2010la\u2010Chapelle", "Aix-la-Chapelle"},
      {"l\u2019eau", "l'eau"},
      {"Łódź", std::nullopt},              // no storable form
      {"etw. abgeben", std::nullopt},      // placeholder
      {"give sb. a hand", std::nullopt},
      {"(allein) bleiben", std::nullopt},
      {"Haus\u2026", std::nullopt},
      {"he/she", std::nullopt},
      {"-able", std::nullopt},
      {"a+b", std::nullopt},
      {"¶ pilcrow", std::nullopt},         // CP437 0x14 is a separator of entry texts
      {"", std::nullopt},
      {"Donaudampfschifffahrtsgesellschaftskapitän", std::nullopt},  // over 40 characters
  };
  for (const Case& c : cases) {
    CleanCounts counts;
    EXPECT_EQ(clean_word(c.text, counts), c.kept) << c.text;
  }
  // A fresh counter, with one word for each outcome. A refused word is counted by its reason:
  // "Łódź" can't be stored, while "etw." could be but is no headword.
  CleanCounts counts;
  clean_word("œuvre", counts);
  clean_word("Łódź", counts);
  clean_word("etw.", counts);
  EXPECT_EQ(counts.transliterated, 1u);
  EXPECT_EQ(counts.unstorable, 1u);
  EXPECT_EQ(counts.unfit, 1u);
}

// The forward entry gives maison, demeure and logis, and the reverse entries add foyer, so "house"
// has four candidates. Only maison and logis are given in both directions.
TEST(FreedictPairs, AgreedPairsOutscoreOneWayPairs) {
  PairBuilder builder;
  builder.add_forward(parse_entry("house /haus/\n1. maison, demeure\n2. logis\n"));
  builder.add_reverse(parse_entry("maison /mɛzɔ̃/ <n, fem>\nhouse, home\n"));
  builder.add_reverse(parse_entry("logis /lɔʒi/ <n, masc>\nlodging, house\n"));
  builder.add_reverse(parse_entry("foyer /fwaje/ <n, masc>\nhome, house\n"));
  const WordEvidence& words = builder.table().at("house");
  ASSERT_EQ(words.size(), 4u);
  const Evidence& maison = words.at("maison");
  EXPECT_TRUE(maison.agreed());
  // The English entry states no gender, so this comes from the "fem" of the reverse entry.
  EXPECT_EQ(maison.gender, Gender::feminine);
  EXPECT_EQ(maison.pos_mask, pos_bit(PartOfSpeech::noun));
  EXPECT_FALSE(words.at("demeure").agreed());
  EXPECT_FALSE(words.at("foyer").agreed());
  EXPECT_TRUE(words.at("logis").agreed());

  const ScoreWeights weights = weights_for(Language::french);
  // logis stands in the second sense forward and second in its reverse entry, yet it must beat
  // demeure, which is in the first sense but given one way only.
  const int agreed_late = translation_score("logis", words.at("logis"), weights);
  const int forward_first = translation_score("demeure", words.at("demeure"), weights);
  const int reverse_only = translation_score("foyer", words.at("foyer"), weights);
  EXPECT_GT(translation_score("maison", maison, weights), agreed_late);
  EXPECT_GT(agreed_late, forward_first);
  EXPECT_GT(agreed_late, reverse_only);
  // AGREEMENT_SCORE divides the two kinds: an agreed pair reaches it even from a late position, a
  // one-way pair stays below.
  EXPECT_GE(agreed_late, AGREEMENT_SCORE);
  EXPECT_LT(forward_first, AGREEMENT_SCORE);
}

// Puts every handicap on the agreed pair (position 50 throughout, counts of one, a 40-character
// phrase) and every advantage on the one-way pair. A change to the weights that lets the bonuses
// add up to more than agreement is worth fails here. The two sides use different languages'
// weights, so the rule holds across them too.
TEST(FreedictPairs, EvenTheWeakestAgreedPairBeatsTheStrongestOneWayPair) {
  Evidence weak;
  weak.forward = weak.reverse = true;
  weak.forward_sense = weak.forward_item = weak.reverse_item = 50;
  weak.forward_count = weak.reverse_count = 1;
  Evidence strong;
  strong.forward = true;
  strong.forward_sense = strong.forward_item = 0;
  strong.forward_count = 99;
  strong.forward_richness = 99;
  const std::string long_phrase = "a rather long phrase of forty characters";
  EXPECT_GT(translation_score(long_phrase, weak, weights_for(Language::german)),
            translation_score("x", strong, weights_for(Language::french)));
}

// The second argument of add_reverse marks an entry whose headword is shared with others, so its
// translations may belong to another word. Such a pair stays in the table but isn't usable until a
// forward entry gives it as well: "garden" lists giardino, while nothing confirms "zoo".
TEST(FreedictPairs, SharedHeadwordsCountOnlyWhenConfirmed) {
  PairBuilder builder;
  // "giardino zoologico" cut to its first word: its entry shares the headword.
  builder.add_reverse(parse_entry("giardino /dʒardˈino/\nzoo\n"), true);
  builder.add_reverse(parse_entry("giardino /dʒardˈino/\ngarden\n"), true);
  builder.add_forward(parse_entry("garden /ɡˈɑːdən/\ngiardino\n"));
  const PairTable& table = builder.table();
  EXPECT_FALSE(table.at("zoo").at("giardino").usable());
  EXPECT_TRUE(table.at("garden").at("giardino").usable());
  EXPECT_TRUE(table.at("garden").at("giardino").agreed());
}

// The filter looks at the English side in both directions, compared folded. "House" therefore
// passes as a forward headword, and of the reverse entry's translations "house" is kept and "home"
// dropped, though both come from the same entry.
TEST(FreedictPairs, WantedHeadwordsLimitTheTable) {
  const std::set<std::string> wanted = {folded_word("house")};
  PairBuilder builder(&wanted);
  builder.add_forward(parse_entry("House /hˈaʊs/\nHouse-Musik <fem> [mus.]\n"));
  builder.add_forward(parse_entry("mouse /mˈaʊs/\nMaus <fem> [zool.]\n"));
  builder.add_reverse(parse_entry("Haus /hˈaʊs/ <neut, n, sg>\nhouse <n>, home <n>\n"));
  const PairTable& table = builder.table();
  EXPECT_EQ(table.count("mouse"), 0u);
  EXPECT_EQ(table.count("home"), 0u);
  EXPECT_EQ(table.at("House").at("House-Musik").labels, std::vector<std::string>{"mus."});
  EXPECT_EQ(table.at("house").at("Haus").gender, Gender::neuter);
}

TEST(FreedictRepair, SplitsRunTogetherWordsWithTheirLanguagesWords) {
  Vocabulary spanish;
  for (const char* phrase : {"jardín", "zoológico", "lista de", "precios", "sobretodo", "sobre", "todo", "y", "también"})
    spanish.add_phrase(phrase);
  struct Case {
    const char* word;
    std::optional<std::string> split;
  };
  const Case cases[] = {
      {"jardínzoológico", "jardín zoológico"},
      {"listadeprecios", "lista de precios"},
      {"ytambién", "y también"},
      {"sobretodo", std::nullopt},     // a word of its own
      {"jardín", std::nullopt},        // too short to be a run
      {"desconocido", std::nullopt},   // no words fit it
      {"jardín zoológico", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(split_run_together(c.word, spanish), c.split) << c.word;

  // Unlike split_run_together, this needs no vocabulary and returns the word unchanged when there
  // is nothing to split. A capital inside the word isn't enough by itself: "McDonald" stays whole.
  EXPECT_EQ(split_camel_case("NorthAmerica"), "North America");
  EXPECT_EQ(split_camel_case("AsiaMinor"), "Asia Minor");
  EXPECT_EQ(split_camel_case("McDonald"), "McDonald");
  EXPECT_EQ(split_camel_case("house"), "house");
}

}  // namespace
}  // namespace quilmar::tools
