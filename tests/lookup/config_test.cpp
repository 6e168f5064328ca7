// QUILMAR.CFG: the 12 bytes, their checks, loading over defaults and saving.
#include "lookup/config.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "program_rig.h"

namespace quilmar::lookup {
namespace {

using testing::config_bytes;
using testing::TempDir;

// The values are picked to expose byte order and sign: 0x1234 must come out as 34 12, and -2 as FE
// FF in two's complement. Decoding the same bytes must then give back an equal record, so the
// encoder and decoder are checked against each other as well as against fixed bytes.
TEST(ConfigRecord, EncodesSixLittleEndianWords) {
  ConfigRecord record;
  record.cycle_count = 3;
  record.source_language = 2;
  record.target_language = 4;
  record.reserved1 = 0x1234;
  record.reserved2 = -2;
  record.prompt_language = 1;
  const auto bytes = encode_config(record);
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.end()),
            (std::vector<std::uint8_t>{3, 0, 2, 0, 4, 0, 0x34, 0x12, 0xFE, 0xFF, 1, 0}));
  EXPECT_EQ(decode_config(bytes, ConfigRecord{}), record);
  EXPECT_EQ(encode_config(ConfigRecord{}),
            (std::array<std::uint8_t, CONFIG_SIZE>{5, 0, 0, 0, 1, 0, 1, 0, 1, 0, 0, 0}));
}

// Every word is judged on its own: a bad one falls back to its default while its neighbours keep
// what was read. The cases place the limits at 1 to 5 for the cycle count and show language values
// 5, 7 and negatives refused; the two reserved words pass unchecked.
TEST(ConfigRecord, OutOfRangeWordsAndShortFilesKeepTheDefaults) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    ConfigRecord expected;
  };
  const ConfigRecord defaults;
  // Expected records follow the file's word order. 0xBEEF reads back as -0x4111 because the words
  // are signed (0xBEEF - 0x10000). In the 11-byte case the last byte, 3, is half a word and is
  // dropped, so the prompt language stays 0; bytes after the twelfth are ignored.
  const Case cases[] = {
      {"all valid", config_bytes({5, 2, 0, 1, 1, 3}), {5, 2, 0, 1, 1, 3}},
      {"cycle count 0", config_bytes({0, 2, 0, 1, 1, 3}), {5, 2, 0, 1, 1, 3}},
      {"cycle count 6", config_bytes({6, 2, 0, 1, 1, 3}), {5, 2, 0, 1, 1, 3}},
      {"cycle count 1", config_bytes({1, 2, 0, 1, 1, 3}), {1, 2, 0, 1, 1, 3}},
      {"source 5", config_bytes({5, 5, 0, 1, 1, 3}), {5, 0, 0, 1, 1, 3}},
      {"source -1", config_bytes({5, 0xFFFF, 0, 1, 1, 3}), {5, 0, 0, 1, 1, 3}},
      {"target 7", config_bytes({5, 2, 7, 1, 1, 3}), {5, 2, 1, 1, 1, 3}},
      {"prompt 5", config_bytes({5, 2, 0, 1, 1, 5}), {5, 2, 0, 1, 1, 0}},
      {"prompt -32768", config_bytes({5, 2, 0, 1, 1, 0x8000}), {5, 2, 0, 1, 1, 0}},
      {"reserved kept as read", config_bytes({5, 2, 0, 0xBEEF, 9, 3}), {5, 2, 0, -0x4111, 9, 3}},
      {"empty file", {}, defaults},
      {"two words", config_bytes({3, 4}), {3, 4, 1, 1, 1, 0}},
      {"five and a half words", {4, 0, 1, 0, 2, 0, 7, 0, 8, 0, 3}, {4, 1, 2, 7, 8, 0}},
      {"longer file", {2, 0, 1, 0, 0, 0, 1, 0, 1, 0, 4, 0, 9, 9}, {2, 1, 0, 1, 1, 4}},
  };
  for (const Case& c : cases) EXPECT_EQ(decode_config(c.bytes, defaults), c.expected) << c.name;
}

