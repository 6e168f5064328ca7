// The entries a source stands for.
#include <gtest/gtest.h>

#include <algorithm>

#include "builder/entry_derivation.h"
#include "source_fixture.h"

namespace quilmar::builder {
namespace {

// Runs a whole source through read_source and derive_entries and compares the finished entry texts
// with lists written by hand. Each test starts from the sample source, replaces the tables it
// cares about, and looks at the sorted texts only. The order in which entries are derived
// therefore plays no part here. A source that fails to read is reported with its error text.
std::vector<std::string> derived(const SourceTexts& s) {
  DictionarySource source;
  std::string error;
  EXPECT_TRUE(read_source(s, source, error)) << error;
  std::vector<std::string> texts;
  for (const BuildEntry& e : derive_entries(source, s)) texts.push_back(e.text);
  std::sort(texts.begin(), texts.end());
  return texts;
}

TEST(EntryDerivation, WordNumberedAndNoteEntries) {
  // Many literals are split after \x13 because a hex escape takes in every hex digit that follows:
  // the c and a of "casa" or a leading "2" would become part of the escape.
  const std::vector<std::string> expected = {
      "0\x13house+1\x13maison+2\x13" "casa+2\x13Haus+3\x13" "casa+2",
      "1\x13" "city+1\x13ville+2\x13" "ciudad+2\x13Stadt+2\x13" "citt\x85+2",
      "2\x13home+1\x13" "foyer+0\x13hogar+0\x13Heim+3\x13" "casa+2",
      "Ahome\x13" "2",
      "Ahouse\x13" "0",
      "Ahouses\x13" "0",
      "Acity\x13" "1",
      "Bfoyer\x13" "2",
      "Bmaison\x13" "0+2",  // a translation of 0 and, through words.tsv, of 2
      "Bville\x13" "1",
      "Ccasa\x13" "0",
      "Cciudad\x13" "1",
      "Chogar\x13" "2",
      "DHaus\x13" "0",
      "DHeim\x13" "2",
      "DH\x84user\x13" "0",
      "DStadt\x13" "1",
      "Ecasa\x13" "0+2",
      "Ecitt\x85\x13" "1",
      "P1\x13noun", "P2\x13" "feminine noun", "P3\x13neuter noun",
      "Q1\x13nom", "Q2\x13nom f\x82minin", "Q3\x13nom neutre",
      "R1\x13sustantivo", "R2\x13sustantivo femenino", "R3\x13sustantivo neutro",
      "S1\x13Substantiv", "S2\x13" "Femininum", "S3\x13Neutrum",
      "T1\x13sostantivo", "T2\x13sostantivo femminile", "T3\x13sostantivo neutro",
  };
  // Sorted the same way as derived() sorts, and compared as whole vectors, so a missing, extra or
  // doubled entry fails the test.
  std::vector<std::string> sorted = expected;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(derived(testing::sample_source()), sorted);
}

TEST(EntryDerivation, MeaningListsAscendWithIncrements) {
  SourceTexts s = testing::sample_source();
  // The two lines for one word are merged: 2 0 2 and 1 become the set 0, 1, 2, written as the
  // first number and then the steps, "0+1+1".
  s.words = "en\tabode\t2 0 2\nen\tabode\t1\n";
  const auto texts = derived(s);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Aabode\x13" "0+1+1"), texts.end());
}

TEST(EntryDerivation, EmptyTranslationsAndNoteTextsAreLeftOut) {
  SourceTexts s = testing::sample_source();
  s.meanings = "0\thouse\t1\t\t\tcasa\t2\tHaus\t3\tcasa\t2\n";
  s.notes = "1\tnoun\t\tsustantivo\tSubstantiv\tsostantivo\n2\tf\tf\tf\tf\tf\n3\tn\tn\tn\tn\tn\n";
  // The sample's words must go, since one of them points at meaning 2 and only meaning 0 is left.
  // It would also add a B entry.
  s.words = "";
  const auto texts = derived(s);
  // The empty French translation keeps its place as "+0", so the later languages stay in their
  // fields.
  EXPECT_NE(std::find(texts.begin(), texts.end(), "0\x13house+1\x13+0\x13" "casa+2\x13Haus+3\x13" "casa+2"), texts.end());
  EXPECT_EQ(std::count_if(texts.begin(), texts.end(), [](const std::string& t) { return t[0] == 'B'; }), 0);
  EXPECT_EQ(std::find(texts.begin(), texts.end(), "Q1\x13"), texts.end());
}

}  // namespace
}  // namespace quilmar::builder
