// Mending a candidate sense whose only fault is a row word that too few languages confirm:
// each such word gives way to the best other word of its language that the words of at
// least two other languages of the sense translate (FreeDict or Apertium link), and the
// sense is kept when all five words then stand and enough pairs still confirm it. A sense
// with no such word, or with a misspelled word or one of another part of speech, is not
// mended: those faults are the word's own, not its sense's.
#pragma once

#include <array>
#include <optional>

#include "importer/row_confirmation.h"

namespace quilmar::importer {

struct ReplacementTally {
  std::size_t tried = 0;   // candidates refused only for unconfirmed words
  std::size_t mended = 0;  // of those, mended into a sense whose words all stand
  std::array<std::size_t, LANGUAGE_COUNT> replaced{};  // words replaced, by language
};

class RowReplacement {
 public:
  RowReplacement(const TranslationGraph& graph, const RowVetting& vetting, int min_confirmations)
      : graph_(graph), vetting_(vetting), min_confirmations_(min_confirmations) {}

  // The sense with its unconfirmed words replaced, or nullopt when it cannot be mended.
  std::optional<SenseTuple> mend(const SenseTuple& sense, ReplacementTally& tally) const;

 private:
  const TranslationGraph& graph_;
  const RowVetting& vetting_;
  int min_confirmations_;
};

// Prints how many refused candidates came back with replaced words.
void print_replacement_report(const ReplacementTally& tally);

}  // namespace quilmar::importer
