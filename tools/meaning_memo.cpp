// Fetching a meaning's rows once per run: fetch_meaning, then its texts in UTF-8 in one
// string.
#include "tools/meaning_memo.h"

#include "text/codepage.h"

namespace quilmar::tools {
namespace {

std::uint64_t memo_key(const lookup_rules::ResultRef& result, int prompt_language) {
  return (std::uint64_t{static_cast<std::uint32_t>(result.number)} << 16) |
         (std::uint64_t{static_cast<std::uint8_t>(result.slot)} << 8) | static_cast<std::uint8_t>(prompt_language);
}

}  // namespace

MeaningRows::MeaningRows(const lookup_rules::Meaning& meaning) {
  for (int l = 0; l < text::LANGUAGE_COUNT; ++l) {
    const lookup_rules::TranslationRow& row = meaning.rows[static_cast<std::size_t>(l)];
    text::append_cp437_glyphs_utf8(text_, row.translation);
    ends_[static_cast<std::size_t>(2 * l)] = static_cast<std::uint32_t>(text_.size());
    text::append_cp437_glyphs_utf8(text_, row.note);
    ends_[static_cast<std::size_t>(2 * l + 1)] = static_cast<std::uint32_t>(text_.size());
  }
  text_.shrink_to_fit();
}

std::shared_ptr<const MeaningRows> MeaningMemo::rows(dictionary::DictionaryEngine& engine,
                                                     const lookup_rules::ResultRef& result, int prompt_language) {
  const std::uint64_t key = memo_key(result, prompt_language);
  if (const auto it = kept_.find(key); it != kept_.end()) return it->second;
  // The entry's bookkeeping (map node, shared block, string) counted with its text.
  std::size_t bytes = sizeof(MeaningRows) + 96;
  std::shared_ptr<const MeaningRows> rows;
  if (const auto meaning = lookup_rules::fetch_meaning(engine, result, prompt_language)) {
    rows = std::make_shared<const MeaningRows>(*meaning);
    bytes += rows->bytes();
  }
  if (bytes_ + bytes > MAX_BYTES) {
    kept_.clear();
    bytes_ = 0;
  }
  bytes_ += bytes;
  kept_.emplace(key, rows);
  return rows;
}

}  // namespace quilmar::tools
