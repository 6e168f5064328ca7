// The alphabet: every character of the entries, plus NUL (ends an entry) and 0x13 (ends a
// key). It is stored in the Macintosh Roman code page, which the loader turns back into
// code page 437, so a character without a Macintosh Roman form cannot be stored.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "builder/build_entry.h"

namespace quilmar::builder {

// The characters of the entries in byte order; false with error naming the first entry
// that holds a character without a Macintosh Roman form.
bool collect_alphabet(const std::vector<BuildEntry>& entries, std::vector<unsigned char>& chars, std::string& error);

// The stored form of a code page 437 character.
std::optional<unsigned char> stored_form(unsigned char cp437);

}  // namespace quilmar::builder
