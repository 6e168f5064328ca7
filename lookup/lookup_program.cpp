// Start-up, the start-up error exits and the orderly shutdown of the look-up program.
#include "lookup/lookup_program.h"

#include <cstdlib>
#include <ctime>

#include "lookup/config_place.h"
#include "lookup/field_text.h"
#include "lookup/frame.h"
#include "lookup/hot_keys.h"
#include "lookup/language_choice.h"
#include "lookup/host_link.h"
#include "lookup/version_screen.h"
#include "glossary/glossary.h"
#include "platform/program_dir.h"
#include "text/codepage.h"
#include "text/charmap.h"

namespace quilmar::lookup {
namespace {

// Drives one run from command line to exit code. run() calls start_up(), which either returns an
// exit code or lets main_loop() and then shut_down() follow. Both start-up exits and shut_down()
// restore the cursor position that start_up() saved, and they leave their outcome in members.
// run() reads exit_keystrokes_armed_ and save_failure_ last, so the closing keystrokes and the
// save message come after the windows are closed.
constexpr std::string_view INSERT_ARGUMENT = "INSERT";

// Message lines of the notice when QUILMAR.DCT cannot be opened, and their rows.
constexpr int MSG_NO_DICTIONARY_1 = 5;
constexpr int MSG_NO_DICTIONARY_2 = 6;
constexpr int NO_DICTIONARY_ROW_1 = 3;
constexpr int NO_DICTIONARY_ROW_2 = 5;

// Compared in upper case, as the program's case map makes it ("INSERT" already is).
bool is_insert_argument(std::string argument) {
  // The argument is a by-value copy, so folding its case leaves arguments_ as typed; "insert" and
  // "Insert" both match.
  text::upper_string(argument);
  return argument == INSERT_ARGUMENT;
}

bool heap_has(std::size_t size) {
  void* block = std::malloc(size);
  const bool ok = block != nullptr;
  std::free(block);
  return ok;
}

// The mask makes seeds repeat every 65,536 seconds, about 18 hours: a time of 70000 gives 4464.
std::uint32_t time_seed() { return static_cast<std::uint32_t>(std::time(nullptr)) & 0xFFFFu; }

}  // namespace

// Members are initialised in the order the class declares them, not the order written here.
// context_ and commands_ are built from the members before them, so they must stay declared after
// those.
LookupProgram::LookupProgram(ProgramPlatform platform, std::string program_path, std::vector<std::string> arguments)
    : kit_(platform.kit),
      multiplex_(platform.multiplex),
      out_(platform.out),
      console_(platform.console ? *platform.console : platform.out),
      heap_probe_(platform.heap_probe ? std::move(platform.heap_probe) : heap_has),
      random_seed_(platform.random_seed),
      user_dirs_(std::move(platform.user_dirs)),
      start_word_(field_text(platform.start_word)),
      program_path_(std::move(program_path)),
      arguments_(std::move(arguments)),
      context_{kit_, engine_, messages_, data_, ColourScheme{}},
      commands_{context_, config_, multiplex_, random_} {}

int LookupProgram::run() {
  int code = 0;
  if (const auto early_exit = start_up()) {
    code = *early_exit;
  } else {
    main_loop();
    code = shut_down();
  }
  // Also reached from dictionary_missing_exit(), which runs after the flag is set; the earlier
  // exits leave it false.
  if (exit_keystrokes_armed_) swaplink::swap_exit_keystrokes(multiplex_, host_link(data_.state), data_.state.inserted);
  if (save_failure_) {
    out_ << *save_failure_ << '\n' << std::flush;
    // Only a 0 is replaced: if the first-run save fails and the message section then fails to
    // load, the line is printed but the code stays 1.
    if (code == 0) code = EXIT_CONFIG_NOT_SAVED;
  }
  return code;
}

std::optional<int> LookupProgram::start_up() {
  LookupState& state = data_.state;
  if (arguments_.size() == 1 && is_insert_argument(arguments_[0])) data_.insert_mode = true;
  take_host_link(state, swaplink::swap_startup_call(multiplex_, data_.insert_mode));

  if (!heap_probe_(MEMORY_PROBE_SIZE)) {
    console_ << "Insufficient Memory to Operate Properly.\n"
             << "Press any key to Continue.\n"
             << std::flush;
    const screen::KeyCode key = kit_.key_get();
    if (key.character() >= 0x20) console_ << static_cast<char>(key.character()) << '\n' << std::flush;
    return 1;
  }

  random_.seed(random_seed_ ? *random_seed_ : time_seed());
  data_.program_dir = platform::program_dir(program_path_);
  data_.places = platform::file_places(data_.program_dir, user_dirs_ ? *user_dirs_ : platform::user_dir_sources_here());
  data_.empty_results();
  saved_cursor_ = kit_.cursor_read();

  kit_.screen_start();
  context_.colours = select_colour_scheme(1);
  open_main_window(context_);

  const std::string message_file = message_file_path(data_.program_dir);
  if (!load_user_config(data_.places, config_, state)) {
    const int error = messages_.load_message_section(0, message_file);
    if (error != MESSAGE_LOADED) return message_error_exit(error);
    if (first_run_choice(commands_)) save_choices();
    messages_.release_message_lines();
  }
  const int error = messages_.load_message_section(config_.prompt_language, message_file);
  if (error != MESSAGE_LOADED) return message_error_exit(error);

  exit_keystrokes_armed_ = state.swap_handle != -1;
  // A popup over a word is for a glance: its answer comes at once.
  if (start_word_.empty()) show_version_screen(context_, PROGRAM_VERSION);

  // The user's glossary is compiled by quilmar-dict beside this program, in a process of
  // its own: the look-up program does not carry the compiler.
  const glossary::Opening opening =
      glossary::open_dictionaries(engine_, data_.program_dir + std::string(DICTIONARY_FILE_NAME),
                                  glossary::glossary_place(data_.places),
                                  glossary::child_compiler(data_.program_dir + "quilmar-dict"));
  if (opening.code != dictionary::FOUND) return dictionary_missing_exit();
  if (opening.glossary_problem) {
    // The files are named from the user's directory on, so the line fits the window.
    std::string problem = *opening.glossary_problem;
    if (data_.places.user_dir)
      for (std::size_t at; (at = problem.find(*data_.places.user_dir)) != std::string::npos;)
        problem.erase(at, data_.places.user_dir->size());
    const auto language = static_cast<std::size_t>(config_.prompt_language);
    glossary_notice_ = std::string(GLOSSARY_UNUSED_TEXTS[language < GLOSSARY_UNUSED_TEXTS.size() ? language : 0]) +
                       text::utf8_to_cp437_printable(problem);
    if (glossary_notice_.size() > WINDOW_INSIDE_WIDTH) glossary_notice_.resize(WINDOW_INSIDE_WIDTH);
  }
  // The entry count waits for the first F5 (random_word_command): counting reads every
  // numbered entry, which the first answer does not need.
  state.language_count = static_cast<std::int16_t>(engine_.dictionary_language_count());

  draw_frame(context_, FRAME_FULL);
  data_.input_word.clear();
  register_hot_keys(commands_);
  return std::nullopt;
}

// Runs instead of shut_down(), so it ends the swapper call itself. The wording comes from the
// built-in error table, as the message file could not be loaded: error 1 prints "FILE NOT FOUND".
int LookupProgram::message_error_exit(int error) {
  kit_.window_close_all();
  kit_.cursor_move(saved_cursor_);
  out_ << "ERROR # " << error << " \n" << message_error_text(error) << "\nPlease reboot and re-install !\a"
       << std::flush;
  swaplink::swap_end_call(multiplex_, data_.state.swap_handle);
  return 1;
}

int LookupProgram::dictionary_missing_exit() {
  kit_.window_centre(NO_DICTIONARY_ROW_1, context_.colours.attr_alert, messages_.message_line(MSG_NO_DICTIONARY_1));
  kit_.window_centre(NO_DICTIONARY_ROW_2, context_.colours.attr_normal, messages_.message_line(MSG_NO_DICTIONARY_2));
  kit_.beep();
  // The key is awaited while the windows are still open; closing them first would remove the
  // notice unread.
  screen::wait_for_key(kit_);
  kit_.cursor_move(saved_cursor_);
  kit_.window_close_all();
  return 0;
}

int LookupProgram::shut_down() {
  kit_.cursor_show();
  kit_.window_close_all();
  engine_.close_dictionary();
  // A failed save does not stop the shutdown; run() reports it afterwards.
  save_choices();
  kit_.cursor_move(saved_cursor_);
  swaplink::swap_end_call(multiplex_, data_.state.swap_handle);
  return 0;
}

void LookupProgram::save_choices() {
  LookupState saved = data_.state;
  if (data_.kept_source_language) saved.source_language = *data_.kept_source_language;
  std::string failure;
  if (save_user_config(data_.places, config_, saved, failure)) {
    save_failure_.reset();
  } else {
    save_failure_ = failure;
  }
}

}  // namespace quilmar::lookup
