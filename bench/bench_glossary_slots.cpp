// What a glossary in the engine's first slot costs a look-up: the same words looked up
// with the look-up rules in the bundled dictionary alone and with a glossary of 200
// meanings opened before it (two slot changes per look-up, each emptying what the
// searches remember), side by side in one run; also a repeated word, whose answer the
// engine's memory would give at once without the changes. bench/glossary_slots.sh prints
// the ratios. The bundled dictionary is the build's QUILMAR.DCT, or the file named by
// QUILMAR_BENCH_DICTIONARY.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "builder/builder.h"
#include "dictionary/dictionary.h"
#include "lookup_rules/look_up.h"

namespace {

using quilmar::dictionary::DictionaryEngine;

const std::vector<std::string> WORDS = {
    "house", "water", "time",   "work",  "hand",  "day",    "book",   "city",  "money", "friend",
    "door",  "night", "bread",  "horse", "black", "write",  "speak",  "green", "river", "window",
    "chair", "table", "garden", "cold",  "sun",   "street", "doctor", "paper", "music", "letter",
};

std::string bundled_path() {
  const char* chosen = std::getenv("QUILMAR_BENCH_DICTIONARY");
  return chosen != nullptr && *chosen != '\0' ? chosen : QUILMAR_BENCH_BUNDLED;
}

// A glossary of 200 meanings, two of them words of the list above.
const std::string& glossary_path() {
  static const std::string path = [] {
    quilmar::builder::SourceTexts source;
    source.notes = "1\tmine\tmine\tmine\tmine\tmine\n";
    for (int m = 0; m < 200; ++m) {
      const std::string w = m == 0 ? "house" : m == 1 ? "river" : "term" + std::to_string(m);
      source.meanings += std::to_string(m) + "\t" + w + "\t1\t" + w + "fr\t1\t" + w + "es\t\t" + w + "de\t\t" + w +
                         "it\t\n";
    }
    const quilmar::builder::BuildResult built = quilmar::builder::build_from_source(source);
    if (!built.ok()) std::abort();
    char name[] = "/tmp/quilmar-bench-glossary-XXXXXX";
    const int fd = ::mkstemp(name);
    if (fd < 0) std::abort();
    FILE* file = ::fdopen(fd, "wb");
    std::fwrite(built.bytes.data(), 1, built.bytes.size(), file);
    std::fclose(file);
    return std::string(name);
  }();
  return path;
}

std::unique_ptr<DictionaryEngine> engine_with(bool glossary) {
  auto engine = std::make_unique<DictionaryEngine>();
  if (glossary && engine->open_dictionary(glossary_path()) != 0) std::abort();
  if (engine->open_dictionary(bundled_path()) != 0) std::abort();
  return engine;
}

void look_up_words(benchmark::State& state, bool glossary) {
  const auto engine = engine_with(glossary);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(quilmar::lookup_rules::look_up_word(*engine, 0, WORDS[i], 0));
    i = (i + 1) % WORDS.size();
  }
}

void look_up_same_word(benchmark::State& state, bool glossary) {
  const auto engine = engine_with(glossary);
  for (auto _ : state) benchmark::DoNotOptimize(quilmar::lookup_rules::look_up_word(*engine, 0, "water", 0));
}

void BM_WordsBundledAlone(benchmark::State& state) { look_up_words(state, false); }
void BM_WordsWithGlossary(benchmark::State& state) { look_up_words(state, true); }
void BM_SameWordBundledAlone(benchmark::State& state) { look_up_same_word(state, false); }
void BM_SameWordWithGlossary(benchmark::State& state) { look_up_same_word(state, true); }
BENCHMARK(BM_WordsBundledAlone);
BENCHMARK(BM_WordsWithGlossary);
BENCHMARK(BM_SameWordBundledAlone);
BENCHMARK(BM_SameWordWithGlossary);

}  // namespace

BENCHMARK_MAIN();
