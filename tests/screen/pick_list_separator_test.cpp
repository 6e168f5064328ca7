// Pick lists with separators (empty items): drawn as a line, passed over by the bar and
// the letter search, never returned; and the rows a list of items takes.
#include <gtest/gtest.h>

#include "kit_rig.h"

namespace quilmar::screen::testing {
namespace {

// Two items, a separator, three items: one column in a window 20 wide.
const std::vector<std::string> SPLIT_ITEMS{"one         ", "two", "", "three", "four", "tea"};

TEST(PickListSeparator, IsALineAcrossItsCellAndNeverUnderTheBar) {
  KitRig rig;
  rig.backend.type("<Down><Down><Esc>");
  EXPECT_EQ(rig.kit.pick_list({2, 10, 9, 29}, {BorderKind::SINGLE, 0x1F, 0x17, 0x71}, SPLIT_ITEMS, 0), -1);
  ASSERT_EQ(rig.backend.snapshots().size(), 3u);
  // After two Downs the bar is on "three": the separator row was passed over.
  const TextScreen& seen = rig.backend.snapshots()[2];
  EXPECT_EQ(seen.dump_chars(2, 10, 9, 29),
            "┌──────────────────┐\n"
            "│ one              │\n"
            "│ two              │\n"
            "│──────────────────│\n"
            "│ three            │\n"
            "│ four             │\n"
            "│ tea              │\n"
            "└──────────────────┘\n");
  EXPECT_EQ(seen.dump_attrs(5, 11, 6, 13), "17 17 17\n71 71 71\n");
}

TEST(PickListSeparator, TheBarSkipsItInEveryDirection) {
  struct Case {
    const char* keys;
    int first;
    int result;
  };
  for (const Case& c : {Case{"<Down><Down><Enter>", 0, 3}, Case{"<Up><Enter>", 3, 1},
                        Case{"<Right><Enter>", 1, 3}, Case{"<Left><Enter>", 3, 1},
                        Case{"<Enter>", 2, 3},          // a first item on the separator moves on
                        Case{"tt<Enter>", 0, 3},        // the letter search passes it: two, three
                        Case{"<End><Enter>", 0, 5}, Case{"<End><Home><Enter>", 4, 0}}) {
    SCOPED_TRACE(c.keys);
    KitRig rig;
    rig.backend.type(c.keys);
    EXPECT_EQ(rig.kit.pick_list({2, 10, 9, 29}, {BorderKind::SINGLE, 0x1F, 0x17, 0x71}, SPLIT_ITEMS, c.first), c.result);
  }
  // A separator last: End stops on the item before it.
  KitRig rig;
  rig.backend.type("<End><Enter>");
  EXPECT_EQ(rig.kit.pick_list({2, 10, 9, 29}, {BorderKind::SINGLE, 0x1F, 0x17, 0x71}, {"a", "b", ""}, 0), 1);
}

TEST(PickListSeparator, AListOfSeparatorsOnlyHasNothingToChoose) {
  KitRig rig;
  rig.backend.type("<Enter>");
  EXPECT_EQ(rig.kit.pick_list({2, 10, 9, 29}, {BorderKind::SINGLE, 0x1F, 0x17, 0x71}, {"", ""}, 0), -1);
  EXPECT_EQ(rig.backend.keys_left(), 1u);  // refused without reading a key
  EXPECT_EQ(rig.kit.open_window_count(), 0);
}

TEST(PickListRows, AreTheItemsOverTheColumns) {
  struct Case {
    int left;
    int right;
    std::vector<std::string> items;
    int rows;
  };
  for (const Case& c : {Case{10, 40, {"alpha", "bravo", "charl", "delta", "echo", "foxtr"}, 2},  // 4 columns
                        Case{10, 40, {"alpha"}, 1}, Case{10, 40, {}, 0},
                        Case{10, -1, {"a", "b", "c"}, 3},                                     // one column
                        Case{10, 29, SPLIT_ITEMS, 6}}) {
    EXPECT_EQ(WindowKit::pick_list_item_rows(c.left, c.right, c.items), c.rows) << c.items.size();
  }
}

}  // namespace
}  // namespace quilmar::screen::testing
