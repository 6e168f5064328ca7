// The meanings a run of look-ups has fetched, kept as the rows a report shows (UTF-8):
// a meaning that many words lead to (a verb and its forms, a noun and its plural) is
// fetched, split, given its notes and converted once. For one engine with its open
// dictionaries (told apart by slot) and any prompt languages; bounded in size, emptied when full.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "dictionary/dictionary.h"
#include "lookup_rules/meaning.h"
#include "lookup_rules/slot_order.h"
#include "text/languages.h"

namespace quilmar::tools {

// A meaning's five rows (translation and note per language, in dictionary order), in
// UTF-8, held in one string: a kept meaning costs one allocation and little more than
// its text.
class MeaningRows {
 public:
  explicit MeaningRows(const lookup_rules::Meaning& meaning);
  std::string_view translation(int language) const { return part(2 * language); }
  std::string_view note(int language) const { return part(2 * language + 1); }
  std::size_t bytes() const { return text_.size(); }

 private:
  static constexpr int PARTS = 2 * text::LANGUAGE_COUNT;
  std::string_view part(int i) const {
    const std::uint32_t begin = i == 0 ? 0 : ends_[static_cast<std::size_t>(i - 1)];
    return std::string_view(text_).substr(begin, ends_[static_cast<std::size_t>(i)] - begin);
  }
  std::string text_;
  std::array<std::uint32_t, PARTS> ends_{};
};

class MeaningMemo {
 public:
  // Rows are kept up to about this many bytes (text and bookkeeping), then forgotten all
  // at once: room for the 8,000 to 9,000 meanings (about 300 bytes each) that 10,000
  // words of the bundled dictionary lead to.
  static constexpr std::size_t MAX_BYTES = 3 * 1024 * 1024;

  // The rows of a meaning (its number in its slot) with notes in prompt_language (0 to
  // 4), fetched now when not kept; null when the dictionary lacks the meaning's entry.
  std::shared_ptr<const MeaningRows> rows(dictionary::DictionaryEngine& engine, const lookup_rules::ResultRef& result,
                                          int prompt_language);

 private:
  std::unordered_map<std::uint64_t, std::shared_ptr<const MeaningRows>> kept_;
  std::size_t bytes_ = 0;
};

}  // namespace quilmar::tools
