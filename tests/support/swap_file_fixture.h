// Test fixtures for SWAP.COM: a temporary program directory and small files built from
// a settings block with filler bytes around it.
#pragma once

#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace quilmar::test_support {

using Bytes = std::vector<std::uint8_t>;

// A fresh directory, removed again at the end; program_dir() ends with '/'.
class TempProgramDir {
 public:
  TempProgramDir() {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("swapsetup_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempProgramDir() { std::filesystem::remove_all(path_); }
  TempProgramDir(const TempProgramDir&) = delete;
  TempProgramDir& operator=(const TempProgramDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string program_dir() const { return path_.string() + "/"; }
  std::filesystem::path swap_com() const { return path_ / "SWAP.COM"; }

  void write_swap_com(const Bytes& bytes) const { write(swap_com(), bytes); }
  Bytes read_swap_com() const { return read(swap_com()); }

  static void write(const std::filesystem::path& file, const Bytes& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  static Bytes read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

 private:
  std::filesystem::path path_;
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
