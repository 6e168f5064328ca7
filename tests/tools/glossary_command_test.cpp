// quilmar-dict add, remove and glossary: the source files they write, the renumbering,
// the glossary's meanings first in lookup, and bad input refused with one line and
// nothing changed. The programs' folder is a temporary one, which a copy run from a build
// tree also takes as the user's directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/temp_dir.h"
#include "tools/dict_command.h"

namespace quilmar::tools {
namespace {

namespace fs = std::filesystem;

class GlossaryCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir_.file("source"));
    dir_.write("source/meanings.tsv", std::string_view("0\thouse\t\tmaison\t\tcasa\t\tHaus\t\tcasa\t\n"));
    dir_.write("source/notes.tsv", std::string_view("# none\n"));
    ASSERT_EQ(run({"build", dir_.dir() + "source", dir_.dir() + "QUILMAR.DCT"}), 0) << err_.str();
  }
  int run(std::vector<std::string> args) {
    out_.str("");
    err_.str("");
    return run_quilmar_dict(args, dir_.dir() + "quilmar-dict", out_, err_);
  }
  std::string source(const std::string& name) const {
    std::ifstream in(dir_.file("glossary/" + name));
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
  }
  // meanings.tsv without its comment lines.
  std::string meanings() const {
    std::string kept;
    std::istringstream in(source("meanings.tsv"));
    for (std::string line; std::getline(in, line);)
      if (!line.starts_with("#")) kept += line + "\n";
    return kept;
  }
  test_support::TempDir dir_;
  std::ostringstream out_, err_;
};

TEST_F(GlossaryCommands, AddAppendsAMeaningThatLookupShowsFirst) {
  ASSERT_EQ(run({"add", "--en", "ice cream", "--fr", "glace", "--es", "helado", "--de", "Speiseeis", "--it", "gelato"}), 0)
      << err_.str();
  ASSERT_EQ(run({"add", "--fr", "bicoque", "--en", "house", "--note", "slang"}), 0) << err_.str();
  EXPECT_EQ(meanings(), "0\tice cream\t\tglace\t\thelado\t\tSpeiseeis\t\tgelato\t\n"
                        "1\thouse\t1\tbicoque\t1\t\t\t\t\t\t\n");
  EXPECT_NE(source("notes.tsv").find("1\tslang\tslang\tslang\tslang\tslang\n"), std::string::npos);
  EXPECT_TRUE(fs::exists(dir_.file("GLOSSARY.DCT")));

  ASSERT_EQ(run({"lookup", "--json", "house", "ice cream"}), 0) << err_.str();
  std::istringstream lines(out_.str());
  std::string line;
  std::vector<std::string> seen;
  while (std::getline(lines, line)) {
    const nlohmann::json report = nlohmann::json::parse(line);
    for (const auto& r : report["results"])
      seen.push_back(r["source"].get<std::string>() + ":" + std::to_string(r["meaning"].get<int>()) + ":" +
                     r["rows"][1]["translation"].get<std::string>() + ":" + r["rows"][1]["note"].get<std::string>());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"glossary:1:bicoque:slang", "bundled:0:maison:", "glossary:0:glace:"}));

  ASSERT_EQ(run({"lookup", "house"}), 0);
  EXPECT_TRUE(out_.str().starts_with("house: result 1 of 2, meaning 1 of your glossary\n")) << out_.str();
  // --dict names one file, read alone.
  ASSERT_EQ(run({"lookup", "--dict", dir_.dir() + "QUILMAR.DCT", "house"}), 0);
  EXPECT_TRUE(out_.str().starts_with("house: result 1 of 1, meaning 0\n")) << out_.str();
}

