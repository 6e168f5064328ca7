// Fuzz target: SWAP.COM readers and the in-place writer on arbitrary files. The input is
// written as SWAP.COM into a private directory; the read must not misbehave, and a write
// that succeeds must leave the file's size and every byte outside the block as they were.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/multiplex.h"
#include "swaplink/settings_block.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

const std::string& program_dir() {
  static const std::string dir = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "fuzz_settings_block_XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    return pattern + "/";
  }();
  return dir;
}

void write_file(const std::string& name, const std::uint8_t* data, std::size_t size) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

Bytes read_file(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quilmar::swaplink;
  const std::string file = program_dir() + std::string(SWAP_FILE_NAME);
  write_file(file, data, size);

  StoredSettings stored;
  const int read = read_settings_block(program_dir(), stored);
  if (read != BLOCK_OK && read != BLOCK_NOT_FOUND) std::abort();
  if (stored.path.size() > STORED_PATH_LIMIT) std::abort();

  // Rewrite with settings taken from the input's first bytes.
  BlockSettings state;
  state.program_dir = program_dir();
  state.word_processor = size > 0 ? data[0] % 7 - 1 : 0;
  state.shift_mask = 0x08;
  state.scan_code = 0x10;
  state.resident_handle = 0;
  const std::string path = read == BLOCK_OK ? stored.path : "C:\\QUILMAR\\QUILMAR.EXE";
  const Bytes keys = path_to_keys(path);
  quilmar::platform::RecordingMultiplex swap;
  const int written = write_settings_block(state, keys, swap);
  const Bytes after = read_file(file);
  const Bytes before(data, data + size);
  if (after.size() != before.size()) std::abort();
  if (written != BLOCK_OK) {
    if (after != before || !swap.calls().empty()) std::abort();
    return 0;
  }
  if (swap.calls().size() != 1) std::abort();
  const auto block = block_bytes(state.word_processor, state.shift_mask, state.scan_code, keys);
  if (!block) std::abort();
  // The block starts four bytes before the first marker of the original input.
  std::size_t start = 0;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  start = text.find("BPATH=") - 4;
  for (std::size_t i = 0; i < after.size(); ++i) {
    const bool inside = i >= start && i < start + block->size();
    if (inside ? after[i] != (*block)[i - start] : after[i] != before[i]) std::abort();
  }
  return 0;
}
