// Parsing FreeDict entry texts: the headword line, translation lines, cross references.
#include "importer/freedict_entry.h"

#include <array>
#include <utility>

namespace quilmar::importer {

namespace {

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && is_space(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_space(s.back())) s.remove_suffix(1);
  return s;
}

// Runs of blanks become one space.
std::string collapse_spaces(std::string_view s) {
  std::string out;
  for (char c : trim(s)) {
    if (is_space(c)) {
      if (!out.empty() && out.back() != ' ') out += ' ';
    } else {
      out += c;
    }
  }
  return out;
}

struct TagName {
  std::string_view name;
  PartOfSpeech pos;
};

constexpr std::array<TagName, 16> POS_TAGS{{
    {"n", PartOfSpeech::noun},
    {"v", PartOfSpeech::verb},
    {"vt", PartOfSpeech::verb},
    {"vi", PartOfSpeech::verb},
    {"adj", PartOfSpeech::adjective},
    {"adv", PartOfSpeech::adverb},
    {"prep", PartOfSpeech::preposition},
    {"conj", PartOfSpeech::conjunction},
    {"pron", PartOfSpeech::pronoun},
    {"num", PartOfSpeech::numeral},
    {"int", PartOfSpeech::interjection},
    {"interj", PartOfSpeech::interjection},
    {"art", PartOfSpeech::article},
    {"noun", PartOfSpeech::noun},
    {"verb", PartOfSpeech::verb},
    {"adjective", PartOfSpeech::adjective},
}};

struct GenderName {
  std::string_view name;
  Gender gender;
};

constexpr std::array<GenderName, 6> GENDER_TAGS{{
    {"masc", Gender::masculine},
    {"m", Gender::masculine},
    {"fem", Gender::feminine},
    {"f", Gender::feminine},
    {"neut", Gender::neuter},
    {"nt", Gender::neuter},
}};

// Splits at top-level separators, outside (), [], <> and {}.
std::vector<std::string_view> split_top_level(std::string_view s, std::string_view separators) {
  std::vector<std::string_view> parts;
  int depth = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '(' || c == '[' || c == '<' || c == '{') {
      ++depth;
    } else if (c == ')' || c == ']' || c == '>' || c == '}') {
      if (depth > 0) --depth;
    } else if (depth == 0 && separators.find(c) != std::string_view::npos) {
      parts.push_back(s.substr(start, i - start));
      start = i + 1;
    }
  }
  parts.push_back(s.substr(start));
  return parts;
}

// The targets in braces of a "see:" or "Synonyms:" line.
std::vector<std::string> braced_targets(std::string_view s) {
  std::vector<std::string> targets;
  while (true) {
    const std::size_t open = s.find('{');
    if (open == std::string_view::npos) break;
    const std::size_t close = s.find('}', open + 1);
    if (close == std::string_view::npos) break;
    std::string target = collapse_spaces(s.substr(open + 1, close - open - 1));
    if (!target.empty()) targets.push_back(std::move(target));
    s.remove_prefix(close + 1);
  }
  return targets;
}

// One translation: its <grammar> and [labels] are taken out, the rest is the text.
Translation parse_translation(std::string_view item, const std::vector<std::string>& line_labels) {
  Translation translation;
  translation.labels = line_labels;
  std::string text;
  std::size_t i = 0;
  while (i < item.size()) {
    const char c = item[i];
    if (c == '<' || c == '[') {
      const char closer = c == '<' ? '>' : ']';
      const std::size_t close = item.find(closer, i + 1);
      if (close == std::string_view::npos) {
        text.append(item.substr(i));
        break;
      }
      const std::string_view inside = item.substr(i + 1, close - i - 1);
      if (c == '<') {
        const Grammar grammar = parse_grammar(inside);
        if (grammar.pos != PartOfSpeech::unknown) translation.grammar.pos = grammar.pos;
        if (grammar.gender != Gender::none) translation.grammar.gender = grammar.gender;
        translation.grammar.plural = translation.grammar.plural || grammar.plural;
      } else if (!trim(inside).empty()) {
        translation.labels.emplace_back(trim(inside));
      }
      text += ' ';
      i = close + 1;
      continue;
    }
    text += c;
    ++i;
  }
  translation.text = collapse_spaces(text);
  return translation;
}

// A line of translations, one sense; leading [labels] belong to every translation.
Sense parse_sense(std::string_view line) {
  line = trim(line);
  std::vector<std::string> line_labels;
  while (line.starts_with('[')) {
    const std::size_t close = line.find(']');
    if (close == std::string_view::npos) break;
    const std::string_view inside = trim(line.substr(1, close - 1));
    if (!inside.empty()) line_labels.emplace_back(inside);
    line = trim(line.substr(close + 1));
  }
  Sense sense;
  for (std::string_view item : split_top_level(line, ",;")) {
    Translation translation = parse_translation(item, line_labels);
    if (!translation.text.empty()) sense.translations.push_back(std::move(translation));
  }
  return sense;
}

// Length of a leading sense number "1. " (0 when the line has none).
std::size_t sense_number_length(std::string_view line) {
  std::size_t digits = 0;
  while (digits < line.size() && line[digits] >= '0' && line[digits] <= '9') ++digits;
  if (digits > 0 && digits + 1 < line.size() && line[digits] == '.' && line[digits + 1] == ' ') return digits + 2;
  return 0;
}

