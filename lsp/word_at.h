// The word at a place in a line of text (UTF-8): a run of letters, with the hyphens and
// apostrophes (' and U+2019) that stand between two letters ("grand-mère", "aujourd'hui").
// A letter is a character of code page 437 that the character classes call a letter,
// so the word is one the dictionary can hold.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace quilmar::lsp {

struct WordSpan {
  std::size_t begin = 0;  // byte offsets into the text
  std::size_t end = 0;
  bool operator==(const WordSpan&) const = default;
};

// The word that holds the byte at `offset`, else the one that ends just before it (a
// cursor after the word's last letter); nullopt when neither is a word.
std::optional<WordSpan> word_at(std::string_view text, std::size_t offset);

// The words of a span to try in turn: the span itself, then, when it has hyphens or
// apostrophes, the part between them that holds `offset` ("eau" in "l'eau").
std::vector<WordSpan> word_candidates(std::string_view text, WordSpan span, std::size_t offset);

}  // namespace quilmar::lsp
