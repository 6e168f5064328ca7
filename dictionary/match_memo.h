// What the searches of one open dictionary remember, so that repeated questions do not
// decode the same streams again: every match of the last word key, collected in one scan
// (a caller asks for match 1, 2, 3 ... of the same key), and the note texts found (a
// note is asked for by every meaning that carries it). Bounded in size; emptied whenever
// the current dictionary changes.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

namespace quilmar::dictionary {

// The matches of one key under the word rule, in index order, and how its search ended.
struct MatchList {
  std::string key;                   // the key as searched (padded)
  std::vector<std::string> entries;  // whole entry texts
  int end_code = 0;                  // 5, or 12 for a leaf with a split length above 4
  bool complete = false;             // false when the scan stopped at MAX_MATCHES
  bool valid = false;
};

struct RememberedNote {
  int code = 0;       // of the search
  std::string entry;  // the entry text when found
};

struct MatchMemo {
  // More matches than this for one key are not kept; such a key is searched as before.
  static constexpr std::size_t MAX_MATCHES = 256;
  // Notes are kept up to this many bytes of text, then forgotten all at once.
  static constexpr std::size_t MAX_NOTE_BYTES = 64 * 1024;

  MatchList words;       // the last word key
  MatchList retry;       // its y/ies form, when searched
  std::unordered_map<std::string, RememberedNote> notes;
  std::size_t note_bytes = 0;

  void clear() {
    words = MatchList{};
    retry = MatchList{};
    notes.clear();
    note_bytes = 0;
  }
  void remember_note(const std::string& key, RememberedNote note) {
    if (note_bytes + key.size() + note.entry.size() > MAX_NOTE_BYTES) {
      notes.clear();
      note_bytes = 0;
    }
    note_bytes += key.size() + note.entry.size();
    notes.emplace(key, std::move(note));
  }
};

}  // namespace quilmar::dictionary
