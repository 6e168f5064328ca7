// The evidence for translations between English and one other language, gathered from
// both FreeDict dictionaries of the pair: for each English headword, the words the
// English-X dictionary gives for it (forward) and the words whose X-English entry gives
// it back (reverse), with their positions, tags and labels. A pair that both directions
// give is agreed on and always scores above one that only one direction gives.
#pragma once

#include <climits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "tools/freedict_charset.h"
#include "tools/freedict_entry.h"

namespace quilmar::tools {

enum class Language : unsigned char { english, french, spanish, german, italian };
inline constexpr int LANGUAGE_COUNT = 5;

// A bit per PartOfSpeech value.
constexpr unsigned pos_bit(PartOfSpeech pos) { return 1u << static_cast<unsigned>(pos); }

struct Evidence {
  bool forward = false;
  bool reverse = false;
  int forward_sense = INT_MAX;     // best sense number in the English-X entries (0 first)
  int forward_item = INT_MAX;      // best place within its sense
  int forward_position = -1;       // that sense's place in its entry, in thousandths
  int reverse_item = INT_MAX;      // best place of the English word in the X-English entries
  int forward_count = 0;           // English-X senses that give the word
  int reverse_count = 0;           // X-English senses that give the English word
  int forward_richness = 0;        // richest English-X entry that gives the word
  int reverse_richness = 0;        // richest X-English entry that gives the English word
  unsigned pos_mask = 0;           // parts of speech the sources tag the word with
  Gender gender = Gender::none;
  bool plural = false;
  std::vector<std::string> labels;  // labels of the word in its richest English-X entry
  bool case_variant = false;       // found under the headword spelt with other capitals
  bool forward_clean = false;      // given forward by an entry not suspected of a cut headword
  bool reverse_clean = false;
  bool agreed() const { return forward && reverse; }
  // Agreed, or given one way by an entry above suspicion.
  bool usable() const { return agreed() || forward_clean || reverse_clean; }
  bool tagged() const { return pos_mask != 0; }
};

// English headword -> word of the other language -> evidence. Ordered maps, so that
// everything derived from them comes out in the same order on every run.
using WordEvidence = std::map<std::string, Evidence>;
using PairTable = std::map<std::string, WordEvidence>;

struct CleanCounts {
  std::size_t transliterated = 0;  // words stored with a transliteration
  std::size_t unstorable = 0;      // words left out for a character the dictionary cannot hold
  std::size_t unfit = 0;           // words left out as no plain headword (placeholders, references)
};

// The word as a dictionary headword: characters made storable, blanks collapsed; nullopt
// for words that are no plain headword: placeholders such as "etw." or "sb.", parts in
// brackets, slashes, ellipses, affixes ("-able"), or longer than 40 characters.
std::optional<std::string> clean_word(std::string_view text, CleanCounts& counts);

class PairBuilder {
 public:
  // wanted, when given, limits the table to the English headwords whose folded form
  // (folded_word) it holds.
  explicit PairBuilder(const std::set<std::string>* wanted = nullptr) : wanted_(wanted) {}

  // An English-X entry, and an X-English entry. shared_headword tells that the entry's
  // headword heads other entries of its dictionary too: in the Ergane-derived
  // dictionaries that is often a phrase cut to its first word ("giardino" for "giardino
  // zoologico"), so a longer translation of it counts only when the other direction
  // confirms it.
  void add_forward(const Entry& english_entry, bool shared_headword = false);
  void add_reverse(const Entry& foreign_entry, bool shared_headword = false);

  const PairTable& table() const { return table_; }
  PairTable take() { return std::move(table_); }
  const CleanCounts& counts() const { return counts_; }

 private:
  bool wanted(const std::string& english) const { return !wanted_ || wanted_->count(folded_word(english)) != 0; }
  const std::set<std::string>* wanted_;
  PairTable table_;
  CleanCounts counts_;
};

// How a language's sources rank. The English-German dictionary lists the senses of a
// headword in no meaningful order, so there the sense number does not count.
struct ScoreWeights {
  int sense_step = 20;
};
ScoreWeights weights_for(Language language);

inline constexpr int AGREEMENT_SCORE = 1000;

// The score of a word as translation of an English headword: AGREEMENT_SCORE when both
// directions give it, plus at most a few hundred for early places, several senses
// and shortness (so a pair given one way never outscores an agreed one).
int translation_score(const std::string& word, const Evidence& evidence, ScoreWeights weights);

}  // namespace quilmar::tools
