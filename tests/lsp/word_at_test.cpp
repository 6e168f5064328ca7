// The word at a place: letters of code page 437, and hyphens and apostrophes inside.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "lsp/word_at.h"

namespace quilmar::lsp {
namespace {

struct WordCase {
  std::string text;
  std::size_t offset;
  std::optional<std::string> word;
};

std::optional<std::string> word_in(const std::string& text, std::size_t offset) {
  const auto span = word_at(text, offset);
  if (!span) return std::nullopt;
  return text.substr(span->begin, span->end - span->begin);
}

TEST(WordAt, FindsTheWordHoldingOrEndingAtThePlace) {
  const std::vector<WordCase> cases = {
      {"the house by", 5, "house"},
      {"the house by", 4, "house"},      // on its first letter
      {"the house by", 9, "house"},      // just after its last letter
      {"the house by", 3, "the"},        // after "the", before the blank
      {"a  b", 2, std::nullopt},         // between two blanks
      {"", 0, std::nullopt},
      {"word", 99, std::nullopt},
      {"la rivière coule", 5, "rivière"},
      {"Straße.", 2, "Straße"},
      {"grand-mère", 3, "grand-mère"},
      {"aujourd’hui", 1, "aujourd’hui"},
      {"l'eau", 1, "l'eau"},             // on the apostrophe
      {"well- said", 2, "well"},         // a hyphen with no letter after it
      {"-house-", 0, std::nullopt},
      {"x2y", 1, "x"},                   // digits are no letters
      {"naïve\ncafé", 7, "café"},
      {"日本 word", 0, std::nullopt},      // no letter of code page 437
  };
  for (const WordCase& c : cases) EXPECT_EQ(word_in(c.text, c.offset), c.word) << c.text << " at " << c.offset;
}

TEST(WordAt, CandidatesAreTheWordThenThePartAtThePlace) {
  const std::string text = "l'eau et grand-mère";
  const auto words = [&](std::size_t offset) {
    std::vector<std::string> out;
    for (const WordSpan& s : word_candidates(text, *word_at(text, offset), offset))
      out.push_back(text.substr(s.begin, s.end - s.begin));
    return out;
  };
  EXPECT_EQ(words(3), (std::vector<std::string>{"l'eau", "eau"}));
  EXPECT_EQ(words(0), (std::vector<std::string>{"l'eau", "l"}));
  EXPECT_EQ(words(7), (std::vector<std::string>{"et"}));
  EXPECT_EQ(words(18), (std::vector<std::string>{"grand-mère", "mère"}));
}

}  // namespace
}  // namespace quilmar::lsp