// "comer 2." -> "comer".
std::string_view strip_trailing_number(std::string_view line) {
  line = trim(line);
  if (line.empty() || line.back() != '.') return line;
  std::size_t start = line.size() - 1;
  while (start > 0 && line[start - 1] >= '0' && line[start - 1] <= '9') --start;
  if (start == line.size() - 1 || start == 0 || line[start - 1] != ' ') return line;
  return trim(line.substr(0, start));
}

// The forms marked "<>" inside the parentheses after the phonetics.
std::vector<std::string> inflected_forms(std::string_view inside) {
  std::vector<std::string> forms;
  for (std::string_view part : split_top_level(inside, ",")) {
    part = trim(part);
    if (part.find("<>") == std::string_view::npos) continue;
    const std::size_t phonetics = part.find(" /");
    std::string form = collapse_spaces(part.substr(0, std::min(phonetics, part.find('<'))));
    if (!form.empty()) forms.push_back(std::move(form));
  }
  return forms;
}

void parse_headword_line(std::string_view line, Entry& entry) {
  line = trim(line);
  std::string_view rest;
  // Phonetics open with " /" and a sign; " / " between two spellings is no phonetics.
  std::size_t phonetics = line.find(" /");
  while (phonetics != std::string_view::npos && (phonetics + 2 >= line.size() || line[phonetics + 2] == ' '))
    phonetics = line.find(" /", phonetics + 2);
  if (phonetics != std::string_view::npos) {
    entry.headword = collapse_spaces(line.substr(0, phonetics));
    const std::size_t close = line.find('/', phonetics + 2);
    rest = close == std::string_view::npos ? std::string_view() : trim(line.substr(close + 1));
  } else {
    // No phonetics: the headword runs up to its grammar tag.
    const std::size_t tag = line.rfind(" <");
    if (tag != std::string_view::npos && line.back() == '>') {
      entry.headword = collapse_spaces(line.substr(0, tag));
      rest = line.substr(tag + 1);
    } else {
      entry.headword = collapse_spaces(line);
    }
  }
  if (rest.starts_with('(')) {
    int depth = 0;
    std::size_t end = 0;
    for (; end < rest.size(); ++end) {
      if (rest[end] == '(') ++depth;
      if (rest[end] == ')' && --depth == 0) break;
    }
    if (end < rest.size()) {
      entry.inflections = inflected_forms(rest.substr(1, end - 1));
      rest = trim(rest.substr(end + 1));
    }
  }
  if (rest.starts_with('<') && rest.ends_with('>')) entry.grammar = parse_grammar(rest.substr(1, rest.size() - 2));
}

}  // namespace

Grammar parse_grammar(std::string_view tags) {
  Grammar grammar;
  int genders = 0;
  bool noun_seen = false;
  for (std::string_view tag : split_top_level(tags, ",")) {
    tag = trim(tag);
    // "<n, n>": a second "n" after the noun tag is the neuter gender.
    if (tag == "n" && noun_seen) tag = "nt";
    if (tag == "n") noun_seen = true;
    for (const TagName& name : POS_TAGS)
      if (tag == name.name && grammar.pos == PartOfSpeech::unknown) grammar.pos = name.pos;
    for (const GenderName& name : GENDER_TAGS) {
      if (tag == name.name) {
        if (grammar.gender != name.gender) ++genders;
        grammar.gender = name.gender;
      }
    }
    if (tag == "pl") grammar.plural = true;
  }
  if (genders > 1) grammar.gender = Gender::none;
  // A gender on its own marks a noun.
  if (grammar.gender != Gender::none && grammar.pos == PartOfSpeech::unknown) grammar.pos = PartOfSpeech::noun;
  return grammar;
}

Entry parse_entry(std::string_view text, EntryStyle style) {
  Entry entry;
  bool first = true;
  bool first_content = true;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (first) {
      if (trim(line).empty()) continue;
      parse_headword_line(line, entry);
      first = false;
      continue;
    }
    const std::string_view content = trim(line);
    if (content.starts_with('"')) {
      ++entry.examples;
      continue;
    }
    if (content.empty() || content.starts_with("Note:")) continue;
    if (content.starts_with("see:")) {
      for (std::string& target : braced_targets(content)) entry.see.push_back(std::move(target));
      continue;
    }
    if (content.starts_with("Synonym")) {
      for (std::string& target : braced_targets(content)) entry.synonyms.push_back(std::move(target));
      continue;
    }
    const std::size_t number = sense_number_length(content);
    const bool opens_entry = first_content;
    first_content = false;
    // A WikDict definition line follows its translations; its words are no translations.
    if (style == EntryStyle::wikdict && number == 0 && !opens_entry) continue;
    std::string_view translations = content.substr(number);
    // WikDict lines may end with the number of the next sense, left over from its layout.
    if (style == EntryStyle::wikdict) translations = strip_trailing_number(translations);
    Sense sense = parse_sense(translations);
    if (!sense.translations.empty()) entry.senses.push_back(std::move(sense));
  }
  return entry;
}

}  // namespace quilmar::importer
