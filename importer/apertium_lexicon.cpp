// Running lt-proc over the graph's words and keeping the readings and links it gives.
#include "importer/apertium_lexicon.h"

#include <set>

#include "importer/apertium_stream.h"
#include "importer/filter_program.h"

namespace quilmar::importer {

namespace {

using WordId = TranslationGraph::WordId;

// The graph's words of a language that a stream can carry, one a line.
struct WordBatch {
  std::vector<WordId> words;
  std::string text;
};

WordBatch batch_of(const TranslationGraph& graph, Language language) {
  WordBatch batch;
  for (std::size_t w = 0; w < graph.word_count(language); ++w) {
    const std::string& word = graph.word(language, static_cast<WordId>(w));
    if (!plain_stream_text(word)) continue;
    batch.words.push_back(static_cast<WordId>(w));
    batch.text += word;
    batch.text += '\n';
  }
  return batch;
}

std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    lines.push_back(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  return lines;
}

// The word's own lemma, allowing the capital an analyser gives a proper noun or drops.
bool same_word(std::string_view lemma, std::string_view word) {
  if (lemma == word) return true;
  if (lemma.size() != word.size() || lemma.empty()) return false;
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return lower(lemma[0]) == lower(word[0]) && lemma.substr(1) == word.substr(1);
}

// The analyses of each word of the batch, by the batch's order; a word the analyser
// cuts into several units gets none.
std::optional<std::vector<std::vector<LexicalForm>>> analyse(const std::filesystem::path& analyser, const WordBatch& batch,
                                                             const TranslationGraph& graph, Language language,
                                                             std::string& error) {
  const std::optional<std::string> output = run_filter({"lt-proc", analyser.string()}, batch.text, error);
  if (!output) return std::nullopt;
  const std::vector<std::string_view> lines = lines_of(*output);
  std::vector<std::vector<LexicalForm>> analyses(batch.words.size());
  for (std::size_t i = 0; i < batch.words.size() && i < lines.size(); ++i) {
    std::vector<StreamUnit> units = parse_stream_line(lines[i]);
    if (units.size() != 1 || units[0].surface != graph.word(language, batch.words[i])) continue;
    analyses[i] = std::move(units[0].forms);
  }
  if (lines.size() < batch.words.size()) {
    error = "lt-proc gave fewer lines than words with " + analyser.string();
    return std::nullopt;
  }
  return analyses;
}

WordReading reading_of(const std::vector<LexicalForm>& forms, std::string_view word, bool proper_noun_genders) {
  WordReading reading;
  reading.known = !forms.empty();
  for (const LexicalForm& form : forms) {
    const bool own = same_word(form.lemma, word);
    if (!own) continue;
    reading.lemma = true;
    if (form.pos() != PartOfSpeech::unknown) reading.pos_mask |= pos_bit(form.pos());
    if (form.proper_noun() && !proper_noun_genders) continue;
    if (form.pos() == PartOfSpeech::noun && form.gender() != Gender::none) reading.noun_genders |= gender_bit(form.gender());
  }
  return reading;
}

// What two analysers of one language say of a word together.
WordReading merged(const WordReading& a, const WordReading& b) {
  if (!a.known) return b;
  if (!b.known) return a;
  WordReading both;
  both.known = true;
  both.lemma = a.lemma || b.lemma;
  both.pos_mask = a.pos_mask | b.pos_mask;
  both.noun_genders = a.noun_genders | b.noun_genders;
  return both;
}

}  // namespace

std::vector<ApertiumDirection> apertium_directions(const std::filesystem::path& folder) {
  using L = Language;
  const std::filesystem::path eng_spa = folder / "apertium-eng-spa";
  const std::filesystem::path fr_es = folder / "apertium-fr-es";
  const std::filesystem::path spa_ita = folder / "apertium-spa-ita";
  return {
      {L::english, L::spanish, eng_spa / "eng-spa.automorf.bin", eng_spa / "eng-spa.autobil.bin"},
      {L::spanish, L::english, eng_spa / "spa-eng.automorf.bin", eng_spa / "spa-eng.autobil.bin"},
      {L::french, L::spanish, fr_es / "fr-es.automorf.bin", fr_es / "fr-es.autobil.bin"},
      {L::spanish, L::french, fr_es / "es-fr.automorf.bin", fr_es / "es-fr.autobil.bin"},
      {L::italian, L::spanish, spa_ita / "ita-spa.automorf.bin", spa_ita / "ita-spa.autobil.bin", false},
      {L::spanish, L::italian, spa_ita / "spa-ita.automorf.bin", spa_ita / "spa-ita.autobil.bin", false},
  };
}

const std::vector<std::string>& apertium_packages() {
  static const std::vector<std::string> packages = {"apertium-eng-spa", "apertium-fr-es", "apertium-spa-ita", "lttoolbox"};
  return packages;
}

void ApertiumLexicon::add_reading(Language language, WordId word, const WordReading& reading) {
  std::vector<WordReading>& list = readings_[static_cast<std::size_t>(language)];
  if (list.size() <= static_cast<std::size_t>(word)) list.resize(static_cast<std::size_t>(word) + 1);
  list[static_cast<std::size_t>(word)] = reading;
}

void ApertiumLexicon::add_link(Language a, WordId a_word, Gender gender_a, Language b, WordId b_word, Gender gender_b) {
  const auto sa = static_cast<std::size_t>(a);
  const auto sb = static_cast<std::size_t>(b);
  genders_[sa][sb][key(a_word, b_word)] |= gender_a == Gender::none ? 1u : gender_bit(gender_a);
  genders_[sb][sa][key(b_word, a_word)] |= gender_b == Gender::none ? 1u : gender_bit(gender_b);
}

bool ApertiumLexicon::linked(Language a, WordId a_word, Language b, WordId b_word) const {
  const auto& map = genders_[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)];
  return map.count(key(a_word, b_word)) != 0;
}

