// quilmar-dict for scripts: --help and --version, words read from standard input, JSON
// Lines output (parsed back, not compared as strings), and --from any.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "tools/dict_command.h"
#include "tools/report_output.h"

namespace quilmar::tools {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// house (0), city (1) and home (2); "casa" is Spanish and Italian for meaning 0 and
// Italian for meaning 2.
const char* NOTES = "1\tnoun\tnom\tsustantivo\tSubstantiv\tsostantivo\n"
                    "2\tfeminine noun\tnom f\xC3\xA9minin\tsustantivo femenino\tFemininum\tsostantivo femminile\n";
const char* MEANINGS =
    "0\thouse\t1\tmaison\t2\tcasa\t2\tHaus\t1\tcasa\t2\n"
    "1\tcity\t1\tville\t2\tciudad\t2\tStadt\t1\tcitt\xC3\xA0\t2\n"
    "2\thome\t1\tfoyer\t\thogar\t\tHeim\t1\tcasa\t2\n";

class LookupCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::path(::testing::TempDir()) / ("quilmar-lookup-" + std::to_string(::getpid()) + "-" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "source");
    std::ofstream(folder_ / "source/meanings.tsv") << MEANINGS;
    std::ofstream(folder_ / "source/notes.tsv") << NOTES;
    std::ofstream(folder_ / "source/words.tsv") << "";
    ASSERT_EQ(run({"build", (folder_ / "source").string(), dictionary()}), 0) << err_.str();
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::string dictionary() const { return (folder_ / "QUILMAR.DCT").string(); }

  int run(std::vector<std::string> args, const std::string& input = "") {
    std::istringstream in(input);
    out_.str("");
    err_.str("");
    return run_quilmar_dict(args, (folder_ / "bin/quilmar-dict").string(), in, out_, err_);
  }
  int lookup(std::vector<std::string> args, const std::string& input = "") {
    args.insert(args.begin(), {"lookup", "--dict", dictionary()});
    return run(args, input);
  }

  // Every line of the output parsed as JSON; a line that does not parse fails the test.
  std::vector<json> json_lines() const {
    std::vector<json> objects;
    std::istringstream lines(out_.str());
    for (std::string line; std::getline(lines, line);) {
      const json value = json::parse(line, nullptr, false);
      EXPECT_FALSE(value.is_discarded()) << line;
      objects.push_back(value);
    }
    return objects;
  }

  fs::path folder_;
  std::ostringstream out_;
  std::ostringstream err_;
};

