// The message table loader against small message files written into a temporary
// directory: section finding, the treatment of each line, the 79-character reads, the
// 39-line limit, line ends and stray bytes, and what a release or a failed load leaves.
#include "lookup/message_file.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "program_rig.h"

namespace quilmar::lookup {
namespace {

using Lines = std::vector<std::string>;

// Puts the line end after the last line too: join({"a", "b"}) gives "a\r\nb\r\n". Cases that need
// a last line without one spell out their bytes.
std::string join(std::initializer_list<std::string_view> lines, std::string_view end = "\r\n") {
  std::string out;
  for (std::string_view line : lines) {
    out += line;
    out += end;
  }
  return out;
}

// Asks for each number the table can hold and copies the lines found, so the result stays valid
// after the next load. Missing numbers are passed over: the list shows the order of the lines, not
// their numbers. A line stored as an empty string would still appear in it.
Lines stored_lines(const MessageTable& table) {
  Lines out;
  for (int n = 0; n < MESSAGE_TABLE_SIZE; ++n) {
    if (const auto line = table.find_line(n)) out.emplace_back(*line);
  }
  return out;
}

// Each test gets a new directory and table, but the cases within one test share the table. Every
// load in a loop therefore starts with what the case before it left, and a loader that did not
// clear the table would fail the comparison.
class MessageFileTest : public ::testing::Test {
 protected:
  std::string write(std::string_view bytes, std::string_view name = "QUILMAR.TXT") {
    dir_.write(std::string(name), bytes);
    return (dir_.path() / name).string();
  }

  // Loads section 0 of a file holding one section with these lines between its marks.
  Lines load_section_of(std::initializer_list<std::string_view> body) {
    std::string text = "#####\r\n";
    for (std::string_view line : body) {
      text += line;
      text += "\r\n";
    }
    text += "@@@@@\r\n";
    EXPECT_EQ(table_.load_message_section(0, write(text)), MESSAGE_LOADED);
    return stored_lines(table_);
  }

