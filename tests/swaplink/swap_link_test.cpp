// The swapper link: every call checked register by register and byte by byte, in order,
// against a recording transport that answers as a resident SWAP would.
#include "swaplink/swap_link.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quilmar::swaplink {
namespace {

using platform::RecordingMultiplex;
using platform::Registers;
using Bytes = std::vector<std::uint8_t>;

// DX, SI and DI default to zero, so an expectation that leaves them out still demands zero there,
// because expect_call compares the whole register block.
Registers regs(std::uint16_t ax, std::uint16_t bx, std::uint16_t cx, std::uint16_t dx = 0, std::uint16_t si = 0,
               std::uint16_t di = 0) {
  return Registers{ax, bx, cx, dx, si, di};
}

// Nine bytes with the closing zero; since expect_check compares sizes as well as contents, a check
// sent without the terminator would fail.
Bytes identification() { return Bytes{'S', 'W', 'A', 'P', 'X', 'X', 'X', 'X', 0}; }

// Bytes after the command and its parameter stay zero, so comparing against this buffer also
// catches stray data behind them. The size must be at least 2.
Bytes command_buffer(std::uint8_t command, std::uint8_t parameter, std::size_t size = COMMAND_BUFFER_SIZE) {
  Bytes buffer(size, 0);
  buffer[0] = command;
  buffer[1] = parameter;
  return buffer;
}

Bytes text_buffer(std::string_view text) {
  // The copy below has no bound of its own, so the text must fit TEXT_BUFFER_SIZE; what it leaves
  // over stays zero.
  Bytes buffer(TEXT_BUFFER_SIZE, 0);
  std::copy(text.begin(), text.end(), buffer.begin());
  return buffer;
}

// Uses non-fatal checks, so one failing call reports registers and both buffers together. An empty
// ds_si or es_di demands that nothing was recorded for that pointer.
void expect_call(const RecordingMultiplex::Call& call, const Registers& expected_regs, const Bytes& ds_si,
                 const Bytes& es_di) {
  // std::hex stays in force on the stream, so the registers after AX print in hexadecimal too.
  EXPECT_EQ(call.regs, expected_regs) << "ax " << std::hex << call.regs.ax << " bx " << call.regs.bx << " cx "
                                      << call.regs.cx << " dx " << call.regs.dx << " si " << call.regs.si
                                      << " di " << call.regs.di;
  EXPECT_EQ(call.ds_si, ds_si);
  EXPECT_EQ(call.es_di, es_di);
}

// The installation check exactly as both programs make it.
void expect_check(const RecordingMultiplex::Call& call) {
  expect_call(call, regs(0x5453, 0x0000, 0x0000), identification(), {});
}

// A resident SWAP whose check hands back extra register values, so that a command that
// reuses the returned block shows them.
RecordingMultiplex resident_swap(std::uint8_t status, std::uint8_t word_processor, std::uint16_t handle = 1) {
  // Replies are handed out in the order they are queued, one per call. DX and SI differ in each,
  // so a value seen in a later call shows which reply it came from: 1234h from the check, 5678h
  // from the first command.
  RecordingMultiplex swap;
  swap.add_reply({regs(0xFFFF, 0x0000, handle, 0x1234, 0x0042, 0x0009), {}});
  // The two buffer bytes answer the first command after the check: the status, then the word
  // processor number.
  swap.add_reply({regs(0x5453, 0x0020, handle, 0x5678, 0x0043, 0x0000), {status, word_processor}});
  swap.add_reply({regs(0x5453, 0x0020, handle, 0x9ABC, 0x0044, 0x0000), {}});
  swap.add_reply({regs(0x5453, 0x0020, handle, 0xDEF0, 0x0045, 0x0000), {}});
  return swap;
}

TEST(SwapStartup, AbsentSwapIsTheCheckOnly) {
  struct Case {
    const char* name;
    bool answer;
    Registers reply;
  };
  // Startup accepts handles 0 and 1 alone; 2 and FFFFh count as absent here although AX is FFFFh.
  // ResidentCheckTakesAnyHandle shows the setup program's check taking 2 as well.
  const Case cases[] = {
      {"nobody answers", false, {}},
      {"AX not FFFFh", true, regs(0x0000, 0, 0)},
      {"handle 2", true, regs(0xFFFF, 0, 2)},
      {"handle FFFFh", true, regs(0xFFFF, 0, 0xFFFF)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingMultiplex swap;
    // A transport with no reply queued stands for a machine where nobody answers.
    if (c.answer) swap.add_reply({c.reply, {}});
    // Insert mode would take the reply without asking for the host bit, so the absent link must
    // come from the check alone.
    const HostLink link = swap_startup_call(swap, true);
    // Fatal, because the next line indexes the call; a missing call would otherwise read past the
    // end.
    ASSERT_EQ(swap.calls().size(), 1u);
    expect_check(swap.calls()[0]);
    EXPECT_EQ(link.swap_handle, -1);
    EXPECT_FALSE(link.host_present);
    EXPECT_EQ(link.word_processor, -1);
  }
}

TEST(SwapStartup, HostPresentSendsStatusClaimAndStarted) {
  // Status 15h is the host bit 10h plus mode 5. With the bit set, the startup goes on to send 06h
  // and 08h after the status request 0Fh.
  RecordingMultiplex swap = resident_swap(0x15, 0x03);
  const HostLink link = swap_startup_call(swap, false);

  ASSERT_EQ(swap.calls().size(), 4u);
  expect_check(swap.calls()[0]);
  // Each command keeps what the previous call returned, apart from AX, BX and DI.
  expect_call(swap.calls()[1], regs(0x5453, 0x0020, 1, 0x1234, 0x0042, 0), {}, command_buffer(0x0F, 0x11));
  expect_call(swap.calls()[2], regs(0x5453, 0x0020, 1, 0x5678, 0x0043, 0), {}, command_buffer(0x06, 0x11));
  // DX 9ABCh and SI 0044h come from the reply to 06h. The last reply's DEF0h shows nowhere, since
  // no call follows it.
  expect_call(swap.calls()[3], regs(0x5453, 0x0020, 1, 0x9ABC, 0x0044, 0), {}, command_buffer(0x08, 0x00));
  EXPECT_EQ(link.swap_handle, 1);
  EXPECT_TRUE(link.host_present);
  EXPECT_EQ(link.host_mode, 5);
  EXPECT_EQ(link.word_processor, 3);
}

TEST(SwapStartup, SequencesWithoutHost) {
  struct Case {
    const char* name;
    bool insert_mode;
    std::vector<std::uint8_t> commands;  // after the check
    bool host_present;
    std::int16_t host_mode;
    std::int16_t word_processor;
  };
  // Status 02h lacks the host bit. Outside insert mode the returned 2 and 4 are dropped, the link
  // keeps mode 0 and number -1, and 06h is skipped. In insert mode the same reply is taken as it
  // stands and nothing follows 0Fh.
  const Case cases[] = {
      {"not in insert mode", false, {0x0F, 0x08}, false, 0, -1},
      {"insert mode takes the reply", true, {0x0F}, true, 2, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Handle 0 is a valid handle, distinct from the -1 that means absent, and must reach CX in the
    // commands.
    RecordingMultiplex swap = resident_swap(0x02, 0x04, 0);
    const HostLink link = swap_startup_call(swap, c.insert_mode);
    ASSERT_EQ(swap.calls().size(), 1 + c.commands.size());
    expect_check(swap.calls()[0]);
    for (std::size_t i = 0; i < c.commands.size(); ++i) {
      // Index 0 is the check, so command i is call i + 1.
      const auto& call = swap.calls()[i + 1];
      EXPECT_EQ(call.regs.bx, 0x0020);
      EXPECT_EQ(call.regs.cx, 0);
      ASSERT_EQ(call.es_di.size(), COMMAND_BUFFER_SIZE);
      EXPECT_EQ(call.es_di[0], c.commands[i]);
    }
    EXPECT_EQ(link.swap_handle, 0);
    EXPECT_EQ(link.host_present, c.host_present);
    EXPECT_EQ(link.host_mode, c.host_mode);
    EXPECT_EQ(link.word_processor, c.word_processor);
  }
}

// Builds a link with the host present; cases without a host clear host_present afterwards.
HostLink host_link(std::int16_t mode, std::int16_t word_processor, std::int16_t handle = 1) {
  return HostLink{handle, true, mode, word_processor};
}

TEST(SwapInsertion, KeystrokeTextThenTranslation) {
  RecordingMultiplex swap;
  swap_insert_text(swap, host_link(5, 3), "maison");
  ASSERT_EQ(swap.calls().size(), 1u);
  // SI counts the text without its zero fill: 5 for "exit" and the carriage return plus 6 for
  // "maison" gives 11.
  expect_call(swap.calls()[0], regs(0x5453, 0x0021, 1, 0x0102, 11, 0), {}, text_buffer("exit\rmaison"));
}

TEST(SwapInsertion, TextPerWordProcessor) {
  struct Case {
    std::int16_t word_processor;
    bool host_present;
    std::int16_t mode;
    std::string text;
    std::uint16_t dx;
  };
  const std::string blanks16(16, ' ');
  // DX depends on the number and not on whether keystrokes are sent: number 7 sends blanks with DX
  // 0, while number 3 in mode 1 sends none with DX 0102h. The ESC ends its own literal because
  // \x1B followed directly by "casa" would take c and a as further hex digits.
  const Case cases[] = {
      {0, 1, 0, blanks16 + "casa", 0x0102},
      {1, 1, 0, std::string("exit\r\x1B", 6) + "casa", 0x0102},
      {2, 1, 0, "exit\rcasa", 0x0102},
      {4, 1, 0, " casa", 0x0102},
      {5, 1, 0, "exit\rcasa", 0x0102},
      {6, 1, 0, blanks16 + "casa", 0x0102},
      {7, 1, 0, blanks16 + "casa", 0x0000},
      {3, 1, 1, "casa", 0x0102},     // mode 1: the translation alone
      {3, 0, 0, "casa", 0x0102},     // no host: the translation alone
      {-1, 1, 0, "casa", 0x0000},    // outside the map: no keystrokes, DX 0
      {8, 1, 0, "casa", 0x0000},
      {255, 1, 0, "casa", 0x0000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word_processor);
    HostLink link = host_link(c.mode, c.word_processor);
    link.host_present = c.host_present;
    RecordingMultiplex swap;
    swap_insert_text(swap, link, "casa");
    ASSERT_EQ(swap.calls().size(), 1u);
    expect_call(swap.calls()[0], regs(0x5453, 0x0021, 1, c.dx, static_cast<std::uint16_t>(c.text.size()), 0), {},
                text_buffer(c.text));
  }
}

TEST(SwapInsertion, LongTextIsCutBelow128AndStaysTerminated) {
  RecordingMultiplex swap;
  // Number 0 puts 16 blanks in front, so 216 characters are asked for and 127 are sent; byte 126
  // is the last of the text and byte 127 the terminator.
  swap_insert_text(swap, host_link(0, 0), std::string(200, 'x'));
  const auto& call = swap.calls().at(0);
  EXPECT_EQ(call.regs.si, 127);
  ASSERT_EQ(call.es_di.size(), 160u);
  EXPECT_EQ(call.es_di[126], 'x');
  EXPECT_EQ(call.es_di[127], 0);
}

TEST(SwapEnd, EndThenExitKeystrokes) {
  // Status 10h 01h: host present, mode 0, word processor 1; no F4.
  RecordingMultiplex swap = resident_swap(0x10, 0x01);
  const HostLink link = swap_startup_call(swap, false);
  swap_end_call(swap, link.swap_handle);
  swap_exit_keystrokes(swap, link, false);
  ASSERT_EQ(swap.calls().size(), 6u);
  // The startup made calls 0 to 3, so the end command is call 4. Its DX and SI are zero: it starts
  // from a fresh register block and carries over nothing from the startup.
  expect_call(swap.calls()[4], regs(0x5453, 0x0020, 1), {}, command_buffer(0x09, 0x00));
  // The same keystrokes number 1 gets before an insertion, here without a text: four letters, a
  // carriage return and ESC make SI 6.
  expect_call(swap.calls()[5], regs(0x5453, 0x0021, 1, 0x0102, 6, 0), {}, text_buffer(std::string("exit\r\x1B", 6)));
}

TEST(SwapEnd, NoExitKeystrokesWhenNotDue) {
  struct Case {
    const char* name;
    HostLink link;
    bool inserted;
  };
  HostLink no_host = host_link(0, 1);
  no_host.host_present = false;
  // Each row breaks one condition of an otherwise due exit, so a dropped condition fails under its
  // own name.
  const Case cases[] = {
      {"SWAP absent", host_link(0, 1, -1), false}, {"inserted", host_link(0, 1), true},
      {"no host", no_host, false},                 {"mode 1", host_link(1, 1), false},
      {"number -1", host_link(0, -1), false},      {"number 9", host_link(0, 9), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingMultiplex swap;
    swap_exit_keystrokes(swap, c.link, c.inserted);
    EXPECT_TRUE(swap.calls().empty());
    EXPECT_FALSE(exit_keystrokes_due(c.link, c.inserted));
  }
}

TEST(SwapEnd, EndCallOnlyWithAHandle) {
  RecordingMultiplex swap;
  swap_end_call(swap, -1);
  EXPECT_TRUE(swap.calls().empty());
  // Zero is a real handle, so the test for absence must be for -1 and not for zero.
  swap_end_call(swap, 0);
  ASSERT_EQ(swap.calls().size(), 1u);
  expect_call(swap.calls()[0], regs(0x5453, 0x0020, 0), {}, command_buffer(0x09, 0x00));
}

TEST(SwapSetupLink, ResidentCheckTakesAnyHandle) {
  struct Case {
    bool answer;
    Registers reply;
    std::int16_t resident;
    std::int16_t handle;
  };
  // The handle in CX counts only when AX is FFFFh: the second row returns 1 in CX with AX 0001h
  // and still gives -1.
  const Case cases[] = {
      {false, {}, 0, -1},
      {true, regs(0x0001, 0, 1), 0, -1},
      {true, regs(0xFFFF, 0, 0), 1, 0},
      {true, regs(0xFFFF, 0, 2), 1, 2},
      {true, regs(0xFFFF, 0, 0x1234), 1, 0x1234},
  };
  for (const Case& c : cases) {
    RecordingMultiplex swap;
    if (c.answer) swap.add_reply({c.reply, {}});
    const SwapResidence residence = check_swap_resident(swap);
    ASSERT_EQ(swap.calls().size(), 1u);
    expect_check(swap.calls()[0]);
    EXPECT_EQ(residence.swap_resident, c.resident);
    EXPECT_EQ(residence.swap_handle, c.handle);
  }
}

TEST(SwapSetupLink, SettingsRecordGoesOverWhole) {
  Bytes record(SETTINGS_RECORD_SIZE, 0);
  // Steps of 7 modulo 256 do not repeat within 256 bytes, so a shifted, swapped or dropped byte
  // shows in the comparison.
  for (std::size_t i = 0; i < record.size(); ++i) record[i] = static_cast<std::uint8_t>(i * 7 + 1);
  // Byte 0 holds command 07h, as in a real settings record.
  record[0] = 0x07;
  RecordingMultiplex swap;
  swap_send_settings(swap, 2, record);
  ASSERT_EQ(swap.calls().size(), 1u);
  expect_call(swap.calls()[0], regs(0x5453, 0x0020, 2), {}, record);
}

}  // namespace
}  // namespace quilmar::swaplink
