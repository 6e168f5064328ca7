// A check of the bundled dictionary against the FreeDict dictionaries it was imported
// from, read here on their own: a fixed sample of 300 meanings, each pair of its words
// looked up in the dictionaries of their language pair that Debian's dict-freedict-*
// packages install, and the common English words the importer listed.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <array>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "importer/freedict_archive.h"
#include "bundled_source.h"
#include "importer/freedict_charset.h"
#include "importer/freedict_entry.h"
#include "importer/freedict_index.h"
#include "importer/freedict_notes.h"
#include "text/languages.h"

namespace quilmar::importer {
namespace {

namespace fs = std::filesystem;

constexpr const char* DICTD = "/usr/share/dictd";
constexpr std::size_t SAMPLE = 300;
constexpr std::uint32_t SEED = 20240601;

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
    // The FreeDict+WikDict dictionaries say so in their information entry.
    style_ = dict_.find("FreeDict+WikDict") < 2000 ? EntryStyle::wikdict : EntryStyle::classic;
    for (const IndexLine& line : parse_index(*index).lines) {
      if (line.offset > dict_.size() || line.length > dict_.size() - line.offset) continue;
      // "mixto, mixta": the masculine and feminine of one headword, the first its word.
      const std::string headword = line.headword.substr(0, line.headword.find(", "));
      const std::optional<std::string> ascii = ascii_squeezed(headword);
      std::string key = ascii ? *ascii : squeezed(headword);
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
      const Entry entry = parse_entry(std::string_view(dict_).substr(it->second.offset, it->second.length), style_);
      if (squeezed(entry.headword.substr(0, entry.headword.find(", "))) != key) continue;
      for (const Sense& sense : entry.senses)
        for (const Translation& translation : sense.translations)
          if (squeezed(translation.text) == target) return true;
    }
    return false;
  }

 private:
  std::string dict_;
  EntryStyle style_ = EntryStyle::classic;
  std::multimap<std::string, IndexLine> by_key_;
};

constexpr int MIN_CONFIRMED = 5;
constexpr std::size_t COMMON_CHECKED = 1000;
constexpr int COMMON_CONFIRMED = 6;
constexpr double COMMON_SHARE = 0.97;

// Every dictionary between two of the five languages, both ways where Debian has both.
struct PairSources {
  std::vector<std::pair<Source, bool>> sources;  // the source, and whether its headwords are of the lower language
};

// The pairs of a meaning that the dictionaries confirm: a dictionary of the pair gives
// one word as a translation of the other.
int confirmations(std::array<PairSources, 10>& pairs, const std::vector<std::string>& row) {
  int confirmed = 0;
  std::size_t pair = 0;
  for (std::size_t a = 0; a < 5; ++a)
    for (std::size_t b = a + 1; b < 5; ++b, ++pair) {
      const std::string& low = row[1 + 2 * a];
      const std::string& high = row[1 + 2 * b];
      for (const auto& [source, from_low] : pairs[pair].sources)
        if (from_low ? source.gives(low, high) : source.gives(high, low)) {
          ++confirmed;
          break;
        }
    }
  return confirmed;
}

// Loads the dictionaries of the ten pairs for the words of the given rows; false when one
// is not installed.
bool load_pairs(std::array<PairSources, 10>& pairs, const std::vector<const std::vector<std::string>*>& rows,
                std::string& missing) {
  std::size_t pair = 0;
  for (std::size_t a = 0; a < 5; ++a)
    for (std::size_t b = a + 1; b < 5; ++b, ++pair) {
      for (const bool from_low : {true, false}) {
        const std::size_t from = from_low ? a : b;
        const std::string name = "freedict-" + std::string(text::LANGUAGE_CODES_3[from]) + "-" +
                                 std::string(text::LANGUAGE_CODES_3[from_low ? b : a]);
        if (!fs::exists(fs::path(DICTD) / (name + ".index"))) continue;
        std::set<std::string> keys;
        for (const std::vector<std::string>* row : rows) keys.insert(squeezed((*row)[1 + 2 * from]));
        Source source;
        if (!source.load(name, keys)) {
          missing = name;
          return false;
        }
        pairs[pair].sources.emplace_back(std::move(source), from_low);
      }
      if (pairs[pair].sources.empty()) {
        missing = "freedict-" + std::string(text::LANGUAGE_CODES_3[a]) + "-" + std::string(text::LANGUAGE_CODES_3[b]);
        return false;
      }
    }
  return true;
}

