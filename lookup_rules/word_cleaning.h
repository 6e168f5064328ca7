// Cleaning a typed word before it is looked up.
//
// Trailing white space (codes 9 to 13 and 32) goes first; then leading characters go one
// by one while the first one belongs to the strip set: the blank, the digits and
// ~ ! @ # $ % ^ & * _ + | ] [ { } < > ? / " ' , . ; : =  (compared after to_upper_char).
// So "  12,word" is looked up as "word", while "-word" and "(word" keep their first
// character. All text is code page 437.
#pragma once

#include <string>
#include <string_view>

namespace quilmar::lookup_rules {

// The strip set as the look-up program holds it (the digit 0 appears twice).
inline constexpr std::string_view STRIP_SET = " 01234567890~!@#$%^&*_+|][{}<>?/\"',.;:=";

// The word without trailing white space and without leading strip-set characters; empty
// when nothing remains.
std::string clean_word(std::string_view typed);

// The word without trailing blanks.
std::string trim_trailing_blanks(std::string_view text);

}  // namespace quilmar::lookup_rules
