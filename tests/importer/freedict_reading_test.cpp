// Reading dictd files: base-64 numbers, index lines, cutting entries out of the .dict
// text, and gzip (dictzip) decoding.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "support/temp_dir.h"
#include "importer/freedict_archive.h"
#include "importer/freedict_index.h"

namespace quilmar::importer {
namespace {

TEST(DictdNumber, DecodesBase64Digits) {
  struct Case {
    const char* digits;
    std::optional<std::uint64_t> value;
  };
  const Case cases[] = {
      {"A", 0},         {"B", 1},           {"Z", 25},         {"a", 26},   {"z", 51}, {"0", 52},
      {"9", 61},        {"+", 62},          {"/", 63},         {"BA", 64},  {"C6f", 2 * 4096 + 58 * 64 + 31},
      {"BAK3S", 1 * 16777216ull + 0 * 262144 + 10 * 4096 + 55 * 64 + 18},
      {"", std::nullopt}, {"A=", std::nullopt}, {"ab c", std::nullopt}, {"AAAAAAAAA", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(decode_dictd_number(c.digits), c.value) << c.digits;
}

TEST(DictdIndex, ParsesLinesAndSkipsDatabaseInformation) {
  const std::string index =
      "00databasealphabet\tnRr\td\n"
      "00-database-info\tc\tYc\n"
      "house\tBJTe/\tHU\n"
      "house\tvXI\tU\r\n"
      "broken line\n"
      "bad\tA!\tB\n"
      "\n"
      "achilles' heel\tC6+\tt\textra field\n";
  const IndexParse parsed = parse_index(index);
  ASSERT_EQ(parsed.lines.size(), 3u);
  EXPECT_EQ(parsed.bad_lines, 2u);
  EXPECT_EQ(parsed.lines[0].headword, "house");
  EXPECT_EQ(parsed.lines[0].offset, *decode_dictd_number("BJTe/"));
  EXPECT_EQ(parsed.lines[0].length, 7u * 64 + 20);
  EXPECT_EQ(parsed.lines[1].length, 20u);  // the CR is no digit of the length
  EXPECT_EQ(parsed.lines[2].headword, "achilles' heel");
  EXPECT_FALSE(parse_index_line("\tB\tC").has_value());
  EXPECT_FALSE(parse_index_line("word\tB").has_value());
}

TEST(DictdIndex, CutsEntriesOnceAndRefusesRangesOutsideTheText) {
  const std::string dict = "go /g/\ngehen\nwent /w/\n";
  // "go" and "went" share the first entry; the last two lines point past the text.
  const std::string index = "go\tA\tN\nwent\tA\tN\nwent\tN\tJ\nfar\tZ\tB\nlong\tN\tZ\n";
  const DictdDictionary dictionary = entries_from_index("test", index, dict);
  ASSERT_EQ(dictionary.entries.size(), 2u);
  EXPECT_EQ(dictionary.entries[0], "go /g/\ngehen\n");
  EXPECT_EQ(dictionary.entries[1], "went /w/\n");
  EXPECT_EQ(dictionary.bad_index_lines, 2u);
}

std::string gzip(const std::string& data) {
  z_stream stream{};
  EXPECT_EQ(deflateInit2(&stream, 9, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
  std::string out(compressBound(static_cast<uLong>(data.size())) + 64, '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

class GzipFile : public ::testing::Test {
 protected:
  test_support::TempDir dir_{"quilmar-gzip"};
  std::filesystem::path path_ = dir_.file("test.gz");
  void write(const std::string& bytes) { dir_.write("test.gz", bytes); }
};

TEST_F(GzipFile, DecodesOneAndSeveralMembers) {
  std::string text;
  for (int i = 0; i < 20000; ++i) text += "line " + std::to_string(i) + "\n";  // several output buffers
  write(gzip(text) + gzip("tail\n"));
  std::string error;
  const std::optional<std::string> read = read_gzip_file(path_, error);
  ASSERT_TRUE(read.has_value()) << error;
  EXPECT_EQ(*read, text + "tail\n");
}

TEST_F(GzipFile, RefusesTruncatedAndForeignData) {
  const std::string packed = gzip(std::string(5000, 'x') + "end");
  std::string error;
  write(packed.substr(0, packed.size() / 2));
  EXPECT_FALSE(read_gzip_file(path_, error).has_value());
  EXPECT_NE(error.find("ends early"), std::string::npos) << error;
  write("plain text, no gzip");
  error.clear();
  EXPECT_FALSE(read_gzip_file(path_, error).has_value());
  EXPECT_NE(error.find("not valid gzip"), std::string::npos) << error;
  std::filesystem::remove(path_);
  EXPECT_FALSE(read_gzip_file(path_, error).has_value());
}

TEST(DictdLoad, ReportsAMissingDictionary) {
  std::string error;
  EXPECT_FALSE(load_dictd(std::filesystem::temp_directory_path() / "no-such-folder", "freedict-eng-fra", error));
  EXPECT_NE(error.find("freedict-eng-fra.index"), std::string::npos);
}

}  // namespace
}  // namespace quilmar::importer
