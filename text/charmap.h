// Character classes, case maps, accent stripping and key folding for code page 437.
//
// Every text inside Quilmar is code page 437. These tables decide what is a letter,
// how letters change case and how accents are removed; the dictionary search, the
// input field and the pick lists all use them, so typing and matching agree.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quilmar::text {

// Case maps: a byte without a mapping is returned unchanged.
unsigned char to_lower_char(unsigned char b);
unsigned char to_upper_char(unsigned char b);

bool is_lower_char(unsigned char b);
bool is_upper_char(unsigned char b);
bool is_letter(unsigned char b);

// Removes the accent of a letter from 0x80 up; bytes below 0x80 are returned unchanged.
unsigned char strip_accent(unsigned char b);

// False for letters and the digits '0' to '9', true for every other byte (NUL included).
bool is_word_boundary(unsigned char b);

// True for the lower-case vowels a, e, i, o, u only.
bool is_vowel(unsigned char b);

// In-place string forms. They stop at the end of the string or at an embedded NUL
// (fold_key too), leaving the NUL and what follows it unchanged.
void lower_string(std::string& s);
void upper_string(std::string& s);

// Accents removed, letters and digits lower-cased, every other byte replaced by '.'.
void fold_key(std::string& s);
std::string folded(std::string_view s);
// One byte as fold_key turns it; NUL stays NUL, since it ends the text being folded.
unsigned char fold_char(unsigned char b);

// Compares at most n bytes as unsigned values, stopping early where a ends (its end or
// a NUL). 0 when n bytes are equal or both end at the same place; otherwise a[i] - b[i]
// at the first difference, with a missing byte counting as 0.
int compare_prefix(std::string_view a, std::string_view b, std::size_t n);

// ASCII case, as DOS's own string functions and file names change it: only 'a' to 'z'
// and 'A' to 'Z' change, every other byte (accented letters included) stays.
unsigned char to_ascii_upper(unsigned char b);
unsigned char to_ascii_lower(unsigned char b);
std::string ascii_upper(std::string_view s);
// True when a and b have the same length and the same bytes once ASCII letters are
// upper-cased ("nul:" equals "NUL:").
bool equal_ignoring_ascii_case(std::string_view a, std::string_view b);

}  // namespace quilmar::text
