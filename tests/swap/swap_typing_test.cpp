// The swapper types a translation by the pane's editor profile: in place of the word the
// pane's popup started from, when the cursor is where it was; and the popup's size
// follows the client's terminal.
#include <gtest/gtest.h>

#include "swap/swap_server.h"
#include "swap_fakes.h"
#include "swaplink/swap_link.h"

namespace quilmar::swap {
namespace {

using swaplink::WireStatus;
using testing::FakeHost;
using testing::MemoryLog;
using testing::ServerMultiplex;
using testing::TempDir;
using Orders = std::vector<std::string>;

class SwapTypingTest : public ::testing::Test {
 protected:
  explicit SwapTypingTest(std::optional<EditorProfile> editor = std::nullopt)
      : server(host, log, SwapSettings{3, 0x08, 0x10, testing::dos_form(dir.dir() + "QUILMAR.EXE")}, dir.dir(),
               editor) {}

  // The popup's question: the word at the pane's cursor.
  void look_up(const std::string& pane) {
    swaplink::WireRequest request;
    request.kind = swaplink::WireKind::CURSOR_WORD;
    request.origin = pane;
    ASSERT_EQ(server.answer(request).status, WireStatus::ANSWERED);
  }

  // F4 of the look-up program opened over the pane (host mode 1: the text alone).
  Orders insert(const std::string& pane, std::string_view translation) {
    host.orders.clear();
    ServerMultiplex multiplex(server, pane);
    swaplink::swap_insert_text(multiplex, swaplink::HostLink{0, true, 1, 3}, translation);
    return host.orders;
  }

  // The pane at typing: its command, vim's mode line, the cursor at (14, 3).
  void pane_runs(const std::string& command, const std::string& last_line = "") {
    host.pane_at_typing = PaneNow{14, 3, 25, "", command, last_line};
  }

