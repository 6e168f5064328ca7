// Splitting a found entry into the three results of a look-up: the headword (the key up
// to the separator), the meaning number and the remaining text.
#pragma once

#include <string_view>

#include "dictionary/dictionary.h"

namespace quilmar::dictionary {

// MODE_NUMBER: number from the bytes before the first separator, text after it.
// MODE_TEXT: headword up to the first separator, text after it.
// MODE_WORD: headword; the body's leading digits as the number, negative when 0x14 or
// '=' follows them; after '+' or '=' the text is '+' and the rest, otherwise the rest.
// Fields a mode does not produce are emptied. Numbers wrap in 32 bits.
void split_entry(std::string_view entry, int mode, LookupResult& out);

}  // namespace quilmar::dictionary
