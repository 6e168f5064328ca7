// The swapper's settings: from SWAP.COM as swapsetup writes it, and from command 07h's
// record as swapsetup builds it, with every kind of damage refused.
#include "swap/swap_settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "swap_fakes.h"
#include "swaplink/settings_block.h"

namespace quilmar::swap {
namespace {

using testing::TempDir;
using Bytes = std::vector<std::uint8_t>;

constexpr int BRIEF = 2;
constexpr int WORD_PERFECT = 3;

// ASSERT_TRUE cannot be used in a function that returns a value. A failed build is therefore
// reported by EXPECT_TRUE, and an empty record is returned so that the test can go on.
swaplink::SettingsRecord record_for(int word_processor, std::uint8_t mask, std::uint8_t scan, std::string_view path) {
  const auto record = swaplink::make_settings_record(word_processor, mask, scan, swaplink::path_to_keys(path));
  EXPECT_TRUE(record);
  return record.value_or(swaplink::SettingsRecord{});
}

// Truncation matters because one test writes the same SWAP.COM several times, and binary mode
// keeps the bytes exactly as given.
void write_file(const std::filesystem::path& file, const Bytes& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A SWAP.COM as make-swap-com writes it: leading bytes, the block, zeros to 512 bytes.
Bytes swap_com(int word_processor, std::uint8_t mask, std::uint8_t scan, std::string_view path) {
  // The 16 filler bytes put the block at offset 16, so the loader has to search for it. The damage
  // tests below count their offsets from there.
  Bytes file(16, 'x');
  const auto block = swaplink::block_bytes(word_processor, mask, scan, swaplink::path_to_keys(path));
  EXPECT_TRUE(block);
  file.insert(file.end(), block->begin(), block->end());
  file.resize(512, 0);
  return file;
}

TEST(SwapSettingsTest, RecordOfSwapsetupIsTaken) {
  // Brief with Ctrl+Q and D:\QUILMAR.EXE.
  SwapSettings settings;
  const auto outcome = parse_settings_record(record_for(BRIEF, 0x04, 0x10, "D:\\QUILMAR.EXE"), settings);
  ASSERT_EQ(outcome.code, SETTINGS_OK) << outcome.problem;
  EXPECT_EQ(settings.word_processor, BRIEF);
  EXPECT_EQ(settings.shift_mask, 0x04);
  EXPECT_EQ(settings.scan_code, 0x10);
  EXPECT_EQ(settings.lookup_path, "D:\\QUILMAR.EXE");

  // Every word processor, and the longest path that fits beside the longest macro.
  for (int number = 0; number < 5; ++number) {
    SwapSettings each;
    // Number 0 has the longest macro and so the least room for a path: 1 + 55 + 12 = 68
    // characters, at two bytes per key 136 bytes.
    const std::string path = number == 0 ? "\\" + std::string(55, 'A') + "\\QUILMAR.EXE" : "\\QUILMAR.EXE";
    EXPECT_EQ(parse_settings_record(record_for(number, 0x08, 0x1E, path), each).code, SETTINGS_OK) << number;
    EXPECT_EQ(each.lookup_path, path);
  }
}

TEST(SwapSettingsTest, DamagedRecordsAreRefusedAndChangeNothing) {
  // The path has 14 characters of two bytes each, 28 in all, so it fills bytes 14 to 41 and Enter
  // follows at 42.
  const auto good = record_for(BRIEF, 0x04, 0x10, "D:\\QUILMAR.EXE");
  // Brief: 6 head bytes, marker and Alt-Z at 6..13, path keys from 14, 28 bytes, Enter at 42.
  struct Damage {
    const char* what;
    std::function<void(Bytes&)> change;
  };
  // Each change breaks one rule of the record. Keys are pairs of character and scan code, so a
  // pair that does not match is damage even when the character is good. Adding 2 to the length
  // byte claims one key too many, and cutting to 40 bytes removes the last path key together with
  // Enter.
  const std::vector<Damage> cases{
      {"command 06h", [](Bytes& r) { r[0] = 0x06; }},
      {"word processor 5", [](Bytes& r) { r[1] = 5; }},
      {"word processor FFh", [](Bytes& r) { r[1] = 0xFF; }},
      {"macro count of another row", [](Bytes& r) { r[2] = 2; }},
      {"marker", [](Bytes& r) { r[6] = 'b'; }},
      {"macro key", [](Bytes& r) { r[13] = 0x2D; }},
      {"path key with a wrong scan code", [](Bytes& r) { r[15] = 0x99; }},
      {"path key of a control character", [](Bytes& r) { r[14] = 0x1B; r[15] = 0x01; }},
      {"no Enter", [](Bytes& r) { r[42] = 'D'; r[43] = 0x20; }},
      {"length byte", [](Bytes& r) { r[5] = static_cast<std::uint8_t>(r[5] + 2); }},
      {"empty path", [](Bytes& r) { r[14] = 0x0D; r[15] = 0x1C; }},
      {"longer than 160 bytes", [](Bytes& r) { r.push_back(0); }},
      {"cut before the macro", [](Bytes& r) { r.resize(10); }},
      {"cut before Enter", [](Bytes& r) { r.resize(40); }},
  };
  for (const Damage& c : cases) {
    // Every case starts from a fresh copy, held in a vector because some changes alter the size.
    Bytes record(good.begin(), good.end());
    c.change(record);
    // Recognisable values are set beforehand, so a parser that stored fields before it had checked
    // the whole record would be caught.
    SwapSettings settings{1, 0x08, 0x1E, "KEPT"};
    const auto outcome = parse_settings_record(record, settings);
    EXPECT_EQ(outcome.code, SETTINGS_DAMAGED) << c.what;
    EXPECT_FALSE(outcome.problem.empty()) << c.what;
    EXPECT_EQ(settings.lookup_path, "KEPT") << c.what;
    EXPECT_EQ(settings.word_processor, 1) << c.what;
  }
}

TEST(SwapSettingsTest, SwapComBesideTheProgramIsRead) {
  TempDir dir;
  write_file(dir.path() / "SWAP.COM", swap_com(WORD_PERFECT, 0x08, 0x10, "\\OPT\\QUILMAR\\QUILMAR.EXE"));
  SwapSettings settings;
  // The loader is given the directory, not the file, and looks for SWAP.COM in it by itself.
  const auto outcome = load_swap_settings(dir.dir(), settings);
  ASSERT_EQ(outcome.code, SETTINGS_OK) << outcome.problem;
  EXPECT_EQ(settings.word_processor, WORD_PERFECT);
  EXPECT_EQ(settings.shift_mask, 0x08);
  EXPECT_EQ(settings.scan_code, 0x10);
  EXPECT_EQ(settings.lookup_path, "\\OPT\\QUILMAR\\QUILMAR.EXE");
}

TEST(SwapSettingsTest, MissingOrDamagedSwapComIsReported) {
  TempDir dir;
  SwapSettings settings;
  EXPECT_EQ(load_swap_settings(dir.dir(), settings).code, SETTINGS_CANNOT_OPEN);

  // Neither a FIFO without a writer nor a device is waited on or read forever.
  ASSERT_EQ(::mkfifo((dir.path() / "SWAP.COM").c_str(), 0600), 0);
  EXPECT_EQ(load_swap_settings(dir.dir(), settings).code, SETTINGS_CANNOT_OPEN);
  std::filesystem::remove(dir.path() / "SWAP.COM");
  std::filesystem::create_symlink("/dev/zero", dir.path() / "SWAP.COM");
  EXPECT_EQ(load_swap_settings(dir.dir(), settings).code, SETTINGS_CANNOT_OPEN);
  std::filesystem::remove(dir.path() / "SWAP.COM");

  write_file(dir.path() / "SWAP.COM", Bytes(512, 'x'));
  EXPECT_EQ(load_swap_settings(dir.dir(), settings).code, SETTINGS_NO_MARKER);

  Bytes file = swap_com(WORD_PERFECT, 0x08, 0x10, "\\QUILMAR.EXE");
  file[16] = 7;  // a word-processor number without a row
  write_file(dir.path() / "SWAP.COM", file);
  EXPECT_EQ(load_swap_settings(dir.dir(), settings).code, SETTINGS_DAMAGED);

  file = swap_com(WORD_PERFECT, 0x08, 0x10, "\\QUILMAR.EXE");
  file[17] = 1;  // Word Perfect has two macro keys
  write_file(dir.path() / "SWAP.COM", file);
  EXPECT_EQ(load_swap_settings(dir.dir(), settings).code, SETTINGS_DAMAGED);

  file = swap_com(WORD_PERFECT, 0x08, 0x10, "\\QUILMAR.EXE");
  file[30] = 0x0D;  // Enter as the first path key: no path
  write_file(dir.path() / "SWAP.COM", file);
  EXPECT_EQ(load_swap_settings(dir.dir(), settings).code, SETTINGS_DAMAGED);
}

}  // namespace
}  // namespace quilmar::swap
