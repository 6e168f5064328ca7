// The whole-file reader: a compiled file reads back with its layout; a cut or damaged
// file is refused with the kind of its damage and never read outside its bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "builder/builder.h"
#include "dictionary/file_contents.h"
#include "dictionary/format.h"

namespace quilmar::dictionary::testing {
namespace {

// Compiles six short entries into a dictionary in memory and hands the bytes to
// read_dictionary_file whole, patched, cut short and with single bytes flipped. Each test calls
// sample() for its own bytes and damages copies of them, so the tests share no state and can run
// in any order. A failed build is reported here but does not stop the calling test.
std::vector<std::uint8_t> sample() {
  // A hex escape takes in every hex digit after it, so the literals are split behind \x13; joined,
  // "\x13" and "1" would be the single escape \x131.
  const builder::BuildResult built = builder::build_dictionary(
      {"Acat\x13" "1", "Acats\x13" "1", "Adog\x13" "2", "1\x13" "chat+0", "2\x13" "chien+1", "P1\x13" "a note"});
  EXPECT_TRUE(built.ok()) << built.error;
  return built.bytes;
}

TEST(FileContents, ReadsBackEveryEntryAndTheLayout) {
  const auto bytes = sample();
  const FileContents file = read_dictionary_file(bytes);
  ASSERT_TRUE(file.ok()) << file.outcome.message();
  EXPECT_EQ(file.entries.size(), 6u);
  EXPECT_EQ(file.layout.file_size, bytes.size());
  EXPECT_GT(file.layout.node_count, 0u);
  EXPECT_EQ(file.layout.load_image(), format::read_u16(bytes, format::RESIDENT_SIZE_AT) +
                                          format::read_u16(bytes, format::BLOCK_AREA_SIZE_AT));
}

TEST(FileContents, NamesTheDamage) {
  const auto good = sample();
  const std::uint32_t resident = format::read_u16(good, format::RESIDENT_SIZE_AT);
  // The block area begins where the resident part ends, and its first record is a character byte
  // followed by a 24-bit leaf offset, hence the 1.
  const std::uint32_t first_leaf = format::read_u24(good, resident + 1);
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    Damage damage;
  };
  const auto patched = [&](std::size_t at, std::uint8_t value) {
    auto bytes = good;
    bytes[at] = value;
    return bytes;
  };
  // Taken as a big-endian file size, the first three bytes 0x72 0x6F 0x6F give 7499631, while the
  // text has 32 bytes.
  const std::string text = "root:x:0:0:root:/root:/bin/bash\n";
  const std::vector<Case> cases = {
      {"empty", {}, Damage::short_header},
      {"a text file", std::vector<std::uint8_t>(text.begin(), text.end()), Damage::bad_total_size},
      {"cut after the header", std::vector<std::uint8_t>(good.begin(), good.begin() + 200), Damage::bad_total_size},
      {"a longest string length of 1", patched(format::MAX_STRING_LENGTH_AT, 1), Damage::bad_string_length},
      {"an index width of 17", patched(format::index_width_at(0, 2), 17), Damage::bad_index_width},
      {"a split length of 5", patched(first_leaf, 5), Damage::bad_split_length},
  };
  for (const Case& c : cases) {
    const FileContents file = read_dictionary_file(c.bytes);
    EXPECT_EQ(file.outcome.damage, c.damage) << c.name << ": " << file.outcome.message();
    EXPECT_FALSE(file.outcome.message().empty());
  }
}

TEST(FileContents, RefusesDamagedFilesWithoutReadingOutside) {
  const auto good = sample();
  // Every truncation of the design's file (the sections after total_size are not its
  // part) is an error, and every damaged byte reads as an error or as a file, never out
  // of bounds (the sanitizer build checks).
  const std::size_t total_size = format::read_u24(good, format::TOTAL_SIZE_AT);
  for (std::size_t size = 0; size < total_size; ++size) {
    const std::vector<std::uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(size));
    EXPECT_FALSE(read_dictionary_file(cut).ok()) << size;
  }
  for (std::size_t at = 0; at < good.size(); ++at) {
    for (const int flip : {0x01, 0x80, 0xFF}) {
      std::vector<std::uint8_t> damaged = good;
      damaged[at] = static_cast<std::uint8_t>(damaged[at] ^ flip);
      const FileContents file = read_dictionary_file(damaged);
      for (const std::string& e : file.entries) EXPECT_LE(e.size(), format::MAX_ENTRY_CHARS);
      EXPECT_EQ(file.ok(), file.outcome.damage == Damage::none);
    }
  }
}

}  // namespace
}  // namespace quilmar::dictionary::testing
