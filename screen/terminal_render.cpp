// ScreenRenderer: the cell diff, the glyph and SGR tables per palette, and the notice
// for a terminal that is too small.
#include "screen/terminal_render.h"

#include <algorithm>
#include <utility>

#include "text/codepage.h"

namespace quilmar::screen {
namespace {

struct Rgb {
  int r, g, b;
};

// The VGA's text-mode colours, in PC order.
constexpr Rgb VGA_COLOURS[16] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
};

// ANSI colour numbers of the PC colours 0-7 (the PC swaps blue and red, cyan and brown).
constexpr int ANSI_OF_PC[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// A gap of up to this many unchanged cells in a row is rewritten rather than jumped.
constexpr int REWRITE_GAP = 4;

// The mask leaves out the intensity and blink bits, so 08h, 80h and 88h are invisible as well as
// 00h.
bool mono_invisible(Attribute attr) { return (attr & 0x77) == 0x00; }

std::string ansi_move(int row, int col) {
  return "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(col + 1) + "H";
}

}  // namespace

// Example: 1Eh splits into foreground 14 and background 1. ANSI16 gives ESC[0;93;44m, since 14 is
// bright 6 and the table maps 6 to 3 and 1 to 4; ANSI8 gives ESC[0;1;33;44m.
std::string attribute_sgr(Attribute attr, Palette palette) {
  const int fg = attr & 0x0F;
  const int bg = (attr >> 4) & 0x07;
  const bool blink = (attr & 0x80) != 0;
  std::string sgr = "\x1b[0";
  switch (palette) {
    case Palette::VGA_RGB: {
      const Rgb f = VGA_COLOURS[fg];
      const Rgb b = VGA_COLOURS[bg];
      sgr += ";38;2;" + std::to_string(f.r) + ";" + std::to_string(f.g) + ";" + std::to_string(f.b);
      sgr += ";48;2;" + std::to_string(b.r) + ";" + std::to_string(b.g) + ";" + std::to_string(b.b);
      break;
    }
    case Palette::ANSI16:
      sgr += ";" + std::to_string((fg & 8 ? 90 : 30) + ANSI_OF_PC[fg & 7]);
      sgr += ";" + std::to_string(40 + ANSI_OF_PC[bg]);
      break;
    case Palette::ANSI8:
      if (fg & 8) sgr += ";1";
      sgr += ";" + std::to_string(30 + ANSI_OF_PC[fg & 7]);
      sgr += ";" + std::to_string(40 + ANSI_OF_PC[bg]);
      break;
    case Palette::MONOCHROME:
      // Reverse is tested first and drops the intensity bit, so 78h looks like 70h. Otherwise 09h
      // gives bold and underline, and 17h, whose background is not black, gives plain text.
      // Invisible attributes add nothing here; draw_cell writes a space for them.
      if ((attr & 0x77) == 0x70) {
        sgr += ";7";
      } else if (!mono_invisible(attr)) {
        if (fg & 8) sgr += ";1";
        if ((fg & 7) == 1 && bg == 0) sgr += ";4";
      }
      break;
  }
  if (blink) sgr += ";5";
  sgr += "m";
  return sgr;
}

std::string too_small_notice(int rows, int columns, int rows_needed) {
  return "Please make the terminal at least " + std::to_string(TextScreen::COLUMNS) + " x " +
         std::to_string(rows_needed) + " (it is " + std::to_string(columns) + " x " +
         std::to_string(rows) + ").";
}

ScreenRenderer::ScreenRenderer(Palette palette, TerminalControls controls)
    : palette_(palette), controls_(std::move(controls)) {
  if (!controls_.move_cursor) controls_.move_cursor = ansi_move;
  // Both tables are filled once, so drawing a cell only appends ready strings. The counter is
  // wider than a byte because it has to reach 256 to stop.
  for (std::size_t b = 0; b < 256; ++b) {
    text::append_utf8(glyphs_[b], text::cp437_to_unicode(static_cast<unsigned char>(b)));
    sgr_[b] = attribute_sgr(static_cast<Attribute>(b), palette_);
  }
}

void ScreenRenderer::invalidate() { valid_ = false; }

void ScreenRenderer::move_to(std::string& out, int row, int col) {
  if (row == term_row_ && col == term_col_) return;
  out += controls_.move_cursor(row, col);
  term_row_ = row;
  term_col_ = col;
}

// Writes at the terminal's current position, so the caller moves there first. It updates the
// attribute and column it tracks but not shown_, which render does.
void ScreenRenderer::draw_cell(std::string& out, Cell cell) {
  if (cell.attr != shown_attr_) {
    out += sgr_[cell.attr];
    shown_attr_ = cell.attr;
  }
  const bool hidden = palette_ == Palette::MONOCHROME && mono_invisible(cell.attr);
  out += hidden ? std::string(" ") : glyphs_[cell.ch];
  ++term_col_;  // past the last column the position is unknown to us: 80 never matches
}

std::string ScreenRenderer::render(const TextScreen& screen, int rows) {
  rows = std::clamp(rows, 0, TextScreen::ROWS);
  std::string out;
  const bool full = !valid_;
  if (full) {
    out += "\x1b[0m";
    out += controls_.clear_screen;
    shown_attr_ = -1;
    term_row_ = term_col_ = -1;
    cursor_shown_ = -1;
    notice_rows_ = notice_columns_ = -1;
  }
  bool hid_cursor = false;
  for (int row = 0; row < rows; ++row) {
    int col = 0;
    while (col < TextScreen::COLUMNS) {
      const auto index = static_cast<std::size_t>(row * TextScreen::COLUMNS + col);
      const Cell cell = screen.cell(row, col);
      if (!full && shown_[index] == cell) {
        ++col;
        continue;
      }
      if (!hid_cursor && cursor_shown_ != 0) {
        out += controls_.hide_cursor;  // no cursor flickering across the drawing
        cursor_shown_ = 0;
        hid_cursor = true;
      }
      // Rewrite a short run of unchanged cells rather than jump over it.
      if (row == term_row_ && col > term_col_ && col - term_col_ <= REWRITE_GAP && term_col_ >= 0) {
        for (int c = term_col_; c < col; ++c) draw_cell(out, shown_[static_cast<std::size_t>(row * TextScreen::COLUMNS + c)]);
      }
      move_to(out, row, col);
      draw_cell(out, cell);
      shown_[index] = cell;
      ++col;
    }
  }
  valid_ = true;

  const CursorPosition cursor = screen.cursor();
  // A cursor placed off the screen is invisible, as on a PC.
  const bool on_screen = cursor.row >= 0 && cursor.row < rows && cursor.col >= 0 &&
                         cursor.col < TextScreen::COLUMNS;
  if (screen.cursor_visible() && on_screen) {
    move_to(out, cursor.row, cursor.col);
    if (cursor_shown_ != 1) {
      out += controls_.show_cursor;
      cursor_shown_ = 1;
    }
  } else if (cursor_shown_ != 0) {
    out += controls_.hide_cursor;
    cursor_shown_ = 0;
  }
  return out;
}

std::string ScreenRenderer::render_too_small(int rows, int columns, int rows_needed) {
  if (notice_rows_ == rows && notice_columns_ == columns) return {};
  std::string out = "\x1b[0m";
  out += controls_.clear_screen;
  out += controls_.hide_cursor;
  out += controls_.move_cursor(0, 0);
  const std::string notice = too_small_notice(rows, columns, rows_needed);
  out += notice.substr(0, static_cast<std::size_t>(columns > 0 ? columns : 0));
  valid_ = false;
  shown_attr_ = -1;
  term_row_ = term_col_ = -1;
  cursor_shown_ = 0;
  notice_rows_ = rows;
  notice_columns_ = columns;
  return out;
}

}  // namespace quilmar::screen
