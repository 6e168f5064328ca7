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

// The results of quilmar-dict lookup: per result the five lines the program would show
// (translation, two blanks, note), in code page 437.
std::vector<Rows> dict_tool_results(const std::string& dictionary, const Word& word, int prompt) {
  const std::string utf8 = text::cp437_glyphs_to_utf8(word.cp437);
  const std::vector<std::string> args = {"--dict",   dictionary,
                                         "--json",   "--from",
                                         std::string(text::LANGUAGE_CODES[static_cast<std::size_t>(word.language)]),
                                         "--prompt", std::string(text::LANGUAGE_CODES[static_cast<std::size_t>(prompt)]),
                                         "--",       utf8};
  std::istringstream in;
  std::ostringstream out;
  std::ostringstream err;
  tools::run_lookup(args, "quilmar-dict", in, out, err);
  const auto report = nlohmann::json::parse(out.str());
  std::vector<Rows> results;
  for (const auto& result : report.at("results")) {
    Rows rows;
    const auto& fields = result.at("rows");
    EXPECT_EQ(fields.size(), 5u) << utf8;
    for (std::size_t l = 0; l < fields.size() && l < rows.size(); ++l) {
      const auto translation = text::utf8_to_cp437(fields[l].at("translation").get<std::string>());
      const auto note = text::utf8_to_cp437(fields[l].at("note").get<std::string>());
      rows[l] = visible(translation.value_or("?") + "  " + note.value_or("?"));
    }
    results.push_back(rows);
  }
  return results;
}

// The program run on one word: the word typed, Enter, Enter for each further result the
// tool found, then F6. Per key read after the first Enter: the five language rows, and
// whether the "more results" line was up.
struct ProgramRun {
  std::vector<Rows> shown;
  std::vector<bool> more;
};

ProgramRun program_results(const test_support::TempDir& dir, const Word& word, int prompt, std::size_t expected) {
  const std::uint16_t source = static_cast<std::uint16_t>(word.language);
  const std::uint16_t target = static_cast<std::uint16_t>((word.language + 1) % text::LANGUAGE_COUNT);
  const std::uint16_t words[] = {5, source, target, 1, 1, static_cast<std::uint16_t>(prompt)};
  std::string config;
  for (const std::uint16_t w : words) config += {static_cast<char>(w & 0xFF), static_cast<char>(w >> 8)};
  dir.write("QUILMAR.CFG", config);

  screen::HeadlessBackend backend;
  for (const char c : word.cp437) {
    const auto byte = static_cast<unsigned char>(c);
    backend.press(byte < 0x80 ? *screen::key_for_ascii(byte) : screen::KeyCode(byte));
  }
  backend.press(screen::keys::ENTER);
  for (std::size_t r = 1; r < expected; ++r) backend.press(screen::keys::ENTER);
  backend.press(screen::keys::F6);

  screen::WindowKit kit{backend, screen::TextInput::CP437};
  platform::RecordingMultiplex multiplex;
  std::ostringstream out;
  const platform::UserDirSources no_user_dirs;
  lookup::ProgramPlatform platform{
      .kit = kit, .multiplex = multiplex, .out = out, .random_seed = 7, .user_dirs = no_user_dirs};
  lookup::LookupProgram program(std::move(platform), (dir.path() / "QUILMAR.EXE").string(), {});
  EXPECT_EQ(program.run(), 0) << out.str();

  ProgramRun run;
  const auto& shots = backend.snapshots();
  for (std::size_t n = word.cp437.size() + 1; n < shots.size(); ++n) {
    Rows rows;
    for (int l = 0; l < text::LANGUAGE_COUNT; ++l)
      rows[static_cast<std::size_t>(l)] = shots[n].row_text(LANGUAGE_SCREEN_ROW + l, RESULT_SCREEN_COLUMN, RESULT_VISIBLE);
    run.shown.push_back(rows);
    run.more.push_back(!shots[n].row_text(MESSAGE_SCREEN_ROW, 4, 73).empty());
  }
  return run;
}

TEST(FrontEnds, QuilmarAndQuilmarDictShowTheSameRowsInTheSameOrder) {
  const std::vector<std::uint8_t> dictionary = test_support::read_file_bytes(QUILMAR_BUNDLED_DICTIONARY);
  test_support::TempDir dir;
  dir.write("QUILMAR.DCT", dictionary);
  dir.write("QUILMAR.TXT", test_support::read_file_bytes(QUILMAR_BUNDLED_MESSAGES));
  const std::string dictionary_path = (dir.path() / "QUILMAR.DCT").string();

  const std::vector<Word> words = sample_words(dictionary);
  ASSERT_EQ(words.size(), WORDS_PER_LANGUAGE * text::LANGUAGE_COUNT);
  std::size_t results = 0;
  std::size_t most = 0;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const Word& word = words[i];
    const int prompt = static_cast<int>(i % text::LANGUAGE_COUNT);
    SCOPED_TRACE(std::string(text::LANGUAGE_CODES[static_cast<std::size_t>(word.language)]) + " \"" +
                 text::cp437_glyphs_to_utf8(word.cp437) + "\", prompt " + std::to_string(prompt));
    const std::vector<Rows> expected = dict_tool_results(dictionary_path, word, prompt);
    ASSERT_FALSE(expected.empty()) << "a headword of the dictionary has no result";
    const ProgramRun run = program_results(dir, word, prompt, expected.size());
    // One key read per result, then the F6 that ends the run in the reopened field.
    ASSERT_EQ(run.shown.size(), expected.size());
    for (std::size_t r = 0; r < expected.size(); ++r) {
      EXPECT_EQ(run.shown[r], expected[r]) << "result " << r + 1 << " of " << expected.size();
      EXPECT_EQ(run.more[r], r + 1 < expected.size()) << "result " << r + 1 << ": more results shown";
    }
    results += expected.size();
    most = std::max(most, expected.size());
  }
  // The sample is only a check when it reaches words of several results, and some of many.
  EXPECT_GT(results, words.size() + words.size() / 4);
  EXPECT_GE(most, 10u);
}

}  // namespace
}  // namespace quilmar
