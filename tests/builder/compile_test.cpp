// Compiling entries: the file reads back exactly, the same entries give the same bytes,
// and what cannot fit is refused without a file.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "builder/builder.h"
#include "builder/ordering.h"
#include "dictionary/file_contents.h"
#include "dictionary/format.h"
#include "source_fixture.h"

namespace quilmar::builder {
namespace {

namespace format = dictionary::format;

// Tests the dictionary builder by compiling entries to bytes and reading those back with
// read_dictionary_file. A file returns its entries in the builder's order, so sorted_copy puts the
// input into that order before the two are compared. Some accepting tests also look at the layout
// figures of the file, while the refusing ones search the error for a part of its text. Random
// data comes from generators with fixed seeds, so a failure can be repeated.
std::vector<std::string> sorted_copy(std::vector<std::string> texts) {
  std::stable_sort(texts.begin(), texts.end(), entry_order_less);
  return texts;
}

TEST(Compile, SampleSourceReadsBackInOrder) {
  std::string error;
  const std::vector<std::string> entries = entries_from_source(testing::sample_source(), error);
  ASSERT_TRUE(error.empty()) << error;
  const BuildResult result = build_from_source(testing::sample_source());
  ASSERT_TRUE(result.ok()) << result.error;
  const dictionary::FileContents file = dictionary::read_dictionary_file(result.bytes);
  ASSERT_TRUE(file.ok()) << file.outcome.message();
  EXPECT_EQ(file.entries, sorted_copy(entries));
  EXPECT_EQ(file.layout.file_size, result.bytes.size());
  // The sections after total_size end the file.
  EXPECT_LT(format::read_u24(result.bytes, format::TOTAL_SIZE_AT), result.bytes.size());
  EXPECT_LE(file.layout.load_image(), format::MAX_LOAD_IMAGE);
  EXPECT_LE(file.layout.node_count, 254u);
}

TEST(Compile, SourceFolderGivesTheSameFileAsItsTexts) {
  // sample/ holds the files of sample_source().
  const BuildResult from_folder = build_from_source_dir(std::string(QUILMAR_TEST_SOURCE_DIR) + "/sample");
  // Asserted first, because two failed builds could both have empty bytes and compare equal.
  ASSERT_TRUE(from_folder.ok()) << from_folder.error;
  EXPECT_EQ(from_folder.bytes, build_from_source(testing::sample_source()).bytes);
}

TEST(Compile, SameEntriesInAnyOrderGiveTheSameBytes) {
  std::string error;
  std::vector<std::string> entries = entries_from_source(testing::sample_source(), error);
  const BuildResult first = build_dictionary(entries);
  std::mt19937 random(3);
  std::shuffle(entries.begin(), entries.end(), random);
  const BuildResult second = build_dictionary(entries);
  ASSERT_TRUE(first.ok() && second.ok());
  EXPECT_EQ(first.bytes, second.bytes);
  // Ties the two routes together: building from the source texts must give what building from
  // their entries gives.
  EXPECT_EQ(build_from_source(testing::sample_source()).bytes, first.bytes);
}

TEST(Compile, LongSharedPrefixesGetSplitLeaves) {
  std::vector<std::string> entries;
  for (int i = 0; i < 400; ++i) {
    // The letter spreads the keys over 26 branches after "Ain" and the number keeps them distinct:
    // i = 27 gives "Ainbternational27", then 0x13 and "27".
    entries.push_back("Ain" + std::string(1, static_cast<char>('a' + i % 26)) + "ternational" + std::to_string(i) +
                      "\x13" + std::to_string(i));
  }
  // The literal is broken after the escape because a hex escape takes in all hex digits that
  // follow; written together, 0x13 and the 5 would be read as one number.
  entries.push_back("Ain\x13" "5");  // the shortest entry of the leaf allows splits up to 2
  entries.push_back("Axy\x13" "7");
  const BuildResult result = build_dictionary(entries);
  ASSERT_TRUE(result.ok()) << result.error;
  const dictionary::FileContents file = dictionary::read_dictionary_file(result.bytes);
  ASSERT_TRUE(file.ok()) << file.outcome.message();
  EXPECT_EQ(file.entries, sorted_copy(entries));
  // Which split length is best is left to the builder, so the test asks only that some leaf uses
  // one of the lengths 1 to 4.
  EXPECT_GT(file.layout.leaves_by_split[1] + file.layout.leaves_by_split[2] + file.layout.leaves_by_split[3] +
                file.layout.leaves_by_split[4],
            0u);
  EXPECT_GT(file.layout.leaf_records, 1u);
}

TEST(Compile, EntryOf2047CharactersFitsAndOneMoreIsRefused) {
  const std::string key = "P1\x13";
  // The key with its 0x13 takes 3 characters, so a body of 2044 brings the entry to exactly 2047.
  const BuildResult fits = build_dictionary({key + std::string(format::MAX_ENTRY_CHARS - key.size(), 'x'), "Aa\x13" "1"});
  ASSERT_TRUE(fits.ok()) << fits.error;
  // The long entry is found at the back because "P1" sorts after "Aa", although it was passed
  // first.
  EXPECT_EQ(dictionary::read_dictionary_file(fits.bytes).entries.back().size(), format::MAX_ENTRY_CHARS);

  // Here the long entry stands second, which is the "entry 2" the message has to name.
  const BuildResult refused = build_dictionary({"Aa\x13" "1", key + std::string(format::MAX_ENTRY_CHARS + 1 - key.size(), 'x')});
  EXPECT_FALSE(refused.ok());
  EXPECT_TRUE(refused.bytes.empty());
  EXPECT_NE(refused.error.find("entry 2: the entry is 2048 characters long; at most 2047 fit"), std::string::npos)
      << refused.error;
}

TEST(Compile, LongEntryFromASourceNamesItsLine) {
  SourceTexts s = testing::sample_source();
  // The added line is expected to be number 5, so this test depends on the sample notes having
  // four lines; another line there changes the number in the message.
  s.notes += "4\t" + std::string(2100, 'n') + "\tf\tf\tf\tf\n";
  const BuildResult result = build_from_source(s);
  EXPECT_FALSE(result.ok());
  EXPECT_NE(result.error.find("notes.tsv:5: the entry is"), std::string::npos) << result.error;
}

TEST(Compile, LoadImageOver65535BytesIsRefused) {
  // 4 x 62 x 94 distinct three-character prefixes need 93,248 bytes of block records.
  const std::string alnum = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::vector<std::string> entries;
  for (char language : std::string("ABCD")) {
    for (char second : alnum) {
      // The third character runs from 0x21 to 0x7E, which is 94 values. That makes 4 x 62 x 94 =
      // 23,312 prefixes, or 93,248 bytes at four bytes each.
      for (char third = 0x21; third < 0x7F; ++third) entries.push_back(std::string{language, second, third} + "\x13" "1");
    }
  }
  const BuildResult result = build_dictionary(entries);
  EXPECT_FALSE(result.ok());
  EXPECT_TRUE(result.bytes.empty());
  EXPECT_NE(result.error.find("does not fit"), std::string::npos) << result.error;
  EXPECT_NE(result.error.find("65,535"), std::string::npos) << result.error;
}

TEST(Compile, TablesTakeTheRoomTheCodeLeaves) {
  // 13,950 three-character prefixes leave about 8 KB of the load image for the string
  // tables, and bodies made of 2,000 six-letter syllables would fill far more.
  const std::string alnum = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  // The sequence of mt19937 is laid down by the standard, and taking remainders avoids the
  // library's own distributions, so the same bodies arise with every standard library.
  std::mt19937 random(7);
  std::vector<std::string> syllables;
  for (int i = 0; i < 2000; ++i) {
    std::string s;
    for (int k = 0; k < 6; ++k) s += static_cast<char>('a' + random() % 26);
    syllables.push_back(s);
  }
  std::vector<std::string> entries;
  for (char language : std::string("ABC")) {
    for (char second : alnum) {
      // From 0x30 to 0x7A there are 75 characters, and 3 x 62 x 75 gives the 13,950 prefixes.
      for (char third = 0x30; third < 0x7B; ++third) {
        std::string body;
        // Four draws for each of 13,950 entries make 55,800 uses of 2,000 syllables, about 28 for
        // each, so there is plenty of repeated text for the string tables.
        for (int k = 0; k < 4; ++k) body += syllables[random() % syllables.size()];
        entries.push_back(std::string{language, second, third} + "\x13" + body);
      }
    }
  }
  const BuildResult result = build_dictionary(entries);
  ASSERT_TRUE(result.ok()) << result.error;
  const dictionary::FileContents file = dictionary::read_dictionary_file(result.bytes);
  ASSERT_TRUE(file.ok()) << file.outcome.message();
  EXPECT_EQ(file.entries, sorted_copy(entries));
  EXPECT_LE(file.layout.load_image(), format::MAX_LOAD_IMAGE);
  // Room for the most code nodes (118) would leave the tables less than they took.
  const std::uint32_t unused_node_room = format::CODE_NODE_SIZE * (118 - file.layout.node_count);
  EXPECT_GT(file.layout.load_image() + unused_node_room, format::MAX_LOAD_IMAGE)
      << file.layout.string_table_bytes << " bytes of tables, " << file.layout.node_count << " code nodes";
}

struct BadEntry {
  std::string text;
  std::string expected;
};

TEST(Compile, MalformedEntriesAreRefused) {
  // The NUL case gives its length of 6, because a string built from the bare literal would end at
  // the NUL and lose the very character under test.
  const BadEntry cases[] = {
      {"Anokey", "entry 1: the entry has no 0x13"},
      {"\x13" "body", "entry 1: the entry has an empty key"},
      {"A\x13", "entry 1: the entry is shorter than the three characters"},
      {std::string("Ab\x13x\0y", 6), "entry 1: the entry holds a NUL"},
      {"Ab\x13\xCD", "entry 1: the character '\xE2\x95\x90' (U+2550) has no Macintosh Roman form"},
  };
  for (const BadEntry& c : cases) {
    // Each text is built alone, which is why the expected messages all speak of entry 1.
    const BuildResult result = build_dictionary({c.text});
    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.error.find(c.expected), std::string::npos) << result.error;
  }
  // An empty list is refused too; only the outcome is checked, not the message.
  EXPECT_FALSE(build_dictionary({}).ok());
}

}  // namespace
}  // namespace quilmar::builder
