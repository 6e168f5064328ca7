// The settings block of SWAP.COM: the worked example byte for byte, the marker search,
// reads of short and damaged files, writes in place, and command 07h.
#include "swaplink/settings_block.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <sstream>

#include "support/swap_file_fixture.h"

namespace quilmar::swaplink {
namespace {

using test_support::Bytes;
using test_support::TempProgramDir;
using test_support::character_keys;
using test_support::settings_block;
using test_support::swap_file;

// The 46 bytes of the example: Brief, Ctrl+Q, D:\QUILMAR.EXE.
const Bytes EXAMPLE_BLOCK = {
    0x02, 0x01, 0x04, 0x10,                                                                     // head
    0x42, 0x50, 0x41, 0x54, 0x48, 0x3D,                                                         // BPATH=
    0x00, 0x2C,                                                                                 // Alt-Z
    0x44, 0x20, 0x3A, 0x27, 0x5C, 0x2B, 0x51, 0x10, 0x55, 0x16, 0x49, 0x17, 0x4C, 0x26, 0x4D, 0x32,
    0x41, 0x1E, 0x52, 0x13, 0x2E, 0x34, 0x45, 0x12, 0x58, 0x2D, 0x45, 0x12,                     // the path
    0x0D, 0x1C, 0x00, 0x00, 0x00, 0x00,
};

// The settings of the worked example: row 2, Ctrl (04h), the scan code of Q (10h) and no resident
// copy. Tests change single fields of it, mostly the handle or the row.
BlockSettings brief_ctrl_q(const TempProgramDir& dir) {
  return BlockSettings{dir.program_dir(), 2, 0x04, 0x10, std::nullopt};
}

// An old block of Microsoft Works (5 macro keys) with a long path, and room behind it.
Bytes works_file(std::size_t lead = 20) {
  // The filler value differs from the macro keys a write stores, so old bytes left in the block
  // can be told from new ones.
  const Bytes macro(10, 0x77);
  return swap_file(lead, settings_block(0, 5, 0x08, 0x20, macro, character_keys("C:\\OLD\\PLACE\\QUILMAR.EXE")), 200);
}

TEST(SettingsBlock, WorkedExampleByteForByte) {
  // The path's keys lie between the 12 bytes of head, marker and macro key and the 6 closing
  // bytes. 14 characters of two bytes give 28, and 12 + 28 + 6 = 46.
  EXPECT_EQ(path_to_keys("D:\\QUILMAR.EXE"), Bytes(EXAMPLE_BLOCK.begin() + 12, EXAMPLE_BLOCK.end() - 6));
  const auto bytes = block_bytes(2, 0x04, 0x10, path_to_keys("D:\\QUILMAR.EXE"));
  ASSERT_TRUE(bytes.has_value());
  EXPECT_EQ(*bytes, EXAMPLE_BLOCK);

  const auto record = make_settings_record(2, 0x04, 0x10, path_to_keys("D:\\QUILMAR.EXE"));
  ASSERT_TRUE(record.has_value());
  // The record for command 07h starts with the command number and repeats the block's four head
  // bytes. From the marker on it copies the block up to the Enter key, leaving out the last four
  // zeros, and is then filled with zeros to its fixed 160 bytes.
  Bytes expected{0x07, 0x02, 0x01, 0x04, 0x10, 0x2A};
  expected.insert(expected.end(), EXAMPLE_BLOCK.begin() + 4, EXAMPLE_BLOCK.end() - 4);  // marker .. 0D 1C
  expected.resize(160, 0x00);
  EXPECT_EQ(Bytes(record->begin(), record->end()), expected);
}

TEST(SettingsBlock, WriteThenReadTheExample) {
  TempProgramDir dir;
  // The old content is kept so that the bytes around the new block can be compared after the
  // write.
  const Bytes before = works_file();
  dir.write_swap_com(before);
  BlockSettings state = brief_ctrl_q(dir);
  platform::RecordingMultiplex swap;
  ASSERT_EQ(write_settings_block(state, path_to_keys("D:\\QUILMAR.EXE"), swap), BLOCK_OK);
  EXPECT_TRUE(swap.calls().empty());  // SWAP not resident: no command 07h

  const Bytes after = dir.read_swap_com();
  // The block is overwritten in place. The file neither grows nor shrinks, even though the new
  // block is shorter than the old one.
  ASSERT_EQ(after.size(), before.size());
  EXPECT_EQ(Bytes(after.begin(), after.begin() + 20), Bytes(before.begin(), before.begin() + 20));
  // The block starts behind the 20 leading bytes and ends at 20 + 46 = 66. Everything before and
  // after must be as it was.
  EXPECT_EQ(Bytes(after.begin() + 20, after.begin() + 66), EXAMPLE_BLOCK);
  EXPECT_EQ(Bytes(after.begin() + 66, after.end()), Bytes(before.begin() + 66, before.end()));

  StoredSettings stored;
  // Reads the file back through the other half of the interface, so writer and reader must agree
  // on the layout.
  ASSERT_EQ(read_settings_block(dir.program_dir(), stored), BLOCK_OK);
  EXPECT_EQ(stored.path, "D:\\QUILMAR.EXE");
  EXPECT_EQ(stored.word_processor, 2);
  EXPECT_EQ(stored.macro_count, 1);
  EXPECT_EQ(stored.shift_mask, 0x04);
  EXPECT_EQ(stored.scan_code, 0x10);
}

TEST(SettingsBlock, WorksToBriefShortensTheBlockAndKeepsWhatLiesBehind) {
  TempProgramDir dir;
  dir.write_swap_com(works_file(8));
  BlockSettings state = brief_ctrl_q(dir);
  state.word_processor = 0;
  platform::NobodyResident nobody;
  const Bytes keys = path_to_keys("C:\\Q");
  ASSERT_EQ(write_settings_block(state, keys, nobody), BLOCK_OK);
  const Bytes works = dir.read_swap_com();
  // Head 4, marker 6, five macro keys 10, path keys 8 and closing bytes 6 make 34. The Brief block
  // below has one macro key and makes 26.
  const std::size_t works_length = 4 + 6 + 10 + keys.size() + 6;

  state.word_processor = 2;
  ASSERT_EQ(write_settings_block(state, keys, nobody), BLOCK_OK);
  const Bytes brief = dir.read_swap_com();
  const std::size_t brief_length = 4 + 6 + 2 + keys.size() + 6;
  EXPECT_EQ(works_length - brief_length, 8u);
  // The block starts at offset 8 and its second byte is the macro count. It has to change with the
  // row, because the reader uses it to find where the path starts.
  EXPECT_EQ(brief[8 + 1], 1);  // the row's macro count
  // The 8 bytes behind the new end still hold the end of the Works block.
  const auto new_end = static_cast<std::ptrdiff_t>(8 + brief_length);
  EXPECT_EQ(Bytes(brief.begin() + new_end, brief.end()), Bytes(works.begin() + new_end, works.end()));

  StoredSettings stored;
  // The remains of the longer block do no harm to a read, which stops at the Enter key that closes
  // the new path.
  ASSERT_EQ(read_settings_block(dir.program_dir(), stored), BLOCK_OK);
  EXPECT_EQ(stored.path, "C:\\Q");
}

TEST(SettingsBlock, MarkerFoundAtAnyOffset) {
  // 253 crosses the first 256-byte window; 249 and 250 are the last offset of one window
  // and the first of the next.
  for (std::size_t lead : {0u, 4u, 100u, 249u, 250u, 251u, 253u, 255u, 256u, 499u, 500u, 760u}) {
    SCOPED_TRACE(lead);
    // The marker stands right behind the leading bytes, so the offset found must equal lead.
    const Bytes file = swap_file(lead, Bytes{'B', 'P', 'A', 'T', 'H', '='}, 100);
    std::istringstream stream(std::string(file.begin(), file.end()));
    EXPECT_EQ(find_marker(stream), lead);
  }
  const Bytes two = swap_file(300, Bytes{'B', 'P', 'A', 'T', 'H', '=', 'B', 'P', 'A', 'T', 'H', '='}, 10);
  std::istringstream stream(std::string(two.begin(), two.end()));
  EXPECT_EQ(find_marker(stream), 300u);  // the first occurrence

  TempProgramDir dir;
  // The block starts at 249, so its marker starts at 253 and ends at 258, across the edge of the
  // first window. The head lies before the marker, so the reader has to step back four bytes from
  // what it found.
  dir.write_swap_com(swap_file(249, settings_block(3, 2, 0x08, 0x10, Bytes(4, 0), character_keys("A:\\B")), 160));
  StoredSettings stored;
  ASSERT_EQ(read_settings_block(dir.program_dir(), stored), BLOCK_OK);
  EXPECT_EQ(stored.word_processor, 3);
  EXPECT_EQ(stored.path, "A:\\B");
}

TEST(SettingsBlock, NoUsableMarker) {
  struct Case {
    const char* name;
    Bytes file;
    bool write_fails = true;  // a write does not look at the stored macro count
  };
  // A marker needs four bytes of head before it, which is why offset 3 is too early. In the last
  // two cases the marker is fine but the stored count is not: FFh is taken as negative, and 6 is
  // above the limit of 5.
  const Case cases[] = {
      {"empty file", {}},
      {"no marker", Bytes(1000, 'B')},
      {"lower case", swap_file(10, Bytes{'b', 'p', 'a', 't', 'h', '='}, 300)},
      {"marker broken by a window edge", swap_file(253, Bytes{'B', 'P', 'A', 'T', 'H'}, 300)},
      {"marker before offset 4", swap_file(3, Bytes{'B', 'P', 'A', 'T', 'H', '='}, 300)},
      {"marker in the last six bytes", swap_file(300, Bytes{'B', 'P', 'A', 'T', 'H', '='}, 0)},
      {"macro count negative", swap_file(10, settings_block(0, 0xFF, 8, 0x10, {}, character_keys("C:\\Q")), 200), false},
      {"macro count above 5", swap_file(10, settings_block(0, 6, 8, 0x10, Bytes(12, 0), character_keys("C:\\Q")), 200), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempProgramDir dir;
    dir.write_swap_com(c.file);
    StoredSettings stored;
    // A marker value: a failed read must not touch the caller's settings.
    stored.path = "untouched";
    EXPECT_EQ(read_settings_block(dir.program_dir(), stored), BLOCK_NOT_FOUND);
    EXPECT_EQ(stored.path, "untouched");
    BlockSettings state = brief_ctrl_q(dir);
    platform::NobodyResident nobody;
    // A write takes the macro count from its own row and replaces the stored one, so the two files
    // with a bad count are left out of the write check.
    if (!c.write_fails) continue;
    EXPECT_EQ(write_settings_block(state, path_to_keys("C:\\Q"), nobody), BLOCK_NOT_FOUND);
    // A write that finds no marker must leave the file byte for byte as it was.
    EXPECT_EQ(dir.read_swap_com(), c.file);
  }
}

TEST(SettingsBlock, MissingFile) {
  TempProgramDir dir;
  StoredSettings stored;
  EXPECT_EQ(read_settings_block(dir.program_dir(), stored), BLOCK_CANNOT_OPEN);
  platform::RecordingMultiplex swap;
  BlockSettings state = brief_ctrl_q(dir);
  // With a handle set, a successful write would send command 07h. That no call is recorded
  // therefore shows that the failed open stopped it. The tests below set the handle for the same
  // reason.
  state.resident_handle = 1;
  EXPECT_EQ(write_settings_block(state, path_to_keys("C:\\Q"), swap), BLOCK_CANNOT_OPEN);
  EXPECT_TRUE(swap.calls().empty());
  EXPECT_FALSE(std::filesystem::exists(dir.swap_com()));  // not created
}

TEST(SettingsBlock, ReadOnlyFileIsNotWritten) {
  // Root can open the file for writing despite its permissions, so the refusal cannot be seen when
  // the test runs as root.
  if (::geteuid() == 0) GTEST_SKIP() << "root writes read-only files";
  TempProgramDir dir;
  const Bytes file = works_file();
  dir.write_swap_com(file);
  std::filesystem::permissions(dir.swap_com(), std::filesystem::perms::owner_read);
  platform::NobodyResident nobody;
  EXPECT_EQ(write_settings_block(brief_ctrl_q(dir), path_to_keys("C:\\Q"), nobody), BLOCK_CANNOT_OPEN);
  EXPECT_EQ(dir.read_swap_com(), file);
}

// A SWAP.COM that is a symbolic link, or no regular file, is not written, and the file
// a link points at keeps its bytes.
TEST(SettingsBlock, LinkOrOtherFileInItsPlaceIsNotWritten) {
  TempProgramDir dir;
  TempProgramDir elsewhere;
  const Bytes file = works_file();
  elsewhere.write_swap_com(file);
  std::filesystem::create_symlink(elsewhere.swap_com(), dir.swap_com());
  platform::RecordingMultiplex swap;
  BlockSettings state = brief_ctrl_q(dir);
  state.resident_handle = 1;
  EXPECT_EQ(write_settings_block(state, path_to_keys("C:\\Q"), swap), BLOCK_CANNOT_OPEN);
  EXPECT_EQ(elsewhere.read_swap_com(), file);
  // The link itself must stay too. Replacing it by a new file would keep the target's bytes but
  // change what the user had set up.
  EXPECT_TRUE(std::filesystem::is_symlink(dir.swap_com()));
  EXPECT_TRUE(swap.calls().empty());

  // The link is removed first so that a directory can take its name. The result is the same code
  // as for a link.
  std::filesystem::remove(dir.swap_com());
  std::filesystem::create_directory(dir.swap_com());
  EXPECT_EQ(write_settings_block(state, path_to_keys("C:\\Q"), swap), BLOCK_CANNOT_OPEN);
  EXPECT_TRUE(swap.calls().empty());
}

TEST(SettingsBlock, ShortFilesReadWhatIsThere) {
  struct Case {
    const char* name;
    Bytes file;
    std::string path;
  };
  // A marker in the file's last six bytes is never found, so these end a little later.
  const Bytes inside_macro = swap_file(4, settings_block(1, 2, 4, 0x10, Bytes{0x1B}, {}, false), 0);
  // A short file is not an error once the marker is found: the path is whatever could be read in
  // full, perhaps nothing. A key code cut in half is dropped, so "C:\XY" without its last byte
  // gives "C:\X". Text stops at 80 characters.
  const Case cases[] = {
      {"path without Enter at the end", swap_file(4, settings_block(1, 0, 4, 0x10, {}, character_keys("C:\\X"), false), 0),
       "C:\\X"},
      {"file ends inside a key code",
       [] {
         Bytes f = swap_file(4, settings_block(1, 0, 4, 0x10, {}, character_keys("C:\\XY"), false), 0);
         f.pop_back();  // the Y loses its scan byte
         return f;
       }(),
       "C:\\X"},
      {"file ends inside the macro keys", inside_macro, ""},
      {"marker then one byte", swap_file(4, settings_block(1, 0, 4, 0x10, Bytes{'C'}, {}, false), 0), ""},
      {"leading empty key codes skipped", swap_file(4, settings_block(1, 0, 4, 0x10, {}, [] {
         // Two key codes whose character byte is zero. Before the text starts such codes are
         // passed over.
         Bytes k{0x00, 0x3B, 0x00, 0x44};
         Bytes p = character_keys("C:\\Q");
         k.insert(k.end(), p.begin(), p.end());
         return k;
       }()), 160), "C:\\Q"},
      {"an empty key code after the text ends it", swap_file(4, settings_block(1, 0, 4, 0x10, {}, [] {
         Bytes k = character_keys("C:");
         // The same kind of key code ends the path once a character has been read, so the "\Q"
         // behind it is lost.
         k.insert(k.end(), {0x00, 0x00});
         Bytes p = character_keys("\\Q");
         k.insert(k.end(), p.begin(), p.end());
         return k;
       }()), 160), "C:"},
      {"80 characters at most", swap_file(4, settings_block(1, 0, 4, 0x10, {}, character_keys(std::string(90, 'A')), false), 0),
       std::string(80, 'A')},
      {"macro keys skipped by the stored count", swap_file(4, settings_block(1, 3, 4, 0x10, character_keys("ZZZ"),
       character_keys("C:\\Q")), 160), "C:\\Q"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempProgramDir dir;
    dir.write_swap_com(c.file);
    StoredSettings stored;
    // BLOCK_OK is expected for every case, also where the path is empty, so callers must look at
    // the path itself.
    ASSERT_EQ(read_settings_block(dir.program_dir(), stored), BLOCK_OK);
    EXPECT_EQ(stored.path, c.path);
    EXPECT_EQ(stored.word_processor, 1);
    EXPECT_EQ(stored.shift_mask, 4);
  }
}

TEST(SettingsBlock, WritesThatWouldNotFitAreRefused) {
  struct Case {
    const char* name;
    Bytes file;
    int word_processor;
    std::string path;
    int result;
  };
  // The block takes 4 + 6 + 2 + 8 + 6 = 26 bytes and reaches exactly to the end of the file. One
  // more character in the path adds two bytes, for which there is no room.
  const Bytes tight = swap_file(4, settings_block(2, 1, 4, 0x10, Bytes(2, 0), character_keys("C:\\Q")), 0);
  // BLOCK_NOT_FOUND also covers a block that would pass the end of the file, while BLOCK_REFUSED
  // is for settings that no file could take. With 69 characters the record would need 14 + 10 +
  // 138 = 162 bytes.
  const Case cases[] = {
      {"block would pass the end of the file", tight, 2, "C:\\QQ", BLOCK_NOT_FOUND},
      {"number without a row", works_file(), 5, "C:\\Q", BLOCK_REFUSED},
      {"negative number", works_file(), -1, "C:\\Q", BLOCK_REFUSED},
      // Works: 14 + 10 + 2P must stay within the 160 bytes of command 07h.
      {"path too long for command 07h", works_file(), 0, std::string(69, 'A'), BLOCK_REFUSED},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempProgramDir dir;
    dir.write_swap_com(c.file);
    BlockSettings state = brief_ctrl_q(dir);
    state.word_processor = c.word_processor;
    state.resident_handle = 1;
    platform::RecordingMultiplex swap;
    EXPECT_EQ(write_settings_block(state, path_to_keys(c.path), swap), c.result);
    // The size is settled before the first byte is written, so a refusal never leaves half a block
    // behind.
    EXPECT_EQ(dir.read_swap_com(), c.file);
    EXPECT_TRUE(swap.calls().empty());
  }
  // The same block exactly filling the file is written.
  TempProgramDir dir;
  dir.write_swap_com(tight);
  platform::NobodyResident nobody;
  EXPECT_EQ(write_settings_block(brief_ctrl_q(dir), path_to_keys("C:\\Q"), nobody), BLOCK_OK);
  BlockSettings works = brief_ctrl_q(dir);
  works.word_processor = 0;
  // 68 characters are the most for Microsoft Works: 14 + 10 + 136 = 160, the full record. Rows
  // with fewer macro keys leave room for longer paths.
  EXPECT_TRUE(settings_fit(0, path_to_keys(std::string(68, 'A'))));
  EXPECT_FALSE(settings_fit(0, Bytes(3, 0x41)));  // half a key code
}

TEST(SettingsBlock, CommandOnlyWithAResidentHandle) {
  struct Case {
    // Whether a copy is resident is told by the optional being set, not by a special number. The
    // handle is sent in CX as an unsigned word, so -1 becomes FFFFh.
    std::optional<std::int16_t> resident_handle;
    std::uint16_t cx;
  };
  // A handle of FFFFh is still a resident copy's handle.
  const Case cases[] = {{std::nullopt, 0}, {3, 3}, {-1, 0xFFFF}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cx);
    TempProgramDir dir;
    dir.write_swap_com(works_file());
    BlockSettings state = brief_ctrl_q(dir);
    state.resident_handle = c.resident_handle;
    platform::RecordingMultiplex swap;
    ASSERT_EQ(write_settings_block(state, path_to_keys("D:\\QUILMAR.EXE"), swap), BLOCK_OK);
    // One write gives one command, and none at all without a handle. The file is written in both
    // cases.
    ASSERT_EQ(swap.calls().size(), c.resident_handle ? 1u : 0u);
    if (!c.resident_handle) continue;
    const auto& call = swap.calls()[0];
    EXPECT_EQ(call.regs, (platform::Registers{0x5453, 0x0020, c.cx, 0, 0, 0}));
    // The size must be right before the slices below are taken from the buffer.
    ASSERT_EQ(call.es_di.size(), 160u);
    EXPECT_EQ(Bytes(call.es_di.begin(), call.es_di.begin() + 6), (Bytes{0x07, 0x02, 0x01, 0x04, 0x10, 0x2A}));
    // 6 bytes of record head, 38 from the marker to the Enter key and 116 zeros make up the 160.
    EXPECT_EQ(Bytes(call.es_di.begin() + 6, call.es_di.begin() + 44), Bytes(EXAMPLE_BLOCK.begin() + 4, EXAMPLE_BLOCK.end() - 4));
    EXPECT_EQ(Bytes(call.es_di.begin() + 44, call.es_di.end()), Bytes(116, 0x00));
  }
}

TEST(SettingsBlock, PathKeysLeaveOutCharactersWithoutAKey) {
  // The space has no key in the table and is dropped without an error, so the path read back later
  // can be shorter than the one given.
  EXPECT_EQ(path_to_keys("A B"), (Bytes{'A', 0x1E, 'B', 0x30}));
  EXPECT_EQ(path_to_keys("\x80\xFFq"), (Bytes{'q', 0x10}));
  // The length is passed because a plain literal would end at its zero byte and the test would see
  // an empty text. The zero itself has no key and is left out.
  EXPECT_EQ(path_to_keys(std::string_view("\0a", 2)), (Bytes{'a', 0x1E}));
  EXPECT_TRUE(path_to_keys("").empty());
}

}  // namespace
}  // namespace quilmar::swaplink
