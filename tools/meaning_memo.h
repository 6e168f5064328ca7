// The meanings a run of look-ups has fetched, kept as the rows a report shows (UTF-8):
// a meaning that many words lead to (a verb and its forms, a noun and its plural) is
// fetched, split, given its notes and converted once. For one engine with one
// dictionary and any prompt languages; bounded in size, emptied when full.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "dictionary/dictionary.h"
#include "tools/meaning_lookup.h"

namespace quilmar::tools {

struct ReportRow {
  std::string translation;
  std::string note;
};

// A meaning's five rows, in dictionary order of the languages.
using MeaningRows = std::array<ReportRow, LANGUAGES>;

class MeaningMemo {
 public:
  // Rows are kept up to about this many bytes of text, then forgotten all at once.
  static constexpr std::size_t MAX_BYTES = 2 * 1024 * 1024;

  // The rows of meaning number with notes in prompt_language (0 to 4), fetched now when
  // not kept; null when the dictionary lacks the meaning's entry.
  std::shared_ptr<const MeaningRows> rows(dictionary::DictionaryEngine& engine, std::int32_t number,
                                          int prompt_language);

 private:
  std::unordered_map<std::uint64_t, std::shared_ptr<const MeaningRows>> kept_;
  std::size_t bytes_ = 0;
};

}  // namespace quilmar::tools
