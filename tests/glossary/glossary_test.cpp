// The user's glossary: when its compiled file is stale, and the opening of glossary and
// bundled dictionary, with every way the glossary can fail leaving the bundled one working.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "glossary/glossary.h"
#include "support/temp_dir.h"

namespace quilmar::glossary {
namespace {

constexpr std::string_view MEANINGS = "0\tice cream\t\tglace\t\thelado\t\tSpeiseeis\t\tgelato\t\n";
constexpr std::string_view NOTES = "# none\n";

// A user directory in a temporary folder, with the files' times set by hand.
struct UserDir {
  test_support::TempDir dir;
  GlossaryPlace place{dir.dir() + "glossary/", dir.dir() + "GLOSSARY.DCT"};
  UserDir() { std::filesystem::create_directory(place.source_dir); }
  void write_source(std::string_view meanings = MEANINGS) {
    dir.write("glossary/meanings.tsv", meanings);
    dir.write("glossary/notes.tsv", NOTES);
  }
  // Sets a path's modification time to `seconds` after a fixed moment.
  void set_time(const std::string& path, long seconds) {
    const timespec times[2] = {{1'700'000'000 + seconds, 0}, {1'700'000'000 + seconds, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
  }
};

GlossaryCompiler real_compiler() { return child_compiler(QUILMAR_DICT_PROGRAM); }

TEST(SourceState, TheCompiledFileIsStaleWhenAnySourceFileOrTheFolderIsAsNew) {
  struct Case {
    const char* name;
    long meanings, notes, words, folder, compiled;  // times; -1: the file is absent
    SourceState expected;
  };
  const std::vector<Case> cases = {
      {"no meanings.tsv: no glossary", -1, 10, -1, 10, 20, SourceState::absent},
      {"never compiled", 10, 10, -1, 10, -1, SourceState::stale},
      {"compiled after every change", 10, 10, 10, 10, 20, SourceState::up_to_date},
      {"meanings edited since", 30, 10, -1, 10, 20, SourceState::stale},
      {"notes edited since", 10, 30, -1, 10, 20, SourceState::stale},
      {"words edited since", 10, 10, 30, 10, 20, SourceState::stale},
      {"a file renamed into the folder since", 10, 10, -1, 30, 20, SourceState::stale},
      {"edited within the clock's step", 20, 10, -1, 10, 20, SourceState::stale},
  };
  for (const Case& c : cases) {
    UserDir user;
    if (c.meanings >= 0) user.dir.write("glossary/meanings.tsv", MEANINGS);
    user.dir.write("glossary/notes.tsv", NOTES);
    if (c.words >= 0) user.dir.write("glossary/words.tsv", "en\tices\t0\n");
    if (c.compiled >= 0) user.dir.write("GLOSSARY.DCT", "x");
    const std::string source = user.place.source_dir;
    if (c.meanings >= 0) user.set_time(source + "meanings.tsv", c.meanings);
    user.set_time(source + "notes.tsv", c.notes);
    if (c.words >= 0) user.set_time(source + "words.tsv", c.words);
    if (c.compiled >= 0) user.set_time(user.place.compiled, c.compiled);
    user.set_time(source, c.folder);
    EXPECT_EQ(source_state(user.place), c.expected) << c.name;
  }
}

TEST(PrepareGlossary, CompilesOnlyWhenStale) {
  UserDir user;
  user.write_source();
  int runs = 0;
  const GlossaryCompiler counting = [&runs](const std::string& source, const std::string& compiled,
                                           std::string& error) {
    ++runs;
    return real_compiler()(source, compiled, error);
  };
  bool ready = false;
  std::string error;
  EXPECT_TRUE(prepare_glossary(user.place, counting, ready, error)) << error;
  EXPECT_TRUE(ready);
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(prepare_glossary(user.place, counting, ready, error)) << error;
  EXPECT_EQ(runs, 1) << "an up-to-date glossary is not compiled again";
  user.set_time(user.place.compiled, 0);  // older than its source now
  EXPECT_TRUE(prepare_glossary(user.place, counting, ready, error)) << error;
  EXPECT_EQ(runs, 2);
}

TEST(OpenDictionaries, TheGlossaryTakesTheFirstSlotAndTheBundledOneStaysCurrent) {
  UserDir user;
  user.write_source();
  dictionary::DictionaryEngine engine;
  const Opening opening = open_dictionaries(engine, QUILMAR_BUNDLED_DICTIONARY, user.place, real_compiler());
  EXPECT_EQ(opening.code, dictionary::FOUND);
  EXPECT_TRUE(opening.glossary_open);
  EXPECT_EQ(opening.glossary_problem, std::nullopt);
  EXPECT_EQ(engine.open_dictionary_count(), 2);
  EXPECT_EQ(engine.current_dictionary(), 1);
  EXPECT_GT(engine.dictionary_entry_count(), 1000) << "the bundled dictionary's count";
  ASSERT_EQ(engine.select_dictionary(0), 0);
  EXPECT_EQ(engine.lookup_entry("Aice cream", nullptr, 1, dictionary::MODE_EXISTS), dictionary::FOUND);
}

// Every failure gives one line, and the bundled dictionary opens alone as before.
TEST(OpenDictionaries, AGlossaryThatCannotBeUsedLeavesTheBundledDictionaryWorking) {
  struct Case {
    const char* name;
    std::function<void(UserDir&)> spoil;
    std::string compiler;
    const char* problem_holds;
  };
  const std::vector<Case> cases = {
      {"a syntax error", [](UserDir& u) { u.write_source("0\thouse\n"); }, QUILMAR_DICT_PROGRAM,
       "meanings.tsv:1: 2 columns"},
      {"the compiler missing", [](UserDir& u) { u.write_source(); }, "/nonexistent/quilmar-dict", "cannot be started"},
      {"the compiled file cannot be written",
       [](UserDir& u) {
         u.write_source();
         u.place.compiled = u.dir.dir() + "no-such-folder/GLOSSARY.DCT";
       },
       QUILMAR_DICT_PROGRAM, "not written"},
      {"a damaged compiled file that cannot be made again",
       [](UserDir& u) {
         u.write_source();
         u.dir.write("GLOSSARY.DCT", std::string(64, '\0'));
         u.set_time(u.place.source_dir + "meanings.tsv", 0);
         u.set_time(u.place.source_dir + "notes.tsv", 0);
         u.set_time(u.place.source_dir, 0);
       },
       "/nonexistent/quilmar-dict", "cannot be started"},
  };
  for (const Case& c : cases) {
    UserDir user;
    c.spoil(user);
    dictionary::DictionaryEngine engine;
    const Opening opening = open_dictionaries(engine, QUILMAR_BUNDLED_DICTIONARY, user.place, child_compiler(c.compiler));
    EXPECT_EQ(opening.code, dictionary::FOUND) << c.name;
    EXPECT_FALSE(opening.glossary_open) << c.name;
    ASSERT_TRUE(opening.glossary_problem) << c.name;
    EXPECT_NE(opening.glossary_problem->find(c.problem_holds), std::string::npos) << c.name << ": " << *opening.glossary_problem;
    EXPECT_EQ(opening.glossary_problem->find('\n'), std::string::npos) << c.name;
    EXPECT_EQ(engine.open_dictionary_count(), 1) << c.name;
    EXPECT_EQ(engine.lookup_entry("Ahouse", nullptr, 1, dictionary::MODE_EXISTS), dictionary::FOUND) << c.name;
  }
}

TEST(OpenDictionaries, ADamagedCompiledFileIsMadeAgainFromItsSource) {
  UserDir user;
  user.write_source();
  user.dir.write("GLOSSARY.DCT", std::string(64, '\0'));  // newer than its source, but no dictionary
  dictionary::DictionaryEngine engine;
  const Opening opening = open_dictionaries(engine, QUILMAR_BUNDLED_DICTIONARY, user.place, real_compiler());
  EXPECT_TRUE(opening.glossary_open);
  EXPECT_EQ(opening.glossary_problem, std::nullopt);
}

TEST(OpenDictionaries, NoGlossaryIsOpenWhenTheBundledDictionaryIsMissing) {
  UserDir user;
  user.write_source();
  dictionary::DictionaryEngine engine;
  const Opening opening = open_dictionaries(engine, user.dir.dir() + "QUILMAR.DCT", user.place, real_compiler());
  EXPECT_EQ(opening.code, dictionary::OPEN_FAILED);
  EXPECT_FALSE(opening.glossary_open);
  EXPECT_EQ(engine.open_dictionary_count(), 0);
}

}  // namespace
}  // namespace quilmar::glossary
