// Dictionary engine speed: look-ups of a found word, a plural, an absent word, a
// numbered entry and a note; the nearby collection for an absent word; opening (with the
// index accelerator and the fast code table), and opening with the entry count. The
// dictionary is compiled from the source folder in QUILMAR_BENCH_SOURCE, else from the
// bundled source in data/dictionary when it is there, otherwise from generated entries of
// the same shape.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "builder/builder.h"
#include "dictionary/dictionary.h"

namespace {

using namespace quilmar::dictionary;

// Pronounceable words from a counter: the same every run.
std::string generated_word(unsigned n) {
  static const char* const syllables[] = {"ka", "lo", "mi", "ne", "ru", "sa", "te", "vo", "bi", "do",
                                          "fa", "gu", "pe", "zi", "ho", "ja", "ce", "tra", "pli", "sto"};
  std::string w;
  // Multiplying by the odd constant, modulo 2^32, scatters consecutive counters, so neighbouring
  // meanings do not get words that begin alike.
  unsigned v = n * 2654435761u;
  // A word has three to five syllables. Adding n back after each division keeps later syllables
  // varied once the hash has been divided down. For n = 1 the remainders are 1, 9, 10 and 5, which
  // gives "lodofasa"; for n = 0 all are 0, which gives "kakaka".
  for (int i = 0; i < 3 + static_cast<int>(n % 3); ++i) {
    w += syllables[v % 20];
    v /= 20;
    v += n;
  }
  return w;
}

// Each meaning yields five word entries, one numbered entry that lists the five words, and for
// every seventh meaning a note. 6000 meanings therefore give 30,000 word, 6,000 numbered and 858
// note entries.
std::vector<std::string> generated_entries(unsigned meanings) {
  std::vector<std::string> entries;
  for (unsigned m = 0; m < meanings; ++m) {
    std::string numbered = std::to_string(m);
    for (int lang = 0; lang < 5; ++lang) {
      const std::string word = generated_word(m * 5 + static_cast<unsigned>(lang));
      entries.push_back(std::string(1, static_cast<char>('A' + lang)) + word + '\x13' + std::to_string(m));
      // The number after '+' names the note of this meaning, 0 for none. Meaning 7 refers to note
      // 2, which is the "P2" entry pushed below, so both places must use the same formula.
      numbered += '\x13' + word + '+' + std::to_string(m % 7 == 0 ? m / 7 + 1 : 0);
    }
    entries.push_back(numbered);
    if (m % 7 == 0) entries.push_back("P" + std::to_string(m / 7 + 1) + '\x13' + "a note on " + generated_word(m));
  }
  return entries;
}

// Owns the compiled file and an engine opened on it. The file carries the process id in its name,
// so that parallel runs do not overwrite each other, and the destructor removes it.
class Dictionary {
 public:
  Dictionary() {
    const char* chosen = std::getenv("QUILMAR_BENCH_SOURCE");
    // A variable that is set but empty counts as not set.
    const auto source = chosen != nullptr && *chosen != '\0'
                            ? std::filesystem::path(chosen)
                            : std::filesystem::path(__FILE__).parent_path().parent_path() / "data" / "dictionary";
    // The presence of meanings.tsv decides, for a folder chosen through the variable as well;
    // without it the generated entries are compiled.
    quilmar::builder::BuildResult built = std::filesystem::exists(source / "meanings.tsv")
                                              ? quilmar::builder::build_from_source_dir(source)
                                              : quilmar::builder::build_dictionary(generated_entries(6000));
    if (!built.ok()) throw std::runtime_error("cannot compile the dictionary: " + built.error);
    path_ = (std::filesystem::temp_directory_path() / ("bench_dictionary." + std::to_string(::getpid()) + ".dct")).string();
    // The stream is a temporary, destroyed at the end of this statement, so the file is flushed
    // and closed before the engine opens it.
    std::ofstream(path_, std::ios::binary)
        .write(reinterpret_cast<const char*>(built.bytes.data()), static_cast<std::streamsize>(built.bytes.size()));
    size_ = built.bytes.size();
    if (engine_.open_dictionary(path_) != FOUND) throw std::runtime_error("cannot open the compiled dictionary");
    // Real keys of the file, found through the engine itself.
    engine_.collect_nearby("Ab");
    // The last match wins. More than three characters leaves a stem for the absent-word keys, and
    // a word that does not end in 's' can take the plural 's' of the plural benchmark.
    for (const std::string& k : engine_.nearby_keys())
      if (k.size() > 3 && k[0] == 'A' && k.back() != 's') word_ = k;
    engine_.collect_nearby("P1");
    for (const std::string& k : engine_.nearby_keys())
      if (k[0] == 'P' && note_.empty()) note_ = k;
    if (word_.empty() || note_.empty()) throw std::runtime_error("no word or note found to look up");
  }
  ~Dictionary() { std::remove(path_.c_str()); }

