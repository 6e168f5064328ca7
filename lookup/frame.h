// The main window and its frame: where everything of the look-up program is shown.
//
// The main window covers screen rows 3 to 17 and columns 3 to 77 (single border in
// attr_normal, shadow in SHADOW_ATTRIBUTE); its inside is 13 rows by 73 columns. Rows
// inside it:
//    0      the title, centred
//    1      the message line (results pending, language-choice notes)
//    2      separator (the border shows the junctions C3h and B4h)
//    3      the source language's name from column 4, the 47-position input field at 18
//    5 - 9  one row per language i (row 5 + i): the target mark AFh at column 2, the
//           name at column 4, the result line at column 18, all in attr_highlight for the
//           target language and in attr_normal for the others
//   10      separator
//   11, 12  message lines 16 and 17, centred (17 only when longer than one character)
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "lookup/lookup_context.h"

namespace quilmar::lookup {

inline constexpr std::string_view TITLE = "Quilmar Parlotex by Davenrow";

inline constexpr int MAIN_TOP = 3;
inline constexpr int MAIN_LEFT = 3;
inline constexpr int MAIN_BOTTOM = 17;
inline constexpr int MAIN_RIGHT = 77;

inline constexpr int TITLE_ROW = 0;
inline constexpr int MESSAGE_ROW = 1;
inline constexpr std::size_t WINDOW_INSIDE_WIDTH = 73;
inline constexpr int UPPER_SEPARATOR_ROW = 2;
inline constexpr int INPUT_ROW = 3;
inline constexpr int LABEL_COLUMN = 4;
inline constexpr int INPUT_COLUMN = 18;
inline constexpr int FIRST_LANGUAGE_ROW = 5;
inline constexpr int MARK_COLUMN = 2;
inline constexpr int RESULT_COLUMN = 18;
inline constexpr int LOWER_SEPARATOR_ROW = 10;
inline constexpr int BOTTOM_ROW_1 = 11;
inline constexpr int BOTTOM_ROW_2 = 12;

inline constexpr unsigned char TARGET_MARK = 0xAF;

// Message lines the frame shows.
inline constexpr int MSG_MORE_RESULTS = 11;
// Shown on the message row once a look-up has met damage in the dictionary, in the
// prompt language (code page 437). Not a line of the message file: every line after the
// help text is read as help.
inline constexpr std::array<std::string_view, 5> DICTIONARY_DAMAGED_TEXTS = {
    "The dictionary QUILMAR.DCT is damaged: its answers cannot be trusted.",
    "Le dictionnaire QUILMAR.DCT est endommag\x82 : ses r\x82ponses sont douteuses.",
    "El diccionario QUILMAR.DCT est\xA0 da\xA4" "ado: sus respuestas no son fiables.",
    "Das W\x94rterbuch QUILMAR.DCT ist besch\x84" "digt: seine Antworten sind unsicher.",
    "Il dizionario QUILMAR.DCT \x8A danneggiato: le sue risposte sono incerte.",
};
// The start of the line shown on the message row when the glossary is not used.
inline constexpr std::array<std::string_view, 5> GLOSSARY_UNUSED_TEXTS = {
    "Glossary not used: ", "Glossaire inutilis\x82 : ", "Glosario sin usar: ", "Glossar nicht benutzt: ",
    "Glossario non usato: ",
};
inline constexpr int MSG_BOTTOM_1 = 16;
inline constexpr int MSG_BOTTOM_2 = 17;

// Modes of draw_frame.
inline constexpr int FRAME_RESULTS = 0;      // results shown or removed: names kept, rows 11-12 kept
inline constexpr int FRAME_FULL = 1;         // start-up, after a language choice
inline constexpr int FRAME_TARGET = 2;       // target changed, before a random word
inline constexpr int FRAME_CANCELLED = 3;    // a language list left with Esc: as 0 without the
                                             // row-2 separator, rows 11-12 drawn

// Paints the main window's fixed parts and language rows in the given mode. Hides the
// cursor while drawing when the input field is active. A message line the loaded section
// lacks is drawn as empty text; the source language's name is cut at column 17 so that
// it never runs into the input field.
void draw_frame(LookupContext& context, int mode);

// Opens the main window and gives it its shadow; false when the screen is too small.
bool open_main_window(LookupContext& context);

// Gives the active window a shadow in SHADOW_ATTRIBUTE (the on-open hook of pick lists).
void shadow_window(screen::WindowKit& kit);

// The input row's field area: 47 blanks at row 3, column 18 in attr_field, then `word`
// (cut to the field).
void show_input_word(LookupContext& context, std::string_view word);

}  // namespace quilmar::lookup
