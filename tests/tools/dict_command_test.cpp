// The quilmar-dict commands run in-process: output, exit codes, and files written or not.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "support/temp_dir.h"
#include "tools/dict_command.h"

namespace quilmar::tools {
namespace {

namespace fs = std::filesystem;

// Runs the build, lookup, dump and stats commands inside the test process on a tiny vocabulary and
// checks what they print, return and leave on disk. The fixture writes three TSV sources into a
// temporary folder; build() turns them into QUILMAR.DCT, and run() passes further commands that
// read it back. Both output streams are emptied at the start of each run, so a check sees the
// latest command's text. Tests that need other data rewrite a source file before they build.
const char* NOTES =
    "1\tnoun\tnom\tsustantivo\tSubstantiv\tsostantivo\n"
    "2\tfeminine noun\tnom f\xC3\xA9minin\tsustantivo femenino\tFemininum\tsostantivo femminile\n"
    "3\tneuter noun\tnom neutre\tsustantivo neutro\tNeutrum\tsostantivo neutro\n";
// Columns are the meaning number, then a word and its note number for English, French, Spanish,
// German and Italian in that order. An empty note column, as after foyer, means no note. Italian
// casa stands in rows 0 and 2, which gives the look-up two results for one word.
const char* MEANINGS =
    "0\thouse\t1\tmaison\t2\tcasa\t2\tHaus\t3\tcasa\t2\n"
    "1\tcity\t1\tville\t2\tciudad\t2\tStadt\t2\tcitt\xC3\xA0\t2\n"
    "2\thome\t1\tfoyer\t\thogar\t\tHeim\t3\tcasa\t2\n";
// An extra headword outside the meanings table: language, word, then the meaning it leads to, here
// house.
const char* WORDS = "de\tH\xC3\xA4user\t0\n";

// The length of the design's part of a compiled file: its total_size field.
std::size_t total_size_of(const std::string& file) {
  return (std::size_t{static_cast<unsigned char>(file[0])} << 16) | (std::size_t{static_cast<unsigned char>(file[1])} << 8) |
         static_cast<unsigned char>(file[2]);
}

class DictCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(folder_.file("source"));
    write("source/meanings.tsv", MEANINGS);
    write("source/notes.tsv", NOTES);
    write("source/words.tsv", WORDS);
  }

  void write(const std::string& name, const std::string& text) { folder_.write(name, text); }
  std::string path(const std::string& name) const { return folder_.file(name).string(); }

  // The program path need not exist. It matters when a lookup names no dictionary, since
  // QUILMAR.DCT is then sought in the same bin folder.
  int run(std::vector<std::string> args) {
    out_.str("");
    err_.str("");
    return run_quilmar_dict(args, path("bin/quilmar-dict"), out_, err_);
  }
  int build() { return run({"build", path("source"), path("QUILMAR.DCT")}); }

  test_support::TempDir folder_{"quilmar-dict"};
  std::ostringstream out_;
  std::ostringstream err_;
};

TEST_F(DictCommand, LookupPrintsTheFiveRowsOfEachResult) {
  ASSERT_EQ(build(), 0) << err_.str();
  EXPECT_TRUE(fs::exists(path("QUILMAR.DCT")));
  EXPECT_FALSE(fs::exists(path("QUILMAR.DCT.partial")));
  ASSERT_EQ(run({"lookup", "--dict", path("QUILMAR.DCT"), "--from", "it", "--prompt", "FRENCH", "casa"}), 0) << err_.str();
  // The French label is split into two literals because a hex escape takes in all hex digits that
  // follow, and the "a" of "ais" is one. Rows without a note end right after the word.
  EXPECT_EQ(out_.str(),
            "casa: result 1 of 2, meaning 0\n"
            "  Anglais     house  nom\n"
            "  Fran\xC3\xA7" "ais    maison  nom f\xC3\xA9minin\n"
            "  Espagnol    casa  nom f\xC3\xA9minin\n"
            "  Allemand    Haus  nom neutre\n"
            "  Italien     casa  nom f\xC3\xA9minin\n"
            "casa: result 2 of 2, meaning 2\n"
            "  Anglais     home  nom\n"
            "  Fran\xC3\xA7" "ais    foyer\n"
            "  Espagnol    hogar\n"
            "  Allemand    Heim  nom neutre\n"
            "  Italien     casa  nom f\xC3\xA9minin\n");
}

