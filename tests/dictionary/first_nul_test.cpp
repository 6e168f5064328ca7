// The first NUL of each string of a table, by the bit map of zero bytes (where the
// processor has AVX2) and string by string: the same place for every length, with NULs at
// a string's first and last byte, none at all, and tables that end inside and past whole
// runs of 32 bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "dictionary/first_nul.h"

namespace quilmar::dictionary::testing {
namespace {

TEST(FirstNul, BitMapAndStringByStringAgree) {
  std::mt19937 random(7);
  for (std::uint32_t length = 1; length <= 15; ++length) {
    for (const std::size_t count : {std::size_t{1}, std::size_t{3}, std::size_t{31}, std::size_t{64}, std::size_t{700}}) {
      std::vector<std::uint8_t> table(length * count + 8, 0x41);
      // About one byte in length is a NUL, so that strings with none, one and several occur.
      for (std::size_t i = 0; i < length * count; ++i)
        table[i] = random() % length == 0 ? 0 : static_cast<std::uint8_t>(1 + random() % 255);
      table[0] = 0;                           // at the first string's first byte
      table[length * count - 1] = 0;          // at the last string's last byte
      if (count > 2) std::fill_n(table.begin() + static_cast<std::ptrdiff_t>(length), length, 0x20);  // none in string 1
      std::vector<std::uint8_t> wide(count), narrow(count);
      find_first_nuls(table.data(), length, wide);
      find_first_nuls_portable(table.data(), length, narrow);
      for (std::size_t i = 0; i < count; ++i) {
        const auto* text = table.data() + i * length;
        const auto expected = static_cast<std::uint8_t>(std::find(text, text + length, 0) - text);
        ASSERT_EQ(wide[i], expected) << "length " << length << ", string " << i << " of " << count;
        ASSERT_EQ(narrow[i], expected) << "length " << length << ", string " << i << " of " << count;
      }
    }
  }
}

}  // namespace
}  // namespace quilmar::dictionary::testing
