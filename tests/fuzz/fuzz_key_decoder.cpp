// Fuzz target for the terminal key decoder: the input is what a terminal sends, with the
// byte FF standing for a pause (the escape timeout); the first byte chooses how many of
// the following bytes form a key string of the terminal's own (as terminfo would hand
// in), beside a fixed set of real ones. Every result must be a key or a refusal, a
// pause must leave nothing held, and a printable character typed while nothing is held
// must come out as itself at once.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "screen/key_decoder.h"

namespace {

using quilmar::screen::DecodedKey;
using quilmar::screen::KeyDecoder;
using quilmar::screen::KeySequence;
using quilmar::screen::TermKey;

constexpr std::uint8_t PAUSE = 0xFF;
constexpr std::size_t MOST_KEYS_PER_BYTE = 64;

void check(bool ok) {
  if (!ok) std::abort();
}

void check_keys(const std::vector<DecodedKey>& keys) {
  check(keys.size() <= MOST_KEYS_PER_BYTE);
  for (const DecodedKey& k : keys) check(k.refused ? k.key == quilmar::screen::keys::NONE : k.key != quilmar::screen::keys::NONE);
}

std::vector<KeySequence> terminal_keys(const std::uint8_t*& data, std::size_t& size) {
  // Strings a Linux console and an xterm give, including the odd ones.
  std::vector<KeySequence> keys = {
      {"\x1b[[A", TermKey::F1, 0}, {"\x1b\t", TermKey::TAB, quilmar::screen::MOD_SHIFT},
      {"\x1b[1~", TermKey::HOME, 0}, {"\x1bOP", TermKey::F1, 0}, {"\x1b[3;5~", TermKey::DEL, quilmar::screen::MOD_CTRL},
  };
  if (size == 0) return keys;
  const std::size_t length = std::min<std::size_t>(data[0] % 8, size - 1);
  keys.push_back(KeySequence{std::string(reinterpret_cast<const char*>(data + 1), length), TermKey::F5, 0});
  data += 1 + length;
  size -= 1 + length;
  return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<KeySequence> keys = terminal_keys(data, size);
  KeyDecoder decoder(keys);
  for (std::size_t i = 0; i < size; ++i) {
    const std::uint8_t byte = data[i];
    if (byte == PAUSE) {
      check_keys(decoder.timeout());
      check(!decoder.pending());
      continue;
    }
    const bool idle = !decoder.pending();
    const std::vector<DecodedKey> out = decoder.feed(byte);
    check_keys(out);
    if (idle && byte >= 0x20 && byte < 0x7F) {
      check(out.size() == 1 && !out[0].refused && (out[0].key.code & 0xFF) == byte && !decoder.pending());
    }
  }
  check_keys(decoder.timeout());
  check(!decoder.pending());
  return 0;
}