TEST(ConfigFile, LoadCopiesTheLanguagesAndSaveWritesTwelveBytes) {
  TempDir dir;
  const std::string program_dir = dir.path().string() + "/";
  ConfigRecord record;
  LookupState state;

  EXPECT_EQ(load_config(program_dir, record, state), 0);
  EXPECT_EQ(record, ConfigRecord{});
  EXPECT_EQ(state.source_language, 0);
  EXPECT_EQ(state.target_language, 1);

  dir.write("QUILMAR.CFG", config_bytes({5, 2, 0, 7, 8, 3}));
  EXPECT_EQ(load_config(program_dir, record, state), 1);
  EXPECT_EQ(state.source_language, 2);
  EXPECT_EQ(state.target_language, 0);
  EXPECT_EQ(record.prompt_language, 3);

  state.source_language = 1;
  state.target_language = 4;
  std::string error;
  EXPECT_TRUE(save_config(program_dir, record, state, error)) << error;
  EXPECT_EQ(dir.read("QUILMAR.CFG"), config_bytes({5, 1, 4, 7, 8, 3}));
  EXPECT_EQ(record.source_language, 1);
}

TEST(ConfigFile, OnlyARegularFileIsRead) {
  TempDir dir;
  const std::string program_dir = dir.path().string() + "/";
  const std::filesystem::path cfg = dir.path() / "QUILMAR.CFG";
  const std::vector<std::function<void()>> makers = {
      [&] { std::filesystem::create_directory(cfg); },
      [&] { ASSERT_EQ(::mkfifo(cfg.c_str(), 0600), 0); },  // opening it would wait for a writer
      [&] { std::filesystem::create_symlink(dir.path() / "nowhere", cfg); },
  };
  for (const auto& make : makers) {
    // Clears what the previous maker left; on the first pass nothing exists and remove just
    // returns false. For the link it removes the link itself.
    std::filesystem::remove(cfg);
    make();
    ConfigRecord record;
    LookupState state;
    // 4 is not the default source language, so a failed load that copied defaults into the state
    // would show.
    state.source_language = 4;
    EXPECT_EQ(load_config(program_dir, record, state), 0);
    EXPECT_EQ(record, ConfigRecord{});
    EXPECT_EQ(state.source_language, 4);
  }
  // A link to a file is read through.
  std::filesystem::remove(cfg);
  dir.write("real.cfg", config_bytes({5, 3, 0, 1, 1, 0}));
  std::filesystem::create_symlink(dir.path() / "real.cfg", cfg);
  ConfigRecord record;
  LookupState state;
  EXPECT_EQ(load_config(program_dir, record, state), 1);
  EXPECT_EQ(state.source_language, 3);
}

TEST(ConfigFile, SaveIntoAMissingDirectoryIsReported) {
  ConfigRecord record;
  LookupState state;
  std::string failure;
  ASSERT_FALSE(save_config("/nonexistent-quilmar-dir/", record, state, failure));
  ASSERT_FALSE(failure.empty());
  EXPECT_EQ(config_not_saved_line("/nonexistent-quilmar-dir/", failure),
            "quilmar: your choices were not saved to /nonexistent-quilmar-dir/QUILMAR.CFG (" + failure + ")");
  EXPECT_EQ(load_config("/nonexistent-quilmar-dir/", record, state), 0);
}

// A QUILMAR.CFG that is a link is refused: the file it points to keeps its bytes, and
// the link stays a link.
TEST(ConfigFile, SaveThroughASymbolicLinkLeavesItsTargetAlone) {
  TempDir dir;
  const std::string program_dir = dir.path().string() + "/";
  dir.write("victim", std::string_view("precious data"));
  std::filesystem::create_symlink(dir.path() / "victim", dir.path() / "QUILMAR.CFG");
  ConfigRecord record;
  LookupState state;
  state.source_language = 3;
  std::string failure;
  ASSERT_FALSE(save_config(program_dir, record, state, failure));
  EXPECT_NE(failure.find("symbolic link"), std::string::npos) << failure;
  EXPECT_TRUE(std::filesystem::is_symlink(dir.path() / "QUILMAR.CFG"));
  const std::vector<std::uint8_t> victim = dir.read("victim");
  EXPECT_EQ(std::string(victim.begin(), victim.end()), "precious data");
}

}  // namespace
}  // namespace quilmar::lookup
