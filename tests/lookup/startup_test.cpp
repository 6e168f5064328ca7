// Start-up and shutdown of the whole program: the command line, the swapper calls in
// their order, the memory probe, the message-file error exits, the missing dictionary,
// and what a normal end leaves behind.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <sstream>

#include "swaplink/swap_link.h"
#include "program_rig.h"

namespace quilmar::lookup {

using swaplink::SWAP_COMMAND;
namespace {

using testing::config_bytes;
using testing::ProgramRig;

// The command codes of the swapper calls made (0x100 + BX for the check and type-text
// calls, the command byte for BX = 20h), in order.
std::vector<int> swap_calls(const platform::RecordingMultiplex& swap) {
  std::vector<int> out;
  for (const auto& call : swap.calls()) {
    if (call.regs.bx == SWAP_COMMAND)
      out.push_back(call.es_di.at(0));
    else
      out.push_back(0x100 + call.regs.bx);
  }
  return out;
}

constexpr int CHECK = 0x100;
constexpr int TYPE_TEXT = 0x121;

TEST(StartUp, NormalRunOpensTheFieldAndEndsInOrder) {
  ProgramRig rig;
  rig.dir.write("QUILMAR.CFG", config_bytes({5, 0, 1, 1, 1, 0}));
  rig.resident_swap(0x10, 1);  // host present, mode 0, word processor 1
  EXPECT_EQ(rig.run("<F6>"), 0);

  const screen::TextScreen& seen = rig.seen(0);
  EXPECT_EQ(rig.row(0, 0), std::string(22, ' ') + "Quilmar Parlotex by Davenrow");
  EXPECT_EQ(rig.row(0, 3), "    English");
  EXPECT_EQ(rig.row(0, 11), std::string(28, ' ') + "F1 Help  F6 Quit");
  // The input field: 47 positions from column 18 in attr_field_edit while edited, the
  // cursor on its first position.
  EXPECT_EQ(seen.dump_attrs(7, 21, 7, 23), "1F 0E 0E\n");
  EXPECT_EQ(seen.dump_attrs(7, 68, 7, 69), "0E 1F\n");
  EXPECT_EQ(seen.cursor(), (screen::CursorPosition{7, 22}));
  EXPECT_TRUE(seen.cursor_visible());
  // The version screen waited its two seconds.
  EXPECT_GE(rig.backend.waited_ms(), 2000);

  // Shutdown: windows closed, the cursor back, QUILMAR.CFG written, the end call and
  // then the exit keystrokes of word processor 1.
  EXPECT_EQ(rig.kit.open_window_count(), 0);
  EXPECT_EQ(rig.kit.cursor_read(), (screen::CursorPosition{0, 0}));
  EXPECT_EQ(rig.dir.read("QUILMAR.CFG"), config_bytes({5, 0, 1, 1, 1, 0}));
  EXPECT_EQ(swap_calls(rig.swap), (std::vector<int>{CHECK, 0x0F, 0x06, 0x08, 0x09, TYPE_TEXT}));
  const auto& typed = rig.swap.calls().back();
  EXPECT_EQ(typed.regs.si, 6);
  EXPECT_EQ(std::string(typed.es_di.begin(), typed.es_di.begin() + 6), "exit\r\x1B");
  EXPECT_EQ(rig.out.str(), "");
}

TEST(StartUp, InsertModeFromExactlyOneArgumentInAnyCase) {
  struct Case {
    std::vector<std::string> arguments;
    bool insert_mode;
  };
  const Case cases[] = {
      {{"INSERT"}, true},       {{"insert"}, true},    {{"Insert"}, true}, {{"insert", "x"}, false},
      {{"INSERTED"}, false},    {{}, false},           {{""}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.empty() ? "(none)" : c.arguments[0]);
    ProgramRig rig;
    rig.dir.write("QUILMAR.CFG", config_bytes({5, 0, 1, 1, 1, 0}));
    rig.resident_swap(0x03, 2);  // no host: insert mode alone makes it present
    EXPECT_EQ(rig.run("<F6>", c.arguments), 0);
    EXPECT_EQ(rig.program->data().insert_mode, c.insert_mode);
    EXPECT_EQ(rig.program->data().state.host_present, c.insert_mode);
    if (c.insert_mode)
      EXPECT_EQ(swap_calls(rig.swap), (std::vector<int>{CHECK, 0x0F, 0x09, TYPE_TEXT}));
    else
      EXPECT_EQ(swap_calls(rig.swap), (std::vector<int>{CHECK, 0x0F, 0x08, 0x09}));
  }
}

TEST(StartUp, MessageFileErrorsPrintTheirTextAndExitWithOne) {
  std::string forty_lines = "##### many\n";
  for (int i = 0; i < 40; ++i) forty_lines += "line " + std::to_string(i) + "\n";
  forty_lines += "@@@@@\n";
  struct Case {
    const char* name;
    std::optional<std::string> file;          // nullopt: no QUILMAR.TXT
    std::optional<std::vector<std::uint8_t>> config;  // nullopt: first run
    int error;
    const char* text;
  };
  const Case cases[] = {
      {"no file", std::nullopt, config_bytes({5, 0, 1, 1, 1, 0}), 1, "FILE NOT FOUND"},
      {"no file at first run", std::nullopt, std::nullopt, 1, "FILE NOT FOUND"},
      {"section 3 of 3", testing::fixture_messages(), config_bytes({5, 0, 1, 1, 1, 3}), 2, "TEXT NOT FOUND"},
      {"no section at all", std::string("just text\n"), std::nullopt, 2, "TEXT NOT FOUND"},
      {"end mark missing", std::string("##### x\nEnglish\n"), config_bytes({5, 0, 1, 1, 1, 0}), 3,
       "End Marker Missing in Text File !"},
      {"forty lines", forty_lines, config_bytes({5, 0, 1, 1, 1, 0}), 4, "Too Many Text Lines in Text File !"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramRig rig;
    std::filesystem::remove(rig.dir.path() / "QUILMAR.TXT");
    if (c.file) rig.dir.write("QUILMAR.TXT", *c.file);
    if (c.config) rig.dir.write("QUILMAR.CFG", *c.config);
    rig.resident_swap(0x10, 1);
    EXPECT_EQ(rig.run(""), 1);
    EXPECT_EQ(rig.out.str(), "ERROR # " + std::to_string(c.error) + " \n" + c.text +
                                 "\nPlease reboot and re-install !\a");
    EXPECT_EQ(rig.kit.open_window_count(), 0);
    // The end call is made; no exit keystrokes follow (nothing was armed yet).
    EXPECT_EQ(swap_calls(rig.swap), (std::vector<int>{CHECK, 0x0F, 0x06, 0x08, 0x09}));
    if (c.config) {
      EXPECT_EQ(rig.dir.read("QUILMAR.CFG"), *c.config);
    }
  }
}

// A FIFO without a writer or a device that never ends in place of QUILMAR.TXT is a file
// that is not found: the program neither waits nor reads forever.
TEST(StartUp, MessageFileThatIsNoRegularFileIsNotFound) {
  const std::vector<std::function<void(const std::filesystem::path&)>> makers = {
      [](const std::filesystem::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); },
      [](const std::filesystem::path& file) { std::filesystem::create_symlink("/dev/zero", file); },
      [](const std::filesystem::path& file) { std::filesystem::create_directory(file); },
  };
  for (const auto& make : makers) {
    ProgramRig rig;
    const std::filesystem::path file = rig.dir.path() / "QUILMAR.TXT";
    std::filesystem::remove(file);
    make(file);
    rig.resident_swap(0x10, 1);
    EXPECT_EQ(rig.run(""), 1);
    EXPECT_EQ(rig.out.str(), "ERROR # 1 \nFILE NOT FOUND\nPlease reboot and re-install !\a");
  }
}

TEST(StartUp, MissingDictionaryShowsItsNoticeAndExitsWithZero) {
  ProgramRig rig;
  std::filesystem::remove(rig.dir.path() / "QUILMAR.DCT");
  rig.dir.write("QUILMAR.CFG", config_bytes({5, 0, 1, 1, 1, 0}));
  rig.resident_swap(0x10, 1);
  EXPECT_EQ(rig.run("x"), 0);
  EXPECT_EQ(rig.backend.keys_left(), 0u);
  EXPECT_EQ(rig.backend.beeps(), 1);
  const screen::TextScreen& seen = rig.seen(0);
  // "NO DICTIONARY" (13 characters) centred on row 3 in attr_alert, line 6 on row 5.
  EXPECT_EQ(rig.row(0, 3), std::string(30, ' ') + "NO DICTIONARY");
  EXPECT_EQ(seen.cell(7, 4 + 30).attr, 0x34);
  EXPECT_EQ(rig.row(0, 5), std::string(31, ' ') + "PRESS A KEY");
  EXPECT_EQ(seen.cell(9, 4 + 31).attr, 0x1F);
  EXPECT_EQ(rig.kit.open_window_count(), 0);
  EXPECT_EQ(rig.out.str(), "");
  // No end call, but the exit keystrokes; QUILMAR.CFG is not written.
  EXPECT_EQ(swap_calls(rig.swap), (std::vector<int>{CHECK, 0x0F, 0x06, 0x08, TYPE_TEXT}));
  EXPECT_EQ(rig.dir.read("QUILMAR.CFG"), config_bytes({5, 0, 1, 1, 1, 0}));
}

TEST(StartUp, TooLittleMemoryPrintsTwoLinesWaitsForAKeyAndExitsWithOne) {
  ProgramRig rig;
  std::size_t asked = 0;
  rig.heap_probe = [&asked](std::size_t size) {
    asked = size;
    return false;
  };
  rig.resident_swap(0x10, 1);
  EXPECT_EQ(rig.run("y"), 1);
  EXPECT_EQ(asked, 43000u);
  EXPECT_EQ(rig.out.str(), "Insufficient Memory to Operate Properly.\nPress any key to Continue.\ny\n");
  EXPECT_EQ(rig.backend.keys_left(), 0u);
  EXPECT_EQ(rig.kit.open_window_count(), 0);
  EXPECT_EQ(rig.seen(0).row_text(4), "");  // nothing drawn
  EXPECT_EQ(swap_calls(rig.swap), (std::vector<int>{CHECK, 0x0F, 0x06, 0x08}));
  EXPECT_FALSE(rig.dir.exists("QUILMAR.CFG"));
}

// A backend that notes, at its key read, what the console showed and whether any
// picture had been shown (which on a terminal would cover the console's text).
class ConsoleWatch final : public screen::Backend {
 public:
  explicit ConsoleWatch(const std::ostringstream& console) : console_(console) {}
  bool monochrome() const override { return false; }
  void present(const screen::TextScreen&) override { ++pictures_; }
  screen::KeyCode read_key() override {
    console_at_key_ = console_.str();
    pictures_at_key_ = pictures_;
    return screen::KeyCode{0x1579};  // y
  }
  bool key_waiting() override { return false; }
  void beep() override {}
  void wait_ms(int) override {}

