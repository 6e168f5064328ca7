// Collecting a look-up's entries and turning one entry after another into result lines.
#include "lookup/results.h"

#include <algorithm>

#include "lookup/entry_fields.h"

namespace quilmar::lookup {
namespace {

using dictionary::LookupResult;

void cut_to_line(std::string& line) {
  if (line.size() > LINE_LIMIT) line.resize(LINE_LIMIT);
}

// Both tables from the fields of an entry text; rows without a field stay empty. The
// note numbers go to `notes` when asked for.
void fill_tables(LookupData& data, std::string_view text, std::array<std::optional<int>, LANGUAGE_COUNT>* notes) {
  // Every row is cleared first because an entry may give fewer fields than there are languages,
  // and the previous entry's text would otherwise remain.
  for (std::size_t j = 0; j < LANGUAGE_COUNT; ++j) {
    data.result_lines[j].clear();
    data.result_words[j].clear();
  }
  const auto fields = split_entry_fields(text, LANGUAGE_COUNT);
  for (std::size_t j = 0; j < fields.size(); ++j) {
    data.result_words[j] = fields[j].translation;
    cut_to_line(data.result_words[j]);
    // The two blanks go in before the cut, so a note added later starts after them. A translation
    // of 78 characters keeps one blank and leaves no room for a note.
    data.result_lines[j] = fields[j].translation + "  ";
    cut_to_line(data.result_lines[j]);
    if (notes) (*notes)[j] = fields[j].note;
  }
}

}  // namespace

bool ResultList::holds(std::int32_t number) const {
  // Only the first count_ places are searched; the places beyond hold the filler -1, which must
  // not count as collected.
  return std::find(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(count_), number) !=
         entries_.begin() + static_cast<std::ptrdiff_t>(count_);
}

int ResultList::collect_results(LookupContext& context, int start, std::string_view key) {
  // The key includes the language letter, so a size below 3 means a word of at most one letter.
  limit_ = key.size() < 3 ? SHORT_KEY_RESULTS : RESULT_PLACES;
  entries_.fill(-1);
  count_ = 0;
  next_ = 0;
  LookupData& data = context.data;

  bool first_found = false;
  // A record whose number is already held adds nothing, but m still moves on, so repeats cannot
  // stall the loop.
  for (int m = start; count_ < limit_; ++m) {
    LookupResult record;
    if (context.engine.lookup_entry(key, &record, m, dictionary::MODE_WORD) != dictionary::FOUND) break;
    if (m == start) first_found = true;
    std::int32_t number = record.number;
    if (!holds(number)) entries_[count_++] = number;
    for_each_continuation(record.text, [&](std::int32_t step) {
      // Tested before each store, since the record's own number or an earlier step may have filled
      // the last place.
      if (count_ >= limit_) return false;
      // Steps add up from the previous number, held or not: 100 with steps 5 and -2 gives 100, 105
      // and 103. Adding as unsigned makes an overflow wrap instead of being undefined.
      number = static_cast<std::int32_t>(static_cast<std::uint32_t>(number) + static_cast<std::uint32_t>(step));
      if (!holds(number)) entries_[count_++] = number;
      return true;
    });
  }

  if (!first_found) {
    context.kit.beep();
    data.state.more_results = false;
    return 0;
  }
  data.state.more_results = count_ > 1;
  return 1;
}

int ResultList::show_next_result(LookupContext& context, int found, int prompt_language) {
  LookupData& data = context.data;
  if (next_ >= count_) {
    data.state.more_results = false;
    return 0;
  }
  // The place advances before the look-up, so an entry with a missing record is passed over by the
  // next call, not tried again.
  const std::int32_t number = entries_[next_++];
  if (next_ >= count_) data.state.more_results = false;

  LookupResult entry;
  if (context.engine.lookup_entry(number_key(number), &entry, 1, dictionary::MODE_NUMBER) != dictionary::FOUND)
    return found;

  std::array<std::optional<int>, LANGUAGE_COUNT> notes{};
  fill_tables(data, entry.text, &notes);
  for (std::size_t j = 0; j < LANGUAGE_COUNT; ++j) {
    if (!notes[j]) continue;
    LookupResult note;
    if (context.engine.lookup_entry(note_key(prompt_language, *notes[j]), &note, found, dictionary::MODE_TEXT) !=
        dictionary::FOUND)
      continue;
    // A note that was not found has already been skipped, leaving the translation and its blanks.
    // The cut is repeated because the note can push the line past the limit.
    data.result_lines[j] += note.text;
    cut_to_line(data.result_lines[j]);
  }
  return found;
}

void decode_random_entry(LookupContext& context) {
  LookupResult entry;
  if (context.engine.lookup_entry(number_key(context.data.state.random_entry), &entry, 1,
                                  dictionary::MODE_NUMBER) != dictionary::FOUND) {
    for (int i = 0; i < 3; ++i) context.kit.beep();
    return;
  }
  fill_tables(context.data, entry.text, nullptr);
}

void take_source_word(LookupContext& context) {
  LookupData& data = context.data;
  // A language number outside the table is pulled to the nearest row, so -1 reads row 0.
  const auto source = static_cast<std::size_t>(std::clamp<int>(data.state.source_language, 0, RESULT_LINES - 1));
  // This copies the display line, so blanks and any note after the translation come along.
  data.input_word = data.result_lines[source];
}

}  // namespace quilmar::lookup
