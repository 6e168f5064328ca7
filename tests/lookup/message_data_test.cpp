// The bundled message file: quilmar-messages run on data/messages gives a QUILMAR.TXT
// whose five sections hold every line the screens draw, within the widths they draw,
// and the QUILMAR.TXT of this build is that file. Also the tool's own behaviour:
// conversion to code page 437 with CR LF, and its errors.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "lookup/message_file.h"
#include "program_rig.h"

namespace quilmar::lookup {
namespace {

namespace fs = std::filesystem;

// Serves as the number of source files expected in data/messages and as the number of sections in
// the result. Sections are numbered from 0, so 0 to 4 must load and 5 is the first that must not
// exist.
constexpr int SECTION_COUNT = 5;
constexpr std::size_t CENTRED_WIDTH = 73;  // inside of the main and help windows
constexpr std::size_t NAME_WIDTH = 14;     // columns 4 to 17 of the main window
constexpr int HELP_LINES = 16;             // rows of the help window

// Follows the link to the running test binary, so the result does not depend on the working
// directory. The binary has to lie one directory below the build root, since the first parent_path
// drops its name and the second that directory.
fs::path build_dir() { return fs::read_symlink("/proc/self/exe").parent_path().parent_path(); }
// Three steps up from this file: tests/lookup, tests, then the source root. Moving the file to
// another depth means changing the number of steps.
fs::path source_dir() { return fs::path(__FILE__).parent_path().parent_path().parent_path(); }

// Binary mode keeps CR LF as two bytes. A file that cannot be opened yields an empty string, so a
// caller that needs content has to check for it.
std::string read_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

struct RunResult {
  // The tool's exit code, or -1 when popen fails or the command does not exit normally.
  int status;
  std::string output;  // stdout and stderr
};

// Runs quilmar-messages of this build with arguments made of the test's own paths.
RunResult run_tool(const std::vector<fs::path>& arguments) {
  // The quotes keep a path with blanks in it one argument for the shell.
  std::string command = "'" + (build_dir() / "quilmar-messages").string() + "'";
  for (const fs::path& argument : arguments) command += " '" + argument.string() + "'";
  // popen passes on stdout only, so stderr is joined to it to catch warnings and errors.
  command += " 2>&1";
  RunResult result{-1, {}};
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return result;
  std::array<char, 256> chunk;
  // Reads up to end of file before pclose, so that the tool can write all its output and is not
  // cut off by a closed pipe.
  std::size_t n;
  while ((n = std::fread(chunk.data(), 1, chunk.size(), pipe)) > 0) result.output.append(chunk.data(), n);
  const int status = ::pclose(pipe);
  // pclose returns a wait status, not the exit code: the exit code has to be taken out with
  // WEXITSTATUS, which is meaningful only after a normal exit.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

class MessageDataTest : public ::testing::Test {
 protected:
  // A fatal failure in SetUp keeps the test body from running, so a tool that was not built shows
  // as this one message and not as a string of odd results.
  void SetUp() override {
    ASSERT_TRUE(fs::exists(build_dir() / "quilmar-messages")) << "quilmar-messages is not built";
  }

  fs::path write(const std::string& name, std::string_view bytes) {
    temp_.write(name, bytes);
    return dir_ / name;
  }

  // The message file the build writes: every data/messages/*.txt, in sorted order.
  fs::path generate_bundled_file() {
    std::vector<fs::path> sources;
    for (const auto& entry : fs::directory_iterator(source_dir() / "data" / "messages")) {
      if (entry.path().extension() == ".txt") sources.push_back(entry.path());
    }
    // directory_iterator gives no fixed order, while the order of the arguments decides which
    // section gets which number and the byte comparison with the built file.
    std::sort(sources.begin(), sources.end());
    EXPECT_EQ(sources.size(), static_cast<std::size_t>(SECTION_COUNT));
    const fs::path output = dir_ / "QUILMAR.TXT";
    // The tool takes its output path first and the sources after it. It goes in after the sort and
    // the count, so it affects neither.
    sources.insert(sources.begin(), output);
    const RunResult result = run_tool(sources);
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_EQ(result.output, "") << "the sources should give no warnings";
    return output;
  }

  testing::TempDir temp_;
  // Initialised from temp_, so it must stay declared after it: members are initialised in the
  // order of their declaration.
  const fs::path dir_ = temp_.path();
};

TEST_F(MessageDataTest, EverySectionHoldsTheLinesTheScreensDraw) {
  const fs::path file = generate_bundled_file();
  MessageTable table;
  for (int section = 0; section < SECTION_COUNT; ++section) {
    SCOPED_TRACE("section " + std::to_string(section));
    // ASSERT and not EXPECT: the checks below have no meaning for a section that did not load.
    ASSERT_EQ(table.load_message_section(section, file.string()), MESSAGE_LOADED);

    for (int n = 0; n < HELP_FIRST_LINE; ++n) EXPECT_TRUE(table.find_line(n)) << "line " << n << " missing";

    // Made anew for each section, so names are compared within one section only. A duplicate is
    // not inserted and leaves the size below 5.
    std::set<std::string_view> names;
    for (int n = 0; n < 5; ++n) {
      EXPECT_LE(table.message_line(n).size(), NAME_WIDTH) << "name " << n << ": " << table.message_line(n);
      names.insert(table.message_line(n));
    }
    EXPECT_EQ(names.size(), 5u) << "the five names differ";

    // Lines centred in a window are not drawn at all when wider than its inside.
    for (int n : {5, 6, 7, 8, 9, 10, 11, 14, 15, 16, 17}) {
      EXPECT_LE(table.message_line(n).size(), CENTRED_WIDTH) << "line " << n << ": " << table.message_line(n);
    }
    // Lines shown only when longer than one character.
    for (int n : {8, 10, 17}) EXPECT_GT(table.message_line(n).size(), 1u) << "line " << n;

    for (int i = 0; i < HELP_LINES; ++i) {
      const auto line = table.help_line(i);
      // Has to be fatal, because the next line dereferences the optional.
      ASSERT_TRUE(line) << "help line " << i << " missing";
      EXPECT_LE(line->size(), CENTRED_WIDTH) << "help line " << i << ": " << *line;
    }
    // Help lines are numbered from 0, so 16 is the first number past the window's rows 0 to 15.
    EXPECT_FALSE(table.help_line(HELP_LINES)) << "more help lines than the help window shows";

    for (int n = 0; n < table.line_count(); ++n) {
      const std::string_view line = table.message_line(n);
      // Without the cast, a CP437 letter such as 0x82 would be negative where char is signed, and
      // would count as a control character.
      EXPECT_TRUE(std::none_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }))
          << "control character in line " << n;
    }
  }
  // One number past the last section: shows that the file holds no more than the five.
  EXPECT_EQ(table.load_message_section(SECTION_COUNT, file.string()), MESSAGE_SECTION_NOT_FOUND);
}

TEST_F(MessageDataTest, FileIsCodePage437WithCrLfLineEnds) {
  const std::string bytes = read_bytes(generate_bundled_file());
  // An empty string would pass the loop below without a single check.
  ASSERT_FALSE(bytes.empty());
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n') {
      ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << "LF without CR at byte " << i;
    }
    if (bytes[i] == '\r') {
      ASSERT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n') << "lone CR at byte " << i;
    }
  }
  EXPECT_TRUE(bytes.ends_with("\r\n"));
  // Accented letters arrive as their CP437 codes: "Français" in the French section.
  EXPECT_NE(bytes.find("Fran\x87" "ais"), std::string::npos);
  // C3 is the first byte of the UTF-8 form of U+00C0 to U+00FF, the range of most accented Latin
  // letters, so one left over means a letter was copied unconverted.
  EXPECT_EQ(bytes.find("\xC3"), std::string::npos) << "UTF-8 left in the file";
}