TEST_F(LookupCommand, HelpAndVersionPrintAndExit0) {
  struct Case {
    std::vector<std::string> args;
    std::string starts;
  };
  const std::vector<Case> cases = {
      {{"--help"}, "quilmar-dict: compiles, looks up"},
      {{"-h"}, "quilmar-dict: compiles, looks up"},
      {{"--version"}, "quilmar-dict 1.10\n"},
      {{"lookup", "--help"}, "quilmar-dict lookup [--dict FILE]"},
      {{"lookup", "--dict", "missing.dct", "house", "-h"}, "quilmar-dict lookup [--dict FILE]"},
      {{"build", "--help"}, "quilmar-dict build SOURCE_DIR OUT.DCT\n"},
      {{"dump", "FILE", "--help"}, "quilmar-dict dump FILE\n"},
      {{"stats", "-h"}, "quilmar-dict stats FILE\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : ""));
    EXPECT_EQ(run(c.args), 0);
    EXPECT_EQ(out_.str().rfind(c.starts, 0), 0u) << out_.str();
    EXPECT_EQ(err_.str(), "");
  }
  // After "--" a --help is a word to look up, not a request for help.
  EXPECT_EQ(lookup({"--", "--help"}), 1);
  EXPECT_NE(out_.str().find("--help: not found in English"), std::string::npos) << out_.str();
}

TEST_F(LookupCommand, WordsComeFromStandardInputWithoutWordsOrWithADash) {
  // One word a line, CR LF line ends too; blank lines are passed over.
  EXPECT_EQ(lookup({}, "house\r\n\n  \ncity\n"), 0) << err_.str();
  EXPECT_NE(out_.str().find("house: result 1 of 1, meaning 0\n"), std::string::npos) << out_.str();
  EXPECT_NE(out_.str().find("city: result 1 of 1, meaning 1\n"), std::string::npos) << out_.str();
  // "-" stands for the lines of standard input among the other words, in order.
  EXPECT_EQ(lookup({"home", "-", "city"}, "house\n"), 0);
  const std::string out = out_.str();
  EXPECT_LT(out.find("home: result"), out.find("house: result"));
  EXPECT_LT(out.find("house: result"), out.find("city: result"));
  // An absent word gives 1; a line without a word is reported, the others still looked up, and the run gives 4.
  EXPECT_EQ(lookup({}, "house\nhose\n"), 1);
  EXPECT_EQ(lookup({}, "123\nhouse\n"), 4);
  EXPECT_NE(out_.str().find("house: result 1 of 1"), std::string::npos);
  EXPECT_EQ(err_.str(), "quilmar-dict: standard input, line 1: \"123\" holds no word\n");
}

// A word's control characters never reach the terminal as they are: the text output and
// the error lines show them escaped (JSON escapes them itself).
TEST_F(LookupCommand, ControlCharactersOfAWordAreShownEscaped) {
  EXPECT_EQ(lookup({"ho\x1B]0;X\x07use"}), 1);
  EXPECT_EQ(out_.str().find('\x1B'), std::string::npos) << out_.str();
  EXPECT_NE(out_.str().find("ho\\x1B]0;X\\x07use"), std::string::npos) << out_.str();
  EXPECT_EQ(lookup({}, "\x1B[2J\xC2\x9B" "1\n"), 4);
  EXPECT_EQ(err_.str(), "quilmar-dict: standard input, line 1: \"\\x1B[2J\\x9B1\" holds a character that cannot be typed in code page 437\n");
  EXPECT_EQ(terminal_safe("caf\xC3\xA9 \x7F\xC2\xA0"), "caf\xC3\xA9 \\x7F\xC2\xA0");  // letters kept
}

// --to keeps one language's row; --exact keeps the word itself, not the forms the
// look-up program also takes ("houses" finds house without it).
TEST_F(LookupCommand, ToShowsOneRowAndExactTakesTheWordAlone) {
  ASSERT_EQ(lookup({"--to", "fr", "house"}), 0) << err_.str();
  EXPECT_EQ(out_.str(), "house: result 1 of 1, meaning 0\n  French      maison  feminine noun\n");
  ASSERT_EQ(lookup({"--to", "de", "--json", "house"}), 0);
  const std::vector<json> objects = json_lines();
  ASSERT_EQ(objects.size(), 1u);
  ASSERT_EQ(objects[0]["results"][0]["rows"].size(), 1u);
  EXPECT_EQ(objects[0]["results"][0]["rows"][0]["translation"], "Haus");

  EXPECT_EQ(lookup({"houses"}), 0);
  EXPECT_EQ(lookup({"--exact", "houses"}), 1);
  EXPECT_EQ(lookup({"--exact", "house"}), 0);
  EXPECT_EQ(lookup({"--exact", "House"}), 1);  // another case is not the word
  EXPECT_EQ(lookup({"--to", "any", "house"}), 2);
}

TEST_F(LookupCommand, JsonGivesOneObjectPerWordWithItsResults) {
  ASSERT_EQ(lookup({"--json", "--prompt", "fr"}, "house\nhose\n"), 1) << err_.str();
  const std::vector<json> objects = json_lines();
  ASSERT_EQ(objects.size(), 2u);

  const json& house = objects[0];
  EXPECT_EQ(house["word"], "house");
  EXPECT_EQ(house["from"], "en");
  EXPECT_EQ(house["found"], true);
  ASSERT_EQ(house["results"].size(), 1u);
  const json& result = house["results"][0];
  EXPECT_EQ(result["meaning"], 0);
  EXPECT_EQ(result["found_in"], json::array({"en"}));
  ASSERT_EQ(result["rows"].size(), 5u);
  // The note in the prompt language, and its parts (from the English note) as fields.
  EXPECT_EQ(result["rows"][1], (json{{"language", "fr"},
                                     {"translation", "maison"},
                                     {"note", "nom f\xC3\xA9minin"},
                                     {"part_of_speech", "noun"},
                                     {"gender", "feminine"}}));
  EXPECT_EQ(result["rows"][3],
            (json{{"language", "de"}, {"translation", "Haus"}, {"note", "nom"}, {"part_of_speech", "noun"}, {"gender", nullptr}}));
  EXPECT_TRUE(house["suggestions"].empty());

  const json& hose = objects[1];
  EXPECT_EQ(hose["found"], false);
  EXPECT_TRUE(hose["results"].empty());
  EXPECT_EQ(hose["suggestions"], json::parse(R"([{"word":"home","language":"en","distance":1},
                                                 {"word":"house","language":"en","distance":1}])"));
  EXPECT_EQ(hose["nearby"], json::parse(R"([{"word":"home","language":"en"},{"word":"house","language":"en"}])"));
}

TEST_F(LookupCommand, JsonEscapesWhatItQuotes) {
  // Quotes, backslashes, tabs and accented letters come back as typed; bytes that are
  // not UTF-8 (a line that cannot be a word) become U+FFFD in an error object.
  ASSERT_EQ(lookup({"--json", "ho\"u\\se", "h\xC3\xA9\tx"}), 1);
  std::vector<json> objects = json_lines();
  ASSERT_EQ(objects.size(), 2u);
  EXPECT_EQ(objects[0]["word"], "ho\"u\\se");
  EXPECT_EQ(objects[1]["word"], "h\xC3\xA9\tx");

  ASSERT_EQ(lookup({"--json"}, "a\xFF" "b\n"), 4);
  objects = json_lines();
  ASSERT_EQ(objects.size(), 1u);
  EXPECT_EQ(objects[0]["word"], "a\xEF\xBF\xBD" "b");
  EXPECT_EQ(objects[0]["error"], "holds a character that cannot be typed in code page 437");
}

TEST_F(LookupCommand, FromAnySearchesEveryLanguageAndLabelsTheResults) {
  ASSERT_EQ(lookup({"--from", "any", "casa", "Stadt"}), 0) << err_.str();
  const std::string out = out_.str();
  // The same meaning reached from Spanish and Italian is one result with both labels.
  EXPECT_NE(out.find("casa: result 1 of 2, meaning 0, found in Spanish, Italian\n"), std::string::npos) << out;
  EXPECT_NE(out.find("casa: result 2 of 2, meaning 2, found in Italian\n"), std::string::npos) << out;
  EXPECT_NE(out.find("Stadt: result 1 of 1, meaning 1, found in German\n"), std::string::npos) << out;

  ASSERT_EQ(lookup({"--from", "any", "--json", "citta", "villes"}), 0);
  const std::vector<json> objects = json_lines();
  ASSERT_EQ(objects.size(), 2u);
  EXPECT_EQ(objects[0]["from"], "any");
  EXPECT_EQ(objects[0]["results"][0]["found_in"], json::array({"it"}));
  EXPECT_EQ(objects[1]["results"][0]["found_in"], json::array({"fr"}));

  // Absent everywhere: suggestions from every language, each with its language.
  ASSERT_EQ(lookup({"--from", "any", "--json", "Stat"}), 1);
  const json suggestions = json_lines().at(0)["suggestions"];
  ASSERT_FALSE(suggestions.empty());
  EXPECT_EQ(suggestions[0], (json{{"word", "Stadt"}, {"language", "de"}, {"distance", 1}}));
  // --from any is for the words only.
  EXPECT_EQ(lookup({"--prompt", "any", "house"}), 2);
}

}  // namespace
}  // namespace quilmar::tools
