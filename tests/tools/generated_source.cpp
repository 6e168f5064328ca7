// The source generator of the round-trip tests.
#include "generated_source.h"

#include <algorithm>
#include <random>
#include <set>

#include "text/codepage.h"
#include "text/languages.h"

namespace quilmar::tools::testing {
namespace {

// Letters of each language, accented ones included (UTF-8).
const std::array<std::vector<std::string>, 5> LETTERS = {{
    {"a", "b", "c", "d", "e", "f", "g", "h", "i", "k", "l", "m", "n", "o", "p", "r", "s", "t", "u", "w", "y"},
    {"a", "b", "c", "d", "e", "f", "g", "i", "l", "m", "n", "o", "p", "r", "s", "t", "u", "v", "\xC3\xA9", "\xC3\xA8",
     "\xC3\xAA", "\xC3\xA0", "\xC3\xA7", "\xC3\xB4", "\xC3\xAE", "\xC3\xBB", "\xC3\xAB", "\xC3\xAF"},
    {"a", "b", "c", "d", "e", "g", "i", "l", "m", "n", "o", "p", "r", "s", "t", "u", "v", "z", "\xC3\xB1", "\xC3\xA1",
     "\xC3\xA9", "\xC3\xAD", "\xC3\xB3", "\xC3\xBA", "\xC3\xBC"},
    {"a", "b", "c", "d", "e", "f", "g", "h", "i", "k", "l", "m", "n", "o", "r", "s", "t", "u", "w", "z", "\xC3\xA4",
     "\xC3\xB6", "\xC3\xBC", "\xC3\x9F"},
    {"a", "b", "c", "d", "e", "f", "g", "i", "l", "m", "n", "o", "p", "r", "s", "t", "u", "v", "z", "\xC3\xA0",
     "\xC3\xA8", "\xC3\xA9", "\xC3\xAC", "\xC3\xB2", "\xC3\xB9"},
}};

// The words that open the generated notes, in the language order of LETTERS. Straße is split into
// two literals because a hex escape takes in every hex digit after it, and e is one.
const std::array<std::string, 5> NOTE_WORDS = {"noun", "nom f\xC3\xA9minin", "sustantivo", "Stra\xC3\x9F" "e", "citt\xC3\xA0"};

// The conversion's result is dereferenced unchecked, so every text passed here has to fit code
// page 437. A letter added to LETTERS needs a place there.
std::string cp437(const std::string& utf8) { return *text::utf8_to_cp437(utf8); }

// All draws come from one engine, so a seed gives the same source again, and adding, dropping or
// moving a single draw changes what is generated after it.
class Generator {
 public:
  Generator(unsigned seed) : random_(seed) {}

  // Gives 0 to n - 1; n has to be above zero.
  int below(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }
  bool chance(int percent) { return below(100) < percent; }

  // count is in letters, not bytes: an accented one adds two bytes to the UTF-8 string.
  std::string letters(int language, int count) {
    std::string s;
    for (int i = 0; i < count; ++i) s += LETTERS[static_cast<std::size_t>(language)][static_cast<std::size_t>(below(static_cast<int>(LETTERS[static_cast<std::size_t>(language)].size())))];
    return s;
  }

  std::string capitalised(const std::string& w) {
    // A word that begins with an accented letter is left as it is: in UTF-8 that letter takes two
    // bytes, and code page 437 lacks some of the capitals, such as È.
    if (w.empty() || w[0] < 'a' || w[0] > 'z') return w;
    return static_cast<char>(w[0] - 'a' + 'A') + w.substr(1);
  }

  // A made-up word: shared prefixes, capitals (German nouns above all), digits, words
  // ending in -y, phrases, and now and then a very long one.
  std::string word(int language) {
    std::string w;
    if (chance(20)) w = prefixes_[static_cast<std::size_t>(below(static_cast<int>(prefixes_.size())))];
    w += letters(language, 2 + below(6));
    if (chance(8)) w += std::to_string(below(100));
    if (chance(6)) w += "y";
    if (chance(5)) w += " " + letters(language, 3 + below(5));
    if (chance(1)) {
      while (w.size() < 250) w += " " + letters(language, 5 + below(8));
    }
    // German words get a second draw when the first fails: 70% plus 8% of the other 30%, about 72%
    // in all. Other languages have just the 8%.
    if ((language == 3 && chance(70)) || chance(8)) w = capitalised(w);
    return w;
  }

