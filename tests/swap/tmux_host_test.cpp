// The tmux commands of the swapper: argument vectors only, quoting of the two shell
// texts, the ';' rule of tmux's parser; and, when tmux is installed, what a private tmux
// server makes of them.
#include "swap/tmux_host.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "swap_fakes.h"

namespace quilmar::swap {
namespace {

using Command = std::vector<std::string>;
using testing::RecordingRunner;

// The program path holds both a space and an apostrophe, so each script built from it shows
// whether the quoting holds. The third path is the one that reaches the popup as XDG_RUNTIME_DIR.
const TmuxHostPaths PATHS{"/opt/it's here/swap", "/run/user/1000/quilmar/swap-1000-00ff.sock", "/run/user/1000"};

TEST(TmuxHostTest, ArgumentsEndingInASemicolonSurviveTmuxsParser) {
  // tmux reads a semicolon at the end of an argument as the separator between two commands, so
  // just that one gets a backslash: "a;" becomes "a\;", while ";a" and "a;b" stay as given. A
  // backslash already in front of it counts as text, not as an escape, so "a\;" gains a second
  // one.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"abc", "abc"}, {"", ""}, {"a;", "a\\;"}, {";", "\\;"}, {"a\\;", "a\\\\;"}, {";a", ";a"}, {"a;b", "a;b"},
  };
  for (const auto& [given, expected] : cases) EXPECT_EQ(tmux_argument(given), expected) << given;
}

TEST(TmuxHostTest, ShellQuotingAndSafePaths) {
  EXPECT_EQ(shell_quote("/usr/bin/swap"), "'/usr/bin/swap'");
  // Nothing can be escaped inside single quotes, so an apostrophe closes the quoted text, adds an
  // escaped apostrophe and opens a new quoted text.
  EXPECT_EQ(shell_quote("/a b/it's"), "'/a b/it'\\''s'");
  EXPECT_EQ(shell_quote("$(rm -rf ~)`x`"), "'$(rm -rf ~)`x`'");
  // Spaces and apostrophes are accepted because shell_quote can carry them. The refused paths
  // below are relative, empty, hold a control character such as newline or 7Fh, or hold "#(",
  // which tmux would expand itself before any shell sees the quotes.
  EXPECT_TRUE(tmux_safe_path("/home/writer/My Programs/it's/swap"));
  EXPECT_FALSE(tmux_safe_path("relative/swap"));
  EXPECT_FALSE(tmux_safe_path(""));
  EXPECT_FALSE(tmux_safe_path("/opt/#(reboot)/swap"));
  EXPECT_FALSE(tmux_safe_path("/opt/a\nb"));
  EXPECT_FALSE(tmux_safe_path("/opt/a\x7F"));
}

TEST(TmuxHostTest, HotKeyRunsTheSwapperWithTmuxsOwnNamesOfPaneAndClient) {
  RecordingRunner runner;
  TmuxHost host(runner, PATHS);
  EXPECT_TRUE(host.bind_hot_key("M-q"));
  EXPECT_TRUE(host.unbind_hot_key("M-q"));
  // The program, socket and key name are quoted when the script is built. Pane and client are left
  // as formats that tmux fills in when the key is pressed, with q: escaping them for the shell.
  // The redirections keep run-shell from having output to show in the pane.
  const std::string script =
      "exec '/opt/it'\\''s here/swap' --popup '/run/user/1000/quilmar/swap-1000-00ff.sock' "
      "#{q:pane_id} #{q:client_name} 'M-q' </dev/null >/dev/null 2>&1";
  // The whole script travels as one element of the argument vector. -n binds the key without
  // tmux's prefix key, so unbind-key needs -n too in order to hit the same key table.
  EXPECT_EQ(runner.ran, (std::vector<Command>{{"bind-key", "-n", "M-q", "run-shell", "-b", script},
                                              {"unbind-key", "-n", "M-q"}}));
  EXPECT_EQ(popup_script(PATHS, "M-q"), script);
}

TEST(TmuxHostTest, TextIsOneLiteralArgumentAfterTheOptions) {
  RecordingRunner runner;
  TmuxHost host(runner, PATHS);
  // The text starts like an option and holds a semicolon in its middle. "--" stops option parsing,
  // -l stops tmux from reading the text as key names, and the inner semicolon needs no backslash.
  host.type_text("%3", "-n $(x); é");
  EXPECT_EQ(runner.ran, (std::vector<Command>{{"send-keys", "-t", "%3", "-l", "--", "-n $(x); é"}}));
}

TEST(TmuxHostTest, ProfileKeysAreKeyNamesWithTheirCount) {
  RecordingRunner runner;
  TmuxHost host(runner, PATHS);
  EXPECT_TRUE(host.send_keys("%3", KeyOrder::named({"Delete"}, 5)));
  EXPECT_TRUE(host.send_keys("%3", KeyOrder::named({"C-x", "r", "t"})));
  EXPECT_TRUE(host.send_keys("%3", KeyOrder::typed("\"_5s")));
  EXPECT_EQ(runner.ran, (std::vector<Command>{{"send-keys", "-t", "%3", "-N", "5", "Delete"},
                                              {"send-keys", "-t", "%3", "C-x", "r", "t"},
                                              {"send-keys", "-t", "%3", "-l", "--", "\"_5s"}}));
}

TEST(TmuxHostTest, PaneAndClientAsTmuxTellsOfThem) {
  RecordingRunner runner;
  TmuxHost host(runner, PATHS);
  runner.answers = {"12\t3\t24\t\tvim\n", "-- INSERT --   1,13  All\n", "80 24\n", "wide\n", "7\tx\n"};
  const auto now = host.pane_now("%3");
  ASSERT_TRUE(now);
  EXPECT_EQ(now->cursor_x, 12);
  EXPECT_EQ(now->cursor_y, 3);
  EXPECT_EQ(now->height, 24);
  EXPECT_EQ(now->mode, "");
  EXPECT_EQ(now->command, "vim");
  EXPECT_EQ(now->last_line, "-- INSERT --   1,13  All");
  // The last line is the pane's 24th.
  EXPECT_EQ(runner.asked.at(1), (Command{"capture-pane", "-p", "-t", "%3", "-S", "23", "-E", "23"}));
  const auto size = host.client_size("/dev/pts/2");
  ASSERT_TRUE(size);
  EXPECT_EQ(size->width, 80);
  EXPECT_EQ(size->height, 24);
  EXPECT_EQ(runner.asked.at(2), (Command{"display-message", "-p", "-c", "/dev/pts/2", "#{client_width} #{client_height}"}));
  // Answers that are no numbers tell nothing.
  EXPECT_FALSE(host.client_size("/dev/pts/2"));
  EXPECT_FALSE(host.pane_now("%3"));
  EXPECT_FALSE(host.pane_now("%3"));  // no answer at all
}

TEST(TmuxHostTest, PopupCarriesPaneProgramAndRuntimeDirInItsEnvironment) {
  RecordingRunner runner;
  TmuxHost host(runner, PATHS);
  EXPECT_TRUE(host.open_popup({"%3", "/dev/pts/2", "/opt/quilmar/quilmar"}));
  ASSERT_EQ(runner.spawned.size(), 1u);
  const Command expected{"display-popup", "-c", "/dev/pts/2", "-t", "%3", "-E", "-B", "-w", "80", "-h", "25",
                         "-x", "#{pane_left}", "-y", "#{e|+:#{pane_top},25}",
                         "-e", "QUILMAR_ORIGIN_PANE=%3",
                         "-e", "QUILMAR_LOOKUP_PROGRAM=/opt/quilmar/quilmar",
                         "-e", "XDG_RUNTIME_DIR=/run/user/1000",
                         "exec '/opt/it'\\''s here/swap' --lookup"};
  EXPECT_EQ(runner.spawned.front(), expected);
  // A client of 24 rows gets a popup of 24.
  EXPECT_TRUE(host.open_popup({"%3", "/dev/pts/2", "/opt/quilmar/quilmar", 80, 24}));
  ASSERT_EQ(runner.spawned.size(), 2u);
  EXPECT_EQ(runner.spawned.back().at(10), "24");
  EXPECT_EQ(runner.spawned.back().at(14), "#{e|+:#{pane_top},24}");
  // A program path that tmux could read as a format is not handed over.
  EXPECT_FALSE(host.open_popup({"%3", "/dev/pts/2", "/opt/#(id)/quilmar"}));
  EXPECT_EQ(runner.spawned.size(), 2u);
}

// A tmux server of the test's own, with one pane running cat.
class PrivateTmux {
 public:
  // The socket lies in the test's own directory and the configuration is /dev/null, so neither a
  // running tmux server nor the user's settings can affect the results. ok_ stays false when tmux
  // is missing or fails to start, and the tests then skip.
  PrivateTmux() {
    socket_ = (dir_.path() / "tmux").string();
    ok_ = system_quiet("tmux -S " + socket_ + " -f /dev/null new-session -d -x 80 -y 5 cat") == 0;
  }
  // A destructor's body runs before the members are destroyed, so the server is stopped while the
  // directory of its socket still exists.
  ~PrivateTmux() { system_quiet("tmux -S " + socket_ + " kill-server"); }
  bool ok() const { return ok_; }
  const std::string& socket() const { return socket_; }
  // The command is pasted into a shell line, so callers must quote formats such as '#{pane_id}'
  // themselves. Errors are dropped: a failed command gives whatever it printed on standard output,
  // often an empty string.
  std::string output(const std::string& command) const {
    std::string out;
    if (FILE* pipe = ::popen(("tmux -S " + socket_ + " " + command + " 2>/dev/null").c_str(), "r")) {
      std::array<char, 256> buffer;
      while (std::fgets(buffer.data(), buffer.size(), pipe)) out += buffer.data();
      ::pclose(pipe);
    }
    return out;
  }

