// A check of the bundled dictionary against the FreeDict dictionaries it was imported
// from: a fixed sample of 300 meanings, each translation looked up in the English-X and
// X-English dictionaries that Debian's dict-freedict-* packages install. Every shown
// translation must be one the sources give for the meaning's English headword; the share
// of meanings that both directions confirm in all four languages is reported.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "tools/freedict_archive.h"
#include "tools/freedict_charset.h"
#include "tools/freedict_entry.h"
#include "tools/freedict_index.h"
#include "tools/freedict_notes.h"
#include "tools/freedict_pairs.h"

namespace quilmar::tools {
namespace {

namespace fs = std::filesystem;

constexpr const char* DICTD = "/usr/share/dictd";
constexpr std::size_t SAMPLE = 300;
constexpr std::uint32_t SEED = 20240601;

fs::path dictionary_folder() { return fs::path(__FILE__).parent_path().parent_path().parent_path() / "data" / "dictionary"; }

// The data lines of a source file, split at tabs.
std::vector<std::vector<std::string>> source_rows(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> fields;
    std::size_t from = 0;
    while (true) {
      const std::size_t tab = line.find('\t', from);
      fields.push_back(line.substr(from, tab == std::string::npos ? std::string::npos : tab - from));
      if (tab == std::string::npos) break;
      from = tab + 1;
    }
    rows.push_back(std::move(fields));
  }
  return rows;
}

// A word as compared here: folded, and without blanks or punctuation, so that a
// run-together source word ("jardínzoológico") matches the word with its blanks back.
std::string squeezed(std::string_view word) {
  bool ignored = false;
  const std::optional<std::string> storable = storable_text(word, ignored);
  std::string out;
  for (char c : folded_word(storable ? *storable : std::string(word)))
    if (c != '.') out += c;
  return out;
}

// squeezed() of an ASCII word, the bulk of the index headwords, without the code page
// conversions; nullopt for other words.
std::optional<std::string> ascii_squeezed(std::string_view word) {
  std::string out;
  for (char c : word) {
    if (static_cast<unsigned char>(c) >= 0x80) return std::nullopt;
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) out += c;
  }
  return out;
}

// One dictd dictionary, the entries of the wanted headwords reachable by their squeezed
// index headword.
class Source {
 public:
  bool load(const std::string& name, const std::set<std::string>& wanted) {
    std::string error;
    const std::optional<std::string> index = read_whole_file(fs::path(DICTD) / (name + ".index"));
    const std::optional<std::string> dict = read_gzip_file(fs::path(DICTD) / (name + ".dict.dz"), error);
    if (!index || !dict) return false;
    dict_ = *dict;
    for (const IndexLine& line : parse_index(*index).lines) {
      if (line.offset > dict_.size() || line.length > dict_.size() - line.offset) continue;
      const std::optional<std::string> ascii = ascii_squeezed(line.headword);
      std::string key = ascii ? *ascii : squeezed(line.headword);
      if (wanted.count(key)) by_key_.emplace(std::move(key), line);
    }
    return true;
  }

  // Whether an entry headed by word gives wanted among its translations.
  bool gives(const std::string& word, const std::string& wanted) const {
    const std::string key = squeezed(word);
    const std::string target = squeezed(wanted);
    const auto range = by_key_.equal_range(key);
    for (auto it = range.first; it != range.second; ++it) {
      const Entry entry = parse_entry(std::string_view(dict_).substr(it->second.offset, it->second.length));
      if (squeezed(entry.headword) != key) continue;
      for (const Sense& sense : entry.senses)
        for (const Translation& translation : sense.translations)
          if (squeezed(translation.text) == target) return true;
    }
    return false;
  }

 private:
  std::string dict_;
  std::multimap<std::string, IndexLine> by_key_;
};

constexpr const char* CODES[] = {"fra", "spa", "deu", "ita"};

