// The first NUL of every string of a table: per string with word-wide zero tests, or by a
// bit map of the table's zero bytes built with AVX2 where the processor has it.
#include "dictionary/first_nul.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

#include "dictionary/wide_paths.h"

namespace quilmar::dictionary {
namespace {

// The bytes of v that are zero, as the top bit of each; the lowest bit set marks the first
// (little-endian) zero byte exactly.
constexpr std::uint64_t zero_bytes(std::uint64_t v) {
  return (v - 0x0101010101010101u) & ~v & 0x8080808080808080u;
}

std::uint64_t load_u64(const std::uint8_t* bytes) {
  std::uint64_t v;
  std::memcpy(&v, bytes, sizeof v);
  return v;
}

// Where the first zero byte of the n (1 to 15) bytes at text is, n when there is none.
// Reads the 8 bytes at text, and those at text + n - 8 when n is above 8.
std::uint32_t first_zero(const std::uint8_t* text, std::uint32_t n) {
  if constexpr (std::endian::native == std::endian::little) {
    std::uint64_t low = load_u64(text);
    if (n < 8) low |= ~std::uint64_t{0} << (8 * n);  // bytes past the string count as nonzero
    if (const std::uint64_t z = zero_bytes(low); z != 0) return static_cast<std::uint32_t>(std::countr_zero(z) / 8);
    if (n <= 8) return n;
    const std::uint64_t z = zero_bytes(load_u64(text + n - 8));
    return z == 0 ? n : n - 8 + static_cast<std::uint32_t>(std::countr_zero(z) / 8);
  } else {
    return static_cast<std::uint32_t>(std::find(text, text + n, 0) - text);
  }
}

#ifdef QUILMAR_WIDE_PATHS
// Bit k of the map (little-endian words of 32) is set when byte k of the size bytes is zero.
__attribute__((target("avx2"))) void mark_zero_bytes(const std::uint8_t* bytes, std::size_t size,
                                                     std::uint8_t* map) {
  const __m256i zero = _mm256_setzero_si256();
  std::size_t i = 0;
  for (; i + 32 <= size; i += 32) {
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + i));
    const auto bits = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(v, zero)));
    std::memcpy(map + i / 8, &bits, sizeof bits);
  }
  for (; i < size; ++i)
    if (bytes[i] == 0) map[i / 8] = static_cast<std::uint8_t>(map[i / 8] | (1u << (i % 8)));
}
#endif

}  // namespace

void find_first_nuls_portable(const std::uint8_t* table, std::uint32_t length, std::span<std::uint8_t> out) {
  for (std::size_t i = 0; i < out.size(); ++i, table += length) out[i] = static_cast<std::uint8_t>(first_zero(table, length));
}

void find_first_nuls(const std::uint8_t* table, std::uint32_t length, std::span<std::uint8_t> out) {
#ifdef QUILMAR_WIDE_PATHS
  if constexpr (std::endian::native == std::endian::little) {
    if (has_avx2() && !out.empty()) {
      const std::size_t size = std::size_t{length} * out.size();
      // 8 bytes more, for the word read at each string's place.
      std::vector<std::uint8_t> map(size / 8 + 9, 0);
      mark_zero_bytes(table, size, map.data());
      // A mark past the string's bytes (the next string's) counts as none: the lowest of
      // the marks and that bit is the answer.
      const std::uint64_t none = std::uint64_t{1} << length;
      std::size_t bit = 0;
      for (std::uint8_t& nul : out) {
        const std::uint64_t marks = load_u64(map.data() + bit / 8) >> (bit % 8);
        nul = static_cast<std::uint8_t>(std::countr_zero(marks | none));
        bit += length;
      }
      return;
    }
  }
#endif
  find_first_nuls_portable(table, length, out);
}

}  // namespace quilmar::dictionary