 private:
  static int system_quiet(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()); }
  testing::TempDir dir_;
  std::string socket_;
  bool ok_ = false;
};

TEST(SystemTmuxTest, TypedTextArrivesAsItStands) {
  PrivateTmux tmux;
  if (!tmux.ok()) GTEST_SKIP() << "tmux is not available";
  // The printed pane id ends in a newline, which must go before the id can serve as a -t target.
  std::string pane = tmux.output("display-message -p '#{pane_id}'");
  while (!pane.empty() && pane.back() == '\n') pane.pop_back();
  SystemTmux runner(tmux.socket(), -1);
  TmuxHost host(runner, PATHS);
  // The first text ends in a semicolon and the second has one in its middle, so both sides of the
  // semicolon rule meet the real parser. The two texts must arrive joined, with nothing added
  // between them.
  EXPECT_TRUE(host.type_text(pane, "-l x;"));
  EXPECT_TRUE(host.type_text(pane, " $(id) ; \\; é#{pane_id}"));
  EXPECT_FALSE(host.type_text("%999", "nowhere"));
  std::string shown;
  // The pane is drawn some time after send-keys returns, so the screen is polled for up to 100
  // times 20 ms, about two seconds.
  for (int tries = 0; tries < 100; ++tries) {
    shown = tmux.output("capture-pane -p");
    if (shown.find("é") != std::string::npos) break;
    ::usleep(20000);
  }
  // No Enter was sent, so the first row is the terminal's echo of the typed text. $(id) and
  // #{pane_id} stand there unexpanded, which shows that neither a shell nor tmux's formats touched
  // them.
  EXPECT_EQ(shown.substr(0, shown.find('\n')), "-l x; $(id) ; \\; é#{pane_id}");
  // The binding as tmux keeps it.
  EXPECT_TRUE(host.bind_hot_key("M-q"));
  EXPECT_NE(tmux.output("list-keys -T root M-q").find("--popup"), std::string::npos);
  EXPECT_TRUE(host.unbind_hot_key("M-q"));
  EXPECT_EQ(tmux.output("list-keys -T root M-q").find("--popup"), std::string::npos);
}

