// Replacing alphabet indices by their characters, a run of bytes at a time, and refusing
// an index at or past the alphabet's end. Opening runs this over every string table, so
// on processors with AVX2 it looks up 32 bytes at once, 16 alphabet characters per step.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace quilmar::dictionary {

class IndexResolver {
 public:
  // A wide look-up for one alphabet size: resolves a multiple of 32 bytes from the start
  // and returns how many, setting inside to false when one was no index.
  using WideResolve = std::size_t (*)(const std::uint8_t* packed, std::uint32_t count, std::uint8_t* bytes,
                                      std::size_t size, bool& inside);

  // alphabet: the characters of indices 0 to alphabet.size() - 1 (at most 256). The wide
  // look-up is chosen here, once, when the processor has it.
  explicit IndexResolver(std::span<const std::uint8_t> alphabet);

  // Replaces every byte of bytes by the character of its index; false when one is no
  // index (bytes is then partly replaced).
  bool resolve(std::span<std::uint8_t> bytes) const;
  // The same without the wide look-up, on every processor.
  bool resolve_portable(std::span<std::uint8_t> bytes) const;
  // One byte, as resolve does; for bytes that lie apart (the characters of index records).
  bool resolve_one(std::uint8_t& byte) const {
    const std::uint16_t c = character_[byte];
    byte = static_cast<std::uint8_t>(c);
    return c < OUTSIDE;
  }

 private:
  // The mark of a byte that is no index in character_, above every character.
  static constexpr std::uint16_t OUTSIDE = 0x100;

  std::uint32_t count_ = 0;
  WideResolve wide_ = nullptr;  // none on a processor without it, or for an empty alphabet
  // By index, the character below 0x100; OUTSIDE marks a byte that is no index.
  std::array<std::uint16_t, 256> character_{};
  // The characters again, one byte each, padded to 16 per step of the wide look-up.
  alignas(16) std::array<std::uint8_t, 256> packed_{};
};

}  // namespace quilmar::dictionary