TEST_F(DictCommand, LookupFollowsTheLookUpProgramsRules) {
  ASSERT_EQ(build(), 0) << err_.str();
  const std::string dict = "--dict=" + path("QUILMAR.DCT");
  // Cleaned like a typed word, found through plural, singular and -ies rules, accents folded.
  ASSERT_EQ(run({"lookup", dict, "  12 houses  ", "Cities"}), 0) << out_.str();
  EXPECT_NE(out_.str().find("  12 houses  : result 1 of 1, meaning 0\n"), std::string::npos) << out_.str();
  EXPECT_NE(out_.str().find("Cities: result 1 of 1, meaning 1\n"), std::string::npos) << out_.str();
  // Languages can be given by number, counted from 0 for English, so 3 is German. Without its
  // accent the word still reaches the extra headword from words.tsv.
  ASSERT_EQ(run({"lookup", dict, "--from", "3", "hauser"}), 0) << out_.str();
  EXPECT_NE(out_.str().find("hauser: result 1 of 1, meaning 0\n"), std::string::npos) << out_.str();
}

TEST_F(DictCommand, AbsentWordPrintsSuggestionsAndNearbyWordsAndExits1) {
  ASSERT_EQ(build(), 0) << err_.str();
  // One missing word is enough for exit code 1, yet the words after it are still looked up.
  EXPECT_EQ(run({"lookup", "--dict", path("QUILMAR.DCT"), "hose", "house"}), 1);
  EXPECT_NE(out_.str().find("hose: not found in English\n"
                            "  did you mean: home, house\n"
                            "  nearby words: home, house\n"),
            std::string::npos)
      << out_.str();
  EXPECT_NE(out_.str().find("house: result 1 of 1, meaning 0\n"), std::string::npos);
  // A language without words has no nearby words: the keys collected around the word
  // belong to other namespaces.
  write("source/meanings.tsv", "0\thouse\t1\tmaison\t2\tcasa\t2\tHaus\t3\t\t\n");
  write("source/words.tsv", "");
  ASSERT_EQ(build(), 0) << err_.str();
  // The Spanish column still holds casa, so a hit here would mean that the search had left the
  // chosen language.
  EXPECT_EQ(run({"lookup", "--dict", path("QUILMAR.DCT"), "--from", "it", "casa"}), 1);
  EXPECT_EQ(out_.str(), "casa: not found in Italian\n  no nearby words\n");
}

TEST_F(DictCommand, DefaultDictionaryIsBesideTheProgram) {
  fs::create_directories(folder_.file("bin"));
  ASSERT_EQ(run({"build", path("source"), path("bin/QUILMAR.DCT")}), 0) << err_.str();
  EXPECT_EQ(run({"lookup", "Stadt", "--from", "German"}), 0) << err_.str();
  EXPECT_NE(out_.str().find("  English     city  noun\n"), std::string::npos) << out_.str();
}

TEST_F(DictCommand, BadArgumentsExit2WithAUsageLine) {
  ASSERT_EQ(build(), 0);
  ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);
  const std::string dict = "--dict=" + path("QUILMAR.DCT");
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"frobnicate"},
      {"build", path("source")},
      {"lookup", dict, "--from", "klingon", "house"},
      {"lookup", dict, "--prompt"},
      {"lookup", dict, "--colour", "red", "house"},
      {"lookup", dict, "123"},
      {"lookup", "--dict", path("missing.dct"), "house"},
      {"lookup", "--dict", path("fifo"), "house"},
      {"lookup", "--dict", "/dev/zero", "house"},
      {"dump"},
      {"stats", path("missing.dct")},
  };
  for (const auto& args : cases) {
    EXPECT_EQ(run(args), 2) << (args.empty() ? "" : args[0]);
    EXPECT_FALSE(err_.str().empty());
  }
  // A FIFO given as the source is refused at once, without waiting for a writer.
  EXPECT_EQ(run({"build", path("fifo"), path("out.dct")}), 1);
  EXPECT_NE(err_.str().find(path("fifo")), std::string::npos) << err_.str();
  EXPECT_FALSE(fs::exists(path("out.dct")));
  EXPECT_EQ(run({"lookup", "--from"}), 2);
  EXPECT_NE(err_.str().find("usage: quilmar-dict build SOURCE_DIR OUT.DCT"), std::string::npos) << err_.str();
  // Without words lookup reads standard input, here empty: the missing default
  // dictionary is the only fault.
  EXPECT_EQ(run({"lookup"}), 2);
  EXPECT_NE(err_.str().find("cannot open the dictionary"), std::string::npos) << err_.str();
  EXPECT_EQ(run({"--help"}), 0);
}

