// LookupProgram: one run of the look-up program, from the command line to the exit code.
//
// It owns everything of the run (the LookupData, the message table, the dictionary
// engine, the colours, the configuration record and the random generator) and works on
// the window kit, the swapper's transport and the standard output it is given, so that
// tests run whole programs on a headless screen, many in one process.
//
// run() goes through start-up (command line, swapper start-up call, memory probe,
// program directory, main window, QUILMAR.CFG or the first-run choice, QUILMAR.TXT,
// version screen, QUILMAR.DCT), the main loop (input field, look-up, results one after
// another; the word at the cursor of the pane it opened over, when there is one, is
// looked up first) and the orderly shutdown, and returns the exit code:
//   0  normal end, and the notice that QUILMAR.DCT cannot be opened
//   1  too little memory, or QUILMAR.TXT cannot be loaded (the error is printed)
//   2  the run ended, but the choices could not be saved to QUILMAR.CFG (the reason is
//      printed as one line)
// It never ends the process itself. The swapper's exit keystrokes are sent as run()
// returns, once start-up has got past loading QUILMAR.TXT.
//
// The data files are read from the program directory; QUILMAR.CFG is kept there too in a
// build tree, and under the user's configuration directory in an installed copy
// (platform/user_files.h).
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "dictionary/dictionary.h"
#include "lookup/colour_scheme.h"
#include "lookup/command_context.h"
#include "lookup/config.h"
#include "lookup/lookup_context.h"
#include "lookup/lookup_state.h"
#include "lookup/message_file.h"
#include "lookup/random_source.h"
#include "lookup/results.h"
#include "platform/multiplex.h"
#include "platform/user_files.h"
#include "screen/window_kit.h"

namespace quilmar::lookup {

inline constexpr std::string_view DICTIONARY_FILE_NAME = "QUILMAR.DCT";
inline constexpr std::size_t MEMORY_PROBE_SIZE = 43000;
inline constexpr int EXIT_CONFIG_NOT_SAVED = 2;
// The terminal rows the program asks for: its lowest window (the help, with its shadow)
// ends on screen row 20, so an 80 x 24 terminal (or popup) shows all of it.
inline constexpr int SCREEN_ROWS_NEEDED = 24;

// What the program runs on.
struct ProgramPlatform {
  screen::WindowKit& kit;
  platform::Multiplex& multiplex;
  // Standard output for what is printed once the program's screen is gone (the start-up
  // errors, a failed save): main shows it after the terminal is put back.
  std::ostream& out;
  // Asks the heap for a block of that size and gives it back; true when it could.
  // Empty: the real heap.
  std::function<bool(std::size_t)> heap_probe = {};
  // The random generator's seed; empty: the low 16 bits of the current time in seconds.
  std::optional<std::uint32_t> random_seed = {};
  // Standard output shown at once, for the memory-probe notice, printed before anything
  // is drawn and read before its key is waited for. Null: `out`.
  std::ostream* console = nullptr;
  // Where an installed copy keeps the user's QUILMAR.CFG; empty: from the environment.
  std::optional<platform::UserDirSources> user_dirs = {};
  // The word at the cursor of the pane the program was opened over (CP437): the first
  // pass of the main loop looks it up at once, as if it had been typed, in the source
  // language when the word is found there, else in the first language that has it (for
  // this run only: the source language saved stays as it was, unless the user picks one
  // with F2); the version screen is not shown then. Empty: none.
  std::string start_word = {};
};

class LookupProgram {
 public:
  // program_path: the program's own path (its directory holds the data files);
  // arguments: the command-line arguments after the program's name.
  LookupProgram(ProgramPlatform platform, std::string program_path, std::vector<std::string> arguments);
  LookupProgram(const LookupProgram&) = delete;
  LookupProgram& operator=(const LookupProgram&) = delete;

  int run();

  // For tests: the state after (or during) a run.
  const LookupData& data() const { return data_; }
  const ConfigRecord& config() const { return config_; }
  const MessageTable& messages() const { return messages_; }

 private:
  enum class Outcome { COMPLETED, ABORTED };

  // Start-up; nullopt to go on to the main loop, else the exit code.
  std::optional<int> start_up();
  int message_error_exit(int error);
  int dictionary_missing_exit();
  void main_loop();
  void loop_pass();
  void show_damage_notice();
  Outcome read_input_field();
  void take_word_language(const std::string& typed);
  std::optional<std::string> look_up_typed_word();
  void show_random_word();
  void show_results(const std::string& key);
  int shut_down();
  void save_choices();

  screen::WindowKit& kit_;
  platform::Multiplex& multiplex_;
  std::ostream& out_;
  std::ostream& console_;
  std::function<bool(std::size_t)> heap_probe_;
  std::optional<std::uint32_t> random_seed_;
  std::optional<platform::UserDirSources> user_dirs_;
  std::string start_word_;  // taken by the first pass of the main loop
  std::string program_path_;
  std::vector<std::string> arguments_;

  LookupData data_;
  MessageTable messages_;
  dictionary::DictionaryEngine engine_;
  // Why the user's glossary is not used, shown on the message row (code page 437); empty
  // when it is used or there is none.
  std::string glossary_notice_;
  ConfigRecord config_;
  RandomSource random_;
  ResultList results_;
  LookupContext context_;
  CommandContext commands_;
  screen::CursorPosition saved_cursor_{};
  bool exit_keystrokes_armed_ = false;
  std::optional<std::string> save_failure_;  // the line saying why the last save of QUILMAR.CFG failed
};

}  // namespace quilmar::lookup
