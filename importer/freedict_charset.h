// Which characters a Quilmar dictionary can hold, and the transliterations that bring
// FreeDict text into that set. A character is storable when code page 437 has it (a
// printable one, not a control) and the loader's Macintosh Roman conversion yields it,
// since the compiled alphabet is stored in Macintosh Roman.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quilmar::importer {

bool is_storable(char32_t c);

// The text with typographic dashes, quotes and spaces made plain and the letters the
// dictionary cannot hold transliterated (oe for œ, A for À, ...); nullopt when a
// character remains that cannot be stored, or the text is not UTF-8. Sets
// transliterated when anything was changed.
std::optional<std::string> storable_text(std::string_view utf8, bool& transliterated);

// The key the look-up folds a word to: accents and case removed, characters other than
// letters and digits made '.'; a character code page 437 lacks counts as one of those.
std::string folded_word(std::string_view utf8);

}  // namespace quilmar::importer
