// The source files: what is accepted, and every refusal naming file, line and cause.
#include <gtest/gtest.h>

#include <ostream>

#include "builder/entry_derivation.h"
#include "builder/source_reader.h"
#include "source_fixture.h"

namespace quilmar::builder {
namespace {

// Feeds source texts to read_source and checks the parsed tables, or the error when the text is
// refused. Tests of accepted input look at line numbers, converted characters and number lists.
// The refusals are a table of cases run through one parameterized test, which also checks that
// build_from_source stops on the same input. The tests start from the sample source and swap in
// the text under test, except the last, which names a folder that does not exist.
TEST(SourceReader, ReadsCommentsBlankLinesCrLfAndByteOrderMark) {
  SourceTexts s = testing::sample_source();
  // The sample's words refer to meanings 1 and 2 or above only in part, but one needs meaning 2,
  // and the text below defines meaning 0 alone.
  s.words = "";
  s.meanings = "\xEF\xBB\xBF# comment\r\n\r\n   \t \r\n0\thouse\t1\tmaison\t2\tcasa\t2\tHaus\t3\tcasa\t2\r\n";
  DictionarySource source;
  std::string error;
  ASSERT_TRUE(read_source(s, source, error)) << error;
  ASSERT_EQ(source.meanings.size(), 1u);
  EXPECT_EQ(source.meanings[0].line, 4);
  // Translations and notes are indexed in column order: 0 English, 1 French, 2 Spanish, 3 German,
  // 4 Italian.
  EXPECT_EQ(source.meanings[0].translation[3], "Haus");
  EXPECT_EQ(source.meanings[0].note[1], 2);
}

TEST(SourceReader, ConvertsTextToCodePage437) {
  DictionarySource source;
  std::string error;
  // Must be an ASSERT, since the lines below index into tables that a failed read may leave short.
  ASSERT_TRUE(read_source(testing::sample_source(), source, error)) << error;
  EXPECT_EQ(source.meanings[1].translation[4], "citt\x85");        // à
  EXPECT_EQ(source.notes[1].text[1], "nom f\x82minin");             // é
  EXPECT_EQ(source.words[1].word, "H\x84user");                     // ä
  EXPECT_EQ(source.meanings[2].note[1], 0);                          // empty note field
}

// One refusal: text replaces the named file completely, while the other two files keep the
// sample's contents.
struct RefusedSource {
  const char* what;
  const char* file;  // "meanings", "notes" or "words"
  std::string text;
  std::string expected;  // part of the error
};

// Test lists name each case by what it refuses, not by its bytes.
void PrintTo(const RefusedSource& c, std::ostream* out) { *out << c.what; }

class SourceErrors : public ::testing::TestWithParam<RefusedSource> {};

TEST_P(SourceErrors, AreRefusedWithFileLineAndCause) {
  const RefusedSource& c = GetParam();
  SourceTexts s = testing::sample_source();
  // Any name other than "meanings" and "notes" selects the words file.
  std::string& target = std::string(c.file) == "meanings" ? s.meanings : std::string(c.file) == "notes" ? s.notes : s.words;
  target = c.text;
  DictionarySource source;
  std::string error;
  EXPECT_FALSE(read_source(s, source, error)) << c.what;
  // Only a part is looked for, so a case may give just the start of a message, such as the meaning
  // number "x".
  EXPECT_NE(error.find(c.expected), std::string::npos) << c.what << ": " << error;
  // The same refusal stops a build, and no file is made.
  const BuildResult result = build_from_source(s);
  EXPECT_FALSE(result.ok());
  EXPECT_TRUE(result.bytes.empty());
}

const std::string M0 = "0\thouse\t1\tmaison\t2\tcasa\t2\tHaus\t3\tcasa\t2\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, SourceErrors,
    ::testing::Values(
        RefusedSource{"malformed UTF-8", "meanings", M0 + "1\tcity\t1\tvil\xC3\x28le\t2\tciudad\t2\tStadt\t2\tcitt\t2\n",
                      "meanings.tsv:2: malformed UTF-8"},
        RefusedSource{"missing columns", "meanings", M0 + "1\tcity\t1\tville\t2\n", "meanings.tsv:2: 5 columns, expected 11"},
        RefusedSource{"extra columns", "notes", "1\ta\tb\tc\td\te\tf\n", "notes.tsv:1: 7 columns, expected 6"},
        RefusedSource{"gap in meaning numbers", "meanings", M0 + "2\tcity\t1\tville\t2\tciudad\t2\tStadt\t2\tcitt\t2\n",
                      "meanings.tsv:2: meaning 2 where meaning 1 is expected"},
        RefusedSource{"first meaning not 0", "meanings", "1\thouse\t1\tmaison\t2\tcasa\t2\tHaus\t3\tcasa\t2\n",
                      "meanings.tsv:1: meaning 1 where meaning 0 is expected"},
        RefusedSource{"meaning number not a number", "meanings", "x\thouse\t1\tmaison\t2\tcasa\t2\tHaus\t3\tcasa\t2\n",
                      "meanings.tsv:1: the meaning number \"x\""},
        RefusedSource{"no meanings", "meanings", "# nothing\n", "meanings.tsv: no meanings"},
        RefusedSource{"character code page 437 lacks", "meanings",
                      M0 + "1\tcity\t1\tville\t2\tciudad\t2\tStadt\t2\tcitt\xC3\xB8\t2\n",
                      "meanings.tsv:2: the character '\xC3\xB8' (U+00F8) is not in code page 437"},
        RefusedSource{"character Macintosh Roman lacks", "notes", "1\tnoun \xE2\x95\x90\tnom\tsustantivo\tSubstantiv\tsostantivo\n",
                      "notes.tsv:1: the character '\xE2\x95\x90' (U+2550) has no Macintosh Roman form"},
        RefusedSource{"character coded as the separator", "notes", "1\tnoun\xE2\x80\xBC\tnom\tsustantivo\tSubstantiv\tsostantivo\n",
                      "notes.tsv:1: the character '\xE2\x80\xBC' (U+203C) cannot be stored"},
        RefusedSource{"control character", "words", "en\tho\x01use\t0\n", "words.tsv:1: the control character"},
        RefusedSource{"plus in a translation", "meanings", "0\tC++\t1\tmaison\t2\tcasa\t2\tHaus\t3\tcasa\t2\n",
                      "meanings.tsv:1: the English translation \"C++\" holds a '+'"},
        RefusedSource{"unknown note", "meanings", "0\thouse\t9\tmaison\t2\tcasa\t2\tHaus\t3\tcasa\t2\n",
                      "meanings.tsv:1: note 9 is not in notes.tsv"},
        RefusedSource{"note number 0", "notes", "0\ta\tb\tc\td\te\n", "notes.tsv:1: the note number \"0\""},
        RefusedSource{"note given twice", "notes", "1\ta\tb\tc\td\te\n\n1\ta\tb\tc\td\te\n",
                      "notes.tsv:3: note 1 is already given on line 1"},
        RefusedSource{"unknown language", "words", "xx\thouses\t0\n", "words.tsv:1: unknown language \"xx\""},
        RefusedSource{"missing meaning number", "words", "en\thouses\n", "words.tsv:1: 2 columns, expected 3"},
        RefusedSource{"meaning that does not exist", "words", "en\thouses\t0 7\n", "words.tsv:1: meaning 7 does not exist"},
        RefusedSource{"empty headword", "words", "en\t\t0\n", "words.tsv:1: the word is empty"}));

TEST(SourceReader, WordsAcceptLanguageNamesCodesAndIndicesAndNumberLists) {
  SourceTexts s = testing::sample_source();
  // Languages are given as a name, a code and an index, with case ignored for the first two.
  // Meaning numbers may be separated by a comma and space or by further tabs, so the third line
  // has more than three columns and is still accepted.
  s.words = "ENGLISH\tdwelling\t0, 2\nDe\tHeime\t2\n4\tcase\t0\t2\n";
  DictionarySource source;
  std::string error;
  ASSERT_TRUE(read_source(s, source, error)) << error;
  ASSERT_EQ(source.words.size(), 3u);
  EXPECT_EQ(source.words[0].language, 0);
  // Both ways of separating the numbers must end in the same list, 0 and 2.
  EXPECT_EQ(source.words[0].meanings, (std::vector<long>{0, 2}));
  EXPECT_EQ(source.words[1].language, 3);
  EXPECT_EQ(source.words[2].language, 4);
  EXPECT_EQ(source.words[2].meanings, (std::vector<long>{0, 2}));
}

TEST(SourceReader, MissingFolderFilesAreNamed) {
  const BuildResult result = build_from_source_dir("/nonexistent/quilmar-source");
  EXPECT_FALSE(result.ok());
  // None of the files exists here, and meanings.tsv is the one that must be named.
  EXPECT_NE(result.error.find("meanings.tsv: no such file"), std::string::npos) << result.error;
}

}  // namespace
}  // namespace quilmar::builder
