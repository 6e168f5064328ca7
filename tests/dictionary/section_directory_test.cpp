// The sections after total_size: the directory the compiler writes, the checksum table,
// and what a reader makes of damage to any of them or to the bytes they cover.
#include "dictionary/section_directory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dictionary/dictionary.h"
#include "dictionary/dictionary_file.h"
#include "dictionary/format.h"
#include "support/temp_dir.h"

namespace quilmar::dictionary {
namespace {

using test_support::Bytes;
using test_support::TempFile;

Bytes bundled() { return test_support::read_file_bytes(QUILMAR_BUNDLED_DICTIONARY); }

std::uint32_t total_size(const Bytes& file) { return format::read_u24(file, format::TOTAL_SIZE_AT); }

std::uint32_t head_length(const Bytes& file) {
  return format::read_u16(file, format::RESIDENT_SIZE_AT) + format::read_u16(file, format::BLOCK_AREA_SIZE_AT);
}

std::vector<sections::Section> directory_of(const Bytes& file) {
  std::uint32_t at = 0;
  std::vector<sections::Section> found;
  const auto last_8 = std::span(file).last(8);
  if (sections::directory_offset(last_8, file.size(), at) != sections::DirectoryState::FOUND) return found;
  sections::read_directory(std::span(file).subspan(at), at, total_size(file), found);
  return found;
}

int open_code(const Bytes& file) {
  const TempFile temp(file);
  DictionaryEngine engine;
  return engine.open_dictionary(temp.path());
}

TEST(SectionDirectory, TheCompilerWritesTheChecksumsOfEverythingBeforeThem) {
  const Bytes file = bundled();
  ASSERT_GT(file.size(), total_size(file));
  const auto found = directory_of(file);
  // The suggestions' section first, then the checksums of everything before them.
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].name, "SUGGEST");
  EXPECT_EQ(found[0].offset, total_size(file));
  EXPECT_EQ(found[1].name, "CHECKSUM");
  const std::uint32_t covered = found[0].offset + found[0].length;
  EXPECT_EQ(found[1].offset, covered);
  const auto table = std::span(file).subspan(found[1].offset, found[1].length);
  EXPECT_EQ(sections::crc32(table), found[1].crc);
  const auto sums = sections::read_checksums(table, found[1].offset);
  ASSERT_TRUE(sums);
  EXPECT_EQ(sums->covered, covered);
  EXPECT_EQ(sums->head_length, head_length(file));
  EXPECT_EQ(sums->head_crc, sections::crc32(std::span(file).first(head_length(file))));
  EXPECT_EQ(sums->pieces.size(), (covered + 4095) / 4096);
  EXPECT_EQ(sums->pieces.back(), sections::crc32(std::span(file).subspan((sums->pieces.size() - 1) * 4096,
                                                                          covered - (sums->pieces.size() - 1) * 4096)));
}

TEST(SectionDirectory, AFileWithoutSectionsStillOpensAndIsSearched) {
  Bytes file = bundled();
  file.resize(total_size(file));
  const TempFile temp(file);
  DictionaryEngine engine;
  ASSERT_EQ(engine.open_dictionary(temp.path()), FOUND);
  LookupResult result;
  EXPECT_EQ(engine.lookup_entry("Ahouse", &result, 1, MODE_WORD), FOUND);
  DictionaryFile opened;
  ASSERT_EQ(opened.open(temp.path()), Damage::none);
  EXPECT_FALSE(opened.has_checksums());
  // Bytes after total_size that end in no directory are left alone too.
  file.insert(file.end(), {'n', 'o', 't', 'e', 's'});
  EXPECT_EQ(open_code(file), FOUND);
}

// One changed byte where opening reads it refuses the file with the format's code.
TEST(SectionDirectory, DamageSeenAtOpeningRefusesTheFile) {
  const Bytes good = bundled();
  ASSERT_EQ(open_code(good), FOUND);
  const auto all = directory_of(good);
  ASSERT_EQ(all.size(), 2u);
  const std::vector<sections::Section> found = {all[1]};  // the checksums
  const std::uint32_t directory_at = found[0].offset + found[0].length;
  struct Case {
    const char* name;
    std::size_t at;
  };
  const Case cases[] = {
      {"total_size", 1},
      {"a reserved header byte", 4},
      {"a code node", format::CODE_NODES_AT + 1},
      {"the last byte of the load image", head_length(good) - 1},
      {"a piece checksum", found[0].offset + 20},
      {"the load image checksum", found[0].offset + 12},
      {"a directory entry's length", directory_at + sections::DIRECTORY_HEAD + 14},
      {"the directory's own checksum", good.size() - 10},
      {"the directory's offset", good.size() - 6},
  };
  for (const Case& c : cases) {
    Bytes damaged = good;
    damaged[c.at] ^= 0x20;
    EXPECT_EQ(open_code(damaged), FORMAT_ERROR) << c.name;
  }
}

