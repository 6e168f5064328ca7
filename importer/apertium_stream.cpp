// Reading lt-proc's stream lines into lexical units.
#include "importer/apertium_stream.h"

namespace quilmar::importer {

namespace {

constexpr std::string_view RESERVED = "^$/<>@{}[]\\*#+~";

// One reading "lemma<t1><t2>"; nullopt for an unknown word (*x, @x) or a compound (a+b).
std::optional<LexicalForm> parse_reading(std::string_view reading) {
  if (reading.empty() || reading[0] == '*' || reading[0] == '@' || reading[0] == '#') return std::nullopt;
  LexicalForm form;
  const std::size_t open = reading.find('<');
  form.lemma = std::string(reading.substr(0, open));
  if (form.lemma.empty()) return std::nullopt;
  std::string_view rest = open == std::string_view::npos ? std::string_view() : reading.substr(open);
  while (!rest.empty()) {
    if (rest[0] != '<') return std::nullopt;  // text after the tags: a compound or a joined unit
    const std::size_t close = rest.find('>');
    if (close == std::string_view::npos) return std::nullopt;
    form.tags.emplace_back(rest.substr(1, close - 1));
    rest.remove_prefix(close + 1);
  }
  return form;
}

}  // namespace

PartOfSpeech LexicalForm::pos() const {
  if (tags.empty()) return PartOfSpeech::unknown;
  const std::string& t = tags[0];
  if (t == "n" || t == "np") return PartOfSpeech::noun;
  if (t == "vblex" || t == "vbmod" || t == "vbser" || t == "vbhaver" || t == "vaux" || t == "vbdo")
    return PartOfSpeech::verb;
  if (t == "adj") return PartOfSpeech::adjective;
  if (t == "adv" || t == "preadv") return PartOfSpeech::adverb;
  if (t == "pr") return PartOfSpeech::preposition;
  if (t == "cnjcoo" || t == "cnjsub" || t == "cnjadv") return PartOfSpeech::conjunction;
  if (t == "prn" || t == "rel") return PartOfSpeech::pronoun;
  if (t == "num") return PartOfSpeech::numeral;
  if (t == "ij") return PartOfSpeech::interjection;
  if (t == "det") return PartOfSpeech::article;
  return PartOfSpeech::unknown;
}

bool LexicalForm::proper_noun() const { return !tags.empty() && tags[0] == "np"; }

Gender LexicalForm::gender() const {
  for (const std::string& t : tags) {
    if (t == "m") return Gender::masculine;
    if (t == "f") return Gender::feminine;
    if (t == "nt") return Gender::neuter;
  }
  return Gender::none;
}

bool LexicalForm::plural() const {
  for (const std::string& t : tags)
    if (t == "pl") return true;
  return false;
}

std::string LexicalForm::unit() const {
  std::string out = "^" + lemma;
  for (const std::string& t : tags) out += "<" + t + ">";
  return out + "$";
}

std::vector<StreamUnit> parse_stream_line(std::string_view line) {
  std::vector<StreamUnit> units;
  std::size_t at = 0;
  while ((at = line.find('^', at)) != std::string_view::npos) {
    // An escaped ^ is text, not the start of a unit.
    if (at > 0 && line[at - 1] == '\\') {
      ++at;
      continue;
    }
    std::size_t end = at + 1;
    while (end < line.size() && line[end] != '$') end += line[end] == '\\' ? std::size_t{2} : std::size_t{1};
    if (end >= line.size()) break;
    const std::string_view body = line.substr(at + 1, end - at - 1);
    at = end + 1;
    StreamUnit unit;
    std::size_t start = 0;
    bool first = true;
    // Readings are split at unescaped slashes; words with escapes are not ours to read.
    for (std::size_t i = 0; i <= body.size(); ++i) {
      if (i < body.size() && body[i] == '\\') {
        ++i;
        continue;
      }
      if (i < body.size() && body[i] != '/') continue;
      const std::string_view piece = body.substr(start, i - start);
      start = i + 1;
      if (first) {
        unit.surface = std::string(piece);
        first = false;
      } else if (std::optional<LexicalForm> form = parse_reading(piece)) {
        unit.forms.push_back(std::move(*form));
      }
    }
    units.push_back(std::move(unit));
  }
  return units;
}

bool plain_stream_text(std::string_view word) {
  if (word.empty()) return false;
  for (char c : word) {
    if (static_cast<unsigned char>(c) < 0x20 || RESERVED.find(c) != std::string_view::npos) return false;
  }
  return true;
}

}  // namespace quilmar::importer
