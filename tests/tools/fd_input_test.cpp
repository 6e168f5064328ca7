// The input buffer over a file descriptor: lines read through it arrive whole and in
// order, also across the buffer's refills, and a descriptor that cannot be read gives
// the end of the input at once.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <istream>
#include <string>
#include <vector>

#include "tools/fd_input.h"

namespace quilmar::tools {
namespace {

// The lines of text, read back through an FdInput over a temporary file holding it.
std::vector<std::string> lines_through_fd(const std::string& text) {
  std::FILE* file = std::tmpfile();
  EXPECT_NE(file, nullptr);
  if (file == nullptr) return {};
  EXPECT_EQ(std::fwrite(text.data(), 1, text.size(), file), text.size());
  std::fflush(file);
  std::rewind(file);
  FdInput buffer(::fileno(file));
  std::istream in(&buffer);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::fclose(file);
  return lines;
}

TEST(FdInput, GivesEveryLineWhole) {
  const std::string long_line(200 * 1024, 'q');  // longer than the buffer: several refills
  const std::string across = std::string(64 * 1024 - 3, 'a');  // its newline lies near a refill
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {"empty", "", {}},
      {"no final newline", "kneecap\nhouse", {"kneecap", "house"}},
      {"blank lines kept", "a\n\nb\n", {"a", "", "b"}},
      {"a line longer than the buffer", "x\n" + long_line + "\ny\n", {"x", long_line, "y"}},
      {"a line ending at a refill", across + "\nrest\n", {across, "rest"}},
  };
  for (const Case& c : cases) EXPECT_EQ(lines_through_fd(c.text), c.lines) << c.name;
}

TEST(FdInput, HoldsALineOnlyWhenAWholeOneIsRead) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  const std::string written = "one\ntwo\nthr";
  ASSERT_EQ(::write(fds[1], written.data(), written.size()), static_cast<ssize_t>(written.size()));
  FdInput buffer(fds[0]);
  std::istream in(&buffer);
  EXPECT_FALSE(buffer.holds_line());  // nothing read yet
  std::string line;
  ASSERT_TRUE(std::getline(in, line));
  EXPECT_TRUE(buffer.holds_line());  // "two\n" is read
  ASSERT_TRUE(std::getline(in, line));
  EXPECT_FALSE(buffer.holds_line());  // only "thr": the writer has more to send
  ::close(fds[1]);
  ASSERT_TRUE(std::getline(in, line));
  EXPECT_EQ(line, "thr");
  ::close(fds[0]);
}

TEST(FdInput, UnreadableDescriptorEndsTheInput) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  ::close(fds[0]);
  FdInput buffer(fds[0]);  // closed: every read fails
  std::istream in(&buffer);
  std::string line;
  EXPECT_FALSE(std::getline(in, line));
  EXPECT_TRUE(in.eof());
  ::close(fds[1]);
}

}  // namespace
}  // namespace quilmar::tools
