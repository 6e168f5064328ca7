// Gathering each language's forms from its analysers, hunspell and the reviewed list.
#include "importer/forms_gather.h"

#include <algorithm>
#include <fstream>
#include <limits>

#include "importer/forms_process.h"
#include "importer/forms_tools.h"
#include "importer/freedict_archive.h"
#include "importer/freedict_hunspell.h"

namespace quilmar::importer {

namespace {

// The hunspell dictionary of each language, in Language order.
constexpr std::array<const char*, LANGUAGE_COUNT> HUNSPELL_NAMES = {"en_US", "fr", "es_ES", "de_DE", "it_IT"};

// The inflectional affix flags of the English, German and Italian hunspell dictionaries;
// their other flags derive new words (un-, -ness, -ly, ver-, -bar, -ung, -chen, -in,
// -mente, -issimo, -ino), attach pronouns to verbs (parlarmi) or serve compounds.
// English: S plural and third person, G -ing, D -ed. German: A C adjective endings and
// comparison, E N P R S T q Q p noun and adjective endings and umlaut plurals, D present
// participle, W I X Y Z O verb endings, F the feminine of a person noun (Lehrerin, as
// the other languages' analysers give lectrice for lecteur). Italian: A B C P V Z f t z verb conjugations, G H
// O Q R S a g n o p u noun and adjective endings. Empty: every flag.
constexpr std::array<std::string_view, LANGUAGE_COUNT> INFLECTION_FLAGS = {"SGD", "", "", "ACENPpRSqQTDWIXYZOF",
                                                                          "ABCPVZftzGHOQRSagnopu"};
// Whether a form must keep its root's stem (keeps_stem): where not every flag is known to
// inflect, and in Italian, whose conjugation flags also attach some pronouns. English
// doubles consonants (stopping) and German changes vowels (Häuser), which the flags
// already vouch for.
constexpr std::array<bool, LANGUAGE_COUNT> STEM_TEST = {false, true, true, false, true};

void add_form(std::vector<std::string>& list, const std::string& form) {
  if (std::find(list.begin(), list.end(), form) == list.end()) list.push_back(form);
}

// The .dic text with only the lines of words (the count line first), their flags cut
// to allowed unless it is empty.
std::string dic_of(std::string_view dic_text, const std::set<std::string>& words, std::string_view allowed) {
  const std::vector<std::string> lines = dic_lines_of(dic_text, words);
  std::string text = std::to_string(lines.size()) + "\n";
  for (const std::string& line : lines) text += (allowed.empty() ? line : with_flags(line, allowed)) + "\n";
  return text;
}

// Hunspell's checked forms of the roots no analyser knows.
bool add_hunspell_forms(const FormPaths& paths, std::size_t language, const std::set<std::string>& roots,
                        const FormMap& source_forms, WordForms& result, std::string& error) {
  const std::filesystem::path base = paths.hunspell / HUNSPELL_NAMES[language];
  const std::filesystem::path dic_path = base.string() + ".dic";
  const std::optional<std::string> dic = read_whole_file(dic_path);
  if (!dic) {
    error = "cannot read " + dic_path.string();
    return false;
  }
  const ScratchFolder folder;
  if (folder.path().empty()) {
    error = "cannot make a temporary folder";
    return false;
  }
  const std::filesystem::path small_dic = folder.path() / "words.dic";
  {
    std::ofstream out(small_dic, std::ios::binary);
    out << dic_of(*dic, roots, INFLECTION_FLAGS[language]);
    if (!out.flush()) {
      error = "cannot write " + small_dic.string();
      return false;
    }
  }
  const auto expanded = hunspell_forms({small_dic, base.string() + ".aff"}, roots,
                                       std::numeric_limits<std::size_t>::max(), error);
  if (!expanded) return false;
  const bool stem_test = STEM_TEST[language];
  std::set<std::string> candidates;
  for (const auto& [root, forms] : *expanded) candidates.insert(forms.begin(), forms.end());
  for (const auto& [root, forms] : source_forms)
    if (roots.count(root)) candidates.insert(forms.begin(), forms.end());
  const std::optional<std::set<std::string>> rejected = hunspell_rejects(base, candidates, error);
  if (!rejected) return false;

  FormCounts& counts = result.counts[language];
  FormMap& out = result.forms[language];
  for (const auto& [root, forms] : *expanded) {
    std::size_t kept = 0;
    for (const std::string& form : forms) {
      if (rejected->count(form)) {
        ++counts.hunspell_rejected;
      } else if ((stem_test && !keeps_stem(root, form)) || has_attached_pronoun(static_cast<Language>(language), root, form) ||
                 !keeps_capitals(root, form)) {
        ++counts.stem_changed;
      } else {
        add_form(out[root], form);
        ++counts.hunspell_forms;
        ++kept;
      }
    }
    if (kept) ++counts.hunspell_roots;
  }
  // The English-German dictionary's own forms (mice, went) of words no analyser knows.
  for (const auto& [root, forms] : source_forms) {
    if (!roots.count(root)) continue;
    for (const std::string& form : forms)
      if (!rejected->count(form)) {
        add_form(out[root], form);
        ++counts.source_forms;
      }
  }
  return true;
}

}  // namespace

bool WordForms::keeps_alternative(Language language, const std::string& word, const std::string& row_word) const {
  if (negates(language, word, row_word)) return false;
  const auto& known = lemmas[static_cast<std::size_t>(language)];
  const auto found = known.find(word);
  if (found == known.end() || !only_a_form_of_others(word, found->second)) return true;
  const std::set<std::string>& headwords = roots[static_cast<std::size_t>(language)];
  return std::none_of(found->second.begin(), found->second.end(),
                      [&](const std::string& lemma) { return headwords.count(lemma) > 0; });
}

std::vector<std::string> WordForms::forms_of(Language language, const std::string& word, PartOfSpeech kind) const {
  const std::size_t l = static_cast<std::size_t>(language);
  std::vector<std::string> list;
  const auto untyped = forms[l].find(word);
  if (untyped != forms[l].end()) list = untyped->second;
  const auto found = typed[l].find(word);
  if (found == typed[l].end()) return list;
  const KindForms& kinds = found->second;
  const auto take = [&](PartOfSpeech of) {
    const auto forms_of_kind = kinds.find(of);
    if (forms_of_kind == kinds.end()) return false;
    for (const std::string& form : forms_of_kind->second) add_form(list, form);
    return true;
  };
  if (kind == PartOfSpeech::unknown) {
    for (const auto& [of, forms_of_kind] : kinds) take(of);
  } else if (!take(kind)) {
    if (kind == PartOfSpeech::noun) take(PartOfSpeech::adjective);
    if (kind == PartOfSpeech::adjective) take(PartOfSpeech::noun);
  }
  return list;
}

void WordForms::clean(CleanCounts& clean_counts) {
  const auto clean_list = [&](std::vector<std::string>& list) {
    std::vector<std::string> kept;
    for (const std::string& form : list) {
      const std::optional<std::string> clean = clean_word(form, clean_counts);
      if (clean) add_form(kept, *clean);
    }
    list = std::move(kept);
  };
  for (std::size_t l = 0; l < LANGUAGE_COUNT; ++l) {
    for (auto& [root, list] : forms[l]) clean_list(list);
    for (auto& [root, kinds] : typed[l])
      for (auto& [kind, list] : kinds) clean_list(list);
  }
}

std::array<std::vector<std::filesystem::path>, LANGUAGE_COUNT> apertium_analysers(const std::filesystem::path& folder) {
  return {{
      {folder / "apertium-eng-spa" / "eng-spa.automorf.bin"},
      {folder / "apertium-fr-es" / "fr-es.automorf.bin"},
      {folder / "apertium-eng-spa" / "spa-eng.automorf.bin", folder / "apertium-fr-es" / "es-fr.automorf.bin",
       folder / "apertium-spa-ita" / "spa-ita.automorf.bin"},
      {},
      {folder / "apertium-spa-ita" / "ita-spa.automorf.bin"},
  }};
}

std::optional<WordForms> gather_forms(const FormPaths& paths, const std::array<std::set<std::string>, LANGUAGE_COUNT>& roots,
                                      const Inflections& english_source_forms, std::string& error) {
  std::map<Language, FormMap> reviewed;
  if (!paths.reviewed.empty()) {
    const std::optional<std::string> text = read_whole_file(paths.reviewed);
    if (!text) {
      error = "cannot read " + paths.reviewed.string();
      return std::nullopt;
    }
    std::string line_error;
    std::optional<std::map<Language, FormMap>> list = reviewed_forms(*text, line_error);
    if (!list) {
      error = paths.reviewed.string() + ": " + line_error;
      return std::nullopt;
    }
    reviewed = std::move(*list);
  }
  FormMap english_sources = english_source_forms.english_verb_forms;
  for (const auto& [root, forms] : english_source_forms.english_plurals)
    for (const std::string& form : forms) add_form(english_sources[root], form);

  const auto analysers = apertium_analysers(paths.apertium);
  WordForms result;
  result.roots = roots;
  for (std::size_t l = 0; l < LANGUAGE_COUNT; ++l) {
    FormCounts& counts = result.counts[l];
    counts.roots = roots[l].size();
    std::set<std::string> unknown = roots[l];
    if (!analysers[l].empty()) {
      for (const std::filesystem::path& analyser : analysers[l])
        if (!std::filesystem::exists(analyser)) {
          error = "cannot read " + analyser.string() + "\n  install the Debian packages apertium-eng-spa apertium-fr-es apertium-spa-ita";
          return std::nullopt;
        }
      std::optional<Paradigms> paradigms = analyser_paradigms(analysers[l], roots[l], error);
      if (!paradigms) return std::nullopt;
      std::optional<std::map<std::string, std::set<std::string>>> lemmas = analyser_lemmas(analysers[l], roots[l], error);
      if (!lemmas) return std::nullopt;
      result.lemmas[l] = std::move(*lemmas);
      // Hunspell checks what the analyser makes: it leaves out the poetic and the overmade.
      std::set<std::string> made;
      for (const auto& [lemma, kinds] : paradigms->forms)
        for (const auto& [kind, forms] : kinds) made.insert(forms.begin(), forms.end());
      const std::optional<std::set<std::string>> rejected = hunspell_rejects(paths.hunspell / HUNSPELL_NAMES[l], made, error);
      if (!rejected) return std::nullopt;
      for (const std::string& lemma : paradigms->lemmas) {
        if (!unknown.erase(lemma)) continue;
        ++counts.analysed_roots;
        const auto found = paradigms->forms.find(lemma);
        if (found == paradigms->forms.end()) continue;
        for (const auto& [kind, forms] : found->second)
          for (const std::string& form : forms) {
            if (rejected->count(form) || !keeps_capitals(lemma, form)) {
              ++counts.analyser_rejected;
              continue;
            }
            add_form(result.typed[l][lemma][kind], form);
            ++counts.analyser_forms;
          }
      }
    }
    static const FormMap no_forms;
    if (!add_hunspell_forms(paths, l, unknown, l == 0 ? english_sources : no_forms, result, error)) return std::nullopt;
    const auto listed = reviewed.find(static_cast<Language>(l));
    if (listed == reviewed.end()) continue;
    for (const auto& [lemma, forms] : listed->second) {
      if (!roots[l].count(lemma)) continue;
      // The list holds verb forms only.
      for (const std::string& form : forms) {
        add_form(result.typed[l][lemma][PartOfSpeech::verb], form);
        ++counts.reviewed_forms;
      }
    }
  }
  return result;
}

}  // namespace quilmar::importer
