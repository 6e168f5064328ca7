// Terminfo entries of real terminals, read as the backend reads them: their key strings
// decode to the keys they name, and the strings the backend relies on are there.
#include "screen/terminal_capabilities.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

namespace quilmar::screen {
namespace {

// Sets TERM for the test's duration.
class TermVariable {
 public:
  // The old value is copied into a string before setenv, because the pointer from getenv may not
  // outlive a change to the environment. A null value removes TERM altogether.
  explicit TermVariable(const char* value) {
    if (const char* old = std::getenv("TERM")) old_ = old;
    if (value) ::setenv("TERM", value, 1);
    else ::unsetenv("TERM");
  }
  ~TermVariable() {
    if (old_) ::setenv("TERM", old_->c_str(), 1);
    else ::unsetenv("TERM");
  }

 private:
  // Empty means TERM was not set at all, which differs from set to an empty string; the destructor
  // then unsets it again.
  std::optional<std::string> old_;
};

// Returns no value and fills in error when the entry can't be read. TERM must stay changed until
// the read is over, so the guard lives to the end of the function.
std::optional<TerminalCapabilities> read_for(const char* term, std::string& error) {
  TermVariable t(term);
  // /dev/null stands in for the terminal, so the tests also run where there is none.
  const int fd = ::open("/dev/null", O_RDWR);
  auto caps = read_terminal_capabilities(fd, error);
  ::close(fd);
  return caps;
}

class RealTerminal : public ::testing::TestWithParam<const char*> {};

TEST_P(RealTerminal, EveryKeyStringDecodesToItsKey) {
  std::string error;
  const auto caps = read_for(GetParam(), error);
  // Not every machine has every entry installed, so a missing one skips the test.
  if (!caps) GTEST_SKIP() << "no terminfo entry here: " << error;
  ASSERT_FALSE(caps->keys.empty());
  KeyDecoder decoder(caps->keys);
  std::vector<TermKey> named;
  for (const KeySequence& k : caps->keys) {
    std::vector<DecodedKey> got;
    for (char ch : k.bytes)
      for (const DecodedKey& d : decoder.feed(static_cast<unsigned char>(ch))) got.push_back(d);
    // Settles a string that the decoder still holds as a possible start of something longer.
    for (const DecodedKey& d : decoder.timeout()) got.push_back(d);
    // ASSERT, because got[0] is read next.
    ASSERT_EQ(got.size(), 1u) << GetParam() << " key string of length " << k.bytes.size();
    // The decoder leaves out strings without Esc, so these need only yield one key, not the one
    // the entry names.
    if (k.bytes[0] == '\x1b') {
      EXPECT_EQ(got[0], DecodedKey::of(bios_key(k.key, k.modifiers))) << GetParam();
    }
    named.push_back(k.key);
  }
  // Every one of them has F1-F4 and F6-F10 (a VT220 has no F5), and the cursor keys.
  for (TermKey key : {TermKey::F1, TermKey::F4, TermKey::F6, TermKey::F10, TermKey::UP, TermKey::LEFT})
    EXPECT_NE(std::find(named.begin(), named.end(), key), named.end()) << GetParam() << " key " << int(key);
  EXPECT_FALSE(caps->cup.empty());
  // Rows and columns count from 0 here but from 1 in the sequence: 4 and 9 become 5 and 10.
  EXPECT_EQ(caps->move_cursor(4, 9), "\x1b[5;10H");
}

INSTANTIATE_TEST_SUITE_P(Terminals, RealTerminal,
                         ::testing::Values("xterm-256color", "linux", "rxvt-unicode", "screen", "tmux-256color",
                                           "vt220"));

// Here a missing entry is a failure, not a skip.
TEST(TerminalCapabilities, XtermHasWhatTheBackendUses) {
  std::string error;
  const auto caps = read_for("xterm-256color", error);
  ASSERT_TRUE(caps) << error;
  EXPECT_EQ(caps->colours, 256);
  EXPECT_FALSE(caps->enter_alternate.empty());
  EXPECT_FALSE(caps->leave_alternate.empty());
  EXPECT_FALSE(caps->keypad_on.empty());
  EXPECT_FALSE(caps->hide_cursor.empty());
  EXPECT_FALSE(caps->autowrap_off.empty());
  EXPECT_TRUE(caps->xterm_modify_keys);
}

TEST(TerminalCapabilities, LinuxConsoleHasNoAlternateScreenAndEightColours) {
  std::string error;
  const auto caps = read_for("linux", error);
  if (!caps) GTEST_SKIP() << error;
  EXPECT_TRUE(caps->leave_alternate.empty());
  EXPECT_EQ(caps->colours, 8);
  EXPECT_FALSE(caps->xterm_modify_keys);
}

// Reading succeeds even so; a caller must look at cup to learn that the cursor can't be moved.
TEST(TerminalCapabilities, DumbTerminalCannotPlaceTheCursor) {
  std::string error;
  const auto caps = read_for("dumb", error);
  ASSERT_TRUE(caps) << error;
  EXPECT_TRUE(caps->cup.empty());
}

TEST(TerminalCapabilities, UnknownOrMissingTermIsAnError) {
  std::string error;
  EXPECT_FALSE(read_for("no-such-terminal-xyz", error));
  EXPECT_NE(error.find("no-such-terminal-xyz"), std::string::npos) << error;
  // Cleared so that the first message can't satisfy the check on the second.
  error.clear();
  EXPECT_FALSE(read_for(nullptr, error));
  EXPECT_NE(error.find("TERM"), std::string::npos) << error;
}

}  // namespace
}  // namespace quilmar::screen
