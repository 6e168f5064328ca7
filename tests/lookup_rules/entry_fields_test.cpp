// The language fields of numbered entries and continuation texts.
#include "lookup_rules/entry_fields.h"

#include <gtest/gtest.h>

namespace quilmar::lookup_rules {
namespace {

std::vector<std::int32_t> steps(std::string_view continuation) {
  std::vector<std::int32_t> out;
  for_each_continuation(continuation, [&](std::int32_t v) {
    out.push_back(v);
    return true;
  });
  return out;
}

TEST(EntryFields, SplitsTranslationAndNoteNumber) {
  const auto fields = split_entry_fields("house+0\x13maison+17\x13" "casa+05\x13Haus+3\x13" "casa+0", 5);
  ASSERT_EQ(fields.size(), 5u);
  EXPECT_EQ(fields[0].translation, "house");
  EXPECT_FALSE(fields[0].note);
  EXPECT_EQ(fields[1].translation, "maison");
  EXPECT_EQ(fields[1].note, 17);
  EXPECT_FALSE(fields[2].note);  // a note number beginning with 0 is no note
  EXPECT_EQ(fields[3].note, 3);
}

TEST(EntryFields, ShortAndOddEntriesGiveWhatTheyHold) {
  EXPECT_EQ(split_entry_fields("short+0\x13" "court+0", 5).size(), 2u);
  EXPECT_EQ(split_entry_fields("a\x13" "b\x13" "c\x13" "d\x13" "e\x13" "f", 5).size(), 5u);
  const auto no_plus = split_entry_fields("plain\x13two+", 5);
  ASSERT_EQ(no_plus.size(), 2u);
  EXPECT_EQ(no_plus[0].translation, "plain");
  EXPECT_FALSE(no_plus[0].note);
  EXPECT_EQ(no_plus[1].translation, "two");
  EXPECT_FALSE(no_plus[1].note);
  EXPECT_FALSE(split_entry_fields("x+99999999999999", 5)[0].note);  // too long for a note
  EXPECT_EQ(split_entry_fields("x+12ab", 5)[0].note, 12);
  EXPECT_EQ(split_entry_fields("", 5).size(), 1u);
}

TEST(EntryFields, ContinuationGroupsAreStepsInOrder) {
  EXPECT_EQ(steps("+3+0+2"), (std::vector<std::int32_t>{3, 0, 2}));
  EXPECT_EQ(steps(""), std::vector<std::int32_t>{});
  EXPECT_EQ(steps("x+3"), std::vector<std::int32_t>{});  // does not continue with '+'
  EXPECT_EQ(steps("+12+"), (std::vector<std::int32_t>{12, 0}));
  // Each byte adds its code minus 48, so letters give odd values, never a fault.
  EXPECT_EQ(steps("+a"), std::vector<std::int32_t>{49});
  EXPECT_EQ(steps("+99999999999")[0], static_cast<std::int32_t>(99999999999ULL & 0xFFFFFFFFu));
}

}  // namespace
}  // namespace quilmar::lookup_rules