TEST(FreedictQuality, SampledTranslationsAreTheSourcesOwn) {
  const std::optional<std::string> meanings_text = read_whole_file(dictionary_folder() / "meanings.tsv");
  ASSERT_TRUE(meanings_text.has_value()) << "no " << (dictionary_folder() / "meanings.tsv");
  const auto meanings = source_rows(*meanings_text);
  ASSERT_FALSE(meanings.empty());

  // A partial Fisher-Yates shuffle with a fixed seed: the same 300 meanings every run.
  std::vector<std::size_t> order(meanings.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::mt19937 random(SEED);
  const std::size_t sample = std::min(SAMPLE, order.size());
  for (std::size_t i = 0; i < sample; ++i) std::swap(order[i], order[i + random() % (order.size() - i)]);

  std::vector<Source> forward(4);
  std::vector<Source> reverse(4);
  for (std::size_t l = 0; l < 4; ++l) {
    std::set<std::string> english_keys;
    std::set<std::string> foreign_keys;
    for (std::size_t s = 0; s < sample; ++s) {
      const std::vector<std::string>& row = meanings[order[s]];
      ASSERT_EQ(row.size(), 11u) << "meaning line " << row.front();
      english_keys.insert(squeezed(row[1]));
      foreign_keys.insert(squeezed(row[3 + 2 * l]));
    }
    const std::string code = CODES[l];
    if (!forward[l].load("freedict-eng-" + code, english_keys) || !reverse[l].load("freedict-" + code + "-eng", foreign_keys))
      GTEST_SKIP() << "the FreeDict dictionaries are not installed in " << DICTD
                   << " (Debian packages dict-freedict-eng-" << code << " and dict-freedict-" << code << "-eng)";
  }

  std::size_t agreed = 0;
  std::array<std::size_t, 4> agreed_by_language{};
  for (std::size_t s = 0; s < sample; ++s) {
    const std::vector<std::string>& row = meanings[order[s]];
    ASSERT_EQ(row.size(), 11u) << "meaning line " << row.front();
    const std::string& english = row[1];
    bool all_agree = true;
    for (std::size_t l = 0; l < 4; ++l) {
      const std::string& translation = row[3 + 2 * l];
      const bool given_forward = forward[l].gives(english, translation);
      const bool given_back = reverse[l].gives(translation, english);
      EXPECT_TRUE(given_forward || given_back)
          << "meaning " << row[0] << ": \"" << translation << "\" is no " << CODES[l] << " translation of \""
          << english << "\" in FreeDict";
      if (given_forward && given_back) ++agreed_by_language[l];
      all_agree = all_agree && given_forward && given_back;
    }
    if (all_agree) ++agreed;
  }
  const double share = 100.0 * static_cast<double>(agreed) / static_cast<double>(sample);
  std::cout << "[ quality  ] " << agreed << " of " << sample << " sampled meanings (" << share
            << "%) agree in both directions in all four languages; by language fr " << agreed_by_language[0]
            << ", es " << agreed_by_language[1] << ", de " << agreed_by_language[2] << ", it "
            << agreed_by_language[3] << '\n';
  RecordProperty("agreed_meanings_percent", std::to_string(share));
}

// Every line the look-up shows: translation, two blanks and the note in each prompt
// language within the 79 characters of a result line.
TEST(FreedictQuality, EveryResultLineFits) {
  const std::optional<std::string> meanings_text = read_whole_file(dictionary_folder() / "meanings.tsv");
  const std::optional<std::string> notes_text = read_whole_file(dictionary_folder() / "notes.tsv");
  ASSERT_TRUE(meanings_text && notes_text);
  std::map<std::string, std::vector<std::string>> notes;
  for (std::vector<std::string>& row : source_rows(*notes_text)) {
    ASSERT_EQ(row.size(), 6u);
    notes[row[0]] = {row.begin() + 1, row.end()};
  }
  for (const std::vector<std::string>& row : source_rows(*meanings_text)) {
    ASSERT_EQ(row.size(), 11u);
    for (std::size_t l = 0; l < 5; ++l) {
      const std::string& translation = row[1 + 2 * l];
      const std::string& note = row[2 + 2 * l];
      EXPECT_FALSE(translation.empty()) << "meaning " << row[0];
      if (note.empty() || note == "0") continue;
      ASSERT_TRUE(notes.count(note)) << "meaning " << row[0] << " names note " << note;
      for (const std::string& text : notes[note])
        EXPECT_LE(character_count(translation) + 2 + character_count(text), 79u)
            << "meaning " << row[0] << ": " << translation << "  " << text;
    }
  }
}

}  // namespace
}  // namespace quilmar::tools
