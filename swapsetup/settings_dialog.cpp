// The settings dialog: pick list, the chosen word processor's texts and fields, the
// keyboard-macro notice, the form's key filter, and the letter check.
#include "swapsetup/settings_dialog.h"

#include <array>
#include <string>
#include <vector>

#include "swaplink/key_tables.h"
#include "swapsetup/screen_helpers.h"
#include "swaplink/word_processors.h"
#include "text/charmap.h"

namespace quilmar::swapsetup {

using swaplink::HOT_KEY_RULES;
using swaplink::HotKeyRule;
using swaplink::MICROSOFT_WORD;
using swaplink::WORD_PROCESSORS;
using swaplink::WordProcessorEntry;
using swaplink::control_key_mask;
using swaplink::letter_to_scan;
using swaplink::option_set;
using swaplink::word_processor_row;

namespace {

using screen::KeyCode;
using screen::WindowKit;

// Runs one round of the settings dialog inside a window that is already open. An optional pick
// list sets state.word_processor, the matching texts are printed, and a form edits path_field and
// letter_field in the shared state. run_settings_dialog repeats texts and form until
// letter_allowed agrees, and only then turns the letter into scan_code. Printing, form and check
// all ask has_letter_field whether the letter is the user's to choose, so the three have to agree
// on the same word-processor number.
constexpr screen::Attribute ATTR_LIST_TEXT = 0x17;
constexpr screen::Attribute ATTR_LIST_BAR = 0x0E;
constexpr screen::Attribute ATTR_LIST_SHADOW = 0x08;
constexpr screen::Attribute ATTR_FIELD_IDLE = 0x71;
constexpr screen::Attribute ATTR_FIELD_EDIT = 0x0E;

// 50 positions, each any character but * ? ; , = + < > | / [ ] and the double quote.
constexpr std::string_view PATH_TEMPLATE = "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF";
// A miscounted literal would quietly change the length of the field; this stops the build instead.
static_assert(PATH_TEMPLATE.size() == 50);

constexpr std::array<BoxLine, 4> MACRO_NOTICE_LINES{{
    {1, "  The selected word processor requires  "},
    {2, "   a keyboard macro. Please see the     "},
    {3, "Quilmar Program Manual for instructions."},
    {4, "         Press any Key to Continue.     "},
}};
constexpr MessageBox MACRO_NOTICE{7, 14, 14, 63, ATTR_YELLOW_ON_BLUE, MACRO_NOTICE_LINES};

constexpr std::array<std::pair<int, std::string_view>, 5> WORD_HOT_KEY_LINES{{
    {7, " HotKey Combination set to ALT-LShift-B "},
    {11, "  The HotKey Combination is to be used from  "},
    {12, " the DOS Command Line. Use the Word Processor "},
    {13, "    Keyboard Macro from within the selected   "},
    {14, "                   Program.                   "},
}};

// Relies on the order of the table: numbers below MICROSOFT_WORD have a letter the user chooses. A
// row added after it would count as having no letter field, and read_form would give it
// MICROSOFT_WORD's rule.
bool has_letter_field(int word_processor) {
  return word_processor >= 0 && word_processor < MICROSOFT_WORD;
}

// The number is not checked here, and the cast would turn a negative one into a huge index.
// Callers therefore ask has_letter_field first or pass MICROSOFT_WORD itself.
const HotKeyRule& rule_of(int word_processor) { return HOT_KEY_RULES[static_cast<std::size_t>(word_processor)]; }

std::string options_line(const HotKeyRule& rule) {
  std::string line(rule.options_line);
  const std::size_t at = line.find("%s");
  // The letters put in for %s come from the same option_set that letter_allowed searches, so the
  // line shows what the check accepts. A line without %s is returned unchanged.
  if (at != std::string::npos) line.replace(at, 2, option_set(rule.letter_options));
  return line;
}

int pick_word_processor(WindowKit& kit, int current) {
  std::vector<std::string> names;
  // The names are gathered in table order, which lets the caller use the picked position directly
  // as the word-processor number.
  for (const WordProcessorEntry& row : WORD_PROCESSORS) names.emplace_back(row.name);
  const int first = word_processor_row(current) ? current : 0;
  const screen::PickListStyle style{screen::BorderKind::DOUBLE, ATTR_YELLOW_ON_BLUE, ATTR_LIST_TEXT, ATTR_LIST_BAR};
  return kit.pick_list({8, 31, 16, -1}, style, names, first, [&kit] { kit.window_shadow(ATTR_LIST_SHADOW); });
}

void print_texts(WindowKit& kit, int word_processor) {
  // Wipes the pick list's instructions on rows 20 and 21, and on a repeated round the earlier
  // texts, before new ones are printed.
  kit.window_clear(ATTR_YELLOW_ON_BLUE);
  kit.window_print(1, 5, ATTR_YELLOW_ON_BLUE, "Full Path to Quilmar Program file:");
  if (has_letter_field(word_processor)) {
    const HotKeyRule& rule = rule_of(word_processor);
    kit.window_print(5, 5, ATTR_YELLOW_ON_BLUE, rule.control_line);
    kit.window_print(8, 5, ATTR_YELLOW_ON_BLUE, options_line(rule));
  } else {
    for (const auto& [row, text] : WORD_HOT_KEY_LINES) kit.window_centre(row, ATTR_YELLOW_ON_BLUE, text);
  }
}

// Enter moves to the next field (passed on as Down); Ctrl-Enter accepts, and so does F10,
// since many terminals send Ctrl-Enter as a plain Enter. '/' is typed as '\', the
// separator the stored path takes, so that a Linux path can be typed as it is written
// (no field of the dialog takes '/' itself).
KeyCode dialog_key(WindowKit& kit, bool& accept) {
  const KeyCode key = kit.key_get();
  if (key == screen::keys::ENTER) return screen::keys::DOWN;
  // F10 is handed on as Ctrl-Enter, so the form receives the same key and the same accept flag for
  // both.
  if (key == screen::keys::F10) {
    accept = true;
    return screen::keys::CTRL_ENTER;
  }
  if (key == screen::keys::CTRL_ENTER) accept = true;
  if (key.character() == '/') return *screen::key_for_ascii('\\');
  return key;
}

screen::FormResult read_form(WindowKit& kit, SwapSetupState& state) {
  kit.form_begin(ATTR_FIELD_IDLE, ATTR_FIELD_EDIT);
  // The check takes whatever is typed, an empty path included. Whether the program is really there
  // is tested by run_interactive after the dialog has returned.
  kit.form_field(2, 5, state.path_field, PATH_TEMPLATE, screen::FieldCase::UPPER, screen::FieldMode::SHOW_UNTIL_TYPED,
                 [](const std::string&) { return true; });
  if (has_letter_field(state.word_processor)) {
    const HotKeyRule& rule = rule_of(state.word_processor);
    // The control key is not typed by the user: it follows from the rule, and run_settings_dialog
    // later derives shift_mask from it.
    state.control_field = rule.control_code;
    kit.form_field(rule.letter_row, rule.letter_col, state.letter_field, rule.letter_options,
                   screen::FieldCase::UPPER, screen::FieldMode::SHOW_UNTIL_TYPED);
  } else {
    const HotKeyRule& rule = rule_of(MICROSOFT_WORD);
    state.control_field = rule.control_code;
    // The fixed letter replaces whatever letter was stored or typed before, and letter_allowed
    // then passes it without a look.
    state.letter_field = std::string(1, rule.fixed_letter);
  }
  kit.window_centre(18, ATTR_YELLOW_ON_BLUE, " To move to the next line without changing press [TAB]");
  kit.window_centre(19, ATTR_YELLOW_ON_BLUE, "  Enter changes and Press [ Ctrl-Enter ] to continue  ");
  kit.window_centre(20, ATTR_YELLOW_ON_BLUE, "      or Press [ Escape ] to Cancel the Setup.        ");
  kit.form_key_source([&kit](bool& accept) { return dialog_key(kit, accept); });
  kit.cursor_show();
  // The result is held until the cursor is hidden again, so Escape and acceptance leave the cursor
  // in the same state.
  const screen::FormResult result = kit.form_read();
  kit.cursor_hide();
  return result;
}

bool letter_allowed(const SwapSetupState& state) {
  if (!has_letter_field(state.word_processor)) return true;
  // An empty field has to be refused before its first character is taken below.
  if (state.letter_field.empty()) return false;
  // The search that follows is case-sensitive, so a 'q' is looked up as 'Q'.
  const auto letter = static_cast<char>(text::to_ascii_upper(static_cast<unsigned char>(state.letter_field[0])));
  return option_set(rule_of(state.word_processor).letter_options).find(letter) != std::string_view::npos;
}

}  // namespace

int run_settings_dialog(WindowKit& kit, SwapSetupState& state, bool first_pass) {
  kit.window_clear(ATTR_YELLOW_ON_BLUE);
  kit.window_print(20, 3, ATTR_YELLOW_ON_BLUE, "  Select the Program to be supported and Press [Enter] ");
  kit.window_print(21, 3, ATTR_YELLOW_ON_BLUE, "     or Press [ Escape ] to Cancel the Setup.          ");
  // Kept from before the pick list, so that the macro notice comes up when the choice changes to
  // MICROSOFT_WORD and not when it was already stored.
  const int previous = state.word_processor;
  if (first_pass) {
    const int choice = pick_word_processor(kit, state.word_processor);
    if (choice < 0) return DIALOG_PICK_LIST_ESC;
    state.word_processor = static_cast<std::int16_t>(choice);
  }
  // Without the pick list the number is the one chosen on an earlier pass.
  if (!word_processor_row(state.word_processor)) state.word_processor = 0;

  bool notice_due = state.word_processor != previous && state.word_processor == MICROSOFT_WORD;
  for (;;) {
    print_texts(kit, state.word_processor);
    // Comes after print_texts so that the new texts already stand behind the box. Clearing the
    // flag keeps a refused letter from bringing the notice up again.
    if (notice_due) {
      show_message_box(kit, MACRO_NOTICE);
      notice_due = false;
    }
    if (read_form(kit, state) == screen::FormResult::ESCAPED) return DIALOG_FORM_ESC;
    // Set before the letter is checked, so a refused round has already changed it; the next round
    // sets it anew. A code without a mask gives 0.
    state.shift_mask = control_key_mask(state.control_field).value_or(0);
    if (letter_allowed(state)) break;
    kit.beep();
  }
  const unsigned char letter = state.letter_field.empty() ? ' ' : static_cast<unsigned char>(state.letter_field[0]);
  state.scan_code = letter_to_scan(letter);
  // The resident copy still holds the old settings. This flag makes block_settings leave out its
  // handle and makes run_interactive run the removal command after a good write.
  if (state.swap_resident == 1) state.reload_needed = 1;
  return DIALOG_ACCEPTED;
}

}  // namespace quilmar::swapsetup
