// Reading analyser output and telling forms from derivations.
#include "importer/forms_rules.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "importer/freedict_charset.h"
#include "text/languages.h"

namespace quilmar::importer {

namespace {

std::string_view next_line(std::string_view& text) {
  const std::size_t end = text.find('\n');
  std::string_view line = text.substr(0, end);
  text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

// The code points of UTF-8 text; a broken sequence gives U+FFFD, which no rule accepts.
std::vector<char32_t> code_points(std::string_view text) {
  std::vector<char32_t> points;
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    std::size_t length = byte < 0x80 ? 1 : (byte >> 5) == 0x6 ? 2 : (byte >> 4) == 0xE ? 3 : (byte >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > text.size()) {
      points.push_back(U'\uFFFD');
      ++i;
      continue;
    }
    char32_t point = length == 1 ? byte : static_cast<char32_t>(byte & (0x7F >> length));
    for (std::size_t k = 1; k < length; ++k) point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
    points.push_back(point);
    i += length;
  }
  return points;
}

// Letters of the five languages: ASCII letters and the Latin letters with diacritics
// (U+00C0 to U+024F, less the signs × and ÷).
bool is_letter(char32_t c) {
  if ((c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z')) return true;
  return c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7;
}

// A form is a word when it is letters, with the blanks and hyphens of its lemma between them.
bool is_word_of(std::string_view form, std::string_view lemma) {
  if (form.empty()) return false;
  for (char32_t c : code_points(form)) {
    if (is_letter(c)) continue;
    if ((c == U' ' || c == U'-') && lemma.find(static_cast<char>(c)) != std::string_view::npos) continue;
    return false;
  }
  return form.front() != ' ' && form.front() != '-' && form.back() != ' ' && form.back() != '-';
}

bool has_language_name(std::string_view name, Language& language) {
  for (std::size_t l = 0; l < text::LANGUAGE_CODES.size(); ++l)
    if (name == text::LANGUAGE_CODES[l]) {
      language = static_cast<Language>(l);
      return true;
    }
  return false;
}

}  // namespace

PartOfSpeech kind_of_tag(std::string_view tag) {
  struct Kind {
    std::string_view tag;
    PartOfSpeech kind;
  };
  static constexpr std::array<Kind, 14> KINDS = {{
      {"n", PartOfSpeech::noun},          {"np", PartOfSpeech::noun},         {"vblex", PartOfSpeech::verb},
      {"vbser", PartOfSpeech::verb},      {"vbhaver", PartOfSpeech::verb},    {"vbmod", PartOfSpeech::verb},
      {"vaux", PartOfSpeech::verb},       {"adj", PartOfSpeech::adjective},   {"adv", PartOfSpeech::adverb},
      {"pr", PartOfSpeech::preposition},  {"cnjcoo", PartOfSpeech::conjunction}, {"cnjsub", PartOfSpeech::conjunction},
      {"prn", PartOfSpeech::pronoun},     {"det", PartOfSpeech::pronoun},
  }};
  for (const Kind& k : KINDS)
    if (k.tag == tag) return k.kind;
  return PartOfSpeech::unknown;
}

Paradigms paradigms_of(std::string_view output) {
  Paradigms paradigms;
  while (!output.empty()) {
    const std::string_view line = next_line(output);
    // The analysis ends with its last tag, and the form follows the colon after it.
    const std::size_t colon = line.find(">:");
    if (colon == std::string_view::npos) continue;
    const std::string_view analysis = line.substr(0, colon + 1);
    const std::string_view form = line.substr(colon + 2);
    const std::size_t first_tag = analysis.find('<');
    if (first_tag == 0 || first_tag == std::string_view::npos) continue;
    if (analysis.find_first_of("+#") != std::string_view::npos) continue;
    const std::string lemma(analysis.substr(0, first_tag));
    paradigms.lemmas.insert(lemma);
    if (form == lemma || !is_word_of(form, lemma)) continue;
    const std::size_t tag_end = analysis.find('>', first_tag);
    const PartOfSpeech kind = kind_of_tag(analysis.substr(first_tag + 1, tag_end - first_tag - 1));
    std::vector<std::string>& list = paradigms.forms[lemma][kind];
    if (std::find(list.begin(), list.end(), form) == list.end()) list.emplace_back(form);
  }
  return paradigms;
}

std::map<std::string, std::set<std::string>> lemmas_of(std::string_view output) {
  std::map<std::string, std::set<std::string>> lemmas;
  std::size_t start = 0;
  while ((start = output.find('^', start)) != std::string_view::npos) {
    const std::size_t end = output.find('$', start);
    if (end == std::string_view::npos) break;
    const std::string_view unit = output.substr(start + 1, end - start - 1);
    start = end + 1;
    const std::size_t slash = unit.find('/');
    if (slash == std::string_view::npos || slash == 0) continue;
    std::set<std::string>& set = lemmas[std::string(unit.substr(0, slash))];
    std::string_view readings = unit.substr(slash + 1);
    while (!readings.empty()) {
      const std::size_t next = readings.find('/');
      const std::string_view reading = readings.substr(0, next);
      readings = next == std::string_view::npos ? std::string_view() : readings.substr(next + 1);
      // "*word" is the mark of an unknown word; joined readings name no single lemma.
      if (reading.empty() || reading.front() == '*' || reading.find_first_of("+#") != std::string_view::npos) continue;
      const std::size_t tag = reading.find('<');
      if (tag == 0 || tag == std::string_view::npos) continue;
      set.emplace(reading.substr(0, tag));
    }
  }
  return lemmas;
}

bool only_a_form_of_others(const std::string& word, const std::set<std::string>& lemmas) {
  if (lemmas.empty() || lemmas.count(word)) return false;
  // A capitalised word may be read as the lemma in small letters (sentence start).
  std::string lower = word;
  if (!lower.empty() && lower[0] >= 'A' && lower[0] <= 'Z') lower[0] = static_cast<char>(lower[0] - 'A' + 'a');
  return !lemmas.count(lower);
}

bool keeps_stem(std::string_view root, std::string_view form) {
  const std::vector<char32_t> r = code_points(root);
  const std::vector<char32_t> f = code_points(form);
  if (f.size() > r.size() + 2 || r.empty()) return false;
  std::size_t shared = 0;
  while (shared < r.size() && shared < f.size() && r[shared] == f[shared]) ++shared;
  const std::size_t needed = r.size() > 3 ? r.size() - 3 : 1;
  return shared >= needed;
}

bool has_attached_pronoun(Language language, std::string_view root, std::string_view form) {
  static constexpr std::array<std::string_view, 11> SPANISH = {"me", "te", "se", "lo", "la", "le", "nos", "os", "los", "las", "les"};
  static constexpr std::array<std::string_view, 11> ITALIAN = {"mi", "ti", "si", "ci", "vi", "lo", "la", "li", "le", "ne", "gli"};
  const auto ends_with = [](std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
  };
  if (language == Language::spanish && (ends_with(root, "ar") || ends_with(root, "er") || ends_with(root, "ir"))) {
    if (form.size() <= root.size() || form.substr(0, root.size()) != root) return false;
    const std::string_view rest = form.substr(root.size());
    return std::any_of(SPANISH.begin(), SPANISH.end(), [&](std::string_view pronoun) { return rest.starts_with(pronoun); });
  }
  if (language == Language::italian && (ends_with(root, "are") || ends_with(root, "ere") || ends_with(root, "ire"))) {
    const std::string_view stem = root.substr(0, root.size() - 1);  // parlar
    if (form.size() <= stem.size() || form.substr(0, stem.size()) != stem) return false;
    const std::string_view rest = form.substr(stem.size());
    return std::any_of(ITALIAN.begin(), ITALIAN.end(), [&](std::string_view pronoun) { return rest.starts_with(pronoun); });
  }
  return false;
}

bool negates(Language language, std::string_view word, std::string_view base) {
  static constexpr std::array<std::string_view, 2> ENGLISH = {"un", "non"};
  static constexpr std::array<std::string_view, 1> GERMAN = {"un"};
  static constexpr std::array<std::string_view, 1> SPANISH = {"des"};
  std::span<const std::string_view> prefixes;
  if (language == Language::english) prefixes = ENGLISH;
  if (language == Language::german) prefixes = GERMAN;
  if (language == Language::spanish) prefixes = SPANISH;
  if (base.size() < 4) return false;
  const std::string lower_word = folded_word(word);
  const std::string lower_base = folded_word(base);
  for (std::string_view prefix : prefixes) {
    if (lower_base.starts_with(prefix) || !lower_word.starts_with(prefix)) continue;
    std::string_view rest = std::string_view(lower_word).substr(prefix.size());
    if (!rest.empty() && rest.front() == '.') rest.remove_prefix(1);  // non-smoker
    if (rest == lower_base) return true;
  }
  return false;
}

bool keeps_capitals(std::string_view root, std::string_view form) {
  const auto is_capital = [](char32_t c) { return (c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7); };
  const std::vector<char32_t> r = code_points(root);
  const std::vector<char32_t> f = code_points(form);
  if (r.empty() || f.empty()) return r.empty() && f.empty();
  if (is_capital(r[0]) != is_capital(f[0])) return false;
  const auto inner = [&](const std::vector<char32_t>& text) { return std::count_if(text.begin() + 1, text.end(), is_capital); };
  return inner(f) <= inner(r);
}

std::string with_flags(std::string_view dic_line, std::string_view allowed) {
  dic_line = dic_line.substr(0, dic_line.find_first_of(" \t\r"));
  const std::size_t slash = dic_line.find('/');
  std::string line(dic_line.substr(0, slash));
  if (slash == std::string_view::npos) return line;
  std::string flags;
  for (char flag : dic_line.substr(slash + 1))
    if (allowed.find(flag) != std::string_view::npos && flags.find(flag) == std::string::npos) flags += flag;
  if (!flags.empty()) line += "/" + flags;
  return line;
}

std::optional<std::map<Language, FormMap>> reviewed_forms(std::string_view text, std::string& error) {
  std::map<Language, FormMap> forms;
  std::size_t number = 0;
  while (!text.empty()) {
    const std::string_view line = next_line(text);
    ++number;
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos || line[first] == '#') continue;
    std::array<std::string_view, 4> fields;
    std::string_view rest = line;
    std::size_t count = 0;
    for (; count < fields.size() && !rest.empty(); ++count) {
      const std::size_t tab = count + 1 < fields.size() ? rest.find('\t') : std::string_view::npos;
      fields[count] = rest.substr(0, tab);
      rest = tab == std::string_view::npos ? std::string_view() : rest.substr(tab + 1);
    }
    Language language{};
    if (count < fields.size() || fields[1].empty() || fields[2].empty() || fields[3].empty()) {
      error = "line " + std::to_string(number) + ": wants language, form, lemma and reason, separated by tabs";
      return std::nullopt;
    }
    if (!has_language_name(fields[0], language)) {
      error = "line " + std::to_string(number) + ": no language code (en, fr, es, de, it): " + std::string(fields[0]);
      return std::nullopt;
    }
    std::vector<std::string>& list = forms[language][std::string(fields[2])];
    if (std::find(list.begin(), list.end(), fields[1]) == list.end()) list.emplace_back(fields[1]);
  }
  return forms;
}

}  // namespace quilmar::importer
