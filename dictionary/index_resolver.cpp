// The byte-table resolver, and its AVX2 twin, chosen when a resolver is made (once per
// opening) where the processor has it.
#include "dictionary/index_resolver.h"

#include <algorithm>
#include <array>
#include <utility>

#include "dictionary/wide_paths.h"

namespace quilmar::dictionary {
namespace {

#ifdef QUILMAR_WIDE_PATHS
// 32 bytes at a time: the largest byte is kept for the range check, and each of the STEPS
// steps of 16 characters looks up the bytes that fall into it (the others get bit 7 set by
// a saturating add, which makes the shuffle give 0 for them). The steps are unrolled, one
// copy per alphabet size in steps, so that the characters stay in registers. What is left
// past a multiple of 32 is returned for the byte-table loop.
template <std::uint32_t STEPS>
__attribute__((target("avx2"))) std::size_t resolve_wide(const std::uint8_t* packed, std::uint32_t count,
                                                         std::uint8_t* bytes, std::size_t size, bool& inside) {
  __m256i characters[STEPS];
  for (std::uint32_t g = 0; g < STEPS; ++g)
    characters[g] = _mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(packed + 16 * g)));
  const __m256i sixteen = _mm256_set1_epi8(16);
  const __m256i lift = _mm256_set1_epi8(0x70);
  __m256i largest = _mm256_setzero_si256();
  std::size_t i = 0;
  for (; i + 32 <= size; i += 32) {
    auto* at = reinterpret_cast<__m256i*>(bytes + i);
    const __m256i indices = _mm256_loadu_si256(at);
    largest = _mm256_max_epu8(largest, indices);
    __m256i offset = indices;
    __m256i result = _mm256_setzero_si256();
#pragma GCC unroll 16
    for (std::uint32_t g = 0; g < STEPS; ++g) {
      result = _mm256_or_si256(result, _mm256_shuffle_epi8(characters[g], _mm256_adds_epu8(offset, lift)));
      offset = _mm256_sub_epi8(offset, sixteen);
    }
    _mm256_storeu_si256(at, result);
  }
  alignas(32) std::uint8_t lanes[32];
  _mm256_store_si256(reinterpret_cast<__m256i*>(lanes), largest);
  inside = i == 0 || *std::max_element(lanes, lanes + 32) < count;
  return i;
}

using WideResolve = IndexResolver::WideResolve;

template <std::uint32_t... STEPS>
constexpr std::array<WideResolve, sizeof...(STEPS)> wide_resolvers(std::integer_sequence<std::uint32_t, STEPS...>) {
  return {&resolve_wide<STEPS + 1>...};
}

// By alphabet size in steps of 16, less one.
constexpr auto WIDE_RESOLVERS = wide_resolvers(std::make_integer_sequence<std::uint32_t, 16>{});
#endif

}  // namespace

IndexResolver::IndexResolver(std::span<const std::uint8_t> alphabet)
    : count_(static_cast<std::uint32_t>(std::min<std::size_t>(alphabet.size(), 256))) {
  character_.fill(OUTSIDE);
  for (std::uint32_t i = 0; i < count_; ++i) {
    character_[i] = alphabet[i];
    packed_[i] = alphabet[i];
  }
#ifdef QUILMAR_WIDE_PATHS
  // An empty alphabet has no index: the byte table refuses every byte.
  if (has_avx2() && count_ > 0) wide_ = WIDE_RESOLVERS[(count_ - 1) / 16];
#endif
}

bool IndexResolver::resolve_portable(std::span<std::uint8_t> bytes) const {
  // The marks are gathered without a branch per byte, four bytes to a turn.
  std::uint8_t* b = bytes.data();
  const std::size_t size = bytes.size();
  unsigned marks = 0;
  std::size_t i = 0;
  for (; i + 4 <= size; i += 4) {
    const std::uint16_t c0 = character_[b[i]], c1 = character_[b[i + 1]];
    const std::uint16_t c2 = character_[b[i + 2]], c3 = character_[b[i + 3]];
    marks |= static_cast<unsigned>(c0 | c1 | c2 | c3);
    b[i] = static_cast<std::uint8_t>(c0);
    b[i + 1] = static_cast<std::uint8_t>(c1);
    b[i + 2] = static_cast<std::uint8_t>(c2);
    b[i + 3] = static_cast<std::uint8_t>(c3);
  }
  for (; i < size; ++i) {
    const std::uint16_t c = character_[b[i]];
    marks |= c;
    b[i] = static_cast<std::uint8_t>(c);
  }
  return (marks & OUTSIDE) == 0;
}

bool IndexResolver::resolve(std::span<std::uint8_t> bytes) const {
  if (wide_ == nullptr) return resolve_portable(bytes);
  bool inside = true;
  const std::size_t done = wide_(packed_.data(), count_, bytes.data(), bytes.size(), inside);
  return resolve_portable(bytes.subspan(done)) && inside;
}

}  // namespace quilmar::dictionary
