// Looking a word up and writing its answer as markdown, replacements and JSON.
#include "lsp/word_answer.h"

#include "lookup_rules/look_up.h"
#include "lookup_rules/word_cleaning.h"
#include "lookup_rules/word_language.h"
#include "lsp/server_settings.h"
#include "text/charmap.h"
#include "text/codepage.h"
#include "text/languages.h"

namespace quilmar::lsp {
namespace {

// The phrases of the answers in each prompt language; {k}, {n}, {language} and {word}
// are filled in.
constexpr text::PerLanguage<std::string_view> RESULT_OF = {"Result {k} of {n}", "Résultat {k} sur {n}",
                                                           "Resultado {k} de {n}", "Ergebnis {k} von {n}",
                                                           "Risultato {k} di {n}"};
constexpr text::PerLanguage<std::string_view> REPLACE_WITH = {
    "Replace with {language}: {word}", "Remplacer par {language} : {word}", "Reemplazar por {language}: {word}",
    "Ersetzen durch {language}: {word}", "Sostituire con {language}: {word}"};
constexpr text::PerLanguage<std::string_view> NOT_FOUND = {
    "“{word}” is not in the dictionary.", "« {word} » n'est pas dans le dictionnaire.",
    "«{word}» no está en el diccionario.", "„{word}“ steht nicht im Wörterbuch.", "«{word}» non è nel dizionario."};

std::string filled(std::string_view pattern, std::string_view name, std::string_view value) {
  std::string text(pattern);
  const std::string mark = "{" + std::string(name) + "}";
  if (const std::size_t at = text.find(mark); at != std::string::npos) text.replace(at, mark.size(), value);
  return text;
}

std::string phrase(const text::PerLanguage<std::string_view>& phrases, int prompt) {
  return std::string(phrases[static_cast<std::size_t>(prompt)]);
}

std::string utf8(std::string_view cp437) { return text::cp437_glyphs_to_utf8(cp437); }

std::string name_of(int language, int prompt) { return std::string(text::language_name(language, prompt)); }

// Markdown's punctuation escaped, so that a translation shows as it is written.
std::string escaped(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (std::string_view("\\`*_{}[]<>()#+-.!|~").find(c) != std::string_view::npos) out += '\\';
    out += c;
  }
  return out;
}

// The translation capitalised as the replaced word is: all capitals ("HOUSE" gives
// "MAISON"), or an initial capital ("House" gives "Maison"); a lower-case word leaves
// the translation as the dictionary has it (German nouns keep their capital).
std::string matching_case(std::string translation, std::string_view original_cp437) {
  std::size_t upper = 0;
  std::size_t letters = 0;
  for (const char c : original_cp437) {
    const auto b = static_cast<unsigned char>(c);
    if (!text::is_letter(b)) continue;
    ++letters;
    if (text::is_upper_char(b)) ++upper;
  }
  if (letters == 0 || original_cp437.empty()) return translation;
  if (upper == letters && letters > 1) {
    text::upper_string(translation);
  } else if (text::is_upper_char(static_cast<unsigned char>(original_cp437.front())) && !translation.empty()) {
    translation[0] = static_cast<char>(text::to_upper_char(static_cast<unsigned char>(translation[0])));
  }
  return translation;
}

}  // namespace

WordAnswer answer_word(dictionary::DictionaryEngine& engine, std::string_view word, int source, int prompt) {
  WordAnswer answer;
  answer.word = std::string(word);
  // Typographic apostrophes are written as the dictionary writes them.
  std::string typed(word);
  for (std::size_t at; (at = typed.find("\u2019")) != std::string::npos;) typed.replace(at, 3, "'");
  const std::optional<std::string> cp437 = text::utf8_to_cp437(typed);
  if (!cp437) return answer;
  const std::string cleaned = lookup_rules::clean_word(*cp437);
  if (cleaned.empty()) return answer;
  std::optional<int> language = source;
  if (source == ANY_SOURCE) language = lookup_rules::word_language(engine, cleaned, source, text::LANGUAGE_COUNT);
  if (!language) return answer;
  answer.meanings = lookup_rules::look_up_word(engine, *language, cleaned, prompt);
  if (answer.found()) answer.language = *language;
  return answer;
}

std::string not_found_text(std::string_view word, int prompt) {
  return filled(phrase(NOT_FOUND, prompt), "word", word);
}

std::string hover_markdown(const WordAnswer& answer, int prompt) {
  if (!answer.found()) return not_found_text(answer.word, prompt);
  std::string markdown;
  const std::string total = std::to_string(answer.meanings.size());
  for (std::size_t k = 0; k < answer.meanings.size(); ++k) {
    const lookup_rules::Meaning& meaning = answer.meanings[k];
    if (k > 0) markdown += "\n---\n\n";
    markdown += "**" + escaped(answer.word) + "** (" + name_of(answer.language, prompt) + ") · ";
    markdown += filled(filled(phrase(RESULT_OF, prompt), "k", std::to_string(k + 1)), "n", total);
    if (meaning.source == lookup_rules::DictionarySource::glossary)
      markdown += " · " + escaped(std::string(lookup_rules::glossary_label(prompt)));
    markdown += "\n\n";
    for (int l = 0; l < text::LANGUAGE_COUNT; ++l) {
      const lookup_rules::TranslationRow& row = meaning.rows[static_cast<std::size_t>(l)];
      markdown += "- " + name_of(l, prompt) + ": ";
      markdown += row.translation.empty() ? std::string("—") : "**" + escaped(utf8(row.translation)) + "**";
      if (!row.note.empty()) markdown += " *" + escaped(utf8(row.note)) + "*";
      markdown += "\n";
    }
  }
  return markdown;
}

std::vector<Replacement> replacements(const WordAnswer& answer, std::string_view original, int prompt) {
  std::vector<Replacement> offered;
  if (!answer.found()) return offered;
  const std::string original_cp437 = text::utf8_to_cp437_printable(original);
  for (int l = 0; l < text::LANGUAGE_COUNT; ++l) {
    if (l == answer.language) continue;
    for (const lookup_rules::Meaning& meaning : answer.meanings) {
      const std::string& translation = meaning.rows[static_cast<std::size_t>(l)].translation;
      if (translation.empty()) continue;
      Replacement replacement;
      replacement.language = l;
      replacement.text = utf8(matching_case(translation, original_cp437));
      replacement.title =
          filled(filled(phrase(REPLACE_WITH, prompt), "language", name_of(l, prompt)), "word", replacement.text);
      offered.push_back(std::move(replacement));
      break;
    }
  }
  return offered;
}

Json answer_json(const WordAnswer& answer, int prompt) {
  const auto code = [](int l) { return std::string(text::LANGUAGE_CODES[static_cast<std::size_t>(l)]); };
  Json results = Json::array();
  for (const lookup_rules::Meaning& meaning : answer.meanings) {
    Json rows = Json::array();
    for (int l = 0; l < text::LANGUAGE_COUNT; ++l) {
      const lookup_rules::TranslationRow& row = meaning.rows[static_cast<std::size_t>(l)];
      rows.push_back({{"language", code(l)}, {"translation", utf8(row.translation)}, {"note", utf8(row.note)}});
    }
    results.push_back({{"meaning", meaning.number},
                       {"source", std::string(lookup_rules::source_name(meaning.source))},
                       {"rows", std::move(rows)}});
  }
  return {{"word", answer.word},
          {"language", answer.found() ? Json(code(answer.language)) : Json(nullptr)},
          {"found", answer.found()},
          {"results", std::move(results)},
          {"markdown", hover_markdown(answer, prompt)}};
}

}  // namespace quilmar::lsp