TEST_F(MessageDataTest, BuildsQuilmarTxtFromTheSources) {
  const fs::path built = build_dir() / "QUILMAR.TXT";
  if (!fs::exists(built)) GTEST_SKIP() << built << " not written yet (target quilmar_data)";
  // Compares with == inside EXPECT_TRUE, so a failure prints the message below and not the
  // contents of both files.
  EXPECT_TRUE(read_bytes(built) == read_bytes(generate_bundled_file()))
      << built << " differs from the sources in data/messages: rebuild quilmar_data";
}

TEST_F(MessageDataTest, ToolConvertsAndJoinsItsInputs) {
  // Mixes a byte order mark, LF and CR LF. The mark must vanish, both line ends become CR LF, and
  // the letters é, à and ß become 82, 85 and E1.
  const fs::path first = write("first.txt", "\xEF\xBB\xBF##### A\nline\r\nd\xC3\xA9j\xC3\xA0 vu \xC3\x9F\n@@@@@\n");
  // Ends without a line end. The tool has to add one, or the next input's first line would run on
  // from the end mark.
  const fs::path second = write("second.txt", "##### B\n\xC2\xAB x \xC2\xBB\n@@@@@");
  const fs::path output = dir_ / "OUT.TXT";
  const RunResult result = run_tool({output, first, second});
  EXPECT_EQ(result.status, 0) << result.output;
  EXPECT_EQ(read_bytes(output), "##### A\r\nline\r\nd\x82j\x85 vu \xE1\r\n@@@@@\r\n##### B\r\n\xAE x \xAF\r\n@@@@@\r\n");
}

