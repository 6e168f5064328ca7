// The two forms `quilmar-dict lookup` prints a word's report in: text for people, and
// JSON, one object per line (JSON Lines), for scripts.
//
// The JSON object of a word:
//   {"word": as typed, "from": "en".."it" or "any", "found": bool,
//    "results": [{"meaning": n, "found_in": ["en", ...],
//                 "rows": [{"language": "en", "translation": "...", "note": "...",
//                           "part_of_speech": "noun" or null, "gender": "feminine" or null}, x5]}],
//    "suggestions": [{"word": "...", "language": "en", "distance": 1}],
//    "nearby": [{"word": "...", "language": "en"}]}
// "note" is the note in the prompt language; "part_of_speech" and "gender" are read from
// the English note ("noun, feminine": "noun" and "feminine"; "verb": "verb" and null), so
// that scripts need not know the five languages' words for them.
// "rows" is empty when the dictionary lacks a meaning's entry; "suggestions" and
// "nearby" are empty for a found word. A line that holds no word is
// {"word": as typed, "error": "..."}. Text is UTF-8; bytes of the typed word that are
// not UTF-8 become U+FFFD.
#pragma once

#include <string>
#include <string_view>

#include "tools/word_report.h"

namespace quilmar::tools {

// The report as text, appended to out; from is 0 to 4 or ANY_LANGUAGE; names are given
// in prompt_language.
void append_report_text(const WordReport& report, int from, int prompt_language, std::string& out);

// Text as it may go to a terminal: control characters (00h to 1Fh, 7Fh, and U+0080 to
// U+009F) written as \xHH, so that a typed word cannot send the terminal commands.
std::string terminal_safe(std::string_view text);

// One line of JSON, without its line end.
std::string report_json(const WordReport& report, int from);
std::string error_json(std::string_view typed, std::string_view error);

}  // namespace quilmar::tools