  std::mt19937 random_;
  const std::vector<std::string> prefixes_ = {"con", "inter", "trans", "pre", "ab", "\xC3\xA9le", "sub", "Stra\xC3\x9F"};
};

// Records the answer a look-up should give. Lists stay ascending and free of repeats: a word that
// leads to 3 and 13 and is given 3 again keeps {3, 13}. unique() drops only neighbouring repeats,
// so the sort has to come first.
void add_word(GeneratedSource& g, int language, const std::string& word_utf8, long meaning) {
  auto& list = g.words[{language, cp437(word_utf8)}];
  list.push_back(meaning);
  std::sort(list.begin(), list.end());
  list.erase(std::unique(list.begin(), list.end()), list.end());
}

}  // namespace

GeneratedSource generate_source(unsigned seed, int meaning_count, bool crowded) {
  Generator gen(seed);
  GeneratedSource g;
  const int note_count = 12;
  for (long n = 1; n <= note_count; ++n) {
    std::array<std::string, 5> texts;
    g.texts.notes += std::to_string(n);
    for (int p = 0; p < 5; ++p) {
      std::string text = NOTE_WORDS[static_cast<std::size_t>(p)] + " " + gen.letters(p, 3 + gen.below(10));
      if (n == 7) {
        while (text.size() < 1900) text += " " + gen.letters(p, 8);  // a very long note
      }
      g.texts.notes += "\t" + text;
      texts[static_cast<std::size_t>(p)] = cp437(text);
    }
    g.texts.notes += "\n";
    g.notes[n] = texts;
  }
  // Words with many meanings: each is the translation of every tenth meaning.
  std::array<std::string, 5> common;
  for (int l = 0; l < 5; ++l) common[static_cast<std::size_t>(l)] = gen.word(l);

  g.texts.meanings = "# generated\n";
  for (long m = 0; m < meaning_count; ++m) {
    ExpectedMeaning expected;
    g.texts.meanings += std::to_string(m);
    for (int l = 0; l < 5; ++l) {
      const std::string w = m % 10 == 3 ? common[static_cast<std::size_t>(l)] : gen.word(l);
      const long note = gen.chance(60) ? 1 + gen.below(note_count) : 0;
      g.texts.meanings += "\t" + w + "\t" + (note == 0 && gen.chance(50) ? "" : std::to_string(note));
      expected.translation[static_cast<std::size_t>(l)] = cp437(w);
      expected.note[static_cast<std::size_t>(l)] = note;
      add_word(g, l, w, m);
    }
    g.texts.meanings += "\n";
    if (m % 7 == 0) g.texts.meanings += "# a comment between meanings\n\n";
    g.meanings.push_back(expected);
  }

  // Extra headwords: plural forms (-s, -es, -y to -ies, umlauts), synonyms, and several
  // meanings on one line.
  g.texts.words = "# generated\n";
  const auto add_line = [&](int l, const std::string& w, std::vector<long> meanings) {
    g.texts.words += std::string(text::LANGUAGE_CODES[static_cast<std::size_t>(l)]) + "\t" + w + "\t";
    for (std::size_t i = 0; i < meanings.size(); ++i) g.texts.words += (i ? " " : "") + std::to_string(meanings[i]);
    g.texts.words += "\n";
    for (long m : meanings) add_word(g, l, w, m);
  };
  for (long m = 0; m < meaning_count; m += 3) {
    const int l = gen.below(5);
    std::string w = gen.word(l);
    if (w.size() > 1 && w.back() == 'y') {
      w = w.substr(0, w.size() - 1) + "ies";
    } else {
      w += l == 3 ? "\xC3\xA4r" : "s";
    }
    add_line(l, w, {m});
    if (gen.chance(30)) add_line(l, gen.word(l), {m, (m + 17) % meaning_count, (m + 5) % meaning_count});
  }
  if (crowded) {
    // 300 headwords of the pair "Az" whose second letters alternate in case: 300 leaves.
    for (int i = 100; i < 400; ++i) add_line(0, std::string("z") + (i % 2 ? 'A' : 'a') + "b" + std::to_string(i), {i % meaning_count});
    // 200 headwords sharing "inter": one crowded leaf, split.
    for (int i = 0; i < 200; ++i) add_line(1, "inter" + gen.letters(1, 3 + gen.below(5)), {(i * 7) % meaning_count});
  }
  return g;
}

}  // namespace quilmar::tools::testing
