// quilmar and quilmar-dict lookup agree: the same 1,000 headwords of the bundled
// dictionary, 200 of each language, are looked up in the look-up program (headless, its
// screen read result after result) and with `quilmar-dict lookup --json`, and every
// result's five rows must be the same, in the same order, with nothing more or less.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "dictionary/file_contents.h"
#include "lookup/lookup_program.h"
#include "lookup_rules/word_cleaning.h"
#include "platform/multiplex.h"
#include "screen/headless_backend.h"
#include "screen/key_code.h"
#include "screen/window_kit.h"
#include "support/temp_dir.h"
#include "text/codepage.h"
#include "text/languages.h"
#include "tools/lookup_command.h"

namespace quilmar {
namespace {

constexpr std::size_t WORDS_PER_LANGUAGE = 200;
// The main window's inside starts at screen row 4 and column 4; its language rows are
// inside rows 5 to 9, their results start at inside column 18 and the window shows 55
// characters of them; inside row 1 holds the "more results" line.
constexpr int LANGUAGE_SCREEN_ROW = 9;
constexpr int MESSAGE_SCREEN_ROW = 5;
constexpr int RESULT_SCREEN_COLUMN = 22;
constexpr int RESULT_VISIBLE = 55;
constexpr std::size_t RESULT_LINE_LIMIT = 79;

struct Word {
  int language = 0;
  std::string cp437;
};

// A word the input field holds whole and that cleaning leaves as it is.
bool typable(std::string_view word) {
  if (word.empty() || word.size() > lookup::INPUT_FIELD_WIDTH) return false;
  for (const char c : word)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
  return lookup_rules::clean_word(word) == word;
}

// Every k-th typable headword of each language, in file order.
std::vector<Word> sample_words(const std::vector<std::uint8_t>& dictionary) {
  const dictionary::FileContents contents = dictionary::read_dictionary_file(dictionary);
  std::array<std::vector<std::string>, text::LANGUAGE_COUNT> headwords;
  for (const std::string& entry : contents.entries) {
    const std::string_view key = std::string_view(entry).substr(0, entry.find('\x13'));
    if (key.empty() || key[0] < 'A' || key[0] >= 'A' + text::LANGUAGE_COUNT) continue;
    if (typable(key.substr(1))) headwords[static_cast<std::size_t>(key[0] - 'A')].emplace_back(key.substr(1));
  }
  std::vector<Word> words;
  for (int l = 0; l < text::LANGUAGE_COUNT; ++l) {
    const std::vector<std::string>& all = headwords[static_cast<std::size_t>(l)];
    const std::size_t step = std::max<std::size_t>(1, all.size() / WORDS_PER_LANGUAGE);
    for (std::size_t i = 0, taken = 0; i < all.size() && taken < WORDS_PER_LANGUAGE; i += step, ++taken)
      words.push_back({l, all[i]});
  }
  return words;
}

// What the program shows of a result line: at most 79 characters, as many as the window
// holds, trailing blanks not seen.
std::string visible(std::string line) {
  if (line.size() > RESULT_LINE_LIMIT) line.resize(RESULT_LINE_LIMIT);
  if (line.size() > static_cast<std::size_t>(RESULT_VISIBLE)) line.resize(static_cast<std::size_t>(RESULT_VISIBLE));
  return lookup_rules::trim_trailing_blanks(line);
}

using Rows = std::array<std::string, text::LANGUAGE_COUNT>;

// The words of one language looked up with one prompt language.
struct WordGroup {
  int language = 0;
  int prompt = 0;
  std::vector<std::string> words;  // code page 437
};

// The results of quilmar-dict lookup for each word of the group: per result the five
// lines the program would show (translation, two blanks, note), in code page 437.
std::vector<std::vector<Rows>> dict_tool_results(const std::string& dictionary, const WordGroup& group) {
  std::vector<std::string> args = {"--dict",   dictionary,
                                   "--json",   "--from",
                                   std::string(text::LANGUAGE_CODES[static_cast<std::size_t>(group.language)]),
                                   "--prompt", std::string(text::LANGUAGE_CODES[static_cast<std::size_t>(group.prompt)]),
                                   "--"};
  for (const std::string& word : group.words) args.push_back(text::cp437_glyphs_to_utf8(word));
  std::istringstream in;
  std::ostringstream out;
  std::ostringstream err;
  tools::run_lookup(args, "quilmar-dict", in, out, err);
  std::istringstream lines(out.str());
  std::vector<std::vector<Rows>> all;
  for (std::string line; std::getline(lines, line);) {
    const auto report = nlohmann::json::parse(line);
    std::vector<Rows>& results = all.emplace_back();
    for (const auto& result : report.at("results")) {
      Rows rows;
      const auto& fields = result.at("rows");
      EXPECT_EQ(fields.size(), rows.size()) << line;
      for (std::size_t l = 0; l < fields.size() && l < rows.size(); ++l) {
        const auto translation = text::utf8_to_cp437(fields[l].at("translation").get<std::string>());
        const auto note = text::utf8_to_cp437(fields[l].at("note").get<std::string>());
        rows[l] = visible(translation.value_or("?") + "  " + note.value_or("?"));
      }
      results.push_back(rows);
    }
  }
  return all;
}

// The program run once for the group: each word typed, Enter, Enter for each further
// result the tool found; F6 after the last. The screen at each key read.
std::vector<screen::TextScreen> program_screens(const test_support::TempDir& dir, const WordGroup& group,
                                                const std::vector<std::vector<Rows>>& expected) {
  const auto source = static_cast<std::uint16_t>(group.language);
  const auto target = static_cast<std::uint16_t>((group.language + 1) % text::LANGUAGE_COUNT);
  const std::uint16_t words[] = {5, source, target, 1, 1, static_cast<std::uint16_t>(group.prompt)};
  std::string config;
  for (const std::uint16_t w : words) config += {static_cast<char>(w & 0xFF), static_cast<char>(w >> 8)};
  dir.write("QUILMAR.CFG", config);

  screen::HeadlessBackend backend;
  for (std::size_t i = 0; i < group.words.size(); ++i) {
    for (const char c : group.words[i]) {
      const auto byte = static_cast<unsigned char>(c);
      backend.press(byte < 0x80 ? *screen::key_for_ascii(byte) : screen::KeyCode(byte));
    }
    backend.press(screen::keys::ENTER);
    for (std::size_t r = 1; r < expected[i].size(); ++r) backend.press(screen::keys::ENTER);
  }
  backend.press(screen::keys::F6);

  screen::WindowKit kit{backend, screen::TextInput::CP437};
  platform::RecordingMultiplex multiplex;
  std::ostringstream out;
  const platform::UserDirSources no_user_dirs;
  lookup::ProgramPlatform platform{
      .kit = kit, .multiplex = multiplex, .out = out, .random_seed = 7, .user_dirs = no_user_dirs};
  lookup::LookupProgram program(std::move(platform), (dir.path() / "QUILMAR.EXE").string(), {});
  EXPECT_EQ(program.run(), 0) << out.str();
  return backend.snapshots();
}

Rows shown_rows(const screen::TextScreen& screen) {
  Rows rows;
  for (int l = 0; l < text::LANGUAGE_COUNT; ++l)
    rows[static_cast<std::size_t>(l)] = screen.row_text(LANGUAGE_SCREEN_ROW + l, RESULT_SCREEN_COLUMN, RESULT_VISIBLE);
  return rows;
}

bool more_results_shown(const screen::TextScreen& screen) { return !screen.row_text(MESSAGE_SCREEN_ROW, 4, 73).empty(); }

TEST(FrontEnds, QuilmarAndQuilmarDictShowTheSameRowsInTheSameOrder) {
  const std::vector<std::uint8_t> dictionary = test_support::read_file_bytes(QUILMAR_BUNDLED_DICTIONARY);
  test_support::TempDir dir;
  dir.write("QUILMAR.DCT", dictionary);
  dir.write("QUILMAR.TXT", test_support::read_file_bytes(QUILMAR_BUNDLED_MESSAGES));
  const std::string dictionary_path = (dir.path() / "QUILMAR.DCT").string();

  const std::vector<Word> words = sample_words(dictionary);
  ASSERT_EQ(words.size(), WORDS_PER_LANGUAGE * text::LANGUAGE_COUNT);
  // Each language's words go to the five prompt languages in turn.
  std::vector<WordGroup> groups;
  for (int l = 0; l < text::LANGUAGE_COUNT; ++l)
    for (int p = 0; p < text::LANGUAGE_COUNT; ++p) groups.push_back({l, p, {}});
  for (std::size_t i = 0; i < words.size(); ++i)
    groups[static_cast<std::size_t>(words[i].language * text::LANGUAGE_COUNT) + i % text::LANGUAGE_COUNT]
        .words.push_back(words[i].cp437);

  std::size_t results = 0;
  std::size_t most = 0;
  for (const WordGroup& group : groups) {
    const std::vector<std::vector<Rows>> expected = dict_tool_results(dictionary_path, group);
    ASSERT_EQ(expected.size(), group.words.size());
    const std::vector<screen::TextScreen> screens = program_screens(dir, group, expected);
    // Word k's letters are read from place s on, its Enter at s + length, and result r
    // (from 1) is on the screen at the read s + length + r: the Enter of the result loop,
    // or after the last result the next word's first letter (or the closing F6).
    std::size_t start = 0;
    for (std::size_t k = 0; k < group.words.size(); ++k) {
      const std::string& word = group.words[k];
      SCOPED_TRACE(std::string(text::LANGUAGE_CODES[static_cast<std::size_t>(group.language)]) + " \"" +
                   text::cp437_glyphs_to_utf8(word) + "\", prompt " + std::to_string(group.prompt));
      ASSERT_FALSE(expected[k].empty()) << "a headword of the dictionary has no result";
      const std::size_t count = expected[k].size();
      ASSERT_LT(start + word.size() + count, screens.size());
      for (std::size_t r = 1; r <= count; ++r) {
        const screen::TextScreen& screen = screens[start + word.size() + r];
        EXPECT_EQ(shown_rows(screen), expected[k][r - 1]) << "result " << r << " of " << count;
        EXPECT_EQ(more_results_shown(screen), r < count) << "result " << r << " of " << count;
      }
      start += word.size() + count;
      results += count;
      most = std::max(most, count);
    }
    // The F6 that ends the run is the last key read.
    EXPECT_EQ(start + 1, screens.size());
  }
  // The sample is only a check when it reaches words of several results, and some of many.
  EXPECT_GT(results, words.size() + words.size() / 4);
  EXPECT_GE(most, 10u);
}

}  // namespace
}  // namespace quilmar