TEST_F(MessageDataTest, ToolRefusesCharactersCodePage437Lacks) {
  struct Case {
    const char* name;
    std::string source;
    std::string message;
  };
  // Line numbers in the messages count from 1. In the malformed case C3 announces a second byte,
  // but "(" cannot be one, and only the C3 is reported.
  const Case cases[] = {
      {"missing character", "##### A\n\xC5\x93uvre\n", "bad.txt:2: character \xC5\x93 (U+0153) has no code page 437 form\n"},
      {"capital with grave", "ok\nok\n\xC3\x80 la carte\n", "bad.txt:3: character \xC3\x80 (U+00C0) has no code page 437 form\n"},
      {"malformed UTF-8", "\xC3(\n", "bad.txt:1: malformed UTF-8: C3\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path output = dir_ / "OUT.TXT";
    // Removes what an earlier case may have left, so that the check below speaks of this run
    // alone.
    fs::remove(output);
    const fs::path source = write("bad.txt", c.source);
    const RunResult result = run_tool({output, source});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.output, source.parent_path().string() + "/" + c.message);
    EXPECT_FALSE(fs::exists(output)) << "no output after an error";
  }

  // Exit code 2 stands for a wrong call, 1 for an input that cannot be read or converted.
  EXPECT_EQ(run_tool({dir_ / "OUT.TXT"}).status, 2) << "usage without inputs";
  EXPECT_EQ(run_tool({dir_ / "OUT.TXT", dir_ / "absent.txt"}).status, 1);
  EXPECT_EQ(run_tool({dir_ / "OUT.TXT", dir_}).status, 1) << "a directory is no source";
}

TEST_F(MessageDataTest, ToolWarnsOfLinesTheLoaderWouldSplit) {
  const fs::path output = dir_ / "OUT.TXT";
  const fs::path source = write("long.txt", std::string(80, 'x') + "\n" + std::string(79, 'y') + "\n");
  const RunResult result = run_tool({output, source});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.output, source.string() + ":1: warning: line of 80 characters is read as more than one message line\n");
}

}  // namespace
}  // namespace quilmar::lookup
