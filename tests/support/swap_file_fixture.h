// Test fixtures for SWAP.COM: a temporary program directory and small files built from
// a settings block with filler bytes around it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "support/temp_dir.h"

namespace quilmar::test_support {

// A program directory of its own; program_dir() ends with '/'.
class TempProgramDir : public TempDir {
 public:
  TempProgramDir() : TempDir("swap-com") {}

  std::string program_dir() const { return dir(); }
  std::filesystem::path swap_com() const { return file("SWAP.COM"); }

  void write_swap_com(const Bytes& bytes) const { write("SWAP.COM", bytes); }
  Bytes read_swap_com() const { return read("SWAP.COM"); }
};

inline Bytes marker_bytes() { return Bytes{'B', 'P', 'A', 'T', 'H', '='}; }

// Key codes whose character bytes spell text (the scan byte is not read back).
inline Bytes character_keys(std::string_view text, std::uint8_t scan = 0x99) {
  Bytes keys;
  for (char c : text) {
    keys.push_back(static_cast<std::uint8_t>(c));
    keys.push_back(scan);
  }
  return keys;
}

// A block from offset -4: head, marker, macro keys, path keys, Enter and the end.
inline Bytes settings_block(std::uint8_t word_processor, std::uint8_t macro_count, std::uint8_t shift_mask,
                            std::uint8_t scan_code, const Bytes& macro_keys, const Bytes& path_keys,
                            bool with_end = true) {
  Bytes block{word_processor, macro_count, shift_mask, scan_code};
  const Bytes marker = marker_bytes();
  block.insert(block.end(), marker.begin(), marker.end());
  block.insert(block.end(), macro_keys.begin(), macro_keys.end());
  block.insert(block.end(), path_keys.begin(), path_keys.end());
  if (with_end) block.insert(block.end(), {0x0D, 0x1C, 0, 0, 0, 0});
  return block;
}

// lead filler bytes, the block, tail filler bytes.
inline Bytes swap_file(std::size_t lead, const Bytes& block, std::size_t tail) {
  Bytes file(lead, 0x90);
  file.insert(file.end(), block.begin(), block.end());
  file.insert(file.end(), tail, 0xEE);
  return file;
}

}  // namespace quilmar::test_support
