// An entry text on its way into the file, with the place in the source it came from, so
// that every error can name the file and line that caused it.
#pragma once

#include <string>

namespace quilmar::builder {

struct BuildEntry {
  std::string text;    // KEY 0x13 BODY in code page 437, without the closing NUL
  std::string origin;  // "meanings.tsv:12", or "entry 5" for entries handed in directly
};

}  // namespace quilmar::builder