TEST_F(GlossaryCommands, RemoveRenumbersTheMeaningsAndTheHeadwordsAfterIt) {
  for (const char* word : {"alpha", "beta", "gamma"}) ASSERT_EQ(run({"add", "--en", word}), 0) << err_.str();
  fs::create_directories(dir_.file("glossary"));
  dir_.write("glossary/words.tsv", std::string_view("# extra\nen\talphas\t0\nen\tbetas\t1\nen\tgreek\t0, 1 2\n"));
  ASSERT_EQ(run({"remove", "1"}), 0) << err_.str();
  EXPECT_EQ(meanings(), "0\talpha\t\t\t\t\t\t\t\t\t\n1\tgamma\t\t\t\t\t\t\t\t\t\n");
  EXPECT_EQ(source("words.tsv"), "# extra\nen\talphas\t0\nen\tgreek\t0 1\n");
  ASSERT_EQ(run({"glossary"}), 0);
  EXPECT_NE(out_.str().find("0\ten: alpha\n1\ten: gamma\n"), std::string::npos) << out_.str();
  ASSERT_EQ(run({"lookup", "gamma"}), 0);
  EXPECT_NE(out_.str().find("meaning 1 of your glossary"), std::string::npos) << out_.str();
  // The last meaning gone: no glossary is compiled, and look-ups work as before.
  ASSERT_EQ(run({"remove", "0"}), 0);
  ASSERT_EQ(run({"remove", "0"}), 0);
  EXPECT_FALSE(fs::exists(dir_.file("GLOSSARY.DCT")));
  EXPECT_EQ(run({"lookup", "house"}), 0) << err_.str();
  EXPECT_EQ(err_.str(), "");
}

TEST_F(GlossaryCommands, BadInputGetsOneLineAndChangesNothing) {
  ASSERT_EQ(run({"add", "--en", "kept"}), 0);
  struct Case {
    std::vector<std::string> args;
    int code;
    const char* says;
  };
  const std::vector<Case> cases = {
      {{"add"}, 2, "one language at least"},
      {{"add", "--note", "alone"}, 2, "one language at least"},
      {{"add", "--en"}, 2, "--en needs a value"},
      {{"add", "--xx", "word"}, 2, "unknown option \"--xx\""},
      {{"add", "--en", "a", "--en", "b"}, 2, "--en is given twice"},
      {{"add", "--en", "a+b"}, 2, "'+'"},
      {{"add", "--fr", "two\tcolumns"}, 2, "a tab or a line end"},
      {{"add", "--de", "  "}, 2, "--de needs a word"},
      {{"add", "--en", "x", "--note", "#hidden"}, 2, "may not begin with '#'"},
      {{"remove"}, 2, "one meaning number"},
      {{"remove", "x1"}, 2, "is not a meaning number"},
      {{"remove", "-1"}, 2, "is not a meaning number"},
      {{"remove", "1"}, 2, "has no meaning 1"},
      {{"remove", "0", "1"}, 2, "one meaning number"},
      {{"glossary", "extra"}, 2, "takes no arguments"},
  };
  const std::string before = source("meanings.tsv") + source("notes.tsv");
  const auto compiled_before = fs::last_write_time(dir_.file("GLOSSARY.DCT"));
  for (const Case& c : cases) {
    EXPECT_EQ(run(c.args), c.code) << c.args[0] << " " << err_.str();
    const std::string said = err_.str();
    EXPECT_NE(said.find(c.says), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_EQ(source("meanings.tsv") + source("notes.tsv"), before) << said;
  }
  EXPECT_EQ(fs::last_write_time(dir_.file("GLOSSARY.DCT")), compiled_before);
}

TEST_F(GlossaryCommands, ASourceThatDoesNotCompileIsNotWrittenOver) {
  ASSERT_EQ(run({"add", "--en", "kept"}), 0);
  fs::create_directories(dir_.file("glossary"));
  const std::string broken = "0\tkept\n";
  dir_.write("glossary/meanings.tsv", broken);
  EXPECT_EQ(run({"add", "--en", "more"}), 1);
  EXPECT_NE(err_.str().find("meanings.tsv:1"), std::string::npos) << err_.str();
  EXPECT_EQ(source("meanings.tsv"), broken);
  // lookup names it in one line and answers from the bundled dictionary.
  EXPECT_EQ(run({"lookup", "house"}), 0);
  EXPECT_NE(err_.str().find("your glossary is not used: "), std::string::npos) << err_.str();
  EXPECT_NE(out_.str().find("maison"), std::string::npos);
  EXPECT_EQ(run({"glossary"}), 1);
}

}  // namespace
}  // namespace quilmar::tools
