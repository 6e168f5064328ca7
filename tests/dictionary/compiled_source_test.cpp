// The engine on dictionaries the compiler makes from source files: a few lines of source
// looked up end to end, and the bundled dictionary read back entry by entry.
#include <gtest/gtest.h>

#include <string>

#include "builder/builder.h"
#include "dictionary/dictionary.h"
#include "dictionary/file_contents.h"
#include "dictionary/split_entry.h"
#include "engine_rig.h"

namespace quilmar::dictionary::testing {
namespace {

std::vector<std::uint8_t> compiled(const builder::SourceTexts& source) {
  builder::BuildResult built = builder::build_from_source(source);
  EXPECT_TRUE(built.ok()) << built.error;
  return built.bytes;
}

TEST(CompiledSource, LooksUpWordsMeaningsAndNotes) {
  builder::SourceTexts source;
  source.meanings =
      "0\tcat\t1\tchat\t2\tgato\t2\tKatze\t3\tgatto\t2\n"
      "1\tcity\t1\tville\t3\tciudad\t3\tStadt\t3\tcitt\xC3\xA0\t3\n"
      "2\tcoffee\t1\tcaf\xC3\xA9\t2\tcaf\xC3\xA9\t2\tKaffee\t2\tcaff\xC3\xA8\t2\n";
  source.notes =
      "1\tnoun\tnom\tsustantivo\tSubstantiv\tsostantivo\n"
      "2\tmasculine noun\tnom masculin\tsustantivo masculino\tMaskulinum\tsostantivo maschile\n"
      "3\tfeminine noun\tnom f\xC3\xA9minin\tsustantivo femenino\tFemininum\tsostantivo femminile\n";
  source.words = "de\tKatzen\t0\n";
  EngineRig rig(compiled(source));
  ASSERT_EQ(rig.code, FOUND);
  EXPECT_EQ(rig.engine.dictionary_entry_count(), 3);

  struct Case {
    const char* key;
    std::int32_t meaning;
  };
  for (const Case& c : {Case{"Acat", 0}, Case{"Acats", 0}, Case{"ACAT", 0}, Case{"Acities", 1}, Case{"Bville", 1},
                        Case{"Bcafe", 2}, Case{"BCAF\x90", 2}, Case{"Dkatzen", 0}, Case{"Dkatze", 0},
                        Case{"Ecitta", 1}}) {
    const LookupResult r = rig.lookup(c.key);
    EXPECT_EQ(rig.last_code, FOUND) << c.key;
    EXPECT_EQ(r.number, c.meaning) << c.key;
  }
  EXPECT_EQ(rig.exists("Adog"), NOT_FOUND);
  // The meaning entry holds one field per language, translation '+' note number.
  const LookupResult meaning = rig.lookup("2", MODE_NUMBER);
  EXPECT_EQ(meaning.number, 2);
  EXPECT_EQ(meaning.text, "coffee+1\x13" "caf\x82+2\x13" "caf\x82+2\x13" "Kaffee+2\x13" "caff\x8A+2");
  EXPECT_EQ(rig.lookup("Q3", MODE_TEXT).text, "nom f\x82minin");
  EXPECT_EQ(rig.lookup("P1", MODE_TEXT).text, "noun");

  rig.engine.collect_nearby("acaz");
  // The lower-case pass: the capitalised German nouns are left to the upper-case pass.
  EXPECT_EQ(rig.engine.nearby_keys(), (std::vector<std::string>{"Acat", "Acity", "Acoffee", "Bcaf\x82", "Bchat",
                                                                "Bville", "Ccaf\x82", "Cciudad", "Cgato", "Ecaff\x8A"}));
}

// Pronounceable words from a counter; some repeat, which makes homographs.
std::string generated_word(unsigned n) {
  static const char* const syllables[] = {"ka", "lo", "mi", "ne", "ru", "sa", "te", "vo", "bi", "do",
                                          "fa", "gu", "pe", "zi", "ho", "ja", "ce", "tra", "pli", "sto"};
  std::string w;
  unsigned v = n * 2654435761u;
  for (unsigned i = 0; i < 2 + n % 4; ++i) {
    w += syllables[v % 20];
    v = v / 20 + n;
  }
  return w;
}

// Every entry of a compiled dictionary of a few thousand entries is found again through
// the engine: numbered entries and notes by their key, word entries among the matches of
// their headword.
TEST(CompiledSource, EveryEntryIsFoundAgain) {
  std::vector<std::string> entries;
  for (unsigned m = 0; m < 500; ++m) {
    std::string numbered = std::to_string(m);
    for (unsigned lang = 0; lang < 5; ++lang) {
      std::string word = generated_word(m * 5 + lang);
      if (m % 11 == 0) word += " " + generated_word(m);  // phrases
      if (m % 13 == 0) word[0] = static_cast<char>(word[0] - 'a' + 'A');
      // Large leaves, which the compiler splits.
      if (lang == 0 && m % 2 == 0) word = "con" + word;
      if (lang == 1 && m % 2 == 0) word = "contra" + word;
      if (lang == 2 && m % 3 == 0) word = "stra" + word;
      entries.push_back(entry(std::string(1, static_cast<char>('A' + lang)) + word, std::to_string(m)));
      numbered += '\x13' + word + '+' + std::to_string(m % 7 == 0 ? m / 7 + 1 : 0);
    }
    entries.push_back(numbered);
    if (m % 7 == 0) entries.push_back(entry("P" + std::to_string(m / 7 + 1), "a note on " + generated_word(m)));
  }
  builder::BuildResult built = builder::build_dictionary(entries);
  ASSERT_TRUE(built.ok()) << built.error;
  // The file has plain and split leaves.
  const auto layout = dictionary::read_dictionary_file(built.bytes).layout;
  EXPECT_GT(layout.leaves_by_split[0], 0u);
  EXPECT_GT(layout.leaves_by_split[1] + layout.leaves_by_split[2] + layout.leaves_by_split[3] + layout.leaves_by_split[4], 0u);
  EngineRig rig(built.bytes);
  ASSERT_EQ(rig.code, FOUND);
  EXPECT_EQ(rig.engine.dictionary_entry_count(), 500);
  for (const std::string& e : entries) {
    const std::string key = e.substr(0, e.find('\x13'));
    const std::string body = e.substr(key.size() + 1);
    if (key[0] >= '0' && key[0] <= '9') {
      const LookupResult r = rig.lookup(key, MODE_NUMBER);
      EXPECT_EQ(r.number, std::stol(key)) << key;
      EXPECT_EQ(r.text, body) << key;
    } else if (key[0] == 'P') {
      EXPECT_EQ(rig.lookup(key, MODE_TEXT).text, body) << key;
    } else {
      LookupResult expected;
      split_entry(e, MODE_WORD, expected);
      bool found = false;
      for (int n = 1; n <= 40 && !found; ++n) {
        const LookupResult r = rig.lookup(key, MODE_WORD, n);
        if (rig.last_code != FOUND) break;
        found = r.headword == key && r.number == expected.number && r.text == expected.text;
      }
      EXPECT_TRUE(found) << key;
    }
  }
}

}  // namespace
}  // namespace quilmar::dictionary::testing
