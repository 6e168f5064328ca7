// The rigs of the look-up program's tests. ProgramRig: one run of the whole program on a
// headless screen, in a program directory of its own (a temporary folder holding
// QUILMAR.TXT, QUILMAR.DCT and, when a test writes one, QUILMAR.CFG), with a recording
// swapper transport; ConfiguredRig the same with QUILMAR.CFG written. ScreenRig: the
// screens and commands alone, on the parts of a LookupContext.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "dictionary/dictionary.h"
#include "lookup/lookup_context.h"
#include "lookup/lookup_program.h"
#include "platform/multiplex.h"
#include "platform/user_files.h"
#include "screen/headless_backend.h"
#include "screen/window_kit.h"
#include "support/temp_dir.h"

namespace quilmar::lookup::testing {

using test_support::TempDir;

// The message file of the tests: section 0 ("English" names, upper-case prompts),
// section 1 ("Anglais" names, other prompts) and a third, short section (names only).
std::string fixture_messages();

// The dictionary of the tests, as entry texts (KEY 13h BODY). Meanings 1 to 6:
//   1 house  maison(+17)  casa  Haus(+05: no note)  casa       words Ahouse Bmaison Ccasa
//   2 cat    chat         gato  Katze               gatto      word Acat: 2+1 (2, 3)
//   3 cat    chat(+17)    ...   (the second result of cat)
//   4 city   ville        ciudad Stadt              citta      word Acity
//   5 a      un           un    ein                 un         word Aa
//   6 short  court                                  (two fields only)  word Ashort
// notes: P17 "note-17" in prompt language 0, Q17 "remarque" in language 1.
std::vector<std::string> fixture_entries();
std::vector<std::uint8_t> build_entries(std::vector<std::string> entries);

// The words 5, 2, 0, 1, 1, 3 of a QUILMAR.CFG and the like.
std::vector<std::uint8_t> config_bytes(std::initializer_list<std::uint16_t> words);

struct ProgramRig {
  // A directory with the fixture message file and dictionary.
  ProgramRig();

  // Runs the program with these keys (key notation) and arguments; the program path is
  // the directory's QUILMAR.EXE.
  int run(std::string_view keys, std::vector<std::string> arguments = {});

  // A swapper that answers the start-up call as resident with this status.
  void resident_swap(std::uint8_t status, std::uint8_t word_processor, std::uint16_t handle = 1);

  // The screen as it was at the n-th key read (from 0; negative counts from the last).
  const screen::TextScreen& seen(int n) const;
  // The main window's inside row (0 to 12) as seen at key read n, trailing blanks cut.
  std::string row(int n, int window_row) const;

  TempDir dir;
  screen::HeadlessBackend backend;
  screen::WindowKit kit{backend, screen::TextInput::CP437};
  platform::RecordingMultiplex swap;
  std::ostringstream out;
  std::uint32_t seed = 7;
  std::function<bool(std::size_t)> heap_probe;
  std::optional<platform::UserDirSources> user_dirs;  // empty: no configuration directory
  std::string start_word;  // the word at the pane's cursor the program opens with (CP437)
  std::unique_ptr<LookupProgram> program;
};

// A ProgramRig whose QUILMAR.CFG exists (prompts of section 0, English typed, French
// the target), so that a run goes straight to the main window.
struct ConfiguredRig : ProgramRig {
  ConfiguredRig();
  // The input field's text as seen at key read n.
  std::string field(int n) const;
};

// The screens without the whole program: the window kit on a headless screen, an
// engine, a message table and the program's data in a LookupContext with colour
// scheme 1, and a temporary directory for the files they read.
struct ScreenRig {
  // Writes QUILMAR.TXT and loads its section 0; throws when it does not load.
  void load_messages(std::string_view file);
  // Builds QUILMAR.DCT from entry texts and opens it; open_dictionary's code.
  int open_dictionary(std::vector<std::string> entries);
  // Starts the screen and opens the main window with its shadow, as start-up does.
  void start_main_window();

  // Every character and attribute of a screen, for comparing before and after.
  static std::string everything(const screen::TextScreen& screen) {
    return screen.dump_chars() + screen.dump_attrs();
  }

  TempDir dir;
  screen::HeadlessBackend backend;
  screen::WindowKit kit{backend, screen::TextInput::CP437};
  dictionary::DictionaryEngine engine;
  MessageTable messages;
  LookupData data;
  LookupContext context{kit, engine, messages, data, select_colour_scheme(1)};
};

}  // namespace quilmar::lookup::testing
