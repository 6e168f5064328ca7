// Suggestions by similarity for an absent word, on the bundled dictionary (compiled from
// data/dictionary: the large one made from the FreeDict pairs, some 270,000 word
// entries, over ten times the first bundled dictionary).
//
//   BM_AbsentWordFirst: what the look-up program does for the first absent word after the
//     dictionary is opened: the existence test, the suggestions (which list the
//     language's headwords from the file first), and the two passes of nearby keys.
//   BM_AbsentWordNext: the same for every later absent word (the list is kept).
//   BM_Suggestions: the suggestions alone, list kept.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "builder/builder.h"
#include "dictionary/dictionary.h"
#include "text/charmap.h"
#include "text/codepage.h"

namespace {

using namespace quilmar::dictionary;

class BundledDictionary {
 public:
  BundledDictionary() {
    const auto source = std::filesystem::path(__FILE__).parent_path().parent_path() / "data" / "dictionary";
    const quilmar::builder::BuildResult built = quilmar::builder::build_from_source_dir(source);
    if (!built.ok()) throw std::runtime_error("cannot compile the dictionary: " + built.error);
    path_ = (std::filesystem::temp_directory_path() / ("bench_suggestions." + std::to_string(::getpid()) + ".dct"))
                .string();
    std::ofstream(path_, std::ios::binary)
        .write(reinterpret_cast<const char*>(built.bytes.data()), static_cast<std::streamsize>(built.bytes.size()));
    size_ = built.bytes.size();
  }
  ~BundledDictionary() { std::remove(path_.c_str()); }
  const std::string& path() const { return path_; }
  std::size_t size() const { return size_; }

 private:
  std::string path_;
  std::size_t size_ = 0;
};

BundledDictionary& bundled_dictionary() {
  static BundledDictionary d;
  return d;
}

// Misspellings of words of the bundled dictionary, in their languages.
const std::vector<std::string> ABSENT_KEYS = {"Arecieve", "Ahosue", "Bmaisn", "DHauese", "Cgracais", "Etavlo"};

// The look-up program's work for an absent word (lookup/nearby_pick.cpp), drawing aside.
std::size_t absent_word(DictionaryEngine& engine, std::string key) {
  if (engine.lookup_entry(key, nullptr, 1, MODE_EXISTS) == FOUND) throw std::runtime_error(key + " is not absent");
  std::size_t offered = engine.similar_words(key).size();
  quilmar::text::lower_string(key);
  engine.collect_nearby(key);
  offered += engine.nearby_keys().size();
  quilmar::text::upper_string(key);
  engine.collect_nearby(key);
  return offered + engine.nearby_keys().size();
}

void open(DictionaryEngine& engine) {
  if (engine.open_dictionary(bundled_dictionary().path()) != FOUND) throw std::runtime_error("cannot open");
}

void BM_AbsentWordFirst(benchmark::State& state) {
  const std::string& key = ABSENT_KEYS[static_cast<std::size_t>(state.range(0))];
  for (auto _ : state) {
    state.PauseTiming();
    // Made and closed outside the timing: neither is part of the word's wait.
    std::optional<DictionaryEngine> engine(std::in_place);
    open(*engine);
    state.ResumeTiming();
    benchmark::DoNotOptimize(absent_word(*engine, key));
    state.PauseTiming();
    engine.reset();
    state.ResumeTiming();
  }
  state.SetLabel(key);
  state.counters["file_kB"] = static_cast<double>(bundled_dictionary().size()) / 1000.0;
}

void BM_AbsentWordNext(benchmark::State& state) {
  const std::string& key = ABSENT_KEYS[static_cast<std::size_t>(state.range(0))];
  DictionaryEngine engine;
  open(engine);
  absent_word(engine, key);
  for (auto _ : state) benchmark::DoNotOptimize(absent_word(engine, key));
  state.SetLabel(key);
}

void BM_Suggestions(benchmark::State& state) {
  const std::string& key = ABSENT_KEYS[static_cast<std::size_t>(state.range(0))];
  DictionaryEngine engine;
  open(engine);
  std::vector<Suggestion> found = engine.similar_words(key);
  for (auto _ : state) {
    found = engine.similar_words(key);
    benchmark::DoNotOptimize(found.data());
  }
  state.SetLabel(key + " -> " + (found.empty() ? std::string("(none)") : quilmar::text::cp437_to_utf8(found.front().word)));
}

BENCHMARK(BM_AbsentWordFirst)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AbsentWordNext)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Suggestions)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
