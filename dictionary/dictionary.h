// The dictionary engine: opens QUILMAR.DCT, finds the n-th entry that matches a key and
// collects the keys that sort around a key. It knows nothing of screens or keyboards.
//
// Keys and entry texts are code page 437. A key's first character names its namespace:
// 'A' to 'E' plus a headword (word entries of a language), decimal digits (numbered
// meaning entries), 'P' to 'T' plus digits (notes in a prompt language).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/damage.h"
#include "dictionary/similar_words.h"

namespace quilmar::dictionary {

struct EngineState;  // the slots, buffers and search state (private)

// Look-up modes.
inline constexpr int MODE_WORD = 0;
inline constexpr int MODE_NUMBER = 1;
inline constexpr int MODE_EXISTS = 5;
inline constexpr int MODE_NEARBY = 6;
inline constexpr int MODE_TEXT = 7;

// Outcome codes.
inline constexpr int FOUND = 0;
inline constexpr int OPEN_FAILED = 1;
inline constexpr int IMAGE_UNREADABLE = 11;
inline constexpr int FORMAT_ERROR = 12;
inline constexpr int NOT_FOUND = 5;
inline constexpr int TOO_MANY_OPEN = 17;
inline constexpr int NO_MEMORY = 18;

// The three parts a found entry is split into.
struct LookupResult {
  std::string headword;   // the key with its namespace character (word and text modes)
  std::int32_t number = 0;  // meaning number (word and number modes)
  std::string text;       // the rest of the entry
};

class DictionaryEngine {
 public:
  DictionaryEngine();
  ~DictionaryEngine();
  DictionaryEngine(const DictionaryEngine&) = delete;
  DictionaryEngine& operator=(const DictionaryEngine&) = delete;

  // Opens a dictionary into the next of two slots and makes it current. A negative limit,
  // or one above the load image, loads the resident part and the block area; otherwise the
  // resident part alone, and blocks are read from the file. Returns 0; 1 the file cannot
  // be opened; 11 the load image cannot be read whole; 12 the header is short, total_size
  // is 0 or above the file's length, or a table, the index or a block lies outside what
  // the format allows (a damaged file is refused here rather than trusted later); 17 two
  // dictionaries are open already; 18 no memory for the image.
  int open_dictionary(const std::string& path, bool retry = false, std::int32_t limit = -1);
  // Closes the current dictionary; the one opened before it becomes current (when the
  // first opened was current, the other one stays open and becomes current). 1 when none
  // is open, else 0.
  int close_dictionary();

  // The number of open dictionaries (0 to 2); slot 0 is the one opened first.
  int open_dictionary_count() const;
  // The slot the searches use, -1 when none is open.
  int current_dictionary() const;
  // Makes slot (0 or 1, an open one) current; every search after it uses that dictionary.
  // What the searches remember is kept per dictionary, so nothing found in one is
  // answered from the other and a change back costs nothing. The two counts stay those
  // of the dictionary opened last. 0, or 1 when the slot is not open.
  int select_dictionary(int slot);

  // 5 after the first successful open, 0 before; both counts keep their values on close.
  int dictionary_language_count() const;
  // The range of meaning numbers of the last opened dictionary: its highest meaning number
  // + 1 (numbers may have gaps below it), found by reading its numbered entries on the
  // first call after that opening (or at its closing, if not asked before) and kept; 0
  // when it has none.
  std::int32_t dictionary_entry_count() const;

  // Finds the n-th (from 1) entry matching key under mode's rule, in index order. The key
  // is taken up to a NUL and cut to 127 characters; a one-character key is padded with a
  // blank. MODE_WORD and MODE_EXISTS retry a key ending in consonant + 'y' as "ies" and
  // one ending in "ies" as 'y' (the count of matches goes on across the retry).
  // 0 when found, with the entry split into out (fields a mode does not produce are
  // empty); 5 when not, out emptied; 5 for MODE_NEARBY and unknown modes. In MODE_EXISTS
  // out may be null and the code is 0, 5 or 12 (a leaf with a split length above 4).
  int lookup_entry(std::string_view key, LookupResult* out, int n, int mode);

  // Collects the keys that sort around key (a language letter and a word, wholly lower-
  // or upper-cased: the case of its second character chooses the records walked): a
  // window of the last ten collected, ending once five at or after the key were seen
  // among ten. Each key is kept whole up to 285 characters (ten fit the 2,860-byte pool).
  // Returns 0 when the window was filled, 12 on a leaf with a split length above 4, 5
  // otherwise; nearby_keys() holds what was collected, oldest first, in every case.
  int collect_nearby(std::string_view key);
  const std::vector<std::string>& nearby_keys() const;

  // The headwords of the key's language (its letter 'A' to 'E') closest to the key's word,
  // best first, as similar_words.h ranks them. The first call for a language lists its
  // headwords from the dictionary (every word entry decoded once); the list is kept
  // until the dictionary is closed. Empty for another letter or when none is near.
  std::vector<Suggestion> similar_words(std::string_view key);

  // The first damage the searches of the current dictionary have met since it was opened
  // (bytes that do not match their checksum, a stream that breaks the code, a split
  // length above 4); Damage::none while there is none, and when
  // no dictionary is open. The codes of the searches stay as above: this is how a front
  // end tells a miss in a damaged file from an ordinary one.
  Damage damage() const;

 private:
  std::unique_ptr<EngineState> impl_;
};

}  // namespace quilmar::dictionary
