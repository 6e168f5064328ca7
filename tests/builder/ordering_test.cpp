// The entry order and the index plan built on it.
#include <gtest/gtest.h>

#include <algorithm>

#include "builder/ordering.h"
#include "text/charmap.h"

namespace quilmar::builder {
namespace {

std::vector<BuildEntry> entries_of(std::vector<std::string> texts) {
  std::vector<BuildEntry> entries;
  for (std::string& t : texts) entries.push_back(BuildEntry{std::move(t), "test"});
  return entries;
}

std::vector<std::string> sorted_texts(std::vector<std::string> texts) {
  auto entries = entries_of(std::move(texts));
  sort_entries(entries);
  std::vector<std::string> out;
  for (auto& e : entries) out.push_back(e.text);
  return out;
}

TEST(Ordering, AKeyComesBeforeTheLongerKeysItBegins) {
  EXPECT_EQ(sorted_texts({"120\x13x", "12\x13y", "1234\x13z", "1\x13w"}),
            (std::vector<std::string>{"1\x13w", "12\x13y", "120\x13x", "1234\x13z"}));
  EXPECT_EQ(sorted_texts({"Acats\x13" "1", "Acat food\x13" "2", "Acat\x13" "3"}),
            (std::vector<std::string>{"Acat\x13" "3", "Acat food\x13" "2", "Acats\x13" "1"}));
}

TEST(Ordering, GroupsEachPairAndInterleavesCaseBeyondIt) {
  // Within one pair the lower-cased text never descends, whatever the case of the third
  // character; pairs that differ only in case are kept apart, lower-cased order first,
  // and of two such pairs the one with a lower-case second character comes first.
  EXPECT_EQ(sorted_texts({"DHund\x13" "1", "Dhier\x13" "2", "DHaus\x13" "3", "Dhoch\x13" "4", "DhAben\x13" "5",
                          "Dgut\x13" "6", "DGras\x13" "7"}),
            (std::vector<std::string>{"Dgut\x13" "6", "DGras\x13" "7", "DhAben\x13" "5", "Dhier\x13" "2",
                                      "Dhoch\x13" "4", "DHaus\x13" "3", "DHund\x13" "1"}));
  EXPECT_EQ(sorted_texts({"CCiudad de M\x82xico\x13" "1", "Cciudad\x13" "2", "Cciudad estado\x13" "3"}),
            (std::vector<std::string>{"Cciudad\x13" "2", "Cciudad estado\x13" "3", "CCiudad de M\x82xico\x13" "1"}));
  // Accented letters sort by their lower-cased code page 437 value: after 'z'.
  EXPECT_EQ(sorted_texts({"Bcaf\x82\x13" "1", "Bcafz\x13" "2", "Bcaf\x90s\x13" "3"}),
            (std::vector<std::string>{"Bcafz\x13" "2", "Bcaf\x82\x13" "1", "Bcaf\x90s\x13" "3"}));
}

TEST(Ordering, LowerCasedTextNeverDescendsWithinAPair) {
  std::vector<std::string> texts;
  const std::string letters = "aAbBeE\x82\x90zZ";
  for (char a : letters)
    for (char b : letters) texts.push_back(std::string("Bq") + a + b + "\x13" "1");
  const auto sorted = sorted_texts(texts);
  const auto lowered = [](std::string s) {
    text::lower_string(s);
    return s;
  };
  for (std::size_t i = 1; i < sorted.size(); ++i) EXPECT_LE(lowered(sorted[i - 1]), lowered(sorted[i])) << i;
}

TEST(Ordering, PlanCutsLeavesAtThreeCharactersAndBlocksAt127Records) {
  std::vector<std::string> texts;
  // 300 entries of one pair whose third characters alternate in case: 300 leaves.
  for (int i = 0; i < 300; ++i) {
    const char third = static_cast<char>((i % 2 ? 'A' : 'a') + i / 12);
    texts.push_back(std::string("Aq") + third + std::to_string(1000 + i) + "\x13" "1");
  }
  texts.push_back("Ar1\x13" "1");
  texts.push_back("Ar1x\x13" "2");
  auto entries = entries_of(texts);
  sort_entries(entries);
  const IndexPlan plan = plan_index(entries);
  EXPECT_EQ(plan.leaves.size(), 301u);
  ASSERT_EQ(plan.records.size(), 4u);  // 127 + 127 + 46 leaves of "Aq", then "Ar"
  EXPECT_EQ(plan.records[0].leaf_count, 127u);
  EXPECT_EQ(plan.records[1].leaf_count, 127u);
  EXPECT_EQ(plan.records[2].leaf_count, 46u);
  EXPECT_EQ(plan.records[3].leaf_count, 1u);
  EXPECT_EQ(plan.leaves.back().count, 2u);  // "Ar1" and "Ar1x" share a leaf
  std::size_t covered = 0;
  for (const LeafPlan& leaf : plan.leaves) {
    for (std::size_t i = leaf.first; i < leaf.first + leaf.count; ++i) {
      EXPECT_EQ(entries[i].text.substr(0, 3), entries[leaf.first].text.substr(0, 3));
    }
    covered += leaf.count;
  }
  EXPECT_EQ(covered, entries.size());
}

}  // namespace
}  // namespace quilmar::builder
