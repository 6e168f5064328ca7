// The kit object itself: start of the screen, attribute mapping, the hardware cursor,
// beeps and waits. Windows, keys, forms and pick lists have files of their own.
#include "screen/attribute_map.h"
#include "screen/kit_state.h"

namespace quilmar::screen {

Attribute KitState::map(Attribute attr) const { return monochrome ? monochrome_attribute(attr) : attr; }

// Takes an attribute already in its shown form, such as field_edit_attribute returns; put would
// map it a second time.
void KitState::put_shown(int row, int col, unsigned char ch, Attribute shown_attr) {
  screen.set(row, col, Cell{ch, shown_attr});
}

void KitState::put(int row, int col, unsigned char ch, Attribute attr) {
  screen.set(row, col, Cell{ch, map(attr)});
}

void KitState::paint(int row, int col, Attribute attr) {
  if (row < 0 || row >= TextScreen::ROWS || col < 0 || col >= TextScreen::COLUMNS) return;
  // The character is read back and written again, so a shadow recolours the text under it without
  // erasing it.
  screen.set(row, col, Cell{screen.cell(row, col).ch, map(attr)});
}

WindowKit::WindowKit(Backend& backend, TextInput text_input)
    : impl_(std::make_unique<KitState>(backend, text_input)) {
  // Frame edges are inclusive, so rows 0 to 24 and columns 0 to 79 cover the whole grid.
  Window& whole = impl_->whole_screen;
  whole.bordered = false;
  whole.frame = Rect{0, 0, TextScreen::ROWS - 1, TextScreen::COLUMNS - 1};
}

// Defaulted here, where KitState is a complete type: the header only declares it, and unique_ptr
// cannot delete an incomplete type.
WindowKit::~WindowKit() = default;

void KitState::present() {
  if (started) backend.present(screen);
}

void WindowKit::screen_start() {
  // The backend's answer is stored here for later mapping; cells drawn earlier keep the attributes
  // they were written with.
  impl_->monochrome = impl_->backend.monochrome();
  impl_->started = true;
}

bool WindowKit::monochrome_mode() const { return impl_->monochrome; }

Attribute WindowKit::map_attribute(Attribute attr) const { return impl_->map(attr); }

TextInput WindowKit::text_input() const { return impl_->text_input; }

Attribute WindowKit::field_edit_attribute(Attribute edit_attr) const {
  return impl_->monochrome ? monochrome_underline(impl_->map(edit_attr)) : edit_attr;
}

Attribute WindowKit::field_idle_attribute(Attribute idle_attr, Attribute edit_attr) const {
  // In monochrome mode the idle look is derived from edit_attr, and idle_attr is ignored.
  return impl_->monochrome ? monochrome_reverse(impl_->map(edit_attr)) : idle_attr;
}

void WindowKit::cursor_hide() { impl_->screen.set_cursor_visible(false); }

void WindowKit::cursor_show() { impl_->screen.set_cursor_visible(true); }

CursorPosition WindowKit::cursor_read() const { return impl_->screen.cursor(); }

void WindowKit::cursor_move(CursorPosition position) { impl_->screen.set_cursor(position); }

bool WindowKit::cursor_visible() const { return impl_->screen.cursor_visible(); }

void WindowKit::beep() { impl_->backend.beep(); }

void WindowKit::wait_ms(int milliseconds) {
  // Drawing only changes the grid, so without this the wait would run with the old picture. Before
  // screen_start it shows nothing.
  impl_->present();
  impl_->backend.wait_ms(milliseconds);
}

const TextScreen& WindowKit::screen() const { return impl_->screen; }

}  // namespace quilmar::screen
