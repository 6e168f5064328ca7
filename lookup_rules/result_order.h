// The order of a word's results. The engine finds a word's records in index order, and
// that order cannot put the typed word first: keys that differ only in accents sort
// apart (every "a ..." entry before "à", since 'à' sorts after 'z'), a phrase that
// begins with the word can come before it, and the 24/80 cut may leave the word out.
// So every matching record is ranked before the numbers are collected:
//
//   0  the headword is the typed word, byte for byte ("à" for à, "ciudad" for ciudad)
//   1  the same word in another case ("Essen" for essen)
//   2  the same word once folded: other accents or punctuation ("Schläfen" for schlafen)
//   3  another form of the word, of as many words: its plural or singular ("cats")
//   4  a longer entry that begins with the word ("à bord", "Ciudad de México")
//
// Records of one rank keep their index order.
#pragma once

#include <string_view>

namespace quilmar::lookup_rules {

enum class MatchRank : int { same = 0, other_case = 1, same_folded = 2, other_form = 3, longer = 4 };

// The rank of a matching record's headword for the typed word (both code page 437,
// without their language letter).
MatchRank match_rank(std::string_view headword, std::string_view typed);

}  // namespace quilmar::lookup_rules
