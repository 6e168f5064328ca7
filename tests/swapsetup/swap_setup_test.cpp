// Headless walks of the configurator: scripted keys on the headless backend, a recording
// swapper link and command processor, and a temporary program directory holding SWAP.COM
// and a stand-in look-up program.
#include "swapsetup/swap_setup.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

#include "screen/headless_backend.h"
#include "support/swap_file_fixture.h"
#include "swaplink/settings_block.h"
#include "swaplink/word_processors.h"

namespace quilmar::swapsetup {

using swaplink::BLOCK_OK;
using swaplink::StoredSettings;
using swaplink::WORD_PROCESSORS;
using swaplink::make_settings_record;
using swaplink::path_to_keys;
using swaplink::read_settings_block;
namespace {

using test_support::Bytes;
using test_support::TempProgramDir;
namespace fs = std::filesystem;

// Stands in for the command processor: it keeps each line for the tests to compare and starts
// nothing.
class RecordingCommands final : public platform::CommandProcessor {
 public:
  int run(std::string_view line) override {
    // Copies the text, since the view may not outlive the call.
    lines.emplace_back(line);
    return 1;  // a failing command changes nothing
  }
  std::vector<std::string> lines;
};

std::string dos_form(std::string path) {
  // The unsigned char parameter matters: std::toupper is undefined for negative values, which a
  // plain char above 7Fh can be.
  std::transform(path.begin(), path.end(), path.begin(), [](unsigned char c) { return std::toupper(c); });
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

// Searches row by row, so the text must lie within one row; a phrase that runs on to the next line
// is not found.
bool shows(const screen::TextScreen& screen, std::string_view text) {
  for (int row = 0; row < screen::TextScreen::ROWS; ++row) {
    if (screen.row_text(row).find(text) != std::string::npos) return true;
  }
  return false;
}

// The text at a screen position, compared over the expected text's length.
std::string text_at(const screen::TextScreen& screen, int row, int col, std::string_view expected) {
  std::string text;
  // Takes one byte per cell, so this suits plain ASCII text; box characters are compared through
  // dump_chars instead.
  for (std::size_t i = 0; i < expected.size(); ++i) text += static_cast<char>(screen.cell(row, col + static_cast<int>(i)).ch);
  return text;
}

// Index of the first snapshot from `from` on that shows the text; -1 when none.
int first_showing(const std::vector<screen::TextScreen>& snapshots, std::string_view text, int from = 0) {
  // A snapshot belongs to a key read, so the index returned is also the position of that key in
  // the script, counted from 0.
  for (int i = from; i < static_cast<int>(snapshots.size()); ++i) {
    if (shows(snapshots[static_cast<std::size_t>(i)], text)) return i;
  }
  return -1;
}

// Counts snapshots and not appearances: a window that stays up over two key reads counts as 2.
int count_shown(const std::vector<screen::TextScreen>& snapshots, std::string_view text) {
  return static_cast<int>(
      std::count_if(snapshots.begin(), snapshots.end(), [&](const screen::TextScreen& s) { return shows(s, text); }));
}

// One configurator run: SWAP.COM in a temporary program directory beside a directory
// "lookup" holding the look-up program `quilmar`, a headless screen, a recording swapper
// link and command processor.
struct SetupRig {
  // The members are built before this body runs, so dir already names an existing directory.
  SetupRig() {
    fs::create_directories(dir.path() / "lookup");
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // configurator looks for it. On disk the names are lower case while the settings hold upper
    // case, so on a case-sensitive file system the search has to ignore case.
    std::ofstream(dir.path() / "lookup" / "quilmar") << "stand-in";
  }

  // The look-up directory as the user types it: upper case, '\' separators.
  std::string lookup_dir() const { return dos_form((dir.path() / "lookup").string()); }

  // A SWAP.COM with the given stored settings, 16 leading bytes and room behind.
  Bytes swap_com(std::uint8_t word_processor, std::uint8_t shift_mask, std::uint8_t scan_code,
                 const std::string& stored_path, std::size_t tail = 300) const {
    // Numbers from 5 up have no row in WORD_PROCESSORS, so they get no macros and the table is not
    // read past its end. This lets tests store an unknown number such as 7 or 9.
    const std::uint8_t count = word_processor < 5 ? WORD_PROCESSORS[word_processor].macro_count : 0;
    return test_support::swap_file(16,
                              test_support::settings_block(word_processor, count, shift_mask, scan_code,
                                                      Bytes(2u * count, 0x11), path_to_keys(stored_path)),
                              tail);
  }
  // Writes SWAP.COM; an empty file stands for none at all.
  void store(const Bytes& file) {
    // Remembered even when empty, for unchanged() to compare with the file after the run.
    original = file;
    if (!file.empty()) dir.write_swap_com(file);
  }
  void store(std::uint8_t word_processor, std::uint8_t shift_mask, std::uint8_t scan_code,
             const std::string& stored_path) {
    // Uses the default tail of 300 bytes, so a longer block for another word processor or path
    // still fits in the file.
    store(swap_com(word_processor, shift_mask, scan_code, stored_path));
  }
  void store_found(std::uint8_t word_processor, std::uint8_t shift_mask, std::uint8_t scan_code) {
    // The stored path names the rig's own look-up directory, so the form can be accepted without
    // typing a path.
    store(word_processor, shift_mask, scan_code, lookup_dir() + "\\QUILMAR.EXE");
  }
  // Queues the answer to the installation check and must come before run(). Without it the check
  // goes unanswered and SWAP counts as absent.
  void make_resident(std::uint16_t handle = 1) {
    swap.add_reply({platform::Registers{0xFFFF, 0, handle, 0, 0, 0}, {}});
  }

  // Runs the configurator with these keys and command-line words; `unattended` then
  // tells which run the command line chose.
  int run(std::string_view keys, std::vector<std::string> arguments = {}) {
    backend.type(keys);
    kit.cursor_move({12, 34});
    SwapSetup setup(swap, commands, out, err, dir.program_dir() + "swapsetup", std::move(arguments));
    unattended = setup.unattended_mode();
    const int status = setup.run(kit);
    EXPECT_EQ(backend.keys_left(), 0u) << "keys left unread";
    return status;
  }

  StoredSettings stored() const {
    StoredSettings settings;
    // Reads the block back from the file with the product's own reader, so the tests see what was
    // written and not what the program held in memory.
    EXPECT_EQ(read_settings_block(dir.program_dir(), settings), BLOCK_OK);
    return settings;
  }
  // Compares the whole file, so a change outside the settings block counts too.
  bool unchanged() const { return dir.read_swap_com() == original; }

  // The screen is as it was before the run, and so is the cursor.
  void expect_restored() const {
    EXPECT_EQ(kit.open_window_count(), 0);
    // The reference is a newly built screen, which fits because the rig's screen is blank when
    // run() starts.
    EXPECT_EQ(kit.screen().dump_chars(), screen::TextScreen().dump_chars());
    EXPECT_EQ(kit.screen().dump_attrs(), screen::TextScreen().dump_attrs());
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(kit.screen().cursor(), (screen::CursorPosition{12, 34}));
  }
  const std::vector<screen::TextScreen>& snapshots() const { return backend.snapshots(); }

  TempProgramDir dir;
  screen::HeadlessBackend backend;
  screen::WindowKit kit{backend, screen::TextInput::ASCII};
  platform::RecordingMultiplex swap;
  RecordingCommands commands;
  std::ostringstream out;
  std::ostringstream err;  // warnings
  Bytes original;
  bool unattended = false;
};

// Each TEST_F gets a fresh rig with its own directory. Tests that loop over cases build a SetupRig
// for each one, so that files, keys and recorded calls do not carry over.
class SwapSetupRun : public ::testing::Test, public SetupRig {};

// Sixteen rows of 63 columns, compared with screen rows 3 to 18 and columns 9 to 71.
const char* const STATUS_ABSENT =
    "╔══════════════════[ Current Configuration ]══════════════════╗\n"
    "║                                                             ║\n"
    "║                        Program Path:                        ║\n"
    "║                         C:\\QUILMAR                          ║\n"
    "║                                                             ║\n"
    "║                                                             ║\n"
    "║          Hot Key Setup =   ALT-Q                            ║\n"
    "║                                                             ║\n"
    "║                 Current Program Selection:                  ║\n"
    "║                        Word Perfect                         ║\n"
    "║                                                             ║\n"
    "║       Press [ENTER] to Continue or [ESCAPE] to Exit.        ║\n"
    "║                                                             ║\n"
    "║                                                             ║\n"
    "║                                                             ║\n"
    "╚═════════════════════════════════════════════════════════════╝\n";

// Nineteen rows, 2 to 20: the notice pushes the path, hot key and name two lines down, and the
// window grows by one row above and two below.
const char* const STATUS_RESIDENT =
    "╔══════════════════[ Current Configuration ]══════════════════╗\n"
    "║                                                             ║\n"
    "║                 \"SWAP\" currently Installed.                 ║\n"
    "║                                                             ║\n"
    "║                        Program Path:                        ║\n"
    "║                         C:\\QUILMAR                          ║\n"
    "║                                                             ║\n"
    "║                                                             ║\n"
    "║          Hot Key Setup =   ALT-Q                            ║\n"
    "║                                                             ║\n"
    "║                 Current Program Selection:                  ║\n"
    "║                        Word Perfect                         ║\n"
    "║                                                             ║\n"
    "║       Press [ENTER] to Continue or [ESCAPE] to Exit.        ║\n"
    "║                                                             ║\n"
    "║                                                             ║\n"
    "║                                                             ║\n"
    "║                                                             ║\n"
    "╚═════════════════════════════════════════════════════════════╝\n";

TEST_F(SwapSetupRun, StatusWindowWithoutSwapThenEsc) {
  // The path is stored in lower case but shown in upper case and without the program's name. Mask
  // 08h is ALT and scan code 10h is Q, hence ALT-Q.
  store(3, 0x08, 0x10, "c:\\quilmar\\quilmar.exe");
  // Leaving the status window with Esc gives status 1, as do the other cancelled runs.
  EXPECT_EQ(run("<Esc>"), 1);
  const screen::TextScreen& seen = snapshots().at(0);
  EXPECT_EQ(seen.dump_chars(3, 9, 18, 71), STATUS_ABSENT);
  // The rows just outside the window must be blank, which pins its height as well as its contents.
  EXPECT_EQ(seen.row_text(2), "");
  EXPECT_EQ(seen.row_text(19), "");
  EXPECT_EQ(seen.cell(3, 30).attr, 0x1E);   // title
  EXPECT_EQ(seen.cell(5, 40).attr, 0x1F);   // "Program Path:"
  EXPECT_EQ(seen.cell(6, 40).attr, 0x1E);   // the directory
  EXPECT_EQ(seen.cell(9, 20).attr, 0x1F);   // "Hot Key Setup = "
  EXPECT_EQ(seen.cell(9, 38).attr, 0x1E);   // ALT-Q
  EXPECT_EQ(seen.cell(12, 36).attr, 0x1E);  // the name
  EXPECT_EQ(seen.cell(14, 30).attr, 0x1F);  // the prompt
  EXPECT_TRUE(unchanged());
  EXPECT_TRUE(commands.lines.empty());
  EXPECT_EQ(out.str(), "");
  expect_restored();
}

TEST_F(SwapSetupRun, StatusWindowWithSwapResident) {
  store(3, 0x08, 0x10, "C:\\QUILMAR\\QUILMAR.EXE");
  // One reply is enough, because showing the status window makes no call beyond the check.
  make_resident();
  EXPECT_EQ(run("<Esc>"), 1);
  EXPECT_EQ(snapshots().at(0).dump_chars(2, 9, 20, 71), STATUS_RESIDENT);
  EXPECT_EQ(snapshots().at(0).cell(4, 40).attr, 0x1F);
  ASSERT_EQ(swap.calls().size(), 1u);  // the installation check only
  EXPECT_EQ(swap.calls()[0].regs, (platform::Registers{0x5453, 0, 0, 0, 0, 0}));
  EXPECT_TRUE(unchanged());
  expect_restored();
}

TEST_F(SwapSetupRun, StatusShowsStoredHotKeys) {
  struct Case {
    std::uint8_t word_processor, shift_mask, scan_code;
    const char* hot_key;
    const char* name;
  };
  // The masks add up from 08h ALT, 04h CTRL and 02h left Shift: 0Ah is ALT+LShift and 0Ch is
  // ALT+CTRL. Number 7 has no row in the table, so its name is shown as unknown while its hot key
  // still appears.
  const Case cases[] = {
      {4, 0x0A, 0x30, "ALT+LShift-B", " Microsoft Word "},
      {0, 0x0C, 0x1E, "ALT+CTRL-A", " Microsoft Works "},
      {1, 0x04, 0x02, "CTRL-1", " LotusWorks "},
      {7, 0x08, 0x10, "ALT-Q", " (unknown) "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hot_key);
    SetupRig rig;
    rig.store(c.word_processor, c.shift_mask, c.scan_code, "C:\\Q\\QUILMAR.EXE");
    EXPECT_EQ(rig.run("<Esc>"), 1);
    const screen::TextScreen& seen = rig.snapshots().at(0);
    // The blank added to the expected text makes sure the name ends there; a leftover character
    // behind it would fail.
    EXPECT_EQ(text_at(seen, 9, 38, std::string(c.hot_key) + " "), std::string(c.hot_key) + " ");
    EXPECT_NE(seen.row_text(12, 10).find(c.name), std::string::npos);
  }
}

TEST_F(SwapSetupRun, PickListStartsOnTheStoredNumberAndEscEnds) {
  store(2, 0x04, 0x10, "C:\\QUILMAR\\QUILMAR.EXE");
  EXPECT_EQ(run("<Enter><Esc>"), 1);
  // Snapshot 0 is the status window at the Enter key; snapshot 1 is the pick list waiting for Esc.
  const screen::TextScreen& list = snapshots().at(1);
  EXPECT_EQ(list.dump_chars(8, 31, 16, 49),
            "╔═════════════════╗\n"
            "║ Microsoft Works ║\n"
            "║ LotusWorks      ║\n"
            "║ Brief           ║\n"
            "║ Word Perfect    ║\n"
            "║ Microsoft Word  ║\n"
            "║                 ║\n"
            "║                 ║\n"
            "╚═════════════════╝\n");
  // The names start on row 9, so stored number 2 puts the bar on row 9 + 2 = 11.
  EXPECT_EQ(list.cell(11, 33).attr, 0x0E);  // the bar on Brief
  EXPECT_EQ(list.cell(9, 33).attr, 0x17);
  EXPECT_EQ(list.cell(8, 31).attr, 0x1E);   // border
  EXPECT_EQ(list.cell(17, 40).attr, 0x08);  // shadow below
  EXPECT_EQ(list.cell(12, 50).attr, 0x08);  // shadow right
  const std::string line1 = "  Select the Program to be supported and Press [Enter] ";
  const std::string line2 = "     or Press [ Escape ] to Cancel the Setup.          ";
  EXPECT_EQ(text_at(list, 22, 13, line1), line1);
  EXPECT_EQ(text_at(list, 23, 13, line2), line2);
  EXPECT_EQ(list.dump_chars(1, 9, 1, 73),
            "╔════════════════[ SWAP Configuration Program ]═════════════════╗\n");
  EXPECT_EQ(list.cell(1, 30).attr, 0x1E);
  // BCh is the lower right double-line corner in code page 437. Row 24 is the last screen row, so
  // the main window reaches down to the edge.
  EXPECT_EQ(list.cell(24, 73).ch, 0xBC);  // the main window's corner
  EXPECT_EQ(list.cell(25 - 1, 74).attr, 0x07);  // and no shadow
  EXPECT_TRUE(unchanged());
  EXPECT_TRUE(commands.lines.empty());
  expect_restored();
}

TEST_F(SwapSetupRun, UnknownStoredNumberStartsThePickListOnTheFirstRow) {
  store(9, 0x08, 0x10, "C:\\QUILMAR\\QUILMAR.EXE");
  EXPECT_EQ(run("<Enter><Esc>"), 1);
  // Number 9 has no entry, so the bar falls back to the first name on row 9, and Esc leaves the
  // stored 9 as it was.
  EXPECT_EQ(snapshots().at(1).cell(9, 33).attr, 0x0E);
  EXPECT_TRUE(unchanged());
}

TEST_F(SwapSetupRun, LetterOutsideTheOptionsIsRefusedUntilCorrected) {
  store_found(0, 0x08, 0x20);  // Microsoft Works, Alt+D
  // Status; pick LotusWorks; Ctrl-Enter at once (D is no LotusWorks letter); then q.
  EXPECT_EQ(run("<Enter><Down><Enter><Ctrl-Enter><Tab>q<Ctrl-Enter><Enter>"), 0);
  // One refusal, one beep: after the letter is changed to Q the second Ctrl-Enter is accepted.
  EXPECT_EQ(backend.beeps(), 1);
  // The form came back with D still in the letter field (row 8, column 24 of the window):
  // the key read after the refused Ctrl-Enter.
  const screen::TextScreen& again = snapshots().at(4);
  EXPECT_EQ(again.cell(10, 34).ch, 'D');
  EXPECT_EQ(again.cell(10, 34).attr, 0x71);  // idle: the cursor is in the path field
  EXPECT_EQ(text_at(again, 10, 15, "Hot Key Letter:    D    (options = AKQY)"), "Hot Key Letter:    D    (options = AKQY)");
  // The stored mask was 08h for ALT, but the form shows the CTRL that goes with LotusWorks.
  EXPECT_EQ(text_at(again, 7, 15, "Control Key:      CTRL "), "Control Key:      CTRL ");
  EXPECT_EQ(again.cell(4, 15).attr, 0x0E);  // the path field being edited
  // The pick list was seen at two key reads (Down, Enter) and not again.
  EXPECT_EQ(count_shown(snapshots(), "Select the Program to be supported"), 2);
  // Number, macro count and mask follow the new word processor; the letter is the typed Q, scan
  // code 10h. The stored mask 08h is gone, so the mask is not carried over from the old selection.
  const StoredSettings settings = stored();
  EXPECT_EQ(settings.word_processor, 1);
  EXPECT_EQ(settings.macro_count, 2);
  EXPECT_EQ(settings.shift_mask, 0x04);
  EXPECT_EQ(settings.scan_code, 0x10);
  EXPECT_EQ(settings.path, lookup_dir() + "\\QUILMAR.EXE");
  expect_restored();
}

TEST_F(SwapSetupRun, DigitLetterIsRefusedForWordPerfect) {
  store_found(3, 0x08, 0x02);  // the stored letter is the digit 1
  // Both Ctrl-Enters are refused because the digit is still there, so a refusal neither clears the
  // field nor lets a second try through. Tab then moves to the letter, and z replaces it.
  EXPECT_EQ(run("<Enter><Enter><Ctrl-Enter><Ctrl-Enter><Tab>z<Ctrl-Enter><Enter>"), 0);
  EXPECT_EQ(backend.beeps(), 2);
  // Scan code 2Ch is Z.
  EXPECT_EQ(stored().scan_code, 0x2C);
  EXPECT_EQ(stored().shift_mask, 0x08);
}

TEST_F(SwapSetupRun, EnterNeverAcceptsTheForm) {
  store_found(3, 0x08, 0x10);
  // The first Enter leaves the status window and the second takes the word processor. The other
  // four go to the form, which must still be open for Esc to cancel.
  EXPECT_EQ(run("<Enter><Enter><Enter><Enter><Enter><Enter><Esc>"), 1);
  EXPECT_TRUE(unchanged());
  // Enter is not treated as a refused acceptance either, so it makes no sound.
  EXPECT_EQ(backend.beeps(), 0);
  expect_restored();
}

TEST_F(SwapSetupRun, CtrlEnterAcceptsFromAnyField) {
  store_found(3, 0x08, 0x10);
  // The second Tab moves the cursor on from the letter field, so the form is accepted from a field
  // other than the path or the letter. The last Enter answers the result box.
  EXPECT_EQ(run("<Enter><Enter><Tab>k<Tab><Ctrl-Enter><Enter>"), 0);
  // The last snapshot is taken at the final key read, which is the one that closes the result box.
  const screen::TextScreen& box = snapshots().back();
  EXPECT_EQ(box.dump_chars(7, 14, 14, 63),
            "╔════════════════════════════════════════════════╗\n"
            "║                                                ║\n"
            "║     The Quilmar Program files have been        ║\n"
            "║        updated to the new settings.            ║\n"
            "║                                                ║\n"
            "║            Press any Key to Continue.          ║\n"
            "║                                                ║\n"
            "╚════════════════════════════════════════════════╝\n");
  EXPECT_EQ(box.cell(8, 18).attr, 0x1E);
  EXPECT_EQ(box.cell(15, 40).attr, 0x07);  // shadow over the main window
  EXPECT_EQ(box.cell(10, 64).attr, 0x07);
  EXPECT_EQ(stored().scan_code, 0x25);  // K
  EXPECT_EQ(stored().word_processor, 3);
  // Without a resident SWAP there is nothing to remove, so the command processor is left alone.
  EXPECT_TRUE(commands.lines.empty());
  EXPECT_EQ(swap.calls().size(), 1u);  // no command 07h without a resident SWAP
  EXPECT_EQ(out.str(), "");
  expect_restored();
}

TEST_F(SwapSetupRun, MicrosoftWordNoticeOncePerSwitch) {
  store_found(3, 0x08, 0x10);
  // Down moves the bar from Word Perfect to Microsoft Word. The blank after the second Enter
  // closes the notice and does not reach the form.
  EXPECT_EQ(run("<Enter><Down><Enter> <Ctrl-Enter><Enter>"), 0);
  EXPECT_EQ(count_shown(snapshots(), "a keyboard macro. Please see the"), 1);
  const int at = first_showing(snapshots(), "a keyboard macro. Please see the");
  // Fatal, since the snapshots read below are at the fixed places 3 and 4.
  ASSERT_EQ(at, 3);  // status, Down, Enter, then the notice
  const screen::TextScreen& notice = snapshots().at(3);
  EXPECT_EQ(notice.dump_chars(7, 14, 14, 63),
            "╔════════════════════════════════════════════════╗\n"
            "║                                                ║\n"
            "║     The selected word processor requires       ║\n"
            "║      a keyboard macro. Please see the          ║\n"
            "║   Quilmar Program Manual for instructions.     ║\n"
            "║            Press any Key to Continue.          ║\n"
            "║                                                ║\n"
            "╚════════════════════════════════════════════════╝\n");
  EXPECT_EQ(notice.cell(8, 18).attr, 0x1E);
  // The Microsoft Word texts, and no letter field.
  const screen::TextScreen& form = snapshots().at(4);
  EXPECT_TRUE(shows(form, " HotKey Combination set to ALT-LShift-B "));
  EXPECT_TRUE(shows(form, " the DOS Command Line. Use the Word Processor "));
  // No letter was typed: the mask 0Ah and scan code 30h for ALT-LShift-B come with the selection
  // and replace the stored ALT-Q.
  const StoredSettings settings = stored();
  EXPECT_EQ(settings.word_processor, 4);
  EXPECT_EQ(settings.macro_count, 3);
  EXPECT_EQ(settings.shift_mask, 0x0A);
  EXPECT_EQ(settings.scan_code, 0x30);
}

TEST_F(SwapSetupRun, NoNoticeWhenMicrosoftWordWasStored) {
  store_found(4, 0x0A, 0x30);
  EXPECT_EQ(run("<Enter><Enter><Ctrl-Enter><Enter>"), 0);
  // The notice depends on a change of selection, not on Microsoft Word being selected.
  EXPECT_EQ(count_shown(snapshots(), "a keyboard macro. Please see the"), 0);
  EXPECT_EQ(stored().word_processor, 4);
}

TEST_F(SwapSetupRun, PathNotFoundKeepsTheTypedText) {
  store(3, 0x08, 0x10, "C:\\QUILMAR\\QUILMAR.EXE");
  // The first typed character replaces the old path rather than adding to it. The blank after the
  // first Ctrl-Enter closes the box; the three blanks before the second belong to the path.
  const std::string keys = "<Enter><Enter>c:\\typed<Ctrl-Enter> " + lookup_dir() + "   <Ctrl-Enter><Enter>";
  EXPECT_EQ(run(keys), 0);
  // The box after the first try ...
  const int at = first_showing(snapshots(), "The Quilmar Program files were not found");
  // Checked before the cast and the index below, which a result of -1 would turn into a huge
  // position.
  ASSERT_GT(at, 0);
  const screen::TextScreen& box = snapshots().at(static_cast<std::size_t>(at));
  EXPECT_EQ(box.dump_chars(7, 14, 14, 63),
            "╔════════════════════════════════════════════════╗\n"
            "║                                                ║\n"
            "║   The Quilmar Program files were not found     ║\n"
            "║    as entered. Please Re-Enter the Path.       ║\n"
            "║                                                ║\n"
            "║            Press any Key to Continue.          ║\n"
            "║                                                ║\n"
            "╚════════════════════════════════════════════════╝\n");
  EXPECT_EQ(box.cell(8, 18).attr, 0x4F);
  EXPECT_EQ(box.cell(7, 14).attr, 0x4F);
  EXPECT_EQ(count_shown(snapshots(), "The Quilmar Program files were not found"), 1);
  // ... then the form again, without the pick list, showing what was typed.
  const screen::TextScreen& again = snapshots().at(static_cast<std::size_t>(at + 1));
  // The blank at the end of the expected text shows that nothing of the longer stored path is left
  // behind it.
  EXPECT_EQ(text_at(again, 4, 15, "C:\\TYPED "), "C:\\TYPED ");
  // A return to the pick list would have shown its prompt a second time.
  EXPECT_EQ(count_shown(snapshots(), "Select the Program to be supported"), 1);
  // The trailing blanks typed the second time are gone before the test.
  EXPECT_EQ(stored().path, lookup_dir() + "\\QUILMAR.EXE");
  expect_restored();
}

// A Linux path typed with '/' is stored with the settings' '\', and F10 accepts as
// Ctrl-Enter does (a terminal may send Ctrl-Enter as Enter).
TEST_F(SwapSetupRun, SlashIsTypedAsBackslashAndF10Accepts) {
  store(3, 0x08, 0x10, "C:\\QUILMAR\\QUILMAR.EXE");
  // The directory is typed as it stands on disk, with '/' and lower-case letters, and must be
  // stored in the same form as lookup_dir().
  const std::string posix_dir = (dir.path() / "lookup").string();
  EXPECT_EQ(run("<Enter><Enter>" + posix_dir + "<F10><Enter>"), 0);
  EXPECT_EQ(count_shown(snapshots(), "The Quilmar Program files were not found"), 0);
  EXPECT_EQ(stored().path, lookup_dir() + "\\QUILMAR.EXE");
  expect_restored();
}

TEST_F(SwapSetupRun, LeadingBlankMeansNotFound) {
  store_found(3, 0x08, 0x10);
  // Home, then a blank before the directory; then Esc in the second form.
  EXPECT_EQ(run("<Enter><Enter><Home> <Ctrl-Enter><Enter><Esc>"), 1);
  EXPECT_EQ(count_shown(snapshots(), "The Quilmar Program files were not found"), 1);
  EXPECT_TRUE(unchanged());
}

TEST_F(SwapSetupRun, ResidentSwapIsRemovedAfterAnInteractiveChange) {
  store_found(3, 0x08, 0x10);
  make_resident(1);
  // The settings are accepted as stored, and the resident SWAP is still removed: what counts is
  // that the write succeeded, not that a value differs.
  EXPECT_EQ(run("<Enter><Enter><Ctrl-Enter><Enter>"), 0);
  // The interactive run starts SWAP once more through the command processor to take it out of
  // memory. An unattended run hands the new settings to the resident copy with command 07h
  // instead.
  EXPECT_EQ(commands.lines, std::vector<std::string>{"SWAP > NUL"});
  EXPECT_EQ(swap.calls().size(), 1u);  // the check; no command 07h
  const screen::TextScreen& box = snapshots().back();
  // The box for a resident SWAP is larger than the usual one: rows 6 to 16 and three columns
  // wider, to hold the lines about reloading.
  EXPECT_EQ(box.dump_chars(6, 14, 16, 66),
            "╔═══════════════════════════════════════════════════╗\n"
            "║                                                   ║\n"
            "║         The Quilmar Program files have been       ║\n"
            "║            updated to the new settings.           ║\n"
            "║                                                   ║\n"
            "║     The SWAP TSR has been removed from memory.    ║\n"
            "║     To reload SWAP type SWAP and press <Enter>    ║\n"
            "║                                                   ║\n"
            "║               Press any Key to Continue.          ║\n"
            "║                                                   ║\n"
            "╚═══════════════════════════════════════════════════╝\n");
  EXPECT_EQ(box.cell(7, 18).attr, 0x1E);
  EXPECT_EQ(stored().word_processor, 3);
  expect_restored();
}

TEST_F(SwapSetupRun, FailedWriteShowsTheNotUpdatedBox) {
  // Brief's block fills the file to its end; Microsoft Works needs 8 bytes more.
  store(swap_com(2, 0x04, 0x10, lookup_dir() + "\\QUILMAR.EXE", 0));
  make_resident(1);
  // Two Ups move from Brief to Microsoft Works, and a is typed as the letter. The status is 0
  // although nothing was written: it tells that the form was accepted, and the box tells how the
  // write went.
  EXPECT_EQ(run("<Enter><Up><Up><Enter><Tab>a<Ctrl-Enter><Enter>"), 0);
  const screen::TextScreen& box = snapshots().back();
  EXPECT_EQ(box.dump_chars(7, 14, 14, 63),
            "╔════════════════════════════════════════════════╗\n"
            "║                                                ║\n"
            "║   The Quilmar Program files were NOT updated   ║\n"
            "║     due to an error in the Program Files.      ║\n"
            "║                                                ║\n"
            "║            Press any Key to Continue.          ║\n"
            "║                                                ║\n"
            "╚════════════════════════════════════════════════╝\n");
  EXPECT_EQ(box.cell(8, 18).attr, 0x4F);
  // The size is refused before anything is written, so the file is not left half changed.
  EXPECT_TRUE(unchanged());
  EXPECT_TRUE(commands.lines.empty());  // neither removed ...
  EXPECT_EQ(swap.calls().size(), 1u);   // ... nor updated
  expect_restored();
}

TEST_F(SwapSetupRun, MissingSwapComEndsWithTheMessage) {
  // No keys are queued: the missing file is noticed before the first window opens, and the message
  // goes to the output stream instead of a box.
  EXPECT_EQ(run(""), 1);
  EXPECT_EQ(out.str(), "SWAP program file not found!\n");
  EXPECT_TRUE(snapshots().empty());
  expect_restored();
}

// SWAP.COM as a FIFO without a writer or as a device: not found, at once, in both kinds of run.
TEST_F(SwapSetupRun, SwapComThatIsNoRegularFileIsNotFound) {
  for (const bool fifo : {true, false}) {
    for (const bool unattended_line : {true, false}) {
      SCOPED_TRACE(std::string(fifo ? "FIFO" : "device") + (unattended_line ? ", unattended" : ", interactive"));
      SetupRig rig;
      if (fifo) {
        ASSERT_EQ(::mkfifo(rig.dir.swap_com().c_str(), 0600), 0);
      } else {
        fs::create_symlink("/dev/zero", rig.dir.swap_com());
      }
      const std::vector<std::string> arguments =
          unattended_line ? std::vector<std::string>{"7294", "/opt/quilmar"} : std::vector<std::string>{};
      EXPECT_EQ(rig.run("", arguments), 1);
      EXPECT_EQ(rig.out.str(), "SWAP program file not found!\n");
    }
  }
}

TEST_F(SwapSetupRun, UnattendedRunKeepsTheHotKeyAndStoresTheDirectory) {
  store(0, 0x08, 0x20, "C:\\OLD\\QUILMAR.EXE");
  // An unattended run returns 1 on success as well as on failure, so the printed message is what
  // tells them apart.
  EXPECT_EQ(run("", {"7294", "/work/main/build"}), 1);
  EXPECT_EQ(out.str(), "\nSWAP TSR Configured !");
  const StoredSettings settings = stored();
  // The directory is turned to upper case but keeps its '/', unlike one typed into the form; only
  // the separator before the program's name is '\'.
  EXPECT_EQ(settings.path, "/WORK/MAIN/BUILD\\QUILMAR.EXE");
  // Number, macro count, mask and scan code are the stored ones, since the command line carries
  // nothing but the directory.
  EXPECT_EQ(settings.word_processor, 0);
  EXPECT_EQ(settings.macro_count, 5);
  EXPECT_EQ(settings.shift_mask, 0x08);
  EXPECT_EQ(settings.scan_code, 0x20);
  EXPECT_EQ(swap.calls().size(), 1u);  // not resident: the check only
  EXPECT_TRUE(snapshots().empty());     // no window, no key read
  EXPECT_EQ(kit.open_window_count(), 0);
}

// The unattended run stores any directory, as designed, but says on standard error when
// it holds no look-up program.
TEST_F(SwapSetupRun, UnattendedRunWarnsOfADirectoryWithoutTheLookUpProgram) {
  store(0, 0x08, 0x20, "C:\\OLD\\QUILMAR.EXE");
  EXPECT_EQ(run("", {"7294", "/nonexistent"}), 1);
  EXPECT_EQ(out.str(), "\nSWAP TSR Configured !");
  EXPECT_EQ(stored().path, "/NONEXISTENT\\QUILMAR.EXE");
  EXPECT_EQ(err.str(),
            "swapsetup: warning: /nonexistent holds no look-up program (quilmar); the hot key will not find it there\n");

  SetupRig found;
  found.store(0, 0x08, 0x20, "C:\\OLD\\QUILMAR.EXE");
  EXPECT_EQ(found.run("", {"7294", (found.dir.path() / "lookup").string()}), 1);
  EXPECT_EQ(found.out.str(), "\nSWAP TSR Configured !");
  EXPECT_EQ(found.err.str(), "");
}

TEST_F(SwapSetupRun, UnattendedRunHandsAResidentSwapCommand07) {
  store(2, 0x04, 0x10, "C:\\OLD\\QUILMAR.EXE");
  make_resident(1);
  // A first word of 72945 chooses the unattended run just as 7294 does. The directory d: becomes
  // D:\QUILMAR.EXE in the record.
  EXPECT_EQ(run("", {"72945", "d:"}), 1);
  EXPECT_EQ(out.str(), "\nSWAP TSR Configured !");
  ASSERT_EQ(swap.calls().size(), 2u);
  // Call 0 is the check; call 1 carries the record, with the handle from the check's reply in CX.
  const auto& call = swap.calls()[1];
  EXPECT_EQ(call.regs, (platform::Registers{0x5453, 0x0020, 1, 0, 0, 0}));
  // Dereferenced without a test, which holds because this short path fits the record.
  const auto record = make_settings_record(2, 0x04, 0x10, path_to_keys("D:\\QUILMAR.EXE"));
  EXPECT_EQ(call.es_di, Bytes(record->begin(), record->end()));
  // Spells out the start of the record by hand, because the line above takes its expected bytes
  // from make_settings_record: command 07h, number 2, one macro, mask 04h, scan code 10h, then the
  // first byte of what follows.
  EXPECT_EQ(Bytes(call.es_di.begin(), call.es_di.begin() + 6), (Bytes{0x07, 0x02, 0x01, 0x04, 0x10, 0x2A}));
  // The resident copy was updated in place, so it is not removed as it is after an interactive
  // change.
  EXPECT_TRUE(commands.lines.empty());
}

TEST_F(SwapSetupRun, UnattendedFailures) {
  struct Case {
    const char* name;
    Bytes file;  // empty: no SWAP.COM
    std::string dir;
    const char* output;
  };
  // With \QUILMAR.EXE added, the two long directories give paths of 80 and 75 characters. The
  // shorter one is tried with number 0, whose five macros take 10 bytes. The "no marker" file
  // exists but has no settings block, and is reported like a missing one.
  const Case cases[] = {
      {"no SWAP.COM", {}, "C:\\Q", "SWAP program file not found!\n"},
      {"no marker", Bytes(600, 'x'), "C:\\Q", "SWAP program file not found!\n"},
      {"block would pass the end of the file", swap_com(2, 4, 0x10, "C:\\Q\\QUILMAR.EXE", 0), "C:\\QUILMAR",
       "SWAP program file not updated!\n"},
      {"directory too long", swap_com(3, 8, 0x10, "C:\\Q\\QUILMAR.EXE"), "C:\\" + std::string(65, 'D'),
       "SWAP program file not updated!\n"},
      {"too long for command 07h", swap_com(0, 8, 0x10, "C:\\Q\\QUILMAR.EXE"), "C:\\" + std::string(60, 'D'),
       "SWAP program file not updated!\n"},
      {"stored number without a row", swap_com(7, 8, 0x10, "C:\\Q\\QUILMAR.EXE"), "C:\\Q",
       "SWAP program file not updated!\n"},
      // Characters the settings cannot hold would be left out, naming another directory.
      {"a blank in the directory", swap_com(3, 8, 0x10, "C:\\Q\\QUILMAR.EXE"), "/opt/a dir",
       "SWAP program file not updated!\n"},
      {"a letter beyond ASCII", swap_com(3, 8, 0x10, "C:\\Q\\QUILMAR.EXE"), "/opt/caf\xC3\xA9",
       "SWAP program file not updated!\n"},
      {"a tab in the directory", swap_com(3, 8, 0x10, "C:\\Q\\QUILMAR.EXE"), "/opt/a\tb",
       "SWAP program file not updated!\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetupRig rig;
    rig.store(c.file);
    // SWAP is made resident so that the single call counted below proves something: after a
    // failure the resident copy is not given settings the file does not hold.
    rig.make_resident(0);
    EXPECT_EQ(rig.run("", {"7294", c.dir}), 1);
    EXPECT_TRUE(rig.unattended);
    EXPECT_EQ(rig.out.str(), c.output);
    // Without a SWAP.COM there is no file to read back, so the comparison is skipped.
    if (!c.file.empty()) {
      EXPECT_TRUE(rig.unchanged());
    }
    EXPECT_EQ(rig.swap.calls().size(), 1u);
  }
}

// Sets an environment variable for one test (each test runs in a process of its own).
class ScopedVariable {
 public:
  // Keeps the name as a pointer, so it must outlive the object, as a string literal does. The old
  // value is copied because setenv may invalidate the text that getenv returned.
  ScopedVariable(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    ::setenv(name, value.c_str(), 1);
  }
  // Puts the old value back, or removes the variable if there was none, even when the test ends
  // early at a failed ASSERT.
  ~ScopedVariable() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  // A copy would restore the variable a second time, and possibly too early, so copying is ruled
  // out.
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const char* name_;
  // Empty means the variable was not set, which differs from being set to an empty string.
  std::optional<std::string> old_;
};

// An installed copy (the marker beside it) writes the user's SWAP.COM, made from the
// installed one, and reads that from then on; the installed file is never written.
TEST_F(SwapSetupRun, InstalledCopyKeepsTheUsersSettingsInTheirConfigurationDirectory) {
  store(3, 0x08, 0x10, "C:\\OLD\\QUILMAR.EXE");
  // This file beside SWAP.COM marks the copy as installed and moves the settings to the user's
  // directory. Its presence is what counts in this setup; the other tests run without it.
  std::ofstream(dir.path() / "INSTALLED") << "installed";
  const fs::path config_home = dir.path() / "config";
  // Points the user's configuration into the temporary directory, so the test stays clear of the
  // real one. It lasts to the end of the test, so the second rig's run sees the same setting.
  const ScopedVariable variable("XDG_CONFIG_HOME", config_home.string());
  const fs::path users_copy = config_home / "quilmar" / "SWAP.COM";

  EXPECT_EQ(run("", {"7294", "/opt/first"}), 1);
  EXPECT_EQ(out.str(), "\nSWAP TSR Configured !");
  // Compares the installed SWAP.COM, which must still hold C:\OLD after the run reported success.
  EXPECT_TRUE(unchanged());
  // The run has to create both the quilmar directory and the file, since neither existed before.
  ASSERT_TRUE(fs::exists(users_copy));
  StoredSettings settings;
  // The reader takes the directory with its closing separator, the form program_dir() gives.
  ASSERT_EQ(read_settings_block((config_home / "quilmar").string() + "/", settings), BLOCK_OK);
  EXPECT_EQ(settings.path, "/OPT/FIRST\\QUILMAR.EXE");
  // The user's file started as a copy of the installed one, so the word processor and hot key
  // carry over and the path alone is new.
  EXPECT_EQ(settings.word_processor, 3);
  EXPECT_EQ(settings.shift_mask, 0x08);

  // The next run starts from the user's copy: the status window shows its directory.
  SetupRig second;
  // The second installation still has C:\OLD in its own SWAP.COM, so /OPT/FIRST in the status
  // window can have come only from the user's copy.
  second.dir.write_swap_com(dir.read_swap_com());
  fs::copy_file(dir.path() / "INSTALLED", second.dir.path() / "INSTALLED");
  EXPECT_EQ(second.run("<Esc>"), 1);
  EXPECT_TRUE(shows(second.snapshots().at(0), "/OPT/FIRST"));
}

// SWAP.COM as a symbolic link: read, but never written through.
TEST_F(SwapSetupRun, UnattendedRunRefusesALinkInPlaceOfSwapCom) {
  TempProgramDir elsewhere;
  const Bytes file = swap_com(3, 8, 0x10, "C:\\Q\\QUILMAR.EXE");
  elsewhere.write_swap_com(file);
  // The link points at a complete, valid SWAP.COM, so the refusal is due to the link and not to
  // the contents.
  fs::create_symlink(elsewhere.swap_com(), dir.swap_com());
  EXPECT_EQ(run("", {"7294", "/opt/quilmar"}), 1);
  EXPECT_EQ(out.str(), "SWAP program file not updated!\n");
  // Both ends are checked: the target keeps its bytes, and the link below has not been replaced by
  // a regular file.
  EXPECT_EQ(elsewhere.read_swap_com(), file);
  EXPECT_TRUE(fs::is_symlink(dir.swap_com()));
}

TEST_F(SwapSetupRun, OtherCommandLinesAreInteractive) {
  // The unattended run needs exactly two words, the first beginning as 7294 does: one word, three
  // words, 729 and 8294 all fall back to the interactive run.
  const std::vector<std::vector<std::string>> lines = {
      {"7294"}, {"7294", "C:\\", "x"}, {"729", "C:\\"}, {"8294", "C:\\"}, {"INSERT"}};
  for (const auto& arguments : lines) {
    SCOPED_TRACE(arguments.size());
    SetupRig rig;  // without SWAP.COM: the interactive run ends before any key
    EXPECT_EQ(rig.run("", arguments), 1);
    EXPECT_FALSE(rig.unattended);
  }
  // Repeats one of these lines with a SWAP.COM in place, to show that the interactive run really
  // opens its window and waits for a key.
  store(3, 0x08, 0x10, "C:\\QUILMAR\\QUILMAR.EXE");
  EXPECT_EQ(run("<Esc>", {"7294"}), 1);
  EXPECT_EQ(snapshots().size(), 1u);  // the status window was shown
  EXPECT_TRUE(unchanged());
}

}  // namespace
}  // namespace quilmar::swapsetup
