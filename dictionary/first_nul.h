// Where each string of a string table has its first NUL: the table the decoder consults
// per symbol, found at opening. With AVX2 the zero bytes of the whole table are marked
// 32 at a time first, then each string's mark is read from that bit map.
#pragma once

#include <cstdint>
#include <span>

namespace quilmar::dictionary {

// For each of the out.size() strings of length bytes (1 to 15) at table, the place of its
// first zero byte, or length when it has none. At least 8 readable bytes must follow the
// table.
void find_first_nuls(const std::uint8_t* table, std::uint32_t length, std::span<std::uint8_t> out);
// The same, a string at a time, on every processor.
void find_first_nuls_portable(const std::uint8_t* table, std::uint32_t length, std::span<std::uint8_t> out);

}  // namespace quilmar::dictionary
