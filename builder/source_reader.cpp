// Reading the three source files. meanings.tsv: a meaning number (0, 1, 2 ... without
// gaps), then for each language a translation and a note number (empty or 0 for none).
// notes.tsv: a note number (1 or more), then its text in each prompt language. words.tsv:
// a language, a headword and the meaning numbers it leads to.
#include "builder/source_reader.h"

#include <map>

#include "builder/source_text.h"

namespace quilmar::builder {
namespace {

// With five languages a meanings line has 11 columns and a notes line has 6. The column messages
// below spell the languages out, so they have to change together with LANGUAGE_COUNT.
constexpr std::size_t MEANING_COLUMNS = 1 + 2 * LANGUAGE_COUNT;
constexpr std::size_t NOTE_COLUMNS = 1 + LANGUAGE_COUNT;

std::string columns_message(std::size_t found, std::size_t expected, const char* what) {
  return std::to_string(found) + (found == 1 ? " column" : " columns") + ", expected " + std::to_string(expected) +
         " (" + what + ")";
}

// Fills note_lines with the line on which each note number stands. The map serves twice: here it
// finds a number given twice, and read_meanings looks up the notes its lines refer to. Note
// numbers may come in any order and with gaps. A failure leaves the notes read so far in source.
bool read_notes(const SourceTexts& texts, DictionarySource& source, std::map<long, int>& note_lines,
                std::string& error) {
  std::vector<SourceLine> lines;
  if (!split_source_lines(texts.notes, texts.notes_name, lines, error)) return false;
  for (const SourceLine& line : lines) {
    // Returns false so that a check can set the error and leave the function in one statement.
    const auto fail = [&](const std::string& message) {
      error = source_error(texts.notes_name, line.number, message);
      return false;
    };
    if (line.fields.size() != NOTE_COLUMNS) {
      return fail(columns_message(line.fields.size(), NOTE_COLUMNS,
                                  "note number, then its text in English, French, Spanish, German, Italian"));
    }
    const auto number = parse_decimal(line.fields[0]);
    if (!number || *number < 1) return fail("the note number \"" + line.fields[0] + "\" is not a number from 1 up");
    if (const auto seen = note_lines.find(*number); seen != note_lines.end()) {
      return fail("note " + std::to_string(*number) + " is already given on line " + std::to_string(seen->second));
    }
    note_lines[*number] = line.number;
    NoteLine note;
    note.number = *number;
    note.line = line.number;
    for (int p = 0; p < LANGUAGE_COUNT; ++p) {
      const auto text = field_to_cp437(line.fields[1 + static_cast<std::size_t>(p)], texts.notes_name, line.number, error);
      // field_to_cp437 has already written the error with file and line, so it is passed on as it
      // is. An empty field is a valid empty text, not a failure.
      if (!text) return false;
      note.text[static_cast<std::size_t>(p)] = *text;
    }
    source.notes.push_back(std::move(note));
  }
  return true;
}

// Needs the complete note_lines from read_notes, since every note number other than 0 is looked up
// there.
bool read_meanings(const SourceTexts& texts, DictionarySource& source, const std::map<long, int>& note_lines,
                   std::string& error) {
  std::vector<SourceLine> lines;
  if (!split_source_lines(texts.meanings, texts.meanings_name, lines, error)) return false;
  for (const SourceLine& line : lines) {
    const auto fail = [&](const std::string& message) {
      error = source_error(texts.meanings_name, line.number, message);
      return false;
    };
    if (line.fields.size() != MEANING_COLUMNS) {
      return fail(columns_message(line.fields.size(), MEANING_COLUMNS,
                                  "meaning number, then translation and note number for English, French, Spanish, "
                                  "German, Italian"));
    }
    const auto number = parse_decimal(line.fields[0]);
    if (!number) return fail("the meaning number \"" + line.fields[0] + "\" is not a number");
    // The count of meanings stored so far is the number due next, so a meaning's index in the
    // vector equals its number. The third data line must carry 2; comments and blank lines do not
    // count.
    const auto expected = static_cast<long>(source.meanings.size());
    if (*number != expected) {
      return fail("meaning " + std::to_string(*number) + " where meaning " + std::to_string(expected) +
                  " is expected: meaning numbers run from 0 without gaps, in order");
    }
    MeaningLine meaning;
    meaning.number = *number;
    meaning.line = line.number;
    // Language l has its translation in field 1 + 2l and its note in field 2 + 2l: for l = 2 these
    // are fields 5 and 6. The column count checked above keeps both in range.
    for (std::size_t l = 0; l < LANGUAGE_COUNT; ++l) {
      const auto translation = field_to_cp437(line.fields[1 + 2 * l], texts.meanings_name, line.number, error);
      if (!translation) return false;
      // The search runs on the converted text, while the message quotes the field as it stands in
      // the file.
      if (translation->find('+') != std::string::npos) {
        return fail("the " + std::string(LANGUAGE_NAMES[l]) + " translation \"" + line.fields[1 + 2 * l] +
                    "\" holds a '+', which separates a translation from its note number");
      }
      meaning.translation[l] = *translation;
      const std::string& note_field = line.fields[2 + 2 * l];
      long note = 0;
      if (!note_field.empty()) {
        const auto parsed = parse_decimal(note_field);
        if (!parsed) return fail("the note number \"" + note_field + "\" is not a number");
        note = *parsed;
      }
      // 0 must skip the lookup: read_notes accepts numbers from 1 up, so 0 is never in the map. An
      // empty field and a written 0 both arrive here as 0.
      if (note != 0 && note_lines.find(note) == note_lines.end()) {
        return fail("note " + std::to_string(note) + " is not in " + texts.notes_name);
      }
      meaning.note[l] = note;
    }
    source.meanings.push_back(std::move(meaning));
  }
  if (source.meanings.empty()) {
    error = source_error(texts.meanings_name, 0, "no meanings");
    return false;
  }
  return true;
}

// Meaning numbers of a words.tsv line: the fields from the third on, each holding one or
// more numbers separated by blanks or commas.
bool parse_meaning_list(const std::vector<std::string>& fields, long meaning_count, std::vector<long>& out,
                        std::string& error) {
  for (std::size_t f = 2; f < fields.size(); ++f) {
    std::string_view rest = fields[f];
    while (!rest.empty()) {
      const std::size_t end = rest.find_first_of(" ,");
      const std::string_view item = rest.substr(0, end);
      rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
      if (item.empty()) continue;
      const auto number = parse_decimal(item);
      if (!number) {
        error = "the meaning number \"" + std::string(item) + "\" is not a number";
        return false;
      }
      if (*number >= meaning_count) {
        error = "meaning " + std::to_string(*number) + " does not exist (the last is " +
                  std::to_string(meaning_count - 1) + ")";
        return false;
      }
      out.push_back(*number);
    }
  }
  if (out.empty()) {
    error = "no meaning number";
    return false;
  }
  return true;
}

bool read_words(const SourceTexts& texts, DictionarySource& source, std::string& error) {
  std::vector<SourceLine> lines;
  if (!split_source_lines(texts.words, texts.words_name, lines, error)) return false;
  for (const SourceLine& line : lines) {
    const auto fail = [&](const std::string& message) {
      error = source_error(texts.words_name, line.number, message);
      return false;
    };
    // Three is a minimum here, not an exact count as in the other two files, because the meaning
    // numbers may spread over more columns.
    if (line.fields.size() < 3) {
      return fail(columns_message(line.fields.size(), 3, "language, word, meaning numbers"));
    }
    const auto language = language_index(line.fields[0]);
    if (!language) {
      return fail("unknown language \"" + line.fields[0] + "\" (en, fr, es, de, it, their English names or 0 to 4)");
    }
    WordLine word;
    word.line = line.number;
    word.language = *language;
    const auto text = field_to_cp437(line.fields[1], texts.words_name, line.number, error);
    if (!text) return false;
    if (text->empty()) return fail("the word is empty");
    word.word = *text;
    std::string message;
    // The size is the final number of meanings, because read_meanings has finished before any word
    // is read.
    if (!parse_meaning_list(line.fields, static_cast<long>(source.meanings.size()), word.meanings, message)) {
      return fail(message);
    }
    source.words.push_back(std::move(word));
  }
  return true;
}

}  // namespace

bool read_source(const SourceTexts& texts, DictionarySource& source, std::string& error) {
  // Starts from an empty source: read_meanings derives the expected number from the size of
  // source.meanings, so leftovers from an earlier read would make meaning 0 fail.
  source = DictionarySource{};
  std::map<long, int> note_lines;
  // The order matters: meanings are checked against the notes, and words against the number of
  // meanings. The first failure stops the chain, so error describes that one and later files are
  // not looked at.
  return read_notes(texts, source, note_lines, error) && read_meanings(texts, source, note_lines, error) &&
         read_words(texts, source, error);
}

}  // namespace quilmar::builder