  testing::TempDir dir_;
  MessageTable table_;
};

// Three sections with traps for a loader that counts marks too simply: a begin mark
// inside a section, an end mark outside one, text between sections, a mark line
// carrying the language's name.
const std::string THREE_SECTIONS = join({
    "text before any section",
    "##### English",
    "one",
    "##### not a new section",
    "@@@@@ English",
    "@@@@@ stray end mark outside a section",
    "text between sections",
    "#####French",
    "two",
    "@@@@@",
    "##### Spanish",
    "three",
    "@@@@@ Spanish",
    "text after the last section",
});

TEST_F(MessageFileTest, FindsEachSectionByItsBeginMark) {
  struct Case {
    int section;
    int result;
    Lines lines;
  };
  // The begin mark inside section 0 is stored as text and does not count as section 1, and the
  // stray end mark changes no number. "#####French" shows that the mark needs no blank behind it.
  // The file has sections 0 to 2, so 3, 4 and -1 are not found.
  const Case cases[] = {
      {0, MESSAGE_LOADED, {"one", "##### not a new section"}},
      {1, MESSAGE_LOADED, {"two"}},
      {2, MESSAGE_LOADED, {"three"}},
      {3, MESSAGE_SECTION_NOT_FOUND, {}},
      {4, MESSAGE_SECTION_NOT_FOUND, {}},
      {-1, MESSAGE_SECTION_NOT_FOUND, {}},
  };
  const std::string path = write(THREE_SECTIONS);
  for (const Case& c : cases) {
    SCOPED_TRACE("section " + std::to_string(c.section));
    EXPECT_EQ(table_.load_message_section(c.section, path), c.result);
    // For section 3 this also shows that a search without success clears the line "three" left by
    // the case before it.
    EXPECT_EQ(stored_lines(table_), c.lines);
  }
}

TEST_F(MessageFileTest, ReportsMissingFilesAndTruncatedSections) {
  struct Case {
    const char* name;
    std::string bytes;
    int section;
    int result;
    Lines lines;  // what the failed load leaves
  };
  // The kind of error depends on how far the loader got: no matching begin mark gives "section not
  // found", a begin mark without its end gives "end mark missing". An unfinished section 0 thus
  // hides section 1, which is reported as not found. A mark must start in the first column and
  // have five characters; otherwise it is plain text.
  const Case cases[] = {
      {"empty file", "", 0, MESSAGE_SECTION_NOT_FOUND, {}},
      {"no begin mark", join({"text", "@@@@@"}), 0, MESSAGE_SECTION_NOT_FOUND, {}},
      {"begin mark alone", "#####", 0, MESSAGE_END_MARK_MISSING, {}},
      {"end mark missing", join({"#####", "kept", "also kept"}), 0, MESSAGE_END_MARK_MISSING, {"kept", "also kept"}},
      {"skipped section unfinished", join({"#####", "a"}), 1, MESSAGE_SECTION_NOT_FOUND, {}},
      {"last line without line end", "#####\r\nlast\r\n@@@@@", 0, MESSAGE_LOADED, {"last"}},
      {"mark preceded by a blank", join({"#####", "text", " @@@@@"}), 0, MESSAGE_END_MARK_MISSING, {"text", " @@@@@"}},
      {"begin mark preceded by a blank", join({" #####", "text", "@@@@@"}), 0, MESSAGE_SECTION_NOT_FOUND, {}},
      {"four-character mark", join({"#####", "@@@@", "@@@@@"}), 0, MESSAGE_LOADED, {"@@@@"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(table_.load_message_section(c.section, write(c.bytes)), c.result);
    EXPECT_EQ(stored_lines(table_), c.lines);
  }
  EXPECT_EQ(table_.load_message_section(0, (dir_.path() / "ABSENT.TXT").string()), MESSAGE_FILE_NOT_FOUND);
  // A directory is reported like a file that does not exist.
  EXPECT_EQ(table_.load_message_section(0, dir_.path().string()), MESSAGE_FILE_NOT_FOUND);
}

TEST_F(MessageFileTest, TreatsEachLineOfTheSection) {
  struct Case {
    const char* line;
    std::optional<std::string> kept;  // nullopt: skipped, no number taken
  };
  // The results depend on the order of the steps: the remark from ";;" on is cut, then trailing
  // blanks go, then the quotes are removed. So a quote protects the blanks before it: a " ;; b is
  // cut to a " and gives "a " with its blank. Two quotes alone leave nothing and the line is
  // skipped, but with a blank between them that blank is kept.
  const Case cases[] = {
      {";; a comment", std::nullopt},
      {";;", std::nullopt},
      {"", std::nullopt},
      {"  \t  ", std::nullopt},
      {"\t;; a comment behind a tab", std::nullopt},
      {" ;; a remark alone", std::nullopt},
      {"\"\"", std::nullopt},
      {"text ;; remark", "text"},
      {"text;;remark", "text"},
      {"text ;", "text ;"},
      {";", ";"},
      {";x", ";x"},
      {"a;b; c", "a;b; c"},
      {"\ttab\tinside", " tab inside"},
      {"trailing   ", "trailing"},
      {"trailing\v\f\t", "trailing"},
      {"text \"", "text "},
      {"\"quoted\" words", "quoted words"},
      {"\" \"", " "},
      {"a \" ;; b", "a "},
      {"  leading blanks stay", "  leading blanks stay"},
      {"##### inside the section", "##### inside the section"},
      {" @@@@@ behind a blank", " @@@@@ behind a blank"},
      {"\x82t\xE9 \x84\xFF", "\x82t\xE9 \x84\xFF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("line \"") + c.line + "\"");
    Lines expected;
    if (c.kept) expected.push_back(*c.kept);
    // The line after the one under test. If a skipped line were stored as empty text, it would
    // show as an extra entry before this one.
    expected.push_back("next");
    EXPECT_EQ(load_section_of({c.line, "next"}), expected);
  }
}

TEST_F(MessageFileTest, ReadsAtMost79CharactersAtATime) {
  const std::string x79(79, 'x');
  struct Case {
    const char* name;
    std::string bytes;
    int result;
    Lines lines;
  };
  // 100 characters give pieces of 79 and 21, and 158 give two of 79. A line of exactly 79 is one
  // message line, whether LF or CR LF follows: the line end left to read adds no line.
  const Case cases[] = {
      {"100 characters", join({"#####", std::string(100, 'a'), "@@@@@"}), MESSAGE_LOADED,
       {std::string(79, 'a'), std::string(21, 'a')}},
      {"79 characters", join({"#####", x79, "@@@@@"}), MESSAGE_LOADED, {x79}},
      {"80 characters", join({"#####", x79 + "y", "@@@@@"}), MESSAGE_LOADED, {x79, "y"}},
      {"158 characters", join({"#####", x79 + x79, "@@@@@"}), MESSAGE_LOADED, {x79, x79}},
      {"79 characters, LF", "#####\n" + x79 + "\n@@@@@\n", MESSAGE_LOADED, {x79}},
      // The second piece of a long line is a line of its own: a mark, a comment, ...
      {"end mark in the second piece", join({"#####", x79 + "@@@@@ here", "after"}), MESSAGE_LOADED, {x79}},
      {"comment in the second piece", join({"#####", x79 + ";; remark", "@@@@@"}), MESSAGE_LOADED, {x79}},
      {"begin mark in the second piece", join({x79 + "##### ", "text", "@@@@@"}), MESSAGE_LOADED, {"text"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(table_.load_message_section(0, write(c.bytes)), c.result);
    EXPECT_EQ(stored_lines(table_), c.lines);
  }
}

std::string section_of(int line_count, std::string_view after = "@@@@@\r\n") {
  std::string text = "#####\r\n;; numbered lines\r\n\r\n";
  for (int i = 0; i < line_count; ++i) text += "line " + std::to_string(i) + "\r\n";
  return text + std::string(after);
}

TEST_F(MessageFileTest, HoldsAtMost39Lines) {
  struct Case {
    int lines_in_file;
    std::string_view after;
    int result;
    int stored;
  };
  // The 40th line is still stored but makes the load fail, and reading stops there: 41 or 200
  // lines also leave 40. With 200 lines and no end mark, the excess is reported and not the
  // missing mark, because the loader never gets that far. With 39 lines the missing mark is what
  // is reported.
  const Case cases[] = {
      {38, "@@@@@\r\n", MESSAGE_LOADED, 38},
      {39, "@@@@@\r\n", MESSAGE_LOADED, 39},
      {39, "", MESSAGE_END_MARK_MISSING, 39},
      {40, "@@@@@\r\n", MESSAGE_TOO_MANY_LINES, 40},
      {41, "@@@@@\r\n", MESSAGE_TOO_MANY_LINES, 40},
      {200, "", MESSAGE_TOO_MANY_LINES, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.lines_in_file) + " lines");
    EXPECT_EQ(table_.load_message_section(0, write(section_of(c.lines_in_file, c.after))), c.result);
    EXPECT_EQ(table_.line_count(), c.stored);
    // The last stored line is checked by its text and the number after it must be free, so the
    // count, the numbers and the contents have to agree.
    EXPECT_EQ(table_.message_line(c.stored - 1), "line " + std::to_string(c.stored - 1));
    EXPECT_FALSE(table_.find_line(c.stored));
  }
}

// LF and CR LF end a line; a lone CR cuts the line's text there, the rest of the line
// (up to its LF or CR LF) is dropped, so the line numbers stay those of the stored file.
TEST_F(MessageFileTest, LinesEndAtLfOrCrLfAndALoneCrCutsTheLine) {
  struct Case {
    const char* name;
    std::string bytes;
    int result;
    Lines lines;
  };
  const Lines three = {"first", "second", "third"};
  // With CRs only, the whole file is one line, cut at its first CR to "##### x": the section
  // begins and the file ends, so no line is stored and the end mark is missing. In "LF CR" the CR
  // comes first on its line, which leaves it empty, and it is skipped like any blank line. In
  // "blank then CR" the blank before the CR becomes a trailing one and is removed.
  const Case cases[] = {
      {"CR LF", "##### x\r\nfirst\r\nsecond\r\nthird\r\n@@@@@ x\r\n", MESSAGE_LOADED, three},
      {"LF", "##### x\nfirst\nsecond\nthird\n@@@@@ x\n", MESSAGE_LOADED, three},
      {"lone CR inside a line", "#####\r\nfirst\rdropped\r\nsecond\r\n@@@@@\r\n", MESSAGE_LOADED,
       {"first", "second"}},
      {"CR CR LF", "#####\nfirst\r\r\nsecond\n@@@@@\n", MESSAGE_LOADED, {"first", "second"}},
      {"lone CR first", "#####\n\rall dropped\nsecond\n@@@@@\n", MESSAGE_LOADED, {"second"}},
      {"CRs only: one line", "##### x\rfirst\rsecond\r@@@@@ x\r", MESSAGE_END_MARK_MISSING, {}},
      {"an end mark behind a lone CR is no mark", "#####\ntext\r@@@@@\n", MESSAGE_END_MARK_MISSING, {"text"}},
      {"an end mark with a CR after it", "#####\ntext\n@@@@@\rx\n", MESSAGE_LOADED, {"text"}},
      {"blank then CR", "#####\ntext \rx\n@@@@@\n", MESSAGE_LOADED, {"text"}},
      {"LF CR", "#####\nfirst\n\rsecond\n@@@@@\n", MESSAGE_LOADED, {"first"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(table_.load_message_section(0, write(c.bytes)), c.result);
    EXPECT_EQ(stored_lines(table_), c.lines);
  }
}

// The cut comes after the split into pieces of 79: the text behind a lone CR is dropped
// up to the end of its piece, and a longer line's next piece is a line of its own.
TEST_F(MessageFileTest, ALoneCrCutsOnlyItsOwnPiece) {
  const std::string tail(21, 'b');
  // "a", the CR and 77 times x fill the first piece exactly, so the second piece starts with the
  // first b.
  const std::string line = "a\r" + std::string(77, 'x') + tail;  // 79 + 21 characters
  EXPECT_EQ(table_.load_message_section(0, write("#####\n" + line + "\n@@@@@\n")), MESSAGE_LOADED);
  // If the cut came before the split, the tail would be dropped along with the x characters and
  // only "a" would be left.
  EXPECT_EQ(stored_lines(table_), (Lines{"a", tail}));
}

TEST_F(MessageFileTest, NulEndsTheTextOfItsPiece) {
  using namespace std::string_literals;
  struct Case {
    const char* name;
    std::string bytes;
    int result;
    Lines lines;
  };
  // The s suffix makes strings that know their length; a plain literal would end at its first NUL
  // when turned into a std::string. A NUL inside an end mark leaves "@@", which is too short for a
  // mark and is stored as text. Long runs of NULs are read in pieces of 79, each of them empty, so
  // nothing is stored and the load still comes to the end of the file.
  const Case cases[] = {
      {"NUL inside a line", "#####\r\nab\0cd\r\nnext\r\n@@@@@\r\n"s, MESSAGE_LOADED, {"ab", "next"}},
      {"NUL first", "#####\r\n\0text\r\nnext\r\n@@@@@\r\n"s, MESSAGE_LOADED, {"next"}},
      {"NUL behind an end mark", "#####\r\ntext\r\n@@@@@\0 x\r\n"s, MESSAGE_LOADED, {"text"}},
      {"NUL inside an end mark", "#####\r\ntext\r\n@@\0@@@\r\n"s, MESSAGE_END_MARK_MISSING, {"text", "@@"}},
      {"only NULs", std::string(300, '\0'), MESSAGE_SECTION_NOT_FOUND, {}},
      {"NULs without line ends", "#####\r\n"s + std::string(500, '\0'), MESSAGE_END_MARK_MISSING, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(table_.load_message_section(0, write(c.bytes)), c.result);
    EXPECT_EQ(stored_lines(table_), c.lines);
  }
}

TEST_F(MessageFileTest, ReleaseAndReloadReplaceTheWholeTable) {
  const std::string path = write(join({"#####", "a0", "a1", "a2", "@@@@@", "#####", "b0", "@@@@@"}));
  // A table that was never loaded counts as empty, as does a released one below.
  EXPECT_TRUE(table_.message_table_empty());

  EXPECT_EQ(table_.load_message_section(0, path), MESSAGE_LOADED);
  EXPECT_FALSE(table_.message_table_empty());
  EXPECT_EQ(stored_lines(table_), (Lines{"a0", "a1", "a2"}));

  // A shorter section leaves nothing of the longer one behind.
  EXPECT_EQ(table_.load_message_section(1, path), MESSAGE_LOADED);
  EXPECT_EQ(stored_lines(table_), (Lines{"b0"}));

  table_.release_message_lines();
  EXPECT_TRUE(table_.message_table_empty());
  EXPECT_EQ(table_.line_count(), 0);
  // For a missing line find_line returns no value, while message_line returns an empty text that
  // can be used without a check.
  EXPECT_FALSE(table_.find_line(0));
  EXPECT_EQ(table_.message_line(0), "");

  // A failed load empties the table first and then counts as a load: not empty.
  EXPECT_EQ(table_.load_message_section(0, path), MESSAGE_LOADED);
  EXPECT_EQ(table_.load_message_section(0, (dir_.path() / "ABSENT.TXT").string()), MESSAGE_FILE_NOT_FOUND);
  EXPECT_FALSE(table_.message_table_empty());
  EXPECT_EQ(table_.line_count(), 0);

  // The lines stored before a failure stay.
  EXPECT_EQ(table_.load_message_section(0, write(join({"#####", "x0", "x1"}))), MESSAGE_END_MARK_MISSING);
  EXPECT_EQ(stored_lines(table_), (Lines{"x0", "x1"}));
  // The file at this path has two sections, so number 5 fails, and the lines x0 and x1 of the load
  // before are gone.
  EXPECT_EQ(table_.load_message_section(5, path), MESSAGE_SECTION_NOT_FOUND);
  EXPECT_EQ(table_.line_count(), 0);
}

TEST_F(MessageFileTest, HandsOutLinesByNumber) {
  std::string text = "#####\r\n";
  for (int i = 0; i < 20; ++i) text += "line " + std::to_string(i) + "\r\n";
  text += "@@@@@\r\n";
  ASSERT_EQ(table_.load_message_section(0, write(text)), MESSAGE_LOADED);

  EXPECT_EQ(table_.find_line(0), "line 0");
  EXPECT_EQ(table_.find_line(19), "line 19");
  // 20 is the first free number, 39 and 40 lie around the table's limit, and the others are far
  // outside or negative.
  for (int n : {20, 39, 40, 1000, -1, -1000}) {
    SCOPED_TRACE(n);
    EXPECT_FALSE(table_.find_line(n));
    EXPECT_EQ(table_.message_line(n), "");
  }
  EXPECT_EQ(table_.help_line(0), "line 18");
  EXPECT_EQ(table_.help_line(1), "line 19");
  for (int i : {2, 21, 22, 100, -1}) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(table_.help_line(i));
  }
}

TEST(MessageErrorText, NamesEachLoadError) {
  EXPECT_EQ(message_error_text(MESSAGE_FILE_NOT_FOUND), "FILE NOT FOUND");
  EXPECT_EQ(message_error_text(MESSAGE_SECTION_NOT_FOUND), "TEXT NOT FOUND");
  EXPECT_EQ(message_error_text(MESSAGE_END_MARK_MISSING), "End Marker Missing in Text File !");
  EXPECT_EQ(message_error_text(MESSAGE_TOO_MANY_LINES), "Too Many Text Lines in Text File !");
  // Numbers that stand for no load error give an empty text, so a caller may pass on a result
  // without testing it first.
  for (int n : {0, 5, -1}) EXPECT_EQ(message_error_text(n), "") << n;
}

}  // namespace
}  // namespace quilmar::lookup