  TempDir dir;
  FakeHost host;
  MemoryLog log;
  SwapServer server;
};

// Cursor two characters into "house" at (14, 3).
constexpr WordPlace HOUSE_FROM_CURSOR{-2, 5};

TEST_F(SwapTypingTest, TheWordLookedUpIsReplacedByThePanesProfile) {
  struct Case {
    const char* command;
    const char* last_line;
    Orders orders;
  };
  const Case cases[] = {
      {"vim", "", {"keys %3 C-\\ C-n", "type %3 2h", "type %3 \"_5s", "type %3 maison", "keys %3 C-\\ C-n"}},
      {"nvim", "-- INSERT --", {"keys %3 C-g u", "keys %3 Left x2", "keys %3 Delete x5", "type %3 maison", "keys %3 C-g u"}},
      {"emacs-nox", "", {"keys %3 C-b x2", "keys %3 C-Space", "keys %3 C-f x5", "keys %3 C-x r t",
                         "type %3 maison", "keys %3 Enter"}},
      {"nano", "", {"keys %3 Left x2", "keys %3 Delete x5", "type %3 maison"}},
      {"bash", "", {"keys %3 Right x3", "keys %3 BSpace x5", "type %3 maison"}},
      {"cat", "", {"type %3 maison"}},
  };
  for (const Case& c : cases) {
    host.word = CursorWord{"house", HOUSE_FROM_CURSOR, 14, 3};
    look_up("%3");
    pane_runs(c.command, c.last_line);
    EXPECT_EQ(insert("%3", "maison"), c.orders) << c.command;
  }
}

TEST_F(SwapTypingTest, TheWordIsTakenOnceAndOnlyWhereTheCursorStillIs) {
  host.word = CursorWord{"house", HOUSE_FROM_CURSOR, 14, 3};
  pane_runs("nano");
  look_up("%3");
  // The cursor moved since the look-up: the text goes at the cursor.
  host.pane_at_typing->cursor_x = 15;
  EXPECT_EQ(insert("%3", "maison"), (Orders{"type %3 maison"}));

  look_up("%3");
  pane_runs("nano");
  EXPECT_EQ(insert("%3", "maison"), (Orders{"keys %3 Left x2", "keys %3 Delete x5", "type %3 maison"}));
  // A second text finds no word any more.
  EXPECT_EQ(insert("%3", "casa"), (Orders{"type %3 casa"}));
}

TEST_F(SwapTypingTest, NoPlaceMeansTheCursor) {
  pane_runs("vim");
  // A cursor on a blank found no word; a selection of copy mode has no place.
  for (const CursorWord& word : {CursorWord{"", std::nullopt, 14, 3}, CursorWord{"house", std::nullopt, 14, 3}}) {
    host.word = word;
    look_up("%3");
    EXPECT_EQ(insert("%3", "maison"),
              (Orders{"keys %3 C-\\ C-n", "type %3 i", "type %3 maison", "keys %3 C-\\ C-n"}));
  }
  // No look-up for this pane at all (another pane's popup, or quilmar started by hand).
  host.word = CursorWord{"house", HOUSE_FROM_CURSOR, 14, 3};
  look_up("%5");
  EXPECT_EQ(insert("%3", "maison"), (Orders{"keys %3 C-\\ C-n", "type %3 i", "type %3 maison", "keys %3 C-\\ C-n"}));
}

TEST_F(SwapTypingTest, APaneInCopyModeOrUnknownGetsThePlainText) {
  host.word = CursorWord{"house", HOUSE_FROM_CURSOR, 14, 3};
  look_up("%3");
  host.pane_at_typing = PaneNow{14, 3, 25, "copy-mode", "vim", ""};
  EXPECT_EQ(insert("%3", "maison"), (Orders{"type %3 maison"}));
  look_up("%3");
  host.pane_at_typing = std::nullopt;
  EXPECT_EQ(insert("%3", "maison"), (Orders{"type %3 maison"}));
}

// vim's command line (":s/house") and Emacs's minibuffer are the pane's last line.
TEST_F(SwapTypingTest, OnTheCommandLineTheTextGoesWhereTheCursorIs) {
  for (const char* command : {"vim", "emacs"}) {
    host.word = CursorWord{"house", WordPlace{-5, 5}, 7, 24};
    look_up("%3");
    host.pane_at_typing = PaneNow{7, 24, 25, "", command, ":s/house"};
    EXPECT_EQ(insert("%3", "maison"), (Orders{"type %3 maison"})) << command;
  }
  // nano's prompt is not its last line, and the keys stay in it.
  host.word = CursorWord{"house", WordPlace{-5, 5}, 7, 22};
  look_up("%3");
  host.pane_at_typing = PaneNow{7, 22, 25, "", "nano", ""};
  EXPECT_EQ(insert("%3", "maison"), (Orders{"keys %3 Left x5", "keys %3 Delete x5", "type %3 maison"}));
}

class FixedProfileTest : public SwapTypingTest {
 protected:
  FixedProfileTest() : SwapTypingTest(EditorProfile::NANO) {}
};

TEST_F(FixedProfileTest, TheUsersProfileHoldsForEveryCommand) {
  for (const char* command : {"vim", "cat"}) {
    host.word = CursorWord{"house", HOUSE_FROM_CURSOR, 14, 3};
    look_up("%3");
    pane_runs(command);
    EXPECT_EQ(insert("%3", "maison"), (Orders{"keys %3 Left x2", "keys %3 Delete x5", "type %3 maison"})) << command;
  }
}

TEST_F(SwapTypingTest, PopupIsSizedToTheClientOrTheClientIsTold) {
  dir.program("QUILMAR.EXE");
  struct Case {
    ClientSize client;
    const char* popup;  // empty: none, the client told
  };
  const Case cases[] = {
      {{80, 25}, "80x25"}, {{80, 24}, "80x24"}, {{200, 60}, "80x25"}, {{60, 20}, ""}, {{79, 40}, ""}, {{120, 23}, ""},
  };
  for (const Case& c : cases) {
    host.client_terminal = c.client;
    host.orders.clear();
    host.popup_size.clear();
    swaplink::WireRequest request;
    request.kind = swaplink::WireKind::POPUP;
    request.origin = "%3";
    request.client = "/dev/pts/4";
    const auto reply = server.answer(request);
    const std::string size = std::to_string(c.client.width) + " x " + std::to_string(c.client.height);
    if (*c.popup) {
      EXPECT_EQ(reply.status, WireStatus::ANSWERED) << size;
      EXPECT_EQ(host.popup_size, c.popup) << size;
    } else {
      EXPECT_EQ(reply.status, WireStatus::REFUSED) << size;
      EXPECT_EQ(host.orders, (Orders{"tell /dev/pts/4 " + std::string(CLIENT_TOO_SMALL_1) + size + "."})) << size;
      EXPECT_TRUE(log.mentions("the client is " + size)) << size;
    }
  }
}

}  // namespace
}  // namespace quilmar::swap
