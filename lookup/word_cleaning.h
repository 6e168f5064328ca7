// Cleaning the word typed into the input field and building its look-up key.
//
// Trailing white space (codes 9 to 13 and 32) goes first; then leading characters go one
// by one while the first one belongs to the strip set: the blank, the digits and
// ~ ! @ # $ % ^ & * _ + | ] [ { } < > ? / " ' , . ; : =  (compared after to_upper_char).
// So "  12,word" is looked up as "word", while "-word" and "(word" keep their first
// character.
#pragma once

#include <string>
#include <string_view>

namespace quilmar::lookup {

// The strip set as the program holds it (the digit 0 appears twice).
inline constexpr std::string_view STRIP_SET = " 01234567890~!@#$%^&*_+|][{}<>?/\"',.;:=";

// The word without trailing white space and without leading strip-set characters; empty
// when nothing remains.
std::string clean_word(std::string_view typed);

// The word without trailing blanks.
std::string trim_trailing_blanks(std::string_view text);

// Text from outside as the input field can hold it: controls (below 20h, and 7Fh) left
// out, cut to the field's 47 positions.
std::string field_text(std::string_view cp437);

// The look-up key of a word of the source language: "A" + source_language, then the word.
std::string lookup_key(int source_language, std::string_view word);

}  // namespace quilmar::lookup
