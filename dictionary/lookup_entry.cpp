// The engine's look-up: pads a one-character key so that it reaches the first-level
// index, retries word keys in their y/ies form (city finds cities and the reverse), and
// splits the found entry.
#include <string>

#include "dictionary/engine_state.h"
#include "dictionary/key_text.h"
#include "dictionary/split_entry.h"

namespace quilmar::dictionary {
namespace {

bool is_lookup_mode(int mode) {
  return mode == MODE_WORD || mode == MODE_NUMBER || mode == MODE_EXISTS || mode == MODE_TEXT;
}

}  // namespace

int lookup_entry(Engine& engine, std::string_view key, LookupResult* out, int n, int mode) {
  engine.match_count = 0;
  if (!is_lookup_mode(mode)) {
    if (out != nullptr) *out = LookupResult{};
    return NOT_FOUND;
  }
  std::string local(up_to_nul(key).substr(0, MAX_KEY_LENGTH));
  const std::size_t length = local.size();
  if (length == 1) local += ' ';

  int r = find_entry(engine, local, n, mode);
  if (r != FOUND && (mode == MODE_WORD || mode == MODE_EXISTS) && length >= 2) {
    // The tests see the key as typed: only a lower-case y or ies is changed.
    const std::size_t k = length - 1;
    if (local[k] == 'y' && !text::is_vowel(static_cast<unsigned char>(local[k - 1]))) {
      local[k] = 'i';
      local += "es";
      r = find_entry(engine, local, n, mode);
    } else if (k > 2 && local.compare(k - 2, 3, "ies") == 0) {
      local.replace(k - 2, 3, "y");
      r = find_entry(engine, local, n, mode);
    }
  }
  if (mode == MODE_EXISTS) return r;
  if (r != FOUND) {
    if (out != nullptr) *out = LookupResult{};
    return NOT_FOUND;
  }
  if (out != nullptr) split_entry(engine.entry_text(), mode, *out);
  return FOUND;
}

}  // namespace quilmar::dictionary
