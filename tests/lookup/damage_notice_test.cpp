// A dictionary found damaged by a look-up: the notice on the message row from then on;
// damage seen at opening takes the notice that the dictionary cannot be opened.
#include <gtest/gtest.h>

#include "dictionary/format.h"
#include "lookup/frame.h"
#include "program_rig.h"

namespace quilmar::lookup {
namespace {

using testing::ConfiguredRig;

// The compiled fixture with one byte changed at `at` (negative: from total_size back).
std::vector<std::uint8_t> damaged_fixture(long at) {
  std::vector<std::uint8_t> file = testing::build_entries(testing::fixture_entries());
  const long total = static_cast<long>(dictionary::format::read_u24(file, dictionary::format::TOTAL_SIZE_AT));
  const auto where = static_cast<std::size_t>(at < 0 ? total + at : at);
  file[where] ^= 0x40;
  return file;
}

std::string centred(std::string_view text) { return std::string((73 - text.size()) / 2, ' ') + std::string(text); }

TEST(DamageNotice, ALookUpThatMeetsDamageLeavesTheNoticeOnTheMessageRow) {
  ConfiguredRig rig;
  rig.dir.write("QUILMAR.DCT", damaged_fixture(-2));  // the last entry stream
  ASSERT_EQ(rig.run("house<Enter><Esc><F6>"), 0);
  EXPECT_EQ(rig.row(-1, 1), centred(DICTIONARY_DAMAGED_TEXTS[0]));
}

// A file without checksums in which a word leads to a meaning that has no entry.
TEST(DamageNotice, AWordLeadingToAMissingMeaningIsDamageToo) {
  ConfiguredRig rig;
  std::vector<std::string> entries = testing::fixture_entries();
  entries.push_back("Aghost\x13" "99");
  std::vector<std::uint8_t> file = testing::build_entries(entries);
  file.resize(dictionary::format::read_u24(file, dictionary::format::TOTAL_SIZE_AT));
  rig.dir.write("QUILMAR.DCT", file);
  ASSERT_EQ(rig.run("ghost<Enter><Esc><F6>"), 0);
  EXPECT_EQ(rig.row(-1, 1), centred(DICTIONARY_DAMAGED_TEXTS[0]));
}

TEST(DamageNotice, ASoundDictionaryShowsNone) {
  ConfiguredRig rig;
  ASSERT_EQ(rig.run("house<Enter><Esc><F6>"), 0);
  EXPECT_EQ(rig.row(-1, 1), "");
}

TEST(DamageNotice, DamageInTheLoadImageIsTheCannotOpenNotice) {
  ConfiguredRig rig;
  rig.dir.write("QUILMAR.DCT", damaged_fixture(dictionary::format::CODE_NODES_AT + 3));
  EXPECT_EQ(rig.run("x"), 0);
  EXPECT_EQ(rig.row(0, 3), std::string(30, ' ') + "NO DICTIONARY");
}

}  // namespace
}  // namespace quilmar::lookup
