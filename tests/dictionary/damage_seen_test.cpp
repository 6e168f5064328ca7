// Damage a search meets in a file without checksums (one another compiler could have
// written): the search's own code stays as the design has it, and the engine keeps the
// damage for the front end to name; a sound search leaves none.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bit_writer.h"
#include "engine_rig.h"
#include "fixture_writer.h"

namespace quilmar::dictionary::testing {
namespace {

// A code of 7-bit characters: bit 0 then a 7-bit index gives one character; bits 10
// give "5" and the NUL; bits 11 are an invalid code.
FixtureWriter seven_bit_code() {
  FixtureWriter w;
  w.alphabet = FixtureWriter::default_alphabet();
  w.alphabet.resize(100);
  w.nodes = {Node{.bits = 1, .value = 0, .miss = 0xFE, .row = 0, .length = 1},
             Node{.bits = 1, .value = 0, .miss = 0xFF, .row = 0, .length = 2}};
  w.widths[0][1] = 7;
  w.tables[2] = {std::string("5\0", 2)};
  return w;
}

// Under "Aca": "Acat" 0x13 "5", then (when broken) a character and an invalid code
// well before the end of the stream; under "Acd" a sound stream.
std::vector<std::uint8_t> file_with(bool broken_stream, int second_split) {
  FixtureWriter w = seven_bit_code();
  BitWriter first;
  first.put(0, 1).put(w.index_of('t'), 7).put(0, 1).put(w.index_of(0x13), 7).put(0x2, 2);
  if (broken_stream) first.put(0, 1).put(w.index_of('x'), 7).put(0x3, 2).put(0, 16);
  BitWriter second;
  for (const char c : std::string("\x13" "5") + '\0') second.put(0, 1).put(w.index_of(static_cast<unsigned char>(c)), 7);
  LeafSpec a, d;
  a.stream = first.bytes();
  d.stream = second.bytes();
  d.split = second_split;
  w.index = {FirstLevelSpec{'A', 'c', {BlockSpec{'a', a}, BlockSpec{'d', d}}}};
  return w.bytes();
}

TEST(DamageSeen, ASearchKeepsTheDamageItMeets) {
  struct Case {
    const char* name;
    bool broken_stream;
    int second_split;
    const char* key;
    int code;  // the search's own code, as the design has it
    Damage damage;
  };
  const Case cases[] = {
      {"a sound file", false, 0, "Acat", FOUND, Damage::none},
      {"an invalid code after the entry found", true, 0, "Acat", FOUND, Damage::invalid_code},
      {"an invalid code, the word missing", true, 0, "Acatx", NOT_FOUND, Damage::invalid_code},
      {"a sound stream beside a broken one", true, 0, "Acd", FOUND, Damage::none},
      {"a split length of 5", false, 5, "Acd", NOT_FOUND, Damage::bad_split_length},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EngineRig rig(file_with(c.broken_stream, c.second_split));
    ASSERT_EQ(rig.code, FOUND);
    EXPECT_EQ(rig.engine.damage(), Damage::none);  // nothing read yet
    rig.lookup(c.key);
    EXPECT_EQ(rig.last_code, c.code);
    EXPECT_EQ(rig.engine.damage(), c.damage);
  }
}

}  // namespace
}  // namespace quilmar::dictionary::testing
