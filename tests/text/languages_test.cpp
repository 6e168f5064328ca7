// The five languages: reading their names and codes, and their names in each prompt
// language.
#include "text/languages.h"

#include <gtest/gtest.h>

namespace quilmar::text {
namespace {

TEST(Languages, ReadByNameCodeOrIndexInAnyCase) {
  const std::pair<std::string_view, std::optional<int>> cases[] = {
      {"English", 0}, {"french", 1}, {"SPANISH", 2}, {"de", 3},  {"IT", 4},     {"0", 0},
      {"4", 4},       {"5", std::nullopt},          {"", std::nullopt},         {"eng", std::nullopt},
      {"Deutsch", std::nullopt},                    {"en ", std::nullopt},      {"-1", std::nullopt},
  };
  for (const auto& [name, index] : cases) EXPECT_EQ(language_index(name), index) << '"' << name << '"';
}

TEST(Languages, NamesFollowThePromptLanguage) {
  EXPECT_EQ(language_name(3, 0), "German");
  EXPECT_EQ(language_name(3, 3), "Deutsch");
  EXPECT_EQ(language_name(0, 1), "Anglais");
  EXPECT_EQ(language_name(1, 2), "Francés");
  // Each language calls itself by its own name in its own prompt language.
  const PerLanguage<std::string_view> own = {"English", "Français", "Español", "Deutsch", "Italiano"};
  for (int l = 0; l < LANGUAGE_COUNT; ++l) EXPECT_EQ(language_name(l, l), own[static_cast<std::size_t>(l)]);
  for (int l = 0; l < LANGUAGE_COUNT; ++l) EXPECT_EQ(language_name(l, 0), LANGUAGE_NAMES[static_cast<std::size_t>(l)]);
}

}  // namespace
}  // namespace quilmar::text
