// What the server answers about one word: the word looked up by the look-up rules (in
// the source language, or in the first language that has it), and the texts made from
// its meanings: the hover (every result, "result k of n", the five rows with their notes,
// in the prompt language, as markdown), the replacements a code action offers, and the
// structured result of the look-up command. Words and texts here are UTF-8.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "dictionary/dictionary.h"
#include "lookup_rules/meaning.h"
#include "lsp/json_rpc.h"

namespace quilmar::lsp {

struct WordAnswer {
  std::string word;   // as looked up
  int language = -1;  // the language it was found in; -1 when none has it
  std::vector<lookup_rules::Meaning> meanings;
  bool found() const { return !meanings.empty(); }
};

// source: 0 to 4 or ANY_SOURCE; prompt: 0 to 4. A word that code page 437 cannot spell
// is found nowhere.
WordAnswer answer_word(dictionary::DictionaryEngine& engine, std::string_view word, int source, int prompt);

std::string hover_markdown(const WordAnswer& answer, int prompt);

struct Replacement {
  int language = 0;
  std::string title;  // "Replace with French: maison"
  std::string text;   // the translation, capitalised as the replaced word was
};

// One replacement per language other than the word's, from the first meaning that has a
// translation there. `original` is the text being replaced.
std::vector<Replacement> replacements(const WordAnswer& answer, std::string_view original, int prompt);

// {"word", "language", "found", "results": [{"meaning", "rows": [{"language",
// "translation", "note"}]}], "markdown"}: languages as two-letter codes.
Json answer_json(const WordAnswer& answer, int prompt);

// "“word” is not in the dictionary." in the prompt language.
std::string not_found_text(std::string_view word, int prompt);

}  // namespace quilmar::lsp
