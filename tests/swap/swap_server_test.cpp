// The resident swapper's answers, driven by the real calls of quilmar and swapsetup
// (swaplink/swap_link.h) through the real frames, with a host that records its orders.
#include "swap/swap_server.h"

#include <gtest/gtest.h>

#include "swaplink/swap_link.h"
#include "swap_fakes.h"
#include "swaplink/settings_block.h"
#include "text/codepage.h"

namespace quilmar::swap {
namespace {

using platform::Registers;
using swaplink::WireStatus;
using testing::FakeHost;
using testing::MemoryLog;
using testing::ServerMultiplex;
using testing::TempDir;
using Bytes = std::vector<std::uint8_t>;
using Orders = std::vector<std::string>;

// The number a settings record carries in its word-processor field and the status query gives
// back. The fixture starts with this one and the settings tests switch to BRIEF, so a change of
// settings shows up in the answers.
constexpr int WORD_PERFECT = 3;
constexpr int BRIEF = 2;

// Each test gets a started server whose hot key is already bound. Program calls go through call()
// or a ServerMultiplex and so cross the request and reply frames, while requests without registers
// are passed straight to server.answer(). What the server did is then read from three places: the
// returned status, host.orders and log.lines.
class SwapServerTest : public ::testing::Test {
 protected:
  // Starting binds the hot key and so leaves an order in the host. Both records are emptied
  // afterwards, so that a test can compare host.orders with its complete expected list.
  SwapServerTest() : server(host, log, settings_with(dir.dir() + "QUILMAR.EXE"), dir.dir()) {
    std::string problem;
    EXPECT_TRUE(server.start(problem)) << problem;
    host.orders.clear();
    log.lines.clear();
  }

  // Mask 08h with scan code 10h is the key tmux calls M-q, the old key in the tests that rebind or
  // stop. The path is put in upper case with backslashes, so finding the real file depends on the
  // server's own path resolution.
  static SwapSettings settings_with(const std::string& path) {
    return SwapSettings{WORD_PERFECT, 0x08, 0x10, testing::dos_form(path)};
  }

  // A call as a program makes it; returns the registers and ES:DI as it sees them after.
  std::pair<Registers, Bytes> call(Registers regs, Bytes ds_si, Bytes es_di, const std::string& origin = "%7") {
    // The registers and buffers are taken by value and changed in place by the multiplex, so the
    // returned pair is what the calling program would see. The multiplex lives for this one call,
    // which is why its status is copied out to the fixture.
    ServerMultiplex multiplex(server, origin);
    multiplex.call(regs, ds_si, es_di);
    status = multiplex.last_status;
    return {regs, es_di};
  }

  // The closing zero belongs to the identification: the same eight letters without it are refused
  // in the malformed calls below.
  static Bytes identification() { return {'S', 'W', 'A', 'P', 'X', 'X', 'X', 'X', 0}; }
  // The command code goes in byte 0 and its parameter in byte 1, with zeros after them. An
  // answering command writes over the same bytes, so tests compare or read this buffer after the
  // call.
  static Bytes command(std::uint8_t code, std::uint8_t parameter, std::size_t size = 40) {
    Bytes buffer(size, 0);
    buffer[0] = code;
    buffer[1] = parameter;
    return buffer;
  }
  // The zero fill also ends the text, provided it is shorter than the buffer. The text must not be
  // longer than size, since the copy does not check.
  static Bytes text(std::string_view cp437, std::size_t size = 160) {
    Bytes buffer(size, 0);
    std::copy(cp437.begin(), cp437.end(), buffer.begin());
    return buffer;
  }

