// The suggestion section of an open dictionary (suggestion_format.h): where each
// language's trie lies, checked at opening, and the search of a trie for the headwords
// within a few edits of a word, with the same answers as the listing's table
// (similar_words.h) gives for the same headwords. The trie is read in place, from the
// file's pieces, the first time a language is asked; a piece that cannot be read, or a
// trie that breaks its layout, gives no suggestions.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "dictionary/dictionary_file.h"
#include "dictionary/similar_words.h"
#include "dictionary/suggestion_format.h"

namespace quilmar::dictionary {

class SuggestionIndex {
 public:
  enum class State { absent, usable, damaged };

  SuggestionIndex() = default;
  // The file's section, its head read and checked now: absent when the file has none,
  // damaged when its head breaks the layout or cannot be read.
  static SuggestionIndex of(DictionaryFile& file);

  State state() const { return state_; }
  // The up to limit headwords of language (0 to 4) within max_edits of word, best first,
  // as HeadwordTable::closest ranks them; empty when the section is damaged.
  std::vector<Suggestion> closest(DictionaryFile& file, std::size_t language, std::string_view word,
                                  std::size_t limit = SUGGESTION_COUNT, int max_edits = SUGGESTION_EDITS) const;

 private:
  struct Extent {
    std::uint32_t offset = 0;  // in the file
    std::uint32_t length = 0;
  };
  State state_ = State::absent;
  std::array<Extent, suggestion_format::LANGUAGES> lists_{};
};

// Every headword of a node list within max_edits of folded (a folded word), added to
// found with its distance; false when the list breaks the layout (found then holds what
// was met before).
bool search_node_list(std::span<const std::uint8_t> list, std::string_view folded, int max_edits,
                      std::vector<Suggestion>& found);

}  // namespace quilmar::dictionary