  DictionaryEngine& engine() { return engine_; }
  const std::string& path() const { return path_; }
  const std::string& word() const { return word_; }
  const std::string& note() const { return note_; }
  std::size_t size() const { return size_; }

 private:
  DictionaryEngine engine_;
  std::string path_;
  std::string word_;
  std::string note_;
  std::size_t size_ = 0;
};

// Compiled on the first call and shared by all benchmarks. Each of them calls this before its
// timed loop, so compiling is not measured.
Dictionary& dictionary() {
  static Dictionary d;
  return d;
}

// Shared body of the word and note look-ups. The result code is checked on every pass, so a run
// that measures the wrong case is reported as an error instead of a time.
void look_up(benchmark::State& state, const std::string& key, int mode, int expected) {
  DictionaryEngine& engine = dictionary().engine();
  LookupResult r;
  for (auto _ : state) {
    const int code = engine.lookup_entry(key, &r, 1, mode);
    if (code != expected) {
      state.SkipWithError("unexpected look-up result");
      // SkipWithError does not leave the loop by itself, hence the break.
      break;
    }
    benchmark::DoNotOptimize(r);
  }
  state.SetItemsProcessed(state.iterations());
  state.SetLabel(key.substr(0, 20));
}

void BM_LookupFoundWord(benchmark::State& state) { look_up(state, dictionary().word(), MODE_WORD, FOUND); }
void BM_LookupPlural(benchmark::State& state) { look_up(state, dictionary().word() + "s", MODE_WORD, FOUND); }
void BM_LookupAbsentWord(benchmark::State& state) {
  // Keeps the language letter and the first two letters, so the search ends among real neighbours:
  // "Akakaka" becomes "Akaqqxz".
  look_up(state, dictionary().word().substr(0, 3) + "qqxz", MODE_WORD, NOT_FOUND);
}
void BM_LookupNote(benchmark::State& state) { look_up(state, dictionary().note(), MODE_TEXT, FOUND); }

void BM_LookupNumbered(benchmark::State& state) {
  DictionaryEngine& engine = dictionary().engine();
  const std::int32_t count = engine.dictionary_entry_count();
  LookupResult r;
  std::int32_t n = 0;
  for (auto _ : state) {
    // Jumps about the numbers below count, so that successive look-ups do not ask for adjacent
    // entries. With a count of 6000 the sequence begins 13, 960, 253.
    n = (n * 7919 + 13) % count;
    if (engine.lookup_entry(std::to_string(n), &r, 1, MODE_NUMBER) != FOUND) {
      state.SkipWithError("numbered entry missing");
      break;
    }
    benchmark::DoNotOptimize(r);
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["entries"] = count;
}

void BM_CollectNearbyAbsentWord(benchmark::State& state) {
  DictionaryEngine& engine = dictionary().engine();
  std::string key = dictionary().word().substr(0, 3) + "qqxz";
  // Lowers the language letter too. The cast to unsigned char is needed because tolower is
  // undefined for negative values.
  for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (auto _ : state) {
    engine.collect_nearby(key);
    benchmark::DoNotOptimize(engine.nearby_keys().data());
  }
  state.SetItemsProcessed(state.iterations());
}

void open_dictionary(benchmark::State& state, bool count) {
  const std::string& path = dictionary().path();
  for (auto _ : state) {
    // A fresh engine for each pass, so its construction and destruction are part of the measured
    // time.
    DictionaryEngine engine;
    if (engine.open_dictionary(path) != FOUND) {
      state.SkipWithError("cannot open");
      break;
    }
    if (count) benchmark::DoNotOptimize(engine.dictionary_entry_count());
  }
  state.counters["file_bytes"] = static_cast<double>(dictionary().size());
}
void BM_OpenDictionary(benchmark::State& state) { open_dictionary(state, false); }
void BM_OpenDictionaryAndCountEntries(benchmark::State& state) { open_dictionary(state, true); }

BENCHMARK(BM_LookupFoundWord);
BENCHMARK(BM_LookupPlural);
BENCHMARK(BM_LookupAbsentWord);
BENCHMARK(BM_LookupNumbered);
BENCHMARK(BM_LookupNote);
BENCHMARK(BM_CollectNearbyAbsentWord);
BENCHMARK(BM_OpenDictionary);
BENCHMARK(BM_OpenDictionaryAndCountEntries);

}  // namespace

BENCHMARK_MAIN();
