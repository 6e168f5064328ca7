// French capitals given back their accents from hunspell's word list, and the cutting of
// unmunch's output into the forms of each dictionary line; with hunspell-tools installed,
// a real expansion of a small affix file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "importer/freedict_capitals.h"
#include "importer/freedict_entry.h"
#include "importer/freedict_hunspell.h"
#include "importer/freedict_load.h"

namespace quilmar::importer {
namespace {

TEST(FreedictCapitals, AccentedCapitalsComeBackWhereHunspellKnowsThem) {
  FrenchCapitals capitals;
  capitals.add_dic_text("4\nÉcosse/L'D'Q' po:nom is:fem\nÉtats-Unis/D'Q' po:nom\nÈve/L'\nécole/S.\n");
  struct Case {
    const char* word;
    const char* restored;
  };
  const Case cases[] = {
      {"Ecosse", "Écosse"},
      {"Etats-Unis", "États-Unis"},
      {"Eve", "Eve"},        // È is not storable, so the plain spelling stays
      {"ecole", "ecole"},    // small letters are no capitals to restore
      {"Paris", "Paris"},
      {"Écosse", "Écosse"},
  };
  for (const Case& c : cases) EXPECT_EQ(capitals.restore(c.word), c.restored) << c.word;
}

TEST(FreedictHunspell, DicLinesOfTheWantedWordsOnly) {
  const std::string dic = "3\nciudad/S\ncasa/LNS\ncheval/X. po:nom is:mas\n";
  EXPECT_EQ(dic_lines_of(dic, {"ciudad", "cheval", "perro"}), (std::vector<std::string>{"ciudad/S", "cheval/X."}));
}

TEST(FreedictHunspell, OutputIsCutAtTheSeparators) {
  const std::vector<std::string> lines = {"ciudad/S", "cheval/X.", "dell'arte/A", "souci/S."};
  const std::string output =
      "ciudad\nciudades\nSEP\ncheval\nchevaux/D'Q'|\nl'cheval\nSEP\ndell'arte\ndell'arti\nSEP\n"
      "souci\nsouci0\nsoucis\n0\nSEP\n";
  const auto forms = forms_by_line(lines, output, "SEP");
  EXPECT_EQ(forms.at("ciudad"), std::vector<std::string>{"ciudades"});
  EXPECT_EQ(forms.at("cheval"), std::vector<std::string>{"chevaux"});  // flags and elisions left out
  // unmunch's literal "0" of an empty affix ("SFX S. 0 0/L'D'Q'" in hunspell-fr) is no form.
  EXPECT_EQ(forms.at("souci"), std::vector<std::string>{"soucis"});
  EXPECT_EQ(forms.at("dell'arte"), std::vector<std::string>{"dell'arti"});
  // Output cut short, or lines without forms, give what there is.
  EXPECT_TRUE(forms_by_line(lines, "", "SEP").empty());
}

TEST(FreedictHunspell, UnmunchExpandsTheAffixRules) {
  const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "quilmar-forms-test";
  std::filesystem::create_directories(folder);
  {
    std::ofstream(folder / "t.aff") << "SET UTF-8\nSFX S Y 2\nSFX S 0 es [^aeiou]\nSFX S 0 s [aeiou]\n";
    std::ofstream(folder / "t.dic") << "3\nciudad/S\ncasa/S\nperro/S\n";
  }
  std::string error;
  const auto forms = hunspell_forms({folder / "t.dic", folder / "t.aff"}, {"ciudad", "casa"}, 10, error);
  if (!forms && error.find("cannot run unmunch") != std::string::npos) GTEST_SKIP() << error;
  ASSERT_TRUE(forms) << error;
  EXPECT_EQ(forms->at("ciudad"), std::vector<std::string>{"ciudades"});
  EXPECT_EQ(forms->at("casa"), std::vector<std::string>{"casas"});
  EXPECT_FALSE(forms->count("perro"));
  EXPECT_FALSE(hunspell_forms({folder / "missing.dic", folder / "t.aff"}, {"casa"}, 10, error));
  std::filesystem::remove_all(folder);
}

// English plurals from the English-German entries: a plural entry and a singular one that
// name each other under "see:". The plural entry of a sense names its synonyms too, whose
// headwords it then leads to; a plural that does not name the word back is not its form,
// nor is a word of a different number of words.
TEST(FreedictEnglishPlurals, APluralEntryAndItsSingularNameEachOther) {
  const char* entries[] = {
      "guess /ɡˈɛs/\nMutmaßung <fem>\n see: {guesses}, {conjectures}\n",
      "conjecture /kənʤˈɛkʧɜ/\nMutmaßung <fem>\n see: {conjectures}, {guesses}\n",
      "guesses /ɡˈɛsɪz/\nMutmaßungen <pl>\n see: {guess}, {conjecture}\n",
      "conjectures /kənʤˈɛkʧɜz/\nMutmaßungen <pl>\n see: {conjecture}\n",
      "mouse /mˈaʊs/\nMaus <fem>\n see: {mice}, {computer mice}\n",
      "mice /mˈaɪs/\nMäuse <pl>\n see: {mouse}\n",
      "computer mice /kəmpjˈuːtɜ mˈaɪs/\nComputermäuse <pl>\n see: {mouse}\n",
      "berry /bˈɛɹi/\nBeere <fem>\n see: {berries}\n",
      "berries /bˈɛɹiz/\nBeeren <pl>\n see: {berry}\n",
  };
  InflectionCollector collector;
  for (const char* entry : entries) collector.add_english_german(parse_entry(entry));
  Inflections inflections;
  CleanCounts counts;
  collector.finish(inflections, counts);
  const FormMap expected = {
      {"berry", {"berries"}},
      {"conjecture", {"conjectures", "guesses"}},
      {"guess", {"guesses"}},
      {"mouse", {"mice"}},
  };
  EXPECT_EQ(inflections.english_plurals, expected);
}

}  // namespace
}  // namespace quilmar::importer