// A changed byte beyond the load image is found by the first read of its piece, and
// only that piece is refused.
TEST(SectionDirectory, APieceIsCheckedTheFirstTimeItIsRead) {
  Bytes file = bundled();
  // 100 bytes into the fourth whole piece after the load image, whatever the image's length.
  const std::size_t at = (head_length(file) / 4096 + 4) * 4096 + 100;
  file[at] ^= 0x01;
  const TempFile temp(file);
  DictionaryFile opened;
  ASSERT_EQ(opened.open(temp.path()), Damage::none);
  ASSERT_TRUE(opened.has_checksums());
  EXPECT_TRUE(opened.region(at + 4096, 10));  // the next piece is sound
  EXPECT_EQ(opened.damage(), Damage::none);
  EXPECT_FALSE(opened.region(at, 1));
  EXPECT_EQ(opened.damage(), Damage::bad_checksum);
  EXPECT_FALSE(opened.region(at - 50, 1));  // the piece stays refused
  EXPECT_TRUE(opened.region(0, 10));
}

TEST(SectionDirectory, OtherSectionsGoBeforeTheChecksumsAndAreCoveredByThem) {
  Bytes file = bundled();
  file.resize(total_size(file));
  const Bytes design = file;
  const Bytes extra(5000, 0x5A);
  ASSERT_TRUE(sections::append_sections_with_checksums(file, {{"EXTRA_1", extra}}, head_length(design)));
  const auto found = directory_of(file);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].name, "EXTRA_1");
  EXPECT_EQ(found[0].offset, design.size());
  EXPECT_EQ(found[0].length, extra.size());
  EXPECT_EQ(found[1].name, "CHECKSUM");
  EXPECT_EQ(found[1].offset, design.size() + extra.size());
  EXPECT_EQ(open_code(file), FOUND);

  // A byte of the extra section is covered by a piece checksum.
  file[design.size() + 4500] ^= 0x01;
  const TempFile temp(file);
  DictionaryFile opened;
  ASSERT_EQ(opened.open(temp.path()), Damage::none);
  EXPECT_EQ(opened.sections().size(), 2u);
  EXPECT_FALSE(opened.region(design.size() + 4500, 1));
  EXPECT_EQ(opened.damage(), Damage::bad_checksum);
}

TEST(SectionDirectory, UnfitDirectoriesAreRefused) {
  Bytes base = bundled();
  base.resize(total_size(base));
  const auto with = [&](std::vector<sections::NamedBytes> named) {
    Bytes file = base;
    return sections::append_sections(file, named) ? file : Bytes{};
  };
  EXPECT_TRUE(with({{"", {1}}}).empty());           // no name
  EXPECT_TRUE(with({{"NINE_CHAR", {1}}}).empty());  // too long a name
  EXPECT_TRUE(with({{"A B", {1}}}).empty());        // a blank
  EXPECT_TRUE(with({{"SAME", {1}}, {"SAME", {2}}}).empty());
  const Bytes plain = with({{"ONE", {1, 2, 3}}});
  ASSERT_FALSE(plain.empty());
  EXPECT_EQ(open_code(plain), FOUND);  // a directory without checksums opens

  // A section said to start inside the design's file, or to run into the directory.
  const std::uint32_t directory_at = total_size(base) + 3;
  for (const std::uint32_t offset : {total_size(base) - 1, total_size(base) + 1}) {
    Bytes file = plain;
    const std::size_t entry = directory_at + sections::DIRECTORY_HEAD;
    file[entry + 8] = static_cast<std::uint8_t>(offset >> 24);
    file[entry + 9] = static_cast<std::uint8_t>(offset >> 16);
    file[entry + 10] = static_cast<std::uint8_t>(offset >> 8);
    file[entry + 11] = static_cast<std::uint8_t>(offset);
    // The directory's checksum made right again: only the rule is broken.
    const auto directory = std::span(file).subspan(directory_at, sections::DIRECTORY_HEAD + sections::ENTRY_SIZE);
    const std::uint32_t crc = sections::crc32(directory);
    const std::size_t crc_at = directory_at + sections::DIRECTORY_HEAD + sections::ENTRY_SIZE;
    for (int k = 0; k < 4; ++k) file[crc_at + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(crc >> (24 - 8 * k));
    EXPECT_EQ(open_code(file), FORMAT_ERROR) << offset;
  }
}

}  // namespace
}  // namespace quilmar::dictionary
