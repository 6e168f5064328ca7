// The suggestions the compiler's trie gives against those of the listing: the same for
// misspellings of headwords of every language of the bundled dictionary; a file without
// the section still gets the listing's; a damaged section gives no suggestions and
// never a crash.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "builder/builder.h"
#include "dictionary/engine_state.h"
#include "dictionary/file_contents.h"
#include "dictionary/section_directory.h"
#include "dictionary/suggestion_format.h"
#include "engine_rig.h"
#include "support/temp_dir.h"

namespace quilmar::dictionary::testing {
namespace {

namespace sf = suggestion_format;

std::string shown(const std::vector<Suggestion>& found) {
  std::string s;
  for (const Suggestion& f : found) s += f.word + "/" + std::to_string(f.distance) + "/" + std::to_string(f.meanings) + " ";
  return s;
}

// Misspellings of a word made as a writer makes them: two neighbours swapped, a letter
// dropped, one doubled, one changed (the kind chosen by k).
std::string misspelt(const std::string& word, std::size_t k) {
  std::string w = word;
  const std::size_t p = 1 + k % (w.size() - 1);
  switch (k % 4) {
    case 0: std::swap(w[p - 1], w[p]); break;
    case 1: w.erase(p, 1); break;
    case 2: w.insert(p, 1, w[p]); break;
    default: w[p] = w[p] == 'e' ? 'a' : 'e'; break;
  }
  return w;
}

struct Opened {
  explicit Opened(const std::string& path) : engine(std::make_unique<Engine>()) {
    code = open_dictionary(*engine, path, false, -1);
  }
  std::unique_ptr<Engine> engine;
  int code = -1;
};

TEST(SuggestionIndex, GivesTheListingsAnswersInEveryLanguage) {
  const std::vector<std::uint8_t> bytes = test_support::read_file_bytes(QUILMAR_BUNDLED_DICTIONARY);
  const FileContents contents = read_dictionary_file(bytes);
  ASSERT_TRUE(contents.ok());
  Opened opened(QUILMAR_BUNDLED_DICTIONARY);
  ASSERT_EQ(opened.code, FOUND);
  ASSERT_EQ(opened.engine->slot()->suggestions.state(), SuggestionIndex::State::usable);
  for (const char letter : std::string("ABCDE")) {
    std::vector<std::string> words;
    for (const std::string& e : contents.entries) {
      if (e[0] != letter) continue;
      const auto h = word_entry_headword(e);
      if (h && h->word.size() > 3) words.push_back(h->word);
    }
    ASSERT_GT(words.size(), 1000u) << letter;
    int with_suggestions = 0;
    const std::size_t step = words.size() / 150;
    for (std::size_t i = 0, k = 0; i < words.size(); i += step, ++k) {
      const std::string key = std::string(1, letter) + misspelt(words[i], k);
      const std::vector<Suggestion> indexed = similar_words(*opened.engine, key);
      const std::vector<Suggestion> listed = listed_similar_words(*opened.engine, key);
      ASSERT_EQ(shown(indexed), shown(listed)) << key;
      with_suggestions += indexed.empty() ? 0 : 1;
    }
    EXPECT_GT(with_suggestions, 100) << letter;
  }
}

// A small dictionary as the compiler writes it: the design's file, the suggestion
// section, the checksums and the directory.
std::vector<std::uint8_t> small_build() {
  std::vector<std::string> entries;
  for (const char* w : {"house", "horse", "hose", "mouse", "houses", "House", "maison", "m\x82lange"})
    entries.push_back(entry(std::string("A") + w, "1"));
  entries.push_back(entry("Bmaison", "2"));
  entries.push_back(entry("1", "house+0\x13maison+0\x13\x13\x13"));
  entries.push_back(entry("2", "home+0\x13maison+0\x13\x13\x13"));
  const builder::BuildResult built = builder::build_dictionary(entries);
  EXPECT_TRUE(built.ok()) << built.error;
  return built.bytes;
}

// Its design's file alone (what precedes total_size).
std::vector<std::uint8_t> design_file(const std::vector<std::uint8_t>& built) {
  return {built.begin(), built.begin() + format::read_u24(built, format::TOTAL_SIZE_AT)};
}

// Its suggestion section, found through the directory.
std::vector<std::uint8_t> section_of(const std::vector<std::uint8_t>& built) {
  std::uint8_t last_8[8];
  std::copy(built.end() - 8, built.end(), last_8);
  std::uint32_t at = 0;
  std::vector<sections::Section> found;
  EXPECT_EQ(sections::directory_offset(last_8, built.size(), at), sections::DirectoryState::FOUND);
  EXPECT_EQ(sections::read_directory(std::span(built).subspan(at), at, format::read_u24(built, 0), found),
            sections::DirectoryState::FOUND);
  const sections::Section* section = sections::find_section(found, sf::SECTION_NAME);
  EXPECT_NE(section, nullptr);
  if (section == nullptr) return {};
  return {built.begin() + section->offset, built.begin() + section->offset + section->length};
}

std::vector<Suggestion> suggest(const std::vector<std::uint8_t>& bytes, const std::string& key,
                                SuggestionIndex::State* state = nullptr) {
  const TempFile file(bytes);
  Opened opened(file.path());
  EXPECT_EQ(opened.code, FOUND);
  if (opened.code != FOUND) return {};
  if (state != nullptr) *state = opened.engine->slot()->suggestions.state();
  return similar_words(*opened.engine, key);
}

TEST(SuggestionIndex, AFileWithoutTheSectionGetsTheListingsSuggestions) {
  const std::vector<std::uint8_t> built = small_build();
  const std::vector<std::uint8_t> bare = design_file(built);
  std::vector<std::uint8_t> with = bare;
  ASSERT_TRUE(sections::append_sections(with, {{std::string(sf::SECTION_NAME), section_of(built)}}));
  SuggestionIndex::State bare_state{}, with_state{};
  const std::vector<Suggestion> listed = suggest(bare, "Ahouse", &bare_state);
  const std::vector<Suggestion> indexed = suggest(with, "Ahouse", &with_state);
  EXPECT_EQ(bare_state, SuggestionIndex::State::absent);
  EXPECT_EQ(with_state, SuggestionIndex::State::usable);
  EXPECT_EQ(shown(indexed), shown(listed));
  // The word in both cases (the capital sorts first), then the nearest by length.
  EXPECT_EQ(shown(indexed), "House/0/1 house/0/1 hose/1/1 horse/1/1 mouse/1/1 ");
  EXPECT_EQ(shown(suggest(with, "Amelange")), "m\x82lange/0/1 ");
}

TEST(SuggestionIndex, ADamagedSectionGivesNoSuggestions) {
  const std::vector<std::uint8_t> built = small_build();
  const std::vector<std::uint8_t> bare = design_file(built);
  const std::vector<std::uint8_t> sound = section_of(built);
  ASSERT_GT(sound.size(), sf::HEAD_SIZE + 10);
  struct Case {
    const char* name;
    std::size_t at;  // the byte changed
    std::uint8_t value;
    std::size_t cut;  // or the section cut to this length (0: not cut)
    SuggestionIndex::State state;
  };
  const Case cases[] = {
      {"another version", 1, 9, 0, SuggestionIndex::State::damaged},
      {"another language count", 3, 4, 0, SuggestionIndex::State::damaged},
      {"a list past the section", 11, 0xFF, 0, SuggestionIndex::State::damaged},
      {"a head cut short", 0, 0, sf::HEAD_SIZE - 1, SuggestionIndex::State::damaged},
      {"unknown flags", sf::HEAD_SIZE + 1, 0x80, 0, SuggestionIndex::State::usable},
      {"a children size past its list", sf::HEAD_SIZE + 2, 0x7F, 0, SuggestionIndex::State::usable},
      {"the lists cut short", 0, 0, sound.size() - 3, SuggestionIndex::State::damaged},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::uint8_t> section = sound;
    if (c.cut != 0)
      section.resize(c.cut);
    else
      section[c.at] = c.value;
    std::vector<std::uint8_t> file = bare;
    ASSERT_TRUE(sections::append_sections(file, {{std::string(sf::SECTION_NAME), section}}));
    SuggestionIndex::State state{};
    const std::vector<Suggestion> found = suggest(file, "Ahouse", &state);
    EXPECT_EQ(state, c.state);
    EXPECT_TRUE(found.empty()) << shown(found);
  }
}

// With checksums, a changed byte of the trie is found when the language is first asked:
// no suggestions, and the damage is named.
TEST(SuggestionIndex, AChangedByteUnderTheChecksumsIsNamed) {
  const std::vector<std::uint8_t> bytes = small_build();
  std::vector<std::uint8_t> damaged = bytes;
  // The first language's list follows the section's head, which follows total_size.
  damaged[format::read_u24(bytes, 0) + sf::HEAD_SIZE + 4] ^= 0x20;
  const TempFile file(damaged);
  DictionaryEngine engine;
  ASSERT_EQ(engine.open_dictionary(file.path()), FOUND);
  EXPECT_TRUE(engine.similar_words("Ahouse").empty());
  EXPECT_EQ(engine.damage(), Damage::bad_checksum);
}

}  // namespace
}  // namespace quilmar::dictionary::testing
