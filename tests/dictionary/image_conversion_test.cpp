// Converting a load image: every index of the string tables and of the first-level records
// becomes its alphabet character (the alphabet itself turned from Macintosh Roman into code
// page 437), and an index at or past the alphabet's end is refused, whatever the alphabet's
// size and wherever the index lies in a table.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "dictionary/header.h"
#include "text/codepage.h"

namespace quilmar::dictionary::testing {
namespace {

constexpr std::uint32_t TABLE_AT = 300;  // 3 strings of 13 bytes: whole words of 8 and a tail
constexpr std::uint32_t TABLE_BYTES = 39;
constexpr std::uint32_t INDEX_AT = 400;  // 2 first-level records

// An image whose alphabet (at 0) holds count characters, its Macintosh bytes equal to their
// indices, and whose table and index records hold index 0 except where a case puts one.
struct Image {
  explicit Image(std::uint32_t count) : bytes(512, 0) {
    header.max_string_length = 13;
    header.table_offset[1] = 0;
    header.string_count[1] = count;
    header.table_offset[13] = TABLE_AT;
    header.string_count[13] = 3;
    header.index_offset = INDEX_AT;
    header.index_length = 8;
    for (std::uint32_t i = 0; i < count; ++i) bytes[i] = static_cast<std::uint8_t>(i);
  }
  DictionaryHeader header;
  std::vector<std::uint8_t> bytes;
};

TEST(ImageConversion, IndicesAgainstTheAlphabetSize) {
  struct Case {
    std::uint32_t count;
    std::uint32_t at;  // where the index goes
    std::uint8_t index;
    bool refused;
  };
  const Case cases[] = {
      {98, TABLE_AT, 97, false},       {98, TABLE_AT, 98, true},          {98, TABLE_AT + 20, 98, true},
      {98, TABLE_AT + 37, 98, true},   {98, TABLE_AT + 38, 255, true},    {98, TABLE_AT + 5, 128, true},
      {1, TABLE_AT + 3, 1, true},      {127, TABLE_AT + 9, 126, false},   {127, TABLE_AT + 9, 127, true},
      {128, TABLE_AT + 9, 127, false}, {128, TABLE_AT + 9, 128, true},    {200, TABLE_AT + 30, 199, false},
      {200, TABLE_AT + 30, 200, true}, {200, TABLE_AT + 30, 128, false},  {200, TABLE_AT + 30, 255, true},
      {256, TABLE_AT + 38, 255, false}, {98, INDEX_AT + 1, 98, true},     {98, INDEX_AT + 4, 97, false},
      {98, INDEX_AT + 2, 200, false},  // the block offset of a record is no index
  };
  for (const Case& c : cases) {
    Image image(c.count);
    image.bytes[c.at] = c.index;
    const Damage result = convert_image(image.header, image.bytes);
    EXPECT_EQ(result, c.refused ? Damage::char_outside_alphabet : Damage::none)
        << "alphabet of " << c.count << ", index " << int{c.index} << " at " << c.at;
    if (result != Damage::none) continue;
    const std::uint8_t expected = c.at == INDEX_AT + 2 ? c.index : text::mac_to_pc(c.index);
    EXPECT_EQ(image.bytes[c.at], expected) << "index " << int{c.index} << " at " << c.at;
    EXPECT_EQ(image.bytes[TABLE_AT + (c.at == TABLE_AT ? 1 : 0)], text::mac_to_pc(0));
  }
}

TEST(ImageConversion, EveryByteOfATableIsConverted) {
  Image image(98);
  for (std::uint32_t i = 0; i < TABLE_BYTES; ++i) image.bytes[TABLE_AT + i] = static_cast<std::uint8_t>(59 + i);
  ASSERT_EQ(convert_image(image.header, image.bytes), Damage::none);
  for (std::uint32_t i = 0; i < TABLE_BYTES; ++i)
    EXPECT_EQ(image.bytes[TABLE_AT + i], text::mac_to_pc(static_cast<std::uint8_t>(59 + i))) << i;
  EXPECT_EQ(image.bytes[TABLE_AT + TABLE_BYTES], 0) << "past the table";
}

}  // namespace
}  // namespace quilmar::dictionary::testing