unsigned ApertiumLexicon::link_genders(Language language, WordId word, Language other, WordId other_word) const {
  const auto& map = genders_[static_cast<std::size_t>(language)][static_cast<std::size_t>(other)];
  const auto found = map.find(key(word, other_word));
  // Bit 0 (Gender::none) only marks that the link exists.
  return found == map.end() ? 0 : found->second & ~1u;
}

const WordReading* ApertiumLexicon::reading(Language language, WordId word) const {
  const std::vector<WordReading>& list = readings_[static_cast<std::size_t>(language)];
  if (static_cast<std::size_t>(word) >= list.size()) return nullptr;
  return &list[static_cast<std::size_t>(word)];
}

std::size_t ApertiumLexicon::link_count() const {
  std::size_t count = 0;
  for (std::size_t a = 0; a < LANGUAGE_COUNT; ++a)
    for (std::size_t b = a + 1; b < LANGUAGE_COUNT; ++b) count += genders_[a][b].size();
  return count;
}

std::optional<ApertiumLexicon> read_apertium(const TranslationGraph& graph, const std::vector<ApertiumDirection>& directions,
                                             std::string& error) {
  ApertiumLexicon lexicon;
  std::array<bool, LANGUAGE_COUNT> read{};
  for (const ApertiumDirection& direction : directions) {
    for (const std::filesystem::path& file : {direction.analyser, direction.bilingual})
      if (!std::filesystem::is_regular_file(file)) {
        error = "cannot read " + file.string();
        return std::nullopt;
      }
    const WordBatch batch = batch_of(graph, direction.from);
    const auto analyses = analyse(direction.analyser, batch, graph, direction.from, error);
    if (!analyses) return std::nullopt;
    // Every word of the language gets a reading, an unknown one where no analyser has
    // one; the analysers of one language (Spanish has three) add up.
    if (!read[static_cast<std::size_t>(direction.from)]) {
      read[static_cast<std::size_t>(direction.from)] = true;
      const auto count = static_cast<WordId>(graph.word_count(direction.from));
      if (count > 0) lexicon.add_reading(direction.from, count - 1, WordReading{});
    }
    for (std::size_t i = 0; i < batch.words.size(); ++i) {
      const WordReading* known = lexicon.reading(direction.from, batch.words[i]);
      const WordReading reading =
          reading_of((*analyses)[i], graph.word(direction.from, batch.words[i]), direction.proper_noun_genders);
      lexicon.add_reading(direction.from, batch.words[i], known ? merged(*known, reading) : reading);
    }
    // Each reading whose lemma is the word goes to the bilingual dictionary, one a line.
    std::vector<std::pair<WordId, Gender>> asked;
    std::string units;
    for (std::size_t i = 0; i < batch.words.size(); ++i) {
      std::set<std::string> seen;
      const std::string& word = graph.word(direction.from, batch.words[i]);
      for (const LexicalForm& form : (*analyses)[i]) {
        if (!same_word(form.lemma, word)) continue;
        std::string unit = form.unit();
        if (!seen.insert(unit).second) continue;
        asked.emplace_back(batch.words[i], form.proper_noun() && !direction.proper_noun_genders ? Gender::none : form.gender());
        units += unit;
        units += '\n';
      }
    }
    const std::optional<std::string> output = run_filter({"lt-proc", "-b", direction.bilingual.string()}, units, error);
    if (!output) return std::nullopt;
    const std::vector<std::string_view> lines = lines_of(*output);
    for (std::size_t i = 0; i < asked.size() && i < lines.size(); ++i) {
      const std::vector<StreamUnit> found = parse_stream_line(lines[i]);
      if (found.size() != 1) continue;
      for (const LexicalForm& translation : found[0].forms) {
        const std::optional<WordId> target = graph.find(direction.to, translation.lemma);
        if (!target) continue;
        const bool own_gender = direction.proper_noun_genders || !translation.proper_noun();
        lexicon.add_link(direction.from, asked[i].first, asked[i].second, direction.to, *target,
                         own_gender ? translation.gender() : Gender::none);
      }
    }
  }
  return lexicon;
}

}  // namespace quilmar::importer
