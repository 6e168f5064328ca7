// The key filter of the input field and the result key loop.
#include "lookup/key_filter.h"

#include <algorithm>

namespace quilmar::lookup {

int key_accepted(screen::KeyCode key) {
  const unsigned char ch = key.character();
  if (ch >= 32 && ch != 127) return 1;
  return std::find(ACCEPTED_KEYS.begin(), ACCEPTED_KEYS.end(), key) != ACCEPTED_KEYS.end() ? 1 : 0;
}

}  // namespace quilmar::lookup
