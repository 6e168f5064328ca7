// Fetching a meaning's rows once per run: fetch_meaning, then each text in UTF-8.
#include "tools/meaning_memo.h"

#include "text/codepage.h"

namespace quilmar::tools {
namespace {

std::uint64_t memo_key(std::int32_t number, int prompt_language) {
  return (std::uint64_t{static_cast<std::uint32_t>(number)} << 8) | static_cast<std::uint8_t>(prompt_language);
}

// The rows of a fetched meaning in UTF-8, and the bytes they take.
std::shared_ptr<const MeaningRows> converted(const Meaning& meaning, std::size_t& bytes) {
  auto rows = std::make_shared<MeaningRows>();
  for (std::size_t l = 0; l < rows->size(); ++l) {
    (*rows)[l] = ReportRow{text::cp437_glyphs_to_utf8(meaning.rows[l].translation),
                           text::cp437_glyphs_to_utf8(meaning.rows[l].note)};
    bytes += (*rows)[l].translation.size() + (*rows)[l].note.size();
  }
  return rows;
}

}  // namespace

std::shared_ptr<const MeaningRows> MeaningMemo::rows(dictionary::DictionaryEngine& engine, std::int32_t number,
                                                     int prompt_language) {
  const std::uint64_t key = memo_key(number, prompt_language);
  if (const auto it = kept_.find(key); it != kept_.end()) return it->second;
  // The entry's bookkeeping (map node, row strings) counted roughly with its text.
  std::size_t bytes = sizeof(MeaningRows) + 64;
  std::shared_ptr<const MeaningRows> rows;
  if (const auto meaning = fetch_meaning(engine, number, prompt_language)) rows = converted(*meaning, bytes);
  if (bytes_ + bytes > MAX_BYTES) {
    kept_.clear();
    bytes_ = 0;
  }
  bytes_ += bytes;
  kept_.emplace(key, rows);
  return rows;
}

}  // namespace quilmar::tools
