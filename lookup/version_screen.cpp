// The version screen: two built-in pages of centred lines drawn in the main window. The
// start-up page shows for two seconds; a key pressed meanwhile is looked at once, and
// Alt-F10 brings up the second page until the next key.
#include "lookup/version_screen.h"

#include <array>
#include <span>
#include <string>


namespace quilmar::lookup {
namespace {

constexpr std::string_view TITLE_LINE = "Quilmar Parlotex by Davenrow";
// A page line equal to this stands for "version " followed by the version text.
constexpr std::string_view VERSION_MARK = "~";
constexpr std::string_view VERSION_PREFIX = "version ";
// The version line is built in 62 bytes: "version ", at most 53 characters and the NUL.
constexpr std::size_t VERSION_TEXT_LIMIT = 53;
constexpr int SHOW_MS = 2000;

// Pages end at their last row or at an empty line. Line k goes on window row k + 1;
// the main window's inside ends at row 12, so a thirteenth line never shows.
constexpr std::array<std::string_view, 13> START_PAGE{
    TITLE_LINE,
    " ",
    "Five-language dictionary for writers",
    "English \xFA French \xFA Spanish \xFA German \xFA Italian",
    " ",
    VERSION_MARK,
    " ",
    " ",
    "Copyright (c) Davenrow. All rights reserved.",
    "Look words up without leaving your word processor",
    "Press F1 for help",
    " ",
    " ",
};

constexpr std::array<std::string_view, 11> SECOND_PAGE{
    " ",
    TITLE_LINE,
    " ",
    " ",
    "Dictionary engine, screens and swapper link by Davenrow",
    "Brought up from your word processor with one hot key",
    " ",
    VERSION_MARK,
    " ",
    " Press any key to continue. ",
    " ",
};

void draw_page(LookupContext& context, std::span<const std::string_view> page, std::string_view version_line) {
  for (std::size_t k = 0; k < page.size() && !page[k].empty(); ++k) {
    const std::string_view line = page[k] == VERSION_MARK ? version_line : page[k];
    context.kit.window_centre(static_cast<int>(k) + 1, context.colours.attr_normal, line);
  }
}

}  // namespace

void show_version_screen(LookupContext& context, std::string_view version) {
  screen::WindowKit& kit = context.kit;
  const std::string version_line = std::string(VERSION_PREFIX) + std::string(version.substr(0, VERSION_TEXT_LIMIT));

  kit.cursor_hide();
  draw_page(context, START_PAGE, version_line);
  kit.wait_ms(SHOW_MS);
  kit.window_clear(context.colours.attr_normal);

  // One look only: keys beyond the first stay for the input field.
  if (kit.key_waiting()) {
    if (screen::wait_for_key(kit) == screen::keys::ALT_F10) {
      draw_page(context, SECOND_PAGE, version_line);
      screen::wait_for_key(kit);
    }
  }

  kit.cursor_show();
  kit.window_clear(context.colours.attr_normal);
}

}  // namespace quilmar::lookup
