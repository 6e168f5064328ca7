// The five languages of every Quilmar dictionary, in dictionary order: their number of
// places, English names, codes, and names in each of the five prompt languages. Word
// keys begin with 'A' + language, note keys with 'P' + prompt language; every layer that
// names a language (the engine's front ends, the compiler, the importer) reads it here.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace quilmar::text {

inline constexpr int LANGUAGE_COUNT = 5;

template <typename T>
using PerLanguage = std::array<T, LANGUAGE_COUNT>;

inline constexpr PerLanguage<std::string_view> LANGUAGE_NAMES = {"English", "French", "Spanish", "German",
                                                                 "Italian"};
// Two-letter codes (ISO 639-1), as dictionary sources and command lines write them.
inline constexpr PerLanguage<std::string_view> LANGUAGE_CODES = {"en", "fr", "es", "de", "it"};
// Three-letter codes (ISO 639-3), as FreeDict names its dictionaries.
inline constexpr PerLanguage<std::string_view> LANGUAGE_CODES_3 = {"eng", "fra", "spa", "deu", "ita"};

// Each language's name in each prompt language (UTF-8), as the message file gives them:
// LOCAL_LANGUAGE_NAMES[prompt_language][language].
inline constexpr PerLanguage<PerLanguage<std::string_view>> LOCAL_LANGUAGE_NAMES = {{
    {"English", "French", "Spanish", "German", "Italian"},
    {"Anglais", "Français", "Espagnol", "Allemand", "Italien"},
    {"Inglés", "Francés", "Español", "Alemán", "Italiano"},
    {"Englisch", "Französisch", "Spanisch", "Deutsch", "Italienisch"},
    {"Inglese", "Francese", "Spagnolo", "Tedesco", "Italiano"},
}};

// The name of a language (0 to 4) in a prompt language (0 to 4).
constexpr std::string_view language_name(int language, int prompt_language) {
  return LOCAL_LANGUAGE_NAMES[static_cast<std::size_t>(prompt_language)][static_cast<std::size_t>(language)];
}

constexpr bool is_language(int language) { return language >= 0 && language < LANGUAGE_COUNT; }

// A language named by its English name, its two-letter code or its index 0 to 4, the
// names and codes in any letter case.
std::optional<int> language_index(std::string_view name);

}  // namespace quilmar::text
