// terminal_probe: a small program on the terminal backend for the end-to-end tests. It
// draws coloured cells and CP437 glyphs, shows its process id and whether the terminal
// is monochrome, echoes the code of every key it reads, and ends on Esc (Ctrl-C too,
// as the backend's interrupt key). The key 'w' waits half a second and then reports
// whether a key was pressed meanwhile. With --until-q only 'q' ends it, so the tests can
// see the backend end a program that keeps reading after its terminal has gone. With
// --print-first it prints a line and reads one key before it shows its picture, as a
// program does that prints a notice before it draws anything.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "screen/terminal_backend.h"

namespace {

using quilmar::screen::Attribute;
using quilmar::screen::Cell;
using quilmar::screen::KeyCode;
using quilmar::screen::TextScreen;

void put(TextScreen& screen, int row, int col, std::string_view cp437, Attribute attr) {
  for (std::size_t i = 0; i < cp437.size(); ++i)
    screen.set(row, col + static_cast<int>(i), Cell{static_cast<unsigned char>(cp437[i]), attr});
}

std::string hex4(unsigned value) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "%04X", value & 0xFFFF);
  return buffer;
}

}  // namespace

int main(int argc, char** argv) {
  bool until_q = false;
  bool print_first = false;
  for (int i = 1; i < argc; ++i) {
    until_q = until_q || std::strcmp(argv[i], "--until-q") == 0;
    print_first = print_first || std::strcmp(argv[i], "--print-first") == 0;
  }
  std::string error;
  auto backend = quilmar::screen::open_terminal_backend({}, error);
  if (!backend) {
    std::printf("terminal_probe: %s\n", error.c_str());
    return 1;
  }
  if (print_first) {
    std::printf("PRINTED FIRST, press a key\n");
    std::fflush(stdout);
    std::printf("KEY BEFORE PICTURE %s\n", hex4(backend->read_key().code).c_str());
    std::fflush(stdout);
  }
  TextScreen screen;
  put(screen, 0, 0, "TERMINAL PROBE PID " + std::to_string(::getpid()), 0x1F);
  put(screen, 1, 0, std::string("MONO ") + (backend->monochrome() ? "1" : "0"), 0x07);
  // One letter per attribute: white on blue, yellow on red, bright green on black,
  // reverse, normal, bright, underline.
  const Attribute attrs[] = {0x1F, 0x4E, 0x0A, 0x70, 0x07, 0x0F, 0x01};
  for (int i = 0; i < 7; ++i) put(screen, 2, i, std::string(1, "COLOURS"[i]), attrs[i]);
  // e acute, u diaeresis, n tilde, a box, light shade, smiling face, right guillemet.
  put(screen, 3, 0, "GLYPHS \x82 \x81 \xA4 \xC9\xCD\xBB \xB0 \x01 \xAF", 0x07);
  put(screen, 24, 0, "END", 0x07);
  screen.set(24, 79, Cell{'#', 0x07});  // the bottom right cell must not scroll the screen
  screen.set_cursor({5, 0});

  int count = 0;
  std::string history;
  for (;;) {
    backend->present(screen);
    const KeyCode key = backend->read_key();
    if (until_q ? key.character() == 'q' : key == quilmar::screen::keys::ESC) break;
    ++count;
    put(screen, 5, 0, std::string(40, ' '), 0x07);
    put(screen, 5, 0, "LAST #" + std::to_string(count) + " " + hex4(key.code), 0x07);
    history += hex4(key.code) + " ";
    if (history.size() > 75) history.erase(0, 5);
    put(screen, 6, 0, std::string(80, ' '), 0x07);
    put(screen, 6, 0, history, 0x07);
    if (key.character() == 'w') {
      backend->present(screen);
      backend->wait_ms(500);
      put(screen, 7, 0, std::string("WAITED, KEY WAITING ") + (backend->key_waiting() ? "YES" : "NO "), 0x07);
    }
  }
  backend.reset();
  std::printf("PROBE-END\n");
  return 0;
}
