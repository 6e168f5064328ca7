// Fetching a meaning's entry and its notes.
#include "lookup_rules/meaning.h"

#include "lookup_rules/entry_fields.h"
#include "lookup_rules/keys.h"

namespace quilmar::lookup_rules {

std::string_view glossary_label(int prompt_language) {
  constexpr text::PerLanguage<std::string_view> LABELS = {
      "[your glossary]", "[votre glossaire]", "[su glosario]", "[Ihr Glossar]", "[il suo glossario]",
  };
  const bool known = prompt_language >= 0 && prompt_language < text::LANGUAGE_COUNT;
  return LABELS[known ? static_cast<std::size_t>(prompt_language) : 0];
}

std::string_view source_name(DictionarySource source) {
  return source == DictionarySource::glossary ? "glossary" : "bundled";
}

std::optional<Meaning> fetch_meaning(dictionary::DictionaryEngine& engine, std::int32_t number, int prompt_language) {
  dictionary::LookupResult entry;
  if (engine.lookup_entry(number_key(number), &entry, 1, dictionary::MODE_NUMBER) != dictionary::FOUND)
    return std::nullopt;
  Meaning meaning;
  meaning.number = number;
  meaning.slot = engine.current_dictionary();
  const std::vector<EntryField> fields = split_entry_fields(entry.text, text::LANGUAGE_COUNT);
  meaning.fields = fields.size();
  for (std::size_t j = 0; j < fields.size(); ++j) {
    TranslationRow& row = meaning.rows[j];
    row.translation = fields[j].translation;
    if (!fields[j].note) continue;
    dictionary::LookupResult note;
    if (engine.lookup_entry(note_key(prompt_language, *fields[j].note), &note, 1, dictionary::MODE_TEXT) ==
        dictionary::FOUND)
      row.note = std::move(note.text);
  }
  return meaning;
}

}  // namespace quilmar::lookup_rules
