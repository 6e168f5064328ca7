// Collecting a look-up's entries and turning one entry after another into result lines.
#include "lookup/results.h"

#include <algorithm>

#include "lookup/frame.h"
#include "lookup_rules/entry_fields.h"
#include "lookup_rules/keys.h"
#include "lookup_rules/meaning.h"

namespace quilmar::lookup {
namespace {

using dictionary::LookupResult;

void cut_to_line(std::string& line) {
  if (line.size() > LINE_LIMIT) line.resize(LINE_LIMIT);
}

// The language rows of both tables emptied (the sixth line is not a language's).
void clear_language_rows(LookupData& data) {
  for (std::size_t j = 0; j < LANGUAGE_COUNT; ++j) {
    data.result_lines[j].clear();
    data.result_words[j].clear();
  }
}

// Both tables from the fields of an entry text, without notes; rows without a field
// stay empty.
void fill_tables(LookupData& data, std::string_view text) {
  clear_language_rows(data);
  const auto fields = lookup_rules::split_entry_fields(text, LANGUAGE_COUNT);
  for (std::size_t j = 0; j < fields.size(); ++j) {
    data.result_words[j] = fields[j].translation;
    cut_to_line(data.result_words[j]);
    data.result_lines[j] = fields[j].translation + "  ";
    cut_to_line(data.result_lines[j]);
  }
}

// Both tables from a meaning: the translation alone, and the translation, two blanks and
// its note.
void fill_tables(LookupData& data, const lookup_rules::Meaning& meaning) {
  clear_language_rows(data);
  for (std::size_t j = 0; j < meaning.fields; ++j) {
    const lookup_rules::TranslationRow& row = meaning.rows[j];
    data.result_words[j] = row.translation;
    cut_to_line(data.result_words[j]);
    data.result_lines[j] = row.translation + "  " + row.note;
    cut_to_line(data.result_lines[j]);
  }
}

// The label behind the source language's line (what F4 inserts stays the word alone).
void label_glossary_meaning(LookupData& data, int prompt_language) {
  const auto source = static_cast<std::size_t>(std::clamp<int>(data.state.source_language, 0, LANGUAGE_COUNT - 1));
  std::string& line = data.result_lines[source];
  const std::size_t end = line.find_last_not_of(' ');
  line.resize(end == std::string::npos ? 0 : end + 1);
  line += "  ";
  line += lookup_rules::glossary_label(prompt_language);
  cut_to_line(line);
}

}  // namespace

int ResultList::collect_results(LookupContext& context, int start, std::string_view key) {
  limit_ = lookup_rules::result_limit(key);
  entries_ = lookup_rules::collect_results(context.engine, key, start);
  next_ = 0;
  LookupData& data = context.data;
  if (entries_.empty()) {
    context.kit.beep();
    data.state.more_results = false;
    return 0;
  }
  data.state.more_results = entries_.size() > 1;
  return 1;
}

int ResultList::show_next_result(LookupContext& context, int found, int prompt_language) {
  LookupData& data = context.data;
  if (next_ >= entries_.size()) {
    data.state.more_results = false;
    return 0;
  }
  const lookup_rules::ResultRef result = entries_[next_++];
  if (next_ >= entries_.size()) data.state.more_results = false;

  if (const auto meaning = lookup_rules::fetch_meaning(context.engine, result, prompt_language)) {
    fill_tables(data, *meaning);
    if (meaning->source == lookup_rules::DictionarySource::glossary) label_glossary_meaning(data, prompt_language);
  } else {
    data.meaning_missing = true;
  }
  return found;
}

void decode_random_entry(LookupContext& context) {
  LookupResult entry;
  if (context.engine.lookup_entry(lookup_rules::number_key(context.data.state.random_entry), &entry, 1,
                                  dictionary::MODE_NUMBER) != dictionary::FOUND) {
    for (int i = 0; i < 3; ++i) context.kit.beep();
    return;
  }
  fill_tables(context.data, entry.text);
}

void take_source_word(LookupContext& context) {
  LookupData& data = context.data;
  // A language number outside the table is pulled to the nearest row, so -1 reads row 0.
  const auto source = static_cast<std::size_t>(std::clamp<int>(data.state.source_language, 0, RESULT_LINES - 1));
  // This copies the display line, so blanks and any note after the translation come along.
  data.input_word = data.result_lines[source];
}

}  // namespace quilmar::lookup