TEST_F(DictCommand, FailedBuildWritesNoFile) {
  // Meaning numbers must run on from 0 without a gap. The added row is the fourth line and should
  // carry 3, but carries 4.
  write("source/meanings.tsv", std::string(MEANINGS) + "4\tgap\t\tgap\t\tgap\t\tgap\t\tgap\t\n");
  EXPECT_EQ(build(), 1);
  EXPECT_NE(err_.str().find("meanings.tsv:4: meaning 4 where meaning 3 is expected"), std::string::npos) << err_.str();
  EXPECT_FALSE(fs::exists(path("QUILMAR.DCT")));
  EXPECT_FALSE(fs::exists(path("QUILMAR.DCT.partial")));
}

TEST_F(DictCommand, BuildDoesNotWriteThroughALinkPlantedAtTheTemporaryName) {
  write("victim", "keep me");
  // Opening the temporary name in the plain way would follow this link and overwrite victim.
  fs::create_symlink(path("victim"), path("QUILMAR.DCT.partial"));
  ASSERT_EQ(build(), 0) << err_.str();
  std::ifstream victim(path("victim"));
  // The braces on the second iterator keep this from being parsed as a function declaration.
  const std::string victim_text(std::istreambuf_iterator<char>(victim), std::istreambuf_iterator<char>{});
  EXPECT_TRUE(victim_text == "keep me") << victim_text.size() << " bytes written through the link";
  // symlink_status does not follow links, so the check fails if the link itself was moved to the
  // final name.
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path("QUILMAR.DCT"))));
  ASSERT_EQ(run({"dump", path("QUILMAR.DCT")}), 0) << err_.str();
}

TEST_F(DictCommand, DumpListsEveryEntryWithTheSeparatorAsATab) {
  ASSERT_EQ(build(), 0);
  ASSERT_EQ(run({"dump", path("QUILMAR.DCT")}), 0) << err_.str();
  const std::string out = out_.str();
  EXPECT_EQ(out.substr(0, out.find('\n', out.find('\n') + 1) + 1),
            "0\thouse+1\tmaison+2\tcasa+2\tHaus+3\tcasa+2\n"
            "1\tcity+1\tville+2\tciudad+2\tStadt+2\tcitt\xC3\xA0+2\n");
  EXPECT_NE(out.find("\nEcasa\t0+2\n"), std::string::npos);
  EXPECT_NE(out.find("\nQ2\tnom f\xC3\xA9minin\n"), std::string::npos);
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 3 + 15 + 15);

  write("damaged.dct", "not a dictionary");
  EXPECT_EQ(run({"dump", path("damaged.dct")}), 3);
  EXPECT_FALSE(err_.str().empty());
}

