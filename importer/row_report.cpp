// Making the row checks and printing what they did.
#include "importer/row_report.h"

#include <cstdio>

#include "importer/freedict_archive.h"
#include "importer/freedict_load.h"

namespace quilmar::importer {

namespace {

Language language_at(std::size_t index) { return static_cast<Language>(index); }

double percent(std::size_t part, std::size_t whole) {
  return whole == 0 ? 0.0 : 100.0 * static_cast<double>(part) / static_cast<double>(whole);
}

}  // namespace

std::optional<RowChecks> RowChecks::make(const TranslationGraph& graph, const std::filesystem::path& apertium_folder,
                                         const std::filesystem::path& hunspell_folder,
                                         const std::filesystem::path& allow_list, std::string& error) {
  const std::optional<std::string> french = read_whole_file(hunspell_folder / "fr.dic");
  const std::optional<std::string> italian = read_whole_file(hunspell_folder / "it_IT.dic");
  if (!french || !italian) {
    error = "cannot read fr.dic and it_IT.dic in " + hunspell_folder.string() + " (Debian packages hunspell-fr, hunspell-it)";
    return std::nullopt;
  }
  std::optional<ApertiumLexicon> lexicon = read_apertium(graph, apertium_directions(apertium_folder), error);
  if (!lexicon) {
    error += " (install the Debian packages";
    for (const std::string& package : apertium_packages()) error += " " + package;
    error += ")";
    return std::nullopt;
  }
  std::optional<RowSpelling> spelling = check_spelling(graph, &*lexicon, default_spelling_sources(allow_list), error);
  if (!spelling) {
    error += " (install the Debian packages";
    for (const std::string& package : spelling_packages()) error += " " + package;
    error += ")";
    return std::nullopt;
  }
  return RowChecks(graph, std::move(*lexicon), std::move(*spelling), french_dic_genders(*french),
                   italian_dic_genders(*italian));
}

bool RowChecks::accept(const SenseTuple& sense, RowTally& tally) const {
  const RowVetting rows = vetting();
  bool accepted = true;
  for (std::size_t l = 0; l < LANGUAGE_COUNT; ++l) {
    const RowFault fault = rows.fault(sense, language_at(l));
    if (fault == RowFault::none) continue;
    ++tally.faults[l][static_cast<std::size_t>(fault)];
    accepted = false;
  }
  if (!accepted) ++tally.refused;
  return accepted;
}

void print_row_report(const RowChecks& checks, const RowTally& tally, const TranslationGraph& graph,
                      const std::vector<SenseTuple>& senses, const SenseNotes& notes, int min_confirmations) {
  std::printf("Apertium bilingual links between graph words: %zu\n", checks.lexicon().link_count());
  const SpellingCounts& spelled = checks.spelling().counts();
  std::printf("row spelling (graph words) by language: accepted by hunspell / word list / analyser / allow-list; "
              "abbreviations cut; mended; rejected\n");
  for (std::size_t l = 0; l < LANGUAGE_COUNT; ++l)
    std::printf("  %s: %zu / %zu / %zu / %zu; %zu; %zu; %zu\n", std::string(source_code(language_at(l))).c_str(),
                spelled.by_hunspell[l], spelled.by_word_list[l], spelled.by_analyser[l], spelled.by_allow_list[l],
                spelled.abbreviations_cut[l], spelled.mended[l], spelled.rejected[l]);
  std::printf("candidates refused for a row word: %zu; words at fault by language:", tally.refused);
  for (std::size_t f = 1; f < ROW_FAULTS; ++f) {
    std::printf("\n  %s:", std::string(fault_name(static_cast<RowFault>(f))).c_str());
    for (std::size_t l = 0; l < LANGUAGE_COUNT; ++l)
      std::printf(" %s %zu", std::string(source_code(language_at(l))).c_str(), tally.faults[l][f]);
  }
  // Meanings by the pairs that confirm them and by the fewest languages confirming a row word.
  std::array<std::array<std::size_t, LANGUAGE_COUNT>, PAIR_COUNT + 1> levels{};
  std::array<std::size_t, LANGUAGE_COUNT> noun_rows{}, gendered{};
  std::array<std::array<std::size_t, GENDER_SOURCES>, LANGUAGE_COUNT> by_source{};
  const RowVetting rows = checks.vetting();
  std::size_t apertium_carried = 0;
  for (const SenseTuple& sense : senses) {
    if (sense.confirmations < min_confirmations) continue;
    ++levels[static_cast<std::size_t>(sense.confirmations)][static_cast<std::size_t>(rows.weakest_links(sense))];
    bool carried = false;
    for (std::size_t l = 0; l < LANGUAGE_COUNT; ++l) {
      const RowVetting::Links links = rows.links(sense, language_at(l));
      if (links.all - links.apertium_only < 2) carried = true;
    }
    if (carried) ++apertium_carried;
    if (sense_kind(graph, sense) != PartOfSpeech::noun) continue;
    for (std::size_t l = 1; l < LANGUAGE_COUNT; ++l) {
      ++noun_rows[l];
      const NoteLabels note = notes.note(sense, language_at(l), PartOfSpeech::noun);
      if (note.gender == Gender::none) continue;
      ++gendered[l];
      ++by_source[l][static_cast<std::size_t>(notes.gender(sense, language_at(l)).second)];
    }
  }
  std::printf("\nmeanings by pairs confirmed and by the fewest other languages confirming one of its words:");
  for (int c = PAIR_COUNT; c >= min_confirmations; --c) {
    std::printf("\n  %2d pairs:", c);
    for (std::size_t w = 1; w < LANGUAGE_COUNT; ++w)
      std::printf(" every word by %zu+ only %zu;", w, levels[static_cast<std::size_t>(c)][w]);
  }
  std::printf("\nmeanings with a word that only Apertium's links confirm on two languages: %zu\n", apertium_carried);
  std::printf("noun rows with a gender (bilingual links / dictionary links / analyser / hunspell dictionary / word):");
  for (std::size_t l = 1; l < LANGUAGE_COUNT; ++l)
    std::printf("\n  %s %zu of %zu (%.1f%%: %zu / %zu / %zu / %zu / %zu)", std::string(source_code(language_at(l))).c_str(),
                gendered[l], noun_rows[l], percent(gendered[l], noun_rows[l]), by_source[l][1], by_source[l][2],
                by_source[l][3], by_source[l][4], by_source[l][5]);
  std::printf("\n");
}

}  // namespace quilmar::importer