// The word at the cursor as a real tmux shows the pane: after typed text, in copy mode
// at the copy cursor, and a selection.
TEST(SystemTmuxTest, WordAtTheCursorOfARealPane) {
  PrivateTmux tmux;
  if (!tmux.ok()) GTEST_SKIP() << "tmux is not available";
  tmux.output("set -g mode-keys emacs");
  std::string pane = tmux.output("display-message -p '#{pane_id}'");
  while (!pane.empty() && pane.back() == '\n') pane.pop_back();
  SystemTmux runner(tmux.socket(), -1);
  TmuxHost host(runner, PATHS);
  ASSERT_TRUE(host.type_text(pane, "we bought a (maison),"));
  for (int tries = 0; tries < 100 && tmux.output("capture-pane -p").find("(maison),") == std::string::npos; ++tries)
    ::usleep(20000);
  EXPECT_EQ(host.cursor_word(pane).word, "maison");

  // Copy mode: the copy cursor on "bought", then "bought" selected, then a selection
  // that crosses into the punctuation.
  tmux.output("copy-mode -t " + pane);
  tmux.output("send-keys -t " + pane + " -X start-of-line");
  for (int i = 0; i < 4; ++i) tmux.output("send-keys -t " + pane + " -X cursor-right");
  EXPECT_EQ(host.cursor_word(pane).word, "bought");
  tmux.output("send-keys -t " + pane + " -X cursor-left");
  tmux.output("send-keys -t " + pane + " -X begin-selection");
  for (int i = 0; i < 6; ++i) tmux.output("send-keys -t " + pane + " -X cursor-right");
  EXPECT_EQ(host.cursor_word(pane).word, "bought");
  for (int i = 0; i < 5; ++i) tmux.output("send-keys -t " + pane + " -X cursor-right");
  EXPECT_EQ(host.cursor_word(pane).word, "bought a (m");
  EXPECT_EQ(host.cursor_word("%999").word, "");
}