  // The server is built with the host, the log and the directory's path, so it is declared after
  // them: members are constructed in this order and destroyed in reverse.
  TempDir dir;
  FakeHost host;
  MemoryLog log;
  SwapServer server;
  // Starts as REFUSED, so a test that expects ANSWERED cannot pass without a call having been
  // made.
  WireStatus status = WireStatus::REFUSED;
};

TEST_F(SwapServerTest, QuilmarOpenedOverAPaneLearnsOfAPlainHost) {
  ServerMultiplex multiplex(server, "%7");
  const swaplink::HostLink state = swaplink::swap_startup_call(multiplex, false);
  EXPECT_EQ(state.swap_handle, 0);
  EXPECT_TRUE(state.host_present);
  EXPECT_EQ(state.host_mode, swaplink::HOST_MODE_PLAIN);
  EXPECT_EQ(state.word_processor, WORD_PERFECT);
  // Host mode 1: the translation alone, and no exit keystrokes.
  EXPECT_EQ(swaplink::insertion_text(state, "maison"), "maison");
  EXPECT_FALSE(swaplink::exit_keystrokes_due(state, false));
  swaplink::swap_end_call(multiplex, state.swap_handle);
  EXPECT_TRUE(host.orders.empty());
  // The message after << is evaluated only when the check fails, so front() is not reached on an
  // empty log.
  EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

// An empty origin stands for a program outside any pane. The swapper is still found, with handle
// 0, but no host is reported.
TEST_F(SwapServerTest, QuilmarStartedWithoutAPaneSeesNoHost) {
  ServerMultiplex multiplex(server, "");
  const swaplink::HostLink state = swaplink::swap_startup_call(multiplex, false);
  EXPECT_EQ(state.swap_handle, 0);
  EXPECT_FALSE(state.host_present);
}

TEST_F(SwapServerTest, InsertionTypesTheTranslationIntoTheOriginPaneAsUtf8) {
  ServerMultiplex multiplex(server, "%7");
  const swaplink::HostLink state = swaplink::swap_startup_call(multiplex, false);
  // The program sends CP437, where ó is the single byte A2h; the host must receive the two-byte
  // UTF-8 form.
  const std::string cp437 = text::utf8_to_cp437("acordeón").value();
  swaplink::swap_insert_text(multiplex, state, cp437);
  EXPECT_EQ(multiplex.last_status, WireStatus::ANSWERED);
  EXPECT_EQ(host.orders, (Orders{"type %7 acordeón"}));

  // Every byte from 80h has its character.
  host.orders.clear();
  swaplink::swap_insert_text(multiplex, state, "\x80\xE1\xFF");
  EXPECT_EQ(host.orders, (Orders{"type %7 " + text::cp437_to_utf8("\x80\xE1\xFF")}));
}

// In these register lists the second value is the call number (0000h installation check, 0020h
// command, 0021h text), the third is the handle, and for a text the fifth is its length.
TEST_F(SwapServerTest, InstallationCheckAnswersFfffAndHandleZero) {
  const auto [regs, es_di] = call({0x5453, 0x0000, 0x0000, 0, 0, 0}, identification(), {});
  EXPECT_EQ(status, WireStatus::ANSWERED);
  EXPECT_EQ(regs.ax, 0xFFFF);
  EXPECT_EQ(regs.cx, SWAP_HANDLE);

  // The installation check succeeds without a pane too, because residence does not depend on where
  // the program runs.
  ServerMultiplex multiplex(server, "");
  EXPECT_EQ(swaplink::check_swap_resident(multiplex).swap_resident, 1);
  EXPECT_EQ(swaplink::check_swap_resident(multiplex).swap_handle, 0);
}

TEST_F(SwapServerTest, CommandsAnswerWithCxUnchanged) {
  // These three commands are accepted without any visible effect: registers and buffer come back
  // as sent and the host gets no order. The value 1234h would reveal a register that was cleared
  // instead of kept.
  for (std::uint8_t code : {std::uint8_t{0x06}, std::uint8_t{0x08}, std::uint8_t{0x09}}) {
    const Bytes buffer = command(code, code == 0x06 ? 0x11 : 0x00);
    const auto [regs, es_di] = call({0x5453, 0x0020, 0, 0x1234, 0, 0}, {}, buffer);
    EXPECT_EQ(status, WireStatus::ANSWERED) << int(code);
    EXPECT_EQ(regs, (Registers{0x5453, 0x0020, 0, 0x1234, 0, 0}));
    EXPECT_EQ(es_di, buffer);
  }
  const auto [regs, es_di] = call({0x5453, 0x0020, 0, 0, 0, 0}, {}, command(0x0F, 0x11));
  EXPECT_EQ(regs.cx, 0);
  // The status query answers inside the caller's buffer: the host state replaces the command code
  // in byte 0, and the word processor replaces the parameter in byte 1.
  EXPECT_EQ(es_di[0], STATUS_HOST_PLAIN);
  EXPECT_EQ(es_di[1], WORD_PERFECT);
  EXPECT_TRUE(host.orders.empty());
}

// One call that must be refused. The registers and ES:DI are both the input and the expected
// result, and logged is a fragment that the log must contain, which shows that the call failed for
// the intended reason.
struct Refused {
  const char* what;
  Registers regs;
  Bytes ds_si;
  Bytes es_di;
  std::string origin;
  const char* logged;
};

TEST_F(SwapServerTest, MalformedCallsAreRefusedLoggedAndChangeNothing) {
  // Each case has one thing wrong. The text cases pair a stated length with a buffer: length 3 in
  // a buffer of exactly 3 bytes leaves no room for the closing zero, and length 30 points past a
  // buffer of 20. The text holding a zero is given an explicit length of 4, as the literal would
  // otherwise end at "ab".
  const std::vector<Refused> cases{
      {"another function", {0x1600, 0, 0, 0, 0, 0}, identification(), {}, "%7", "function"},
      {"wrong identification", {0x5453, 0, 0, 0, 0, 0}, {'S', 'W', 'A', 'P', 'Y', 'Y', 'Y', 'Y', 0}, {}, "%7", "SWAPXXXX"},
      {"identification without zero", {0x5453, 0, 0, 0, 0, 0}, {'S', 'W', 'A', 'P', 'X', 'X', 'X', 'X'}, {}, "%7", "SWAPXXXX"},
      {"unknown call", {0x5453, 0x0022, 0, 0, 0, 0}, {}, command(0x0F, 0x11), "%7", "unknown call"},
      {"wrong handle", {0x5453, 0x0020, 1, 0, 0, 0}, {}, command(0x0F, 0x11), "%7", "handle"},
      {"short buffer", {0x5453, 0x0020, 0, 0, 0, 0}, {}, {0x0F}, "%7", "shorter"},
      {"unknown command", {0x5453, 0x0020, 0, 0, 0, 0}, {}, command(0x05, 0x00), "%7", "unknown command 05h"},
      {"text with Enter", {0x5453, 0x0021, 0, 0x0102, 5, 0}, {}, text("exit\r"), "%7", "control"},
      {"text with Esc", {0x5453, 0x0021, 0, 0x0102, 2, 0}, {}, text("a\x1B"), "%7", "control"},
      {"text with Tab", {0x5453, 0x0021, 0, 0x0102, 3, 0}, {}, text("a\tb"), "%7", "control"},
      {"text with DEL", {0x5453, 0x0021, 0, 0x0102, 1, 0}, {}, text("\x7F"), "%7", "control"},
      {"text with a zero inside", {0x5453, 0x0021, 0, 0x0102, 4, 0}, {}, text(std::string_view("ab\0c", 4)), "%7", "control"},
      {"text without its zero", {0x5453, 0x0021, 0, 0x0102, 3, 0}, {}, Bytes{'a', 'b', 'c'}, "%7", "zero"},
      {"text length past the buffer", {0x5453, 0x0021, 0, 0x0102, 30, 0}, {}, text("abc", 20), "%7", "zero"},
      {"text of 128 bytes", {0x5453, 0x0021, 0, 0x0102, 128, 0}, {}, text(std::string(128, 'a')), "%7", "128"},
      {"text with a wrong handle", {0x5453, 0x0021, 1, 0x0102, 3, 0}, {}, text("abc"), "%7", "handle"},
      {"text without a pane", {0x5453, 0x0021, 0, 0x0102, 3, 0}, {}, text("abc"), "", "pane"},
      {"text for a pane name that is not a pane", {0x5453, 0x0021, 0, 0x0102, 3, 0}, {}, text("abc"), "work:1", "pane"},
  };
  for (const Refused& c : cases) {
    // Without this, a line logged for an earlier case could satisfy the check of a later one.
    log.lines.clear();
    const auto [regs, es_di] = call(c.regs, c.ds_si, c.es_di, c.origin);
    EXPECT_EQ(status, WireStatus::REFUSED) << c.what;
    EXPECT_EQ(regs, c.regs) << c.what;
    EXPECT_EQ(es_di, c.es_di) << c.what;
    EXPECT_TRUE(log.mentions(c.logged)) << c.what << ": " << (log.lines.empty() ? "" : log.lines.front());
  }
  EXPECT_TRUE(host.orders.empty()) << host.orders.front();
}

TEST_F(SwapServerTest, TheLongestTextIsTyped) {
  // 127 bytes is the upper limit; 128 is refused among the malformed calls.
  const std::string longest(127, 'e');
  call({0x5453, 0x0021, 0, 0x0102, 127, 0}, {}, text(longest));
  EXPECT_EQ(status, WireStatus::ANSWERED);
  EXPECT_EQ(host.orders, (Orders{"type %7 " + longest}));
}

TEST_F(SwapServerTest, SettingsCommandRebindsTheHotKeyAtOnce) {
  // Brief with Ctrl+Z, as swapsetup's unattended run sends it.
  const auto record = swaplink::make_settings_record(BRIEF, 0x04, 0x2C, swaplink::path_to_keys("\\OPT\\QUILMAR.EXE"));
  ASSERT_TRUE(record);
  ServerMultiplex multiplex(server, "");
  swaplink::swap_send_settings(multiplex, 0, *record);
  EXPECT_EQ(multiplex.last_status, WireStatus::ANSWERED);
  // The new key is bound before the old one is released, so a bind that fails leaves the user with
  // a working key.
  EXPECT_EQ(host.orders, (Orders{"bind C-z", "unbind M-q"}));
  EXPECT_EQ(server.hot_key(), "C-z");
  EXPECT_EQ(server.settings().word_processor, BRIEF);
  EXPECT_EQ(server.settings().lookup_path, "\\OPT\\QUILMAR.EXE");

  // The status query now names the new word processor.
  const auto [regs, es_di] = call({0x5453, 0x0020, 0, 0, 0, 0}, {}, command(0x0F, 0x11));
  EXPECT_EQ(es_di[1], BRIEF);

  // The same key again is bound again, nothing unbound.
  host.orders.clear();
  // Unbinding here would remove the very key that was just bound, so an unchanged key must give a
  // bind alone.
  swaplink::swap_send_settings(multiplex, 0, *record);
  EXPECT_EQ(host.orders, (Orders{"bind C-z"}));
}

TEST_F(SwapServerTest, BadSettingsKeepTheOldKey) {
  ServerMultiplex multiplex(server, "");
  auto record = *swaplink::make_settings_record(BRIEF, 0x04, 0x2C, swaplink::path_to_keys("\\QUILMAR.EXE"));
  record[2] = 4;  // macro count of another row
  swaplink::swap_send_settings(multiplex, 0, record);
  EXPECT_EQ(multiplex.last_status, WireStatus::REFUSED);
  EXPECT_TRUE(log.mentions("macro count"));

  // Ctrl+M is Enter on a terminal: refused before tmux is asked.
  record = *swaplink::make_settings_record(BRIEF, 0x04, 0x32, swaplink::path_to_keys("\\QUILMAR.EXE"));
  swaplink::swap_send_settings(multiplex, 0, record);
  EXPECT_EQ(multiplex.last_status, WireStatus::REFUSED);

  // tmux refuses the key: the old one stays.
  host.bind_works = false;
  record = *swaplink::make_settings_record(BRIEF, 0x04, 0x2C, swaplink::path_to_keys("\\QUILMAR.EXE"));
  swaplink::swap_send_settings(multiplex, 0, record);
  EXPECT_EQ(multiplex.last_status, WireStatus::REFUSED);

  // Three attempts but one order: the first two are refused before the host is asked. The third is
  // recorded because FakeHost notes a bind even when it reports failure, and no unbind follows it.
  EXPECT_EQ(host.orders, (Orders{"bind C-z"}));
  EXPECT_EQ(server.hot_key(), "M-q");
  EXPECT_EQ(server.settings().word_processor, WORD_PERFECT);
}

TEST_F(SwapServerTest, PopupOpensTheResolvedLookUpProgram) {
  const auto program = dir.program("quilmar");
  swaplink::WireRequest request;
  request.kind = swaplink::WireKind::POPUP;
  request.origin = "%4";
  request.client = "/dev/pts/2";
  EXPECT_EQ(server.answer(request).status, WireStatus::ANSWERED);
  EXPECT_EQ(host.orders, (Orders{"popup %4 /dev/pts/2 " + program.string()}));

  host.orders.clear();
  for (auto [origin, client] : {std::pair{"", "/dev/pts/2"}, {"%4", ""}, {"%4", "two words"}, {"4", "/dev/pts/2"}}) {
    request.origin = origin;
    request.client = client;
    EXPECT_EQ(server.answer(request).status, WireStatus::REFUSED) << origin << " " << client;
  }
  EXPECT_TRUE(host.orders.empty());
}

TEST_F(SwapServerTest, PopupWithoutTheProgramTellsTheClient) {
  swaplink::WireRequest request;
  request.kind = swaplink::WireKind::POPUP;
  request.origin = "%4";
  request.client = "/dev/pts/2";
  EXPECT_EQ(server.answer(request).status, WireStatus::REFUSED);
  EXPECT_EQ(host.orders, (Orders{"tell /dev/pts/2 " + std::string(LOOKUP_MISSING_MESSAGE)}));
  EXPECT_TRUE(log.mentions("not found"));

  // A file that cannot be run is no program either.
  host.orders.clear();
  const auto file = dir.path() / "quilmar";
  std::ofstream(file) << "data";
  ::chmod(file.c_str(), 0600);
  EXPECT_EQ(server.answer(request).status, WireStatus::REFUSED);
}

// The word at the pane's cursor goes back in CP437, without what CP437 cannot show.
TEST_F(SwapServerTest, CursorWordIsAnsweredInCp437) {
  struct Case {
    const char* what;
    std::string pane_word;  // UTF-8
    std::string cp437;
  };
  const Case cases[] = {
      {"plain", "house", "house"},
      {"accents", "caf\xC3\xA9", "caf\x82"},
      {"a letter CP437 lacks", "Gda\xC5\x84sk", "Gdask"},
      {"no word", "", ""},
      {"controls never pass", "a\x1B[2Jb\r", "a[2Jb"},
      {"longer than the buffer", std::string(200, 'x'), std::string(swaplink::WIRE_BUFFER_LIMIT, 'x')},
  };
  for (const Case& c : cases) {
    host.word.word = c.pane_word;
    host.orders.clear();
    swaplink::WireRequest request;
    request.kind = swaplink::WireKind::CURSOR_WORD;
    request.origin = "%4";
    const swaplink::WireReply reply = server.answer(request);
    EXPECT_EQ(reply.status, WireStatus::ANSWERED) << c.what;
    EXPECT_EQ(std::string(reply.es_di.begin(), reply.es_di.end()), c.cp437) << c.what;
    EXPECT_EQ(host.orders, (Orders{"word %4"})) << c.what;
    EXPECT_TRUE(swaplink::encode_reply(reply)) << c.what;
  }
}

TEST_F(SwapServerTest, CursorWordNeedsAPane) {
  host.word.word = "house";
  swaplink::WireRequest request;
  request.kind = swaplink::WireKind::CURSOR_WORD;
  for (const char* origin : {"", "4", "%", "%4;x"}) {
    request.origin = origin;
    EXPECT_EQ(server.answer(request).status, WireStatus::REFUSED) << origin;
  }
  EXPECT_TRUE(host.orders.empty());
  EXPECT_TRUE(log.mentions("cursor word without a pane"));
}

TEST_F(SwapServerTest, RemoveRequestMarksTheServerAndStopUnbindsOnce) {
  swaplink::WireRequest request;
  request.kind = swaplink::WireKind::REMOVE;
  EXPECT_FALSE(server.removal_requested());
  EXPECT_EQ(server.answer(request).status, WireStatus::ANSWERED);
  EXPECT_TRUE(server.removal_requested());
  server.stop();
  server.stop();
  EXPECT_EQ(host.orders, (Orders{"unbind M-q"}));
}

TEST(SwapServerStartTest, AHotKeyWithoutTmuxKeyIsNotBound) {
  FakeHost host;
  MemoryLog log;
  // Mask 00h holds neither Alt nor Ctrl, so start() fails before the host gets a bind order.
  SwapServer server(host, log, {WORD_PERFECT, 0x00, 0x10, "\\QUILMAR.EXE"}, "/");
  std::string problem;
  EXPECT_FALSE(server.start(problem));
  EXPECT_NE(problem.find("Alt or Ctrl"), std::string::npos);
  EXPECT_TRUE(host.orders.empty());

  // This key is valid but the host refuses it; the problem text must then name the key, so that
  // the user knows which one to change.
  SwapServer refused_by_tmux(host, log, {WORD_PERFECT, 0x08, 0x10, "\\QUILMAR.EXE"}, "/");
  host.bind_works = false;
  EXPECT_FALSE(refused_by_tmux.start(problem));
  EXPECT_NE(problem.find("M-q"), std::string::npos);
}

TEST(LookupProgramTest, DosPathsResolveToTheExecutable) {
  TempDir dir;
  // The mixed-case directory is reached through an all-capitals path, so every component has to
  // match without regard to case. It must exist before the program file is written into it.
  std::filesystem::create_directories(dir.path() / "Tools");
  const auto program = dir.program("Tools/quilmar");
  EXPECT_EQ(find_lookup_program(testing::dos_form(dir.dir()) + "TOOLS\\QUILMAR.EXE", "/"), program.string());
  // Relative paths start from the program directory.
  EXPECT_EQ(find_lookup_program("TOOLS\\QUILMAR.EXE", dir.dir()), program.string());
  // A drive letter without a backslash after it leaves the path relative, so it resolves like the
  // line above.
  EXPECT_EQ(find_lookup_program("C:TOOLS\\QUILMAR.EXE", dir.dir()), program.string());
  EXPECT_FALSE(find_lookup_program("\\NOWHERE\\QUILMAR.EXE", dir.dir()));
  EXPECT_FALSE(find_lookup_program("TOOLS", dir.dir()));  // a directory
}

}  // namespace
}  // namespace quilmar::swap
