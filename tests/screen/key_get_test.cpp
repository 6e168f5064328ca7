// key_get: stuffed keys before the keyboard, hot-key handlers in the middle of a read,
// pass-through keys, and handlers that use the kit themselves.
#include <gtest/gtest.h>

#include <vector>

#include "kit_rig.h"

namespace quilmar::screen::testing {
namespace {

// Takes the first key of the notation. It throws on malformed or empty notation, so a typo in a
// test cannot pass as a key.
KeyCode key(std::string_view notation) { return parse_keys(notation).value().at(0); }

TEST(KeyGet, StuffedKeysComeFirstOldestFirst) {
  KitRig rig;
  // Typed before anything is stuffed, yet read last: key_get empties the stuffed queue before it
  // turns to the keyboard.
  rig.backend.type("a");
  rig.kit.key_stuff(keys::LEFT);
  rig.kit.key_stuff(keys::RIGHT);
  EXPECT_EQ(rig.kit.key_get(), keys::LEFT);
  EXPECT_EQ(rig.kit.key_get(), keys::RIGHT);
  EXPECT_EQ(rig.kit.key_get(), key("a"));
  EXPECT_EQ(rig.backend.snapshots().size(), 1u);  // only the keyboard read shows the screen
}

TEST(KeyGet, StuffedKeysRunNoHandler) {
  KitRig rig;
  int runs = 0;
  rig.kit.key_handler_set(keys::F1, [&] { ++runs; });
  // Handlers belong to keys read from the keyboard. A stuffed F1 is handed to the caller as it is,
  // so a handler can stuff its own key without starting itself again.
  rig.kit.key_stuff(keys::F1);
  EXPECT_EQ(rig.kit.key_get(), keys::F1);
  EXPECT_EQ(runs, 0);
}

TEST(KeyGet, HandlerWithoutPassThroughReadsOn) {
  KitRig rig;
  int runs = 0;
  rig.kit.key_handler_set(keys::F1, [&] { ++runs; });
  // Each F1 is used up by its handler and key_get keeps reading inside the same call, so the
  // caller sees only the b.
  rig.backend.type("<F1><F1>b");
  EXPECT_EQ(rig.kit.key_get(), key("b"));
  EXPECT_EQ(runs, 2);
}

TEST(KeyGet, HandlerReturnsItsPassThroughAndItsStuffedKeysFollow) {
  KitRig rig;
  // The third argument is the key that key_get returns once the handler is done. It does not go
  // through the queue, so the ESC stuffed by the handler is still there for the second read.
  rig.kit.key_handler_set(keys::F6, [&] { rig.kit.key_stuff(keys::ESC); }, keys::ESC);
  rig.backend.type("<F6>z");
  EXPECT_EQ(rig.kit.key_get(), keys::ESC);  // the pass-through
  EXPECT_EQ(rig.kit.key_get(), keys::ESC);  // the stuffed one, before the keyboard
  EXPECT_EQ(rig.kit.key_get(), key("z"));
}

TEST(KeyGet, KeysStuffedByAHandlerWithoutPassThroughAreReadNext) {
  KitRig rig;
  rig.kit.key_handler_set(keys::F5, [&] { rig.kit.key_stuff(keys::ESC); });
  rig.backend.type("<F5>z");
  // With no pass-through key the read starts over, and it looks at the stuffed queue again before
  // the keyboard; otherwise z would come first.
  EXPECT_EQ(rig.kit.key_get(), keys::ESC);
  EXPECT_EQ(rig.kit.key_get(), key("z"));
}

TEST(KeyGet, RegisteringAKeyAgainReplacesItsHandlerAndClearEmptiesTheList) {
  KitRig rig;
  std::vector<int> runs;
  rig.kit.key_handler_set(keys::F3, [&] { runs.push_back(1); });
  rig.kit.key_handler_set(keys::F3, [&] { runs.push_back(2); }, keys::ENTER);
  // The first F3 runs the second handler alone and returns its ENTER. The other F3 is read after
  // the clear and comes back as an ordinary key.
  rig.backend.type("<F3><F3>");
  EXPECT_EQ(rig.kit.key_get(), keys::ENTER);
  rig.kit.key_handlers_clear();
  EXPECT_EQ(rig.kit.key_get(), keys::F3);
  EXPECT_EQ(runs, std::vector<int>{2});
}

TEST(KeyGet, CursorPositionAndVisibilityArePutBackAfterAHandler) {
  KitRig rig;
  rig.kit.cursor_move(CursorPosition{7, 22});
  rig.kit.cursor_show();
  // The handler leaves the cursor hidden and moved on purpose; key_get has to restore both the
  // position and the visibility it found.
  rig.kit.key_handler_set(keys::F2, [&] {
    rig.kit.cursor_hide();
    rig.kit.cursor_move(CursorPosition{1, 1});
  });
  rig.backend.type("<F2>x");
  EXPECT_EQ(rig.kit.key_get(), key("x"));
  EXPECT_EQ(rig.kit.cursor_read(), (CursorPosition{7, 22}));
  EXPECT_TRUE(rig.kit.cursor_visible());
}

TEST(KeyGet, ShowsTheScreenBeforeEveryRead) {
  KitRig rig;
  rig.backend.type("ab");
  rig.kit.window_print(0, 0, 0x07, "first");
  rig.kit.key_get();
  rig.kit.window_print(0, 0, 0x07, "second");
  rig.kit.key_get();
  // One snapshot is taken per keyboard read, at the moment of the read, so each holds what had
  // been printed by then.
  ASSERT_EQ(rig.backend.snapshots().size(), 2u);
  EXPECT_EQ(rig.backend.snapshots()[0].row_text(0), "first");
  EXPECT_EQ(rig.backend.snapshots()[1].row_text(0), "second");
}

TEST(KeyGet, HandlerMayOpenAPickListWithHotKeysOfItsOwnAndChangeTheHandlerList) {
  KitRig rig;
  rig.background(25, 80, 'x', 0x17);
  const std::string before = rig.kit.screen().dump_chars() + rig.kit.screen().dump_attrs();
  // Neither an item index nor the -1 of a list left without a choice, so a handler that never ran
  // would show.
  int chosen = -2;
  int help_runs = 0;
  // A lambda cannot name itself, so it is passed to itself as an argument. The F2 handler keeps a
  // copy, because it calls the function again each time it runs.
  const auto register_keys = [&](auto& self) -> void {
    rig.kit.key_handlers_clear();
    rig.kit.key_handler_set(keys::F1, [&] { ++help_runs; });
    rig.kit.key_handler_set(keys::F2, [&, self] {
      // The clear inside this call removes the very handler that is running, and its captures are
      // still used on the next line. The running handler must therefore outlive its entry in the
      // list.
      self(self);  // rebuilds the list it is being run from
      chosen = rig.kit.pick_list({5, 35, 11, -1}, {BorderKind::SINGLE, 0x1F, 0x1F, 0x71}, {"one", "two", "three"}, 0);
    });
  };
  register_keys(register_keys);
  // F2 opens the list on item 0, Down moves to 1, F1 runs the help handler within the list's own
  // read, Down moves to 2 and Enter chooses it. The outer key_get then reads on to q.
  rig.backend.type("<F2><Down><F1><Down><Enter>q");
  EXPECT_EQ(rig.kit.key_get(), key("q"));
  EXPECT_EQ(chosen, 2);
  EXPECT_EQ(help_runs, 1);
  EXPECT_EQ(rig.kit.screen().dump_chars() + rig.kit.screen().dump_attrs(), before);
}

TEST(KeyGet, KeyWaitingSeesStuffedAndTypedAheadKeysOnly) {
  KitRig rig;
  rig.backend.type("a");
  // Keys given to type() are a script for later reads and do not count as waiting; those given to
  // type_ahead() do.
  EXPECT_FALSE(rig.kit.key_waiting());
  rig.kit.key_stuff(keys::ESC);
  EXPECT_TRUE(rig.kit.key_waiting());
  // These two reads take the stuffed ESC and then the a, so that only the typed-ahead b can make
  // the last check true.
  rig.kit.key_get();
  rig.kit.key_get();
  rig.backend.type_ahead("b");
  EXPECT_TRUE(rig.kit.key_waiting());
}

TEST(KeyGet, AnEmptyScriptIsReportedToTheTest) {
  KitRig rig;
  // A read past the end of the script throws instead of blocking, so a test that reads one key too
  // many fails rather than hangs.
  EXPECT_THROW(rig.kit.key_get(), KeyScriptExhausted);
  EXPECT_THROW(rig.backend.type("<Nope>"), std::invalid_argument);
}

// When the first key is 0, wait_for_key reads once more, drops that key and still returns the 0.
// Any other first key ends the wait at once.
TEST(WaitForKey, AZeroKeyCostsOneMoreReadAndIsWhatTheCallerGets) {
  struct Case {
    const char* keys;
    const char* stuffed;  // put in the queue before the wait
    KeyCode returned;
    std::size_t left;     // keyboard keys still unread
  };
  const Case cases[] = {
      {"ab", "", key("a"), 1},
      {"<0x0000>ab", "", keys::NONE, 1},      // the 0, then 'a' is taken and dropped
      {"<0x0000><0x0000>a", "", keys::NONE, 1},  // one more read only, whatever it gives
      {"a", "<0x0000>", keys::NONE, 0},       // a stuffed 0 costs a keyboard key
      {"a", "<Esc>", keys::ESC, 1},
  };
  for (const Case& c : cases) {
    KitRig rig;
    rig.backend.type(c.keys);
    const std::vector<KeyCode> stuffed = parse_keys(c.stuffed).value();
    for (KeyCode k : stuffed) rig.kit.key_stuff(k);
    EXPECT_EQ(wait_for_key(rig.kit), c.returned) << c.keys << " / " << c.stuffed;
    // The returned key is 0 whether or not the second read took place; only the number of unread
    // keys tells them apart.
    EXPECT_EQ(rig.backend.keys_left(), c.left) << c.keys << " / " << c.stuffed;
  }
}

}  // namespace
}  // namespace quilmar::screen::testing