// output() against a stand-in tmux on PATH: what it printed, nothing when it failed or
// printed too much.
TEST(SystemTmuxTest, OutputIsWhatTheCommandPrinted) {
  testing::TempDir dir;
  const auto fake = dir.path() / "tmux";
  std::ofstream(fake) << "#!/bin/sh\n"
                         "shift 2\n"  // -S SOCKET
                         "case \"$1\" in\n"
                         "  echo) shift; printf '%s|' \"$@\" ;;\n"
                         "  fail) echo partial; exit 3 ;;\n"
                         "  flood) head -c 200000 /dev/zero | tr '\\0' x ;;\n"
                         "esac\n";
  ::chmod(fake.c_str(), 0700);
  const char* old_path = std::getenv("PATH");
  // The value is copied because the setenv below may invalidate the pointer that getenv returned.
  const std::string saved = old_path ? old_path : "";
  ::setenv("PATH", (dir.path().string() + ":" + saved).c_str(), 1);
  SystemTmux runner("/nowhere", -1);
  // The script prints its arguments raw, so the backslash that the runner adds to a final
  // semicolon is visible here; a real tmux would remove it. "a b" stays one argument and $(id) is
  // not run, so no shell stands between.
  EXPECT_EQ(runner.output({"echo", "a b", "$(id)", "x;"}), "a b|$(id)|x\\;|");
  // The script prints "partial" before exiting with 3. Output of a failed command is discarded,
  // not returned in part.
  EXPECT_EQ(runner.output({"fail"}), std::nullopt);
  EXPECT_EQ(runner.output({"flood"}), std::nullopt);
  ::setenv("PATH", saved.c_str(), 1);
}

}  // namespace
}  // namespace quilmar::swap