// A sample of 300 meanings drawn with a fixed seed is checked against all seventeen
// dictionaries: each must be confirmed on at least five of the ten pairs, as the
// importer claims; the distribution is reported. Then the common English words of
// common-words.tsv: of the first 1,000, at least 97% must reach a meaning confirmed on
// six or more pairs, as its English word or an extra English headword.
TEST(FreedictQuality, SampledMeaningsAreConfirmedByThePairs) {
  const std::optional<std::string> meanings_text = read_whole_file(bundled_source_folder() / "meanings.tsv");
  const std::optional<std::string> words_text = read_whole_file(bundled_source_folder() / "words.tsv");
  const std::optional<std::string> common_text = read_whole_file(bundled_source_folder() / "common-words.tsv");
  ASSERT_TRUE(meanings_text && words_text && common_text) << "no source in " << bundled_source_folder();
  const auto meanings = source_rows(*meanings_text);
  ASSERT_FALSE(meanings.empty());
  for (const std::vector<std::string>& row : meanings) ASSERT_EQ(row.size(), 11u) << "meaning line " << row.front();

  // A partial Fisher-Yates shuffle with a fixed seed: the same 300 meanings every run.
  std::vector<std::size_t> order(meanings.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::mt19937 random(SEED);
  const std::size_t sample = std::min(SAMPLE, order.size());
  for (std::size_t i = 0; i < sample; ++i) std::swap(order[i], order[i + random() % (order.size() - i)]);

  // The meanings each of the first common words reaches.
  std::map<std::string, std::set<std::size_t>> english_meanings;
  for (std::size_t m = 0; m < meanings.size(); ++m) english_meanings[meanings[m][1]].insert(m);
  for (const std::vector<std::string>& row : source_rows(*words_text)) {
    if (row.size() < 3 || row[0] != "en") continue;
    for (std::size_t f = 2; f < row.size(); ++f) {
      std::size_t start = 0;
      while (start < row[f].size()) {
        std::size_t end = row[f].find_first_of(", ", start);
        if (end == std::string::npos) end = row[f].size();
        if (end > start) english_meanings[row[1]].insert(std::stoul(row[f].substr(start, end - start)));
        start = end + 1;
      }
    }
  }
  std::vector<std::string> common;
  for (const std::vector<std::string>& row : source_rows(*common_text))
    if (common.size() < COMMON_CHECKED) common.push_back(row[0]);
  ASSERT_EQ(common.size(), COMMON_CHECKED);

  std::vector<const std::vector<std::string>*> rows;
  for (std::size_t s = 0; s < sample; ++s) rows.push_back(&meanings[order[s]]);
  std::set<std::size_t> common_rows;
  for (const std::string& word : common)
    for (std::size_t m : english_meanings[word])
      if (common_rows.insert(m).second) rows.push_back(&meanings[m]);
  std::array<PairSources, 10> pairs;
  std::string missing;
  if (!load_pairs(pairs, rows, missing))
    GTEST_SKIP() << "the FreeDict dictionary " << missing << " is not installed in " << DICTD << " (Debian package dict-"
                 << missing << ")";

  std::array<std::size_t, 11> distribution{};
  for (std::size_t s = 0; s < sample; ++s) {
    const std::vector<std::string>& row = meanings[order[s]];
    const int confirmed = confirmations(pairs, row);
    ++distribution[static_cast<std::size_t>(confirmed)];
    EXPECT_GE(confirmed, MIN_CONFIRMED) << "meaning " << row[0] << " (" << row[1] << " / " << row[3] << " / " << row[5]
                                        << " / " << row[7] << " / " << row[9] << ") is confirmed on " << confirmed
                                        << " pairs only";
  }
  std::cout << "[ quality  ] pairs confirming the " << sample << " sampled meanings:";
  for (int c = 10; c >= 0; --c)
    if (distribution[static_cast<std::size_t>(c)]) std::cout << ' ' << c << ": " << distribution[static_cast<std::size_t>(c)];
  std::cout << '\n';

  std::size_t covered = 0;
  std::vector<std::string> uncovered;
  for (const std::string& word : common) {
    bool found = false;
    for (std::size_t m : english_meanings[word])
      if (confirmations(pairs, meanings[m]) >= COMMON_CONFIRMED) {
        found = true;
        break;
      }
    if (found)
      ++covered;
    else
      uncovered.push_back(word);
  }
  std::cout << "[ quality  ] " << covered << " of the first " << COMMON_CHECKED
            << " common English words reach a meaning confirmed on " << COMMON_CONFIRMED << " or more pairs; not:";
  for (const std::string& word : uncovered) std::cout << ' ' << word;
  std::cout << '\n';
  EXPECT_GE(static_cast<double>(covered), COMMON_SHARE * static_cast<double>(COMMON_CHECKED));
  RecordProperty("common_words_covered", std::to_string(covered));
}

// Every line the look-up shows: translation, two blanks and the note in each prompt
// language within the 79 characters of a result line.
TEST(FreedictQuality, EveryResultLineFits) {
  const std::optional<std::string> meanings_text = read_whole_file(bundled_source_folder() / "meanings.tsv");
  const std::optional<std::string> notes_text = read_whole_file(bundled_source_folder() / "notes.tsv");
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
}  // namespace quilmar::importer
