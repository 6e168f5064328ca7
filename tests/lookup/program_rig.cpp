// The look-up program's test rig and its fixtures.
#include "program_rig.h"

#include "builder/builder.h"
#include "lookup/frame.h"

namespace quilmar::lookup::testing {

// Prepares the inputs of the look-up tests and reads back what the screen showed. Entry texts go
// through the dictionary builder and, like the message text, become files in a rig's temporary
// directory, because the code under test opens them by path. Keys and swapper replies must be
// queued before the program runs; afterwards the tests look at the snapshots taken at its key
// reads. ScreenRig runs no program and loads its files straight into its own parts.
std::string fixture_messages() {
  return "outside any section\r\n"
         "##### English\r\n"
         "English\r\nFrench\r\nSpanish\r\nGerman\r\nItalian\r\n"
         "NO DICTIONARY\r\nPRESS A KEY\r\n"
         "CHOOSE SOURCE\r\nESC KEEPS SOURCE\r\n"
         "CHOOSE PROMPTS\r\n-\r\n"
         "MORE RESULTS\r\n"
         "\" Nearby \"\r\n"
         "unused\r\n"
         "NOTHING NEAR\r\nPRESS A KEY\r\n"
         "F1 Help  F6 Quit\r\nBOTTOM TWO\r\n"
         "HELP ONE\r\nHELP TWO\r\n"
         "@@@@@\r\n"
         "##### Anglais\r\n"
         "Anglais\r\nFrancais\r\nEspagnol\r\nAllemand\r\nItalien\r\n"
         "PAS DE DICTIONNAIRE\r\nUNE TOUCHE\r\n"
         "LANGUE SOURCE\r\nESC GARDE\r\n"
         "LANGUE DES MESSAGES\r\nESC GARDE MESSAGES\r\n"
         "AUTRES RESULTATS\r\n"
         "\" Voisins \"\r\n"
         "inutile\r\n"
         "RIEN\r\nUNE TOUCHE\r\n"
         "F1 Aide  F6 Fin\r\nBAS DEUX\r\n"
         "AIDE\r\n"
         "@@@@@\r\n"
         "##### Short\r\n"
         "Eng\r\nFre\r\nSpa\r\nGer\r\nIta\r\n"
         "@@@@@\r\n";
}

std::vector<std::string> fixture_entries() {
  // Joined on as a separate string because a hex escape takes in every hex digit that follows: in
  // "\x13casa" the c and the a would become part of the number.
  const std::string s = "\x13";
  return {
      "Ahouse" + s + "1",
      "Bmaison" + s + "1",
      "Ccasa" + s + "1",
      "Acat" + s + "2+1",
      "Acity" + s + "4",
      "Aa" + s + "5",
      "Ashort" + s + "6",
      "1" + s + "house+0" + s + "maison+17" + s + "casa+0" + s + "Haus+05" + s + "casa+0",
      "2" + s + "cat+0" + s + "chat+0" + s + "gato+0" + s + "Katze+0" + s + "gatto+0",
      "3" + s + "cat+0" + s + "chat+17" + s + "gata+0" + s + "Kater+0" + s + "gatta+0",
      "4" + s + "city+0" + s + "ville+0" + s + "ciudad+0" + s + "Stadt+0" + s + "citta+0",
      "5" + s + "a+0" + s + "un+0" + s + "un+0" + s + "ein+0" + s + "un+0",
      "6" + s + "short+0" + s + "court+0",
      "P17" + s + "note-17",
      "Q17" + s + "remarque",
  };
}

std::vector<std::uint8_t> build_entries(std::vector<std::string> entries) {
  builder::BuildResult built = builder::build_dictionary(std::move(entries));
  // Throwing ends a test whose entries do not build before it can go on with an unusable
  // dictionary.
  if (!built.ok()) throw std::runtime_error("fixture dictionary: " + built.error);
  return built.bytes;
}

std::vector<std::uint8_t> config_bytes(std::initializer_list<std::uint16_t> words) {
  std::vector<std::uint8_t> bytes;
  for (std::uint16_t w : words) {
    // Low byte first, whatever the host's byte order: 5 becomes 05 00, and 0x0105 would become 05
    // 01.
    bytes.push_back(static_cast<std::uint8_t>(w & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(w >> 8));
  }
  return bytes;
}

ProgramRig::ProgramRig() {
  dir.write("QUILMAR.TXT", fixture_messages());
  dir.write("QUILMAR.DCT", build_entries(fixture_entries()));
}

int ProgramRig::run(std::string_view keys, std::vector<std::string> arguments) {
  backend.type(keys);
  const platform::UserDirSources no_user_dirs;
  ProgramPlatform platform{.kit = kit,
                           .multiplex = swap,
                           .out = out,
                           .heap_probe = heap_probe,
                           .random_seed = seed,
                           .user_dirs = user_dirs ? *user_dirs : no_user_dirs,
                           .start_word = start_word};
  // Held in a member so that a test can still read program->data() after the run; another run
  // replaces it.
  program = std::make_unique<LookupProgram>(std::move(platform), (dir.path() / "QUILMAR.EXE").string(),
                                            std::move(arguments));
  return program->run();
}

void ProgramRig::resident_swap(std::uint8_t status, std::uint8_t word_processor, std::uint16_t handle) {
  // The first reply carries the handle in its third register; the second repeats it and adds two
  // data bytes, status before word_processor.
  swap.add_reply({platform::Registers{0xFFFF, 0, handle, 0, 0, 0}, {}});
  swap.add_reply({platform::Registers{0x5453, 0x20, handle, 0, 0, 0}, {status, word_processor}});
}

const screen::TextScreen& ProgramRig::seen(int n) const {
  const auto& shots = backend.snapshots();
  const int count = static_cast<int>(shots.size());
  // With 7 snapshots, -1 gives index 6 and -7 gives 0; -8 gives -1 and throws below, as 7 does.
  const int index = n < 0 ? count + n : n;
  if (index < 0 || index >= count) throw std::out_of_range("no key read " + std::to_string(n));
  return shots[static_cast<std::size_t>(index)];
}

// Window row 0 lies on screen row 4, so window row 12 reads screen row 16.
std::string ProgramRig::row(int n, int window_row) const { return seen(n).row_text(4 + window_row, 4, 73); }

ConfiguredRig::ConfiguredRig() { dir.write("QUILMAR.CFG", config_bytes({5, 0, 1, 1, 1, 0})); }

// The field is on window row 3 and its text starts at column 22, so after two typed letters the
// cursor stands at column 24.
std::string ConfiguredRig::field(int n) const { return seen(n).row_text(7, 22, 47); }

void ScreenRig::load_messages(std::string_view file) {
  dir.write("QUILMAR.TXT", file);
  if (messages.load_message_section(0, (dir.path() / "QUILMAR.TXT").string()) != MESSAGE_LOADED)
    throw std::runtime_error("message fixture does not load");
}

// Entries that do not build throw, but a failure to open comes back only as the engine's code,
// which the caller has to check.
int ScreenRig::open_dictionary(std::vector<std::string> entries) {
  dir.write("QUILMAR.DCT", build_entries(std::move(entries)));
  return engine.open_dictionary((dir.path() / "QUILMAR.DCT").string());
}

void ScreenRig::start_main_window() {
  kit.screen_start();
  if (!open_main_window(context)) throw std::runtime_error("main window does not open");
}

}  // namespace quilmar::lookup::testing
