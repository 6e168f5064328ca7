// make-swap-com: writes the default SWAP.COM settings file of a build, so that swapsetup
// finds a settings block beside it from the start.
//
//   make-swap-com OUTPUT LOOKUP_DIR
//
// The file: 16 leading bytes, the settings block (Word Perfect, hot key Alt+Q, the path of
// LOOKUP_DIR's QUILMAR.EXE in DOS form), zeros to 512 bytes, which leaves room behind the
// marker for the longest macro and the 160 bytes of path keys a read takes.
#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "platform/replace_file.h"
#include "swaplink/key_tables.h"
#include "swaplink/lookup_path.h"
#include "swaplink/settings_block.h"

namespace {

using namespace quilmar::swaplink;

constexpr std::string_view LEADING_BYTES{"SWAP settings\r\n\x1A", 16};
constexpr std::size_t FILE_SIZE = 512;
constexpr int WORD_PERFECT = 3;
constexpr std::uint8_t ALT_Q_SHIFT = SHIFT_ALT;
constexpr std::uint8_t ALT_Q_SCAN = 0x10;

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make-swap-com OUTPUT LOOKUP_DIR\n";
    return 2;
  }
  std::string dir = argv[2];
  std::replace(dir.begin(), dir.end(), '/', '\\');
  std::string path = make_lookup_path(dir);
  auto block = block_bytes(WORD_PERFECT, ALT_Q_SHIFT, ALT_Q_SCAN, path_to_keys(path));
  if (path.size() > LOOKUP_PATH_LIMIT || !block) {
    std::cerr << "make-swap-com: " << path << " is too long for the settings; storing \\QUILMAR.EXE\n";
    path = make_lookup_path("");
    block = block_bytes(WORD_PERFECT, ALT_Q_SHIFT, ALT_Q_SCAN, path_to_keys(path));
  }
  std::vector<std::uint8_t> file(LEADING_BYTES.begin(), LEADING_BYTES.end());
  file.insert(file.end(), block->begin(), block->end());
  file.resize(FILE_SIZE, 0x00);

  if (std::string failure; !quilmar::platform::replace_file(argv[1], file, failure)) {
    std::cerr << "make-swap-com: cannot write " << argv[1] << ": " << failure << "\n";
    return 1;
  }
  return 0;
}
