// Rendering the text screen for a terminal: SGR per palette, sending only what changed,
// the cursor, glyphs, and the notice for a terminal that is too small.
#include "screen/terminal_render.h"

#include <gtest/gtest.h>

#include <string>

namespace quilmar::screen {
namespace {

// Readable stand-ins for the terminal's strings.
TerminalControls marked_controls() {
  // The marker strings hold no spaces and no escape codes, so the tests can count blanks in a
  // frame and tell cursor moves from SGR sequences. Rows and columns are written just as the
  // renderer passes them, counted from zero.
  TerminalControls c;
  c.move_cursor = [](int row, int col) { return "<" + std::to_string(row) + "," + std::to_string(col) + ">"; };
  c.clear_screen = "<clear>";
  c.hide_cursor = "<hide>";
  c.show_cursor = "<show>";
  return c;
}

std::size_t count(const std::string& s, const std::string& what) {
  std::size_t n = 0;
  // Matches are counted without overlap, as each search resumes past the last hit. The searched
  // text must not be empty: the step would then be zero and the loop would not end.
  for (std::size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + what.size())) ++n;
  return n;
}

// The attribute byte holds the foreground in its low four bits, the background in bits 4 to 6 and
// blink in bit 7. For 0x4E that is foreground 14, bright yellow (93), on background 4, red (41).
// Each sequence opens with 0, a reset, so that nothing of the previous attribute, such as blink or
// bold, carries over.
TEST(AttributeSgr, PcColoursInEachPalette) {
  struct Row {
    Attribute attr;
    Palette palette;
    const char* sgr;
  };
  const Row rows[] = {
      // 16 colours: PC blue is ANSI 4, PC red ANSI 1, brown ANSI 3; bright via 90-97.
      {0x07, Palette::ANSI16, "\x1b[0;37;40m"},
      {0x1F, Palette::ANSI16, "\x1b[0;97;44m"},
      {0x4E, Palette::ANSI16, "\x1b[0;93;41m"},
      {0x36, Palette::ANSI16, "\x1b[0;33;46m"},
      {0x08, Palette::ANSI16, "\x1b[0;90;40m"},
      {0x9E, Palette::ANSI16, "\x1b[0;93;44;5m"},  // bit 7: blink, background 1
      // 8 colours: bright foreground as bold.
      {0x1F, Palette::ANSI8, "\x1b[0;1;37;44m"},
      {0x71, Palette::ANSI8, "\x1b[0;34;47m"},
      // The VGA palette exactly.
      {0x1F, Palette::VGA_RGB, "\x1b[0;38;2;255;255;255;48;2;0;0;170m"},
      {0x06, Palette::VGA_RGB, "\x1b[0;38;2;170;85;0;48;2;0;0;0m"},
      {0x78, Palette::VGA_RGB, "\x1b[0;38;2;85;85;85;48;2;170;170;170m"},
      // Monochrome adapter rules.
      {0x07, Palette::MONOCHROME, "\x1b[0m"},
      {0x0F, Palette::MONOCHROME, "\x1b[0;1m"},
      {0x70, Palette::MONOCHROME, "\x1b[0;7m"},
      {0x01, Palette::MONOCHROME, "\x1b[0;4m"},
      {0x09, Palette::MONOCHROME, "\x1b[0;1;4m"},
      {0x87, Palette::MONOCHROME, "\x1b[0;5m"},
      {0x17, Palette::MONOCHROME, "\x1b[0m"},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(attribute_sgr(r.attr, r.palette), r.sgr) << "attribute " << int(r.attr) << " palette " << int(r.palette);
  }
}

TEST(ScreenRenderer, FirstFrameDrawsEverythingThenNothingIsResent) {
  ScreenRenderer renderer(Palette::ANSI16, marked_controls());
  TextScreen screen;
  const std::string first = renderer.render(screen);
  // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
  EXPECT_EQ(first.rfind("\x1b[0m<clear>", 0), 0u);
  // A new screen is 80 x 25 blank cells, which makes 2000 spaces.
  EXPECT_EQ(count(first, " "), 2000u);
  EXPECT_EQ(count(first, "\x1b[0;37;40m"), 1u);  // one attribute, sent once
  // The tail is 11 characters: five for the move home and six for the show marker.
  EXPECT_EQ(first.substr(first.size() - 11), "<0,0><show>");
  // The renderer remembers what the terminal shows, so an unchanged screen yields an empty string,
  // without even a cursor move.
  EXPECT_EQ(renderer.render(screen), "");
}

TEST(ScreenRenderer, SendsOnlyTheChangedCells) {
  ScreenRenderer renderer(Palette::ANSI16, marked_controls());
  TextScreen screen;
  renderer.render(screen);
  screen.set(3, 5, Cell{0x82, 0x1F});
  // The cursor is hidden while cells are drawn, then put back where the screen has it and shown
  // again. Byte 0x82 goes out as the two UTF-8 bytes of e acute.
  EXPECT_EQ(renderer.render(screen), "<hide><3,5>\x1b[0;97;44m\xc3\xa9<0,0><show>");

  // Two changes a short gap apart: the gap is rewritten instead of jumped over.
  screen.set(3, 6, Cell{'a', 0x1F});
  // Columns 7 and 8 still hold blanks in 0x07, so rewriting the gap costs a change of attribute to
  // 0x07 and another back to 0x1F.
  screen.set(3, 9, Cell{'b', 0x1F});
  // The terminal keeps the last attribute: 'a' needs no SGR of its own.
  EXPECT_EQ(renderer.render(screen), "<hide><3,6>a\x1b[0;37;40m  \x1b[0;97;44mb<0,0><show>");

  // Far apart: a jump.
  screen.set(3, 10, Cell{'c', 0x1F});
  // Column 10 follows the last cell drawn, yet it needs a move of its own because the previous
  // frame ended by sending the cursor home. Both cells use 0x1F, the attribute last sent, so no
  // SGR appears.
  screen.set(20, 70, Cell{'d', 0x1F});
  EXPECT_EQ(renderer.render(screen), "<hide><3,10>c<20,70>d<0,0><show>");
}

TEST(ScreenRenderer, CursorPositionAndVisibility) {
  ScreenRenderer renderer(Palette::ANSI16, marked_controls());
  TextScreen screen;
  renderer.render(screen);
  // With no cell to draw, a cursor change is sent alone, without the hide and show that surround
  // drawing.
  screen.set_cursor({4, 22});
  EXPECT_EQ(renderer.render(screen), "<4,22>");
  screen.set_cursor_visible(false);
  EXPECT_EQ(renderer.render(screen), "<hide>");
  screen.set_cursor_visible(true);
  EXPECT_EQ(renderer.render(screen), "<show>");
}

TEST(ScreenRenderer, Cp437GlyphsAsUtf8) {
  ScreenRenderer renderer(Palette::ANSI16, marked_controls());
  TextScreen screen;
  renderer.render(screen);
  // Bytes 0x00, 0x01 and 0x7F must leave as glyphs or a blank. Sent raw, the terminal would take
  // them as control codes instead of filling a cell.
  const unsigned char chars[] = {0x01, 0x00, 0xC9, 0xB0, 0xAF, 0x7F};
  for (int i = 0; i < 6; ++i) screen.set(0, 10 + i, Cell{chars[i], 0x07});
  EXPECT_EQ(renderer.render(screen), "<hide><0,10>\xe2\x98\xba \xe2\x95\x94\xe2\x96\x91\xc2\xbb\xe2\x8c\x82<0,0><show>");
}

TEST(ScreenRenderer, MonochromeBlackOnBlackIsBlank) {
  ScreenRenderer renderer(Palette::MONOCHROME, marked_controls());
  TextScreen screen;
  renderer.render(screen);
  // The X itself is not sent: attribute 0x00 puts a space in its place. The plain SGR goes out
  // again although the 0x07 cells before it produce the same sequence.
  screen.set(1, 1, Cell{'X', 0x00});
  screen.set(1, 2, Cell{'Y', 0x70});
  EXPECT_EQ(renderer.render(screen), "<hide><1,1>\x1b[0m \x1b[0;7mY<0,0><show>");
}

TEST(ScreenRenderer, TooSmallTerminalGetsTheNoticeThenAFullRedraw) {
  ScreenRenderer renderer(Palette::ANSI16, marked_controls());
  TextScreen screen;
  screen.set(0, 0, Cell{'Q', 0x1F});
  renderer.render(screen);

  const std::string notice = renderer.render_too_small(20, 60);
  EXPECT_EQ(notice, "\x1b[0m<clear><hide><0,0>" + too_small_notice(20, 60, 25).substr(0, 60));
  EXPECT_NE(too_small_notice(20, 60, 25).find("80 x 25"), std::string::npos);
  EXPECT_NE(too_small_notice(20, 60, 24).find("80 x 24"), std::string::npos);
  EXPECT_NE(too_small_notice(20, 60, 25).find("60 x 20"), std::string::npos);
  EXPECT_EQ(renderer.render_too_small(20, 60), "");  // already standing
  EXPECT_EQ(renderer.render_too_small(3, 10), "\x1b[0m<clear><hide><0,0>" + too_small_notice(3, 10, 25).substr(0, 10));

  const std::string back = renderer.render(screen);
  EXPECT_EQ(back.rfind("\x1b[0m<clear>", 0), 0u);
  EXPECT_NE(back.find("\x1b[0;97;44mQ"), std::string::npos);
}

// A terminal of 24 rows: the 25th row is never written (the terminal would scroll), and a
// cursor on it is hidden; the rows above are drawn as usual.
TEST(ScreenRenderer, ShorterTerminalGetsTheRowsThatFit) {
  ScreenRenderer renderer(Palette::ANSI16, marked_controls());
  TextScreen screen;
  const std::string first = renderer.render(screen, 24);
  EXPECT_EQ(count(first, " "), 24u * 80u);
  EXPECT_EQ(first.find("<24,"), std::string::npos);
  screen.set(24, 3, Cell{'z', 0x1F});
  screen.set(23, 3, Cell{'y', 0x1F});
  screen.set_cursor({24, 0});
  EXPECT_EQ(renderer.render(screen, 24), "<hide><23,3>\x1b[0;97;44my");
  screen.set_cursor({23, 0});
  EXPECT_EQ(renderer.render(screen, 24), "<23,0><show>");
}

TEST(ScreenRenderer, InvalidateRedrawsEverything) {
  ScreenRenderer renderer(Palette::VGA_RGB, marked_controls());
  TextScreen screen;
  renderer.render(screen);
  // Without this call the next render would be empty, since no cell has changed.
  renderer.invalidate();
  const std::string again = renderer.render(screen);
  EXPECT_EQ(again.rfind("\x1b[0m<clear>", 0), 0u);
  EXPECT_EQ(count(again, " "), 2000u);
}

TEST(ScreenRenderer, DefaultCursorMovesAreAnsi) {
  ScreenRenderer renderer(Palette::ANSI16, TerminalControls{});
  TextScreen screen;
  renderer.render(screen);
  // ANSI positions count from 1, so the last cell (24, 79) becomes 25;80 and home becomes 1;1.
  screen.set(24, 79, Cell{'z', 0x07});
  EXPECT_EQ(renderer.render(screen), "\x1b[?25l\x1b[25;80Hz\x1b[1;1H\x1b[?25h");
}

}  // namespace
}  // namespace quilmar::screen