  std::string console_at_key_;
  int pictures_at_key_ = -1;

 private:
  const std::ostringstream& console_;
  int pictures_ = 0;
};

TEST(StartUp, TheMemoryNoticeIsOnTheConsoleBeforeItsKeyIsRead) {
  testing::TempDir dir;
  std::ostringstream console;
  std::ostringstream deferred;
  ConsoleWatch backend(console);
  screen::WindowKit kit(backend, screen::TextInput::CP437);
  platform::RecordingMultiplex swap;
  LookupProgram program({.kit = kit,
                         .multiplex = swap,
                         .out = deferred,
                         .heap_probe = [](std::size_t) { return false; },
                         .random_seed = 1,
                         .console = &console},
                        (dir.path() / "QUILMAR.EXE").string(), {});
  EXPECT_EQ(program.run(), 1);
  EXPECT_EQ(backend.console_at_key_, "Insufficient Memory to Operate Properly.\nPress any key to Continue.\n");
  EXPECT_EQ(backend.pictures_at_key_, 0);
  EXPECT_EQ(console.str(), backend.console_at_key_ + "y\n");
  EXPECT_EQ(deferred.str(), "");
}

TEST(StartUp, ConfigurationChoosesLanguagesAndPrompts) {
  ProgramRig rig;
  rig.dir.write("QUILMAR.CFG", config_bytes({5, 2, 0, 7, 9, 1}));
  EXPECT_EQ(rig.run("<F6>"), 0);
  EXPECT_EQ(rig.row(0, 3), "    Espagnol");
  EXPECT_EQ(rig.row(0, 5), "  \xAF Anglais");
  EXPECT_EQ(rig.row(0, 6), "    Francais");
  EXPECT_EQ(rig.row(0, 11), std::string(29, ' ') + "F1 Aide  F6 Fin");
  // Words 3 and 4 go back as they were read.
  EXPECT_EQ(rig.dir.read("QUILMAR.CFG"), config_bytes({5, 2, 0, 7, 9, 1}));
}

TEST(StartUp, OutOfRangeConfigurationWordsFallBackToDefaults) {
  ProgramRig rig;
  rig.dir.write("QUILMAR.CFG", config_bytes({0, 9, 0xFFFF, 1, 1, 77}));
  EXPECT_EQ(rig.run("<F3><F6>"), 0);
  EXPECT_EQ(rig.row(0, 3), "    English");
  EXPECT_EQ(rig.row(0, 6), "  \xAF French");
  EXPECT_EQ(rig.row(1, 7), "  \xAF Spanish");  // F3 cycles with the default count
  EXPECT_EQ(rig.dir.read("QUILMAR.CFG"), config_bytes({5, 0, 2, 1, 1, 0}));
}

TEST(StartUp, ShortConfigurationKeepsDefaultsForMissingWords) {
  ProgramRig rig;
  rig.dir.write("QUILMAR.CFG", config_bytes({3, 2}));
  EXPECT_EQ(rig.run("<F6>"), 0);
  EXPECT_EQ(rig.row(0, 3), "    Spanish");
  EXPECT_EQ(rig.dir.read("QUILMAR.CFG"), config_bytes({3, 2, 1, 1, 1, 0}));
}

}  // namespace
}  // namespace quilmar::lookup