// dump and stats on what is no sound dictionary: one line naming the file and its fault,
// nothing on standard output, a non-zero exit.
TEST_F(DictCommand, DumpAndStatsOfAnUnusableFileSayWhyInOneLine) {
  ASSERT_EQ(build(), 0);
  std::ifstream in(path("QUILMAR.DCT"), std::ios::binary);
  std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string split5 = good;
  const auto resident = static_cast<std::size_t>((static_cast<unsigned char>(good[8]) << 8) | static_cast<unsigned char>(good[9]));
  const auto leaf = static_cast<std::size_t>((static_cast<unsigned char>(good[resident + 1]) << 16) |
                                             (static_cast<unsigned char>(good[resident + 2]) << 8) |
                                             static_cast<unsigned char>(good[resident + 3]));
  split5[leaf] = 5;
  write("passwd", "root:x:0:0:root:/root:/bin/bash\n");
  write("split5.dct", split5);
  // The same without the sections after total_size: the format's own check finds it.
  write("split5-unchecked.dct", split5.substr(0, total_size_of(split5)));
  write("cut.dct", good.substr(0, good.size() / 2));
  fs::create_directories(path("folder"));
  ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);  // opening it plainly would wait for a writer
  struct Case {
    std::string file;
    int code;
    std::string says;
  };
  const std::vector<Case> cases = {
      {path("folder"), 2, "is a directory"},
      {path("missing.dct"), 2, "no such file"},
      {path("fifo"), 2, "is not a regular file"},
      {"/dev/zero", 2, "is not a regular file"},
      {path("passwd"), 3, "is no dictionary"},
      {path("cut.dct"), 3, "is no dictionary"},
      {path("split5.dct"), 3, "do not match their checksum"},
      {path("split5-unchecked.dct"), 3, "split length above 4"},
  };
  for (const Case& c : cases) {
    for (const char* command : {"dump", "stats"}) {
      EXPECT_EQ(run({command, c.file}), c.code) << command << " " << c.file;
      EXPECT_EQ(out_.str(), "") << command << " " << c.file;
      const std::string err = err_.str();
      EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
      EXPECT_NE(err.find(c.file + ": "), std::string::npos) << err;
      EXPECT_NE(err.find(c.says), std::string::npos) << err;
    }
  }
}

// A look-up that meets damage names it, in one line, with its own exit code; damage in
// the load image refuses the file at opening, with the same code. check verifies a file
// whole.
TEST_F(DictCommand, DamageIsNamedByLookupAndCheck) {
  ASSERT_EQ(build(), 0);
  const std::string dict = path("QUILMAR.DCT");
  EXPECT_EQ(run({"check", dict}), 0) << err_.str();
  EXPECT_NE(out_.str().find("every checksum matches"), std::string::npos) << out_.str();
  std::ifstream in(dict, std::ios::binary);
  const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t total = total_size_of(good);
  const std::size_t image = (std::size_t{static_cast<unsigned char>(good[8])} << 8) + static_cast<unsigned char>(good[9]) +
                            (std::size_t{static_cast<unsigned char>(good[10])} << 8) + static_cast<unsigned char>(good[11]);
  ASSERT_LT(image + 1, total);
  struct Case {
    const char* name;
    std::size_t at;
    const char* says;
  };
  const Case cases[] = {
      {"an entry stream", total - 2, "do not match their checksum"},
      {"a code node", 170, "refused at opening"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string bad = good;
    bad[c.at] = static_cast<char>(bad[c.at] ^ 0x40);
    write("bad.dct", bad);
    EXPECT_EQ(run({"lookup", "--dict", path("bad.dct"), "house", "city"}), 3);
    const std::string err = err_.str();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find(path("bad.dct") + ": "), std::string::npos) << err;
    EXPECT_NE(err.find(c.says), std::string::npos) << err;
    EXPECT_EQ(run({"check", path("bad.dct")}), 3);
    EXPECT_NE(err_.str().find(path("bad.dct")), std::string::npos) << err_.str();
  }
  // The same file without its checksums is sound to check, which says so.
  write("plain.dct", good.substr(0, total));
  EXPECT_EQ(run({"check", path("plain.dct")}), 0) << err_.str();
  EXPECT_NE(out_.str().find("without checksums"), std::string::npos) << out_.str();
}

TEST_F(DictCommand, StatsShowSizesCountsAndCompression) {
  ASSERT_EQ(build(), 0);
  ASSERT_EQ(run({"stats", path("QUILMAR.DCT")}), 0) << err_.str();
  const std::string out = out_.str();
  // German has four words through the extra Häuser, and Italian has two because casa is one entry
  // shared by two meanings.
  for (const char* part : {"file ", "string tables ", "first-level index ", "block area ", "load image ",
                           "  word entries      15 (English 3, French 3, Spanish 3, German 4, Italian 2)",
                           "  numbered entries  3", "  note entries      15", "compression "}) {
    EXPECT_NE(out.find(part), std::string::npos) << part << "\n" << out;
  }
}

}  // namespace
}  // namespace quilmar::tools
