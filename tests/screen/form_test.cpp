// Input forms: templates, letter case, ASCII and CP437 input, field modes, editing keys,
// navigation between fields, the ways to accept and to abandon, and field checks.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "kit_rig.h"

namespace quilmar::screen::testing {
namespace {

// Screen position of window position (3, 18) of the main window (rows 3-17, columns 3-77).
constexpr int FIELD_ROW = 7;
// The border takes row 3 and column 3, so window position (0, 0) is screen position (4, 4): row 4
// + 3 = 7, column 4 + 18 = 22.
constexpr int FIELD_COL = 22;

// A kit with the main window already open in attribute 1Fh, which is why cells beside a field show
// 1F in the attribute dumps.
struct FormRig : KitRig {
  explicit FormRig(TextInput text_input = TextInput::ASCII, bool monochrome = false) : KitRig(text_input, monochrome) {
    kit.window_open({3, 3, 17, 77}, BorderKind::SINGLE, 0x1F, 0x1F);
  }

  // Begins a form of one field per buffer, one under the other from window position
  // (row, col), all with the same template and mode, as typed.
  void stacked_form(std::initializer_list<std::string*> buffers, int row, int col, std::string_view field_template,
                    FieldMode mode, Attribute idle_attr = 0x07) {
    // The first attribute is for fields at rest, the second for the field being edited.
    kit.form_begin(idle_attr, 0x0E);
    // The form writes its results into these strings, so they must outlive form_read.
    for (std::string* buffer : buffers) kit.form_field(row++, col, *buffer, field_template, FieldCase::AS_TYPED, mode);
  }
};

// What one run of edit_one leaves behind: how the form ended, the buffer afterwards and the number
// of beeps.
struct OneField {
  FormResult result;
  std::string buffer;
  int beeps;
};

// Runs a form with a single field on a fresh rig. The keys are queued before form_read, which then
// takes them one by one; initial is a private copy that serves as the field's buffer, so the
// caller's text stays as it was.
OneField edit_one(TextInput text_input, std::string_view field_template, FieldCase field_case, FieldMode mode,
                  std::string initial, std::string_view keys) {
  FormRig rig(text_input);
  rig.backend.type(keys);
  rig.kit.form_begin(0x07, 0x0E);
  rig.kit.form_field(3, 18, initial, field_template, field_case, mode);
  const FormResult result = rig.kit.form_read();
  return OneField{result, initial, rig.backend.beeps()};
}

// One row of typing into a blank field. In keys, a name in angle brackets is one key, and <Lt>
// types a literal '<'.
struct TypingCase {
  const char* name;
  TextInput text_input;
  const char* field_template;
  FieldCase field_case;
  const char* keys;
  const char* buffer;
  int beeps;
};

// Letter case is applied before a position's list is checked: with <AKQY> and UPPER, "dq" beeps
// for D and stores Q, while as typed the small q is refused too. In the mixed template "xyc*ab"
// fills X and Y, beeps for C and for *, then takes A and B. Some literals are split because a hex
// escape would swallow a following hex digit, and because two question marks before '<' can be
// read as a trigraph.
const TypingCase TYPING_CASES[] = {
    {"any character", TextInput::ASCII, "??????", FieldCase::AS_TYPED, "aB ~!<Enter>", "aB ~! ", 0},
    {"ascii ignores high codes", TextInput::ASCII, "????", FieldCase::AS_TYPED, "a\x82<Ctrl-a>b<Enter>", "ab  ", 0},
    {"cp437 takes any code", TextInput::CP437, "????", FieldCase::AS_TYPED, "a\x82<Ctrl-a>b<Enter>", "a\x82\x01" "b", 0},
    {"file name characters", TextInput::ASCII, "FFFFFFFFFFFFFFFFF", FieldCase::AS_TYPED,
     "a*b?c;d,e=f+g<Lt>h>i|j/k[l]m\"n\\:.<Enter>", "abcdefghijklmn\\:.", 13},
    {"listed position", TextInput::ASCII, "<AKQY>", FieldCase::AS_TYPED, "dqQ<Enter>", "Q", 2},
    {"listed after case change", TextInput::ASCII, "<AKQY>", FieldCase::UPPER, "dq<Enter>", "Q", 1},
    {"mixed template", TextInput::ASCII, "?" "?<AB>F", FieldCase::UPPER, "xyc*ab<Enter>", "XYAB", 2},
    {"upper", TextInput::ASCII, "????????????", FieldCase::UPPER, "hello World<Enter>", "HELLO WORLD ", 0},
    {"lower", TextInput::ASCII, "??????", FieldCase::LOWER, "HeLLo<Enter>", "hello ", 0},
    {"mixed", TextInput::ASCII, "??????????????????????????", FieldCase::MIXED,
     "jEAN-PAUL o'neil mc.d_x/y<Enter>", "Jean-Paul O'neil Mc.D_X/Y ", 0},
    {"ascii case is ascii", TextInput::ASCII, "???", FieldCase::UPPER, "\x82" "a<Enter>", "A  ", 0},
    {"cp437 upper accents", TextInput::CP437, "???", FieldCase::UPPER, "\x82\x81" "a<Enter>", "\x90\x9A" "A", 0},
    {"cp437 lower accents", TextInput::CP437, "???", FieldCase::LOWER, "\x90\x9A" "A<Enter>", "\x82\x81" "a", 0},
    {"cp437 mixed accents", TextInput::CP437, "????", FieldCase::MIXED, "\x82T\x90 <Enter>", "\x90t\x82 ", 0},
    {"cp437 listed after case", TextInput::CP437, "<\x90>", FieldCase::UPPER, "\x82<Enter>", "\x90", 0},
    {"insert full field beeps", TextInput::ASCII, "???", FieldCase::AS_TYPED, "abcd<Enter>", "abc", 1},
};

// An accepted buffer is padded with blanks to the template's length, so the expected texts carry
// trailing blanks. Characters that the input mode does not take are dropped without a beep; those
// that a position refuses beep.
TEST(Form, TemplatesCaseAndTextInput) {
  for (const TypingCase& c : TYPING_CASES) {
    const OneField out = edit_one(c.text_input, c.field_template, c.field_case, FieldMode::BLANK, "", c.keys);
    EXPECT_EQ(out.result, FormResult::ACCEPTED) << c.name;
    EXPECT_EQ(out.buffer, c.buffer) << c.name;
    EXPECT_EQ(out.beeps, c.beeps) << c.name;
  }
}

// One row of editing existing text: the mode decides what happens to initial before the keys
// apply.
struct EditCase {
  const char* name;
  FieldMode mode;
  const char* initial;
  const char* keys;
  const char* buffer;
  int beeps;
};

// Text that is shown starts with the cursor behind it, so after "old" a <Left> and x give "olxd".
// In SHOW_UNTIL_TYPED the first typed character clears the field, unless an editing key came
// before it; an ignored key does not count as one. Inserting into a full field beeps, since the
// last character would be lost, but overwriting works until the cursor stands behind the last
// position.
const EditCase EDIT_CASES[] = {
    {"mode 0 starts blank", FieldMode::BLANK, "old", "x<Enter>", "x     ", 0},
    {"mode 0 accepts blank", FieldMode::BLANK, "old", "<Enter>", "      ", 0},
    {"mode 1 keeps the text", FieldMode::SHOW, "old", "x<Enter>", "oldx  ", 0},
    {"mode 2 first character clears", FieldMode::SHOW_UNTIL_TYPED, "old", "xy<Enter>", "xy    ", 0},
    {"mode 2 Enter keeps the text", FieldMode::SHOW_UNTIL_TYPED, "old", "<Enter>", "old   ", 0},
    {"mode 2 movement first keeps the text", FieldMode::SHOW_UNTIL_TYPED, "old", "<Left>x<Enter>", "olxd  ", 0},
    {"mode 2 stuffed Left Right then typing appends", FieldMode::SHOW_UNTIL_TYPED, "c", "<Left><Right>at<Enter>", "cat   ", 0},
    {"mode 2 backspace first edits", FieldMode::SHOW_UNTIL_TYPED, "old", "<Backspace><Enter>", "ol    ", 0},
    {"mode 2 ignored key is not the first key", FieldMode::SHOW_UNTIL_TYPED, "old", "<0x0101>x<Enter>", "x     ", 0},
    {"mode 2 longer buffer is cut", FieldMode::SHOW_UNTIL_TYPED, "abcdefgh", "<Enter>", "abcdef", 0},
    {"home and insert", FieldMode::SHOW, "abc", "<Home>x<Enter>", "xabc  ", 0},
    {"overwrite", FieldMode::SHOW, "abc", "<Home><Ins>xy<Enter>", "xyc   ", 0},
    {"overwrite then insert again", FieldMode::SHOW, "abc", "<Home><Ins>x<Ins>y<Enter>", "xybc  ", 0},
    {"full field refuses insert", FieldMode::SHOW, "abcdef", "<Home>x<Enter>", "abcdef", 1},
    {"full field takes overwrite", FieldMode::SHOW, "abcdef", "<Home><Ins>x<Enter>", "xbcdef", 0},
    {"typing behind the last position beeps", FieldMode::SHOW, "abcdef", "<Ins>x<Enter>", "abcdef", 1},
    {"del under the cursor", FieldMode::SHOW, "abcd", "<Home><Right><Del><Enter>", "acd   ", 0},
    {"del at the end beeps", FieldMode::SHOW, "abcdef", "<End><Del><Enter>", "abcdef", 1},
    {"backspace at the start beeps", FieldMode::SHOW, "abc", "<Home><Backspace><Enter>", "abc   ", 1},
    {"end goes behind the last non-blank", FieldMode::SHOW, "a b", "<Home><End>x<Enter>", "a bx  ", 0},
    {"right stops behind the field", FieldMode::SHOW, "ab", "<Right><Right><Right><Right><Right><Right>x<Enter>", "ab    ", 1},
    {"keys of no use are ignored", FieldMode::SHOW, "ab", "<F7><PgUp>x<Enter>", "abx   ", 0},
};

TEST(Form, ModesAndEditingKeys) {
  for (const EditCase& c : EDIT_CASES) {
    // The template has six positions, so the expected buffers are six characters long, and a
    // longer initial text is cut to fit.
    const OneField out = edit_one(TextInput::ASCII, "??????", FieldCase::AS_TYPED, c.mode, c.initial, c.keys);
    EXPECT_EQ(out.result, FormResult::ACCEPTED) << c.name;
    EXPECT_EQ(out.buffer, c.buffer) << c.name;
    EXPECT_EQ(out.beeps, c.beeps) << c.name;
  }
}

TEST(Form, ClearFieldKeyBlanksAndHomesWithCp437InputOnly) {
  // <Left> comes first so that x no longer clears the field by itself; a blank field can then come
  // from the 0x8300 key alone. With ASCII input that key is ignored, and x goes in before the o:
  // "hellxo".
  const OneField quilmar = edit_one(TextInput::CP437, "????????", FieldCase::AS_TYPED, FieldMode::SHOW_UNTIL_TYPED, "hello",
                                    "<Left><0x8300>x<Enter>");
  EXPECT_EQ(quilmar.buffer, "x       ");
  const OneField standard = edit_one(TextInput::ASCII, "????????", FieldCase::AS_TYPED, FieldMode::SHOW_UNTIL_TYPED, "hello",
                                     "<Left><0x8300>x<Enter>");
  EXPECT_EQ(standard.buffer, "hellxo  ");

  FormRig rig(TextInput::CP437);
  std::string word = "hello";
  rig.kit.form_begin(0x07, 0x0E);
  rig.kit.form_field(3, 18, word, "????????", FieldCase::AS_TYPED, FieldMode::SHOW_UNTIL_TYPED);
  rig.backend.type("<0x8300><Esc>");
  EXPECT_EQ(rig.kit.form_read(), FormResult::ESCAPED);
  // A snapshot shows the screen as it stood when a key was asked for, so index 1 is the state
  // after the clearing key and before Esc.
  const TextScreen& after_clear = rig.backend.snapshots().at(1);
  EXPECT_EQ(after_clear.cursor(), (CursorPosition{FIELD_ROW, FIELD_COL}));
  EXPECT_EQ(after_clear.row_text(FIELD_ROW, FIELD_COL, 8), "");
  // The clearing showed on the screen, but Esc keeps it out of the buffer.
  EXPECT_EQ(word, "hello");
}

// Both fields have been typed into and left or edited by the time Esc comes. The buffers are not
// even padded: "old" stays three characters long.
TEST(Form, EscReturnsOneAndLeavesEveryBufferAsItWas) {
  FormRig rig;
  std::string first = "old";
  std::string second = "keep";
  rig.kit.form_begin(0x07, 0x0E);
  rig.kit.form_field(1, 5, first, "??????", FieldCase::UPPER, FieldMode::BLANK);
  rig.kit.form_field(2, 5, second, "??????", FieldCase::UPPER, FieldMode::SHOW_UNTIL_TYPED);
  rig.backend.type("new<Tab>other<Esc>");
  EXPECT_EQ(rig.kit.form_read(), FormResult::ESCAPED);
  EXPECT_EQ(first, "old");
  EXPECT_EQ(second, "keep");
}

// The outcome of edit_three, with one buffer for each of its stacked fields.
struct ThreeFields {
  FormResult result;
  std::string a, b, c;
  int beeps;
};

// Runs three blank three-character fields, one under the other, on a fresh rig. The buffers are
// members of out, so the form writes straight into the value returned.
ThreeFields edit_three(std::string_view keys, KeySource source = {}) {
  FormRig rig;
  ThreeFields out{FormResult::ESCAPED, "", "", "", 0};
  rig.stacked_form({&out.a, &out.b, &out.c}, 1, 5, "???", FieldMode::BLANK);
  // An empty source leaves the form with its normal way of reading keys. It is set after the form
  // has been begun by stacked_form.
  if (source) rig.kit.form_key_source(source);
  rig.backend.type(keys);
  out.result = rig.kit.form_read();
  out.beeps = rig.backend.beeps();
  return out;
}

TEST(Form, NavigationBetweenFieldsAndEnterOnTheLastAccepts) {
  struct Case {
    const char* keys;
    const char* a;
    const char* b;
    const char* c;
  };
  // Returning to a BLANK field does not blank it again: in the first row the cursor comes back to
  // the first field behind its a, and d makes "ad". Two Enters then move to the last field and the
  // third accepts.
  for (const Case& c : {Case{"a<Tab>b<Down>c<Up><Up>d<Enter><Enter><Enter>", "ad ", "b  ", "c  "},
                        Case{"a<Enter>b<Enter>c<Enter>", "a  ", "b  ", "c  "},
                        Case{"<Shift-Tab>c<Tab>a<Ctrl-Enter>", "a  ", "   ", "c  "},  // both wrap round
                        Case{"<Up>c<Down><Down>b<Ctrl-Enter>", "   ", "b  ", "c  "}}) {
    const ThreeFields out = edit_three(c.keys);
    EXPECT_EQ(out.result, FormResult::ACCEPTED) << c.keys;
    EXPECT_EQ(out.a, c.a) << c.keys;
    EXPECT_EQ(out.b, c.b) << c.keys;
    EXPECT_EQ(out.c, c.c) << c.keys;
  }
}

// Fields that were not visited are still written on accepting, as blanks: b turns from empty into
// three spaces.
TEST(Form, CtrlEnterAcceptsFromAnyField) {
  const ThreeFields out = edit_three("x<Ctrl-Enter>");
  EXPECT_EQ(out.result, FormResult::ACCEPTED);
  EXPECT_EQ(out.a, "x  ");
  EXPECT_EQ(out.b, "   ");
}

TEST(Form, KeySourceAcceptFlagAcceptsAfterItsKeyIsProcessed) {
  // The configurator's filter: Enter moves on as Down, Ctrl-Enter accepts through the flag.
  FormRig rig;
  // The filter captures a pointer, so copies of it still read from this rig's kit.
  WindowKit* kit = &rig.kit;
  // A key source returns the key for the form to process and may set accept; the form then handles
  // that key first and accepts afterwards, which is how z still ends up in the buffer.
  const KeySource filter = [kit](bool& accept) {
    const KeyCode key = kit->key_get();
    if (key == keys::ENTER) return keys::DOWN;
    if (key == keys::CTRL_ENTER) accept = true;
    if (key == KeyCode{0x2C7A}) accept = true;  // 'z' is typed and accepts
    return key;
  };
  std::string a;
  std::string b;
  rig.stacked_form({&a, &b}, 1, 5, "???", FieldMode::BLANK);
  rig.kit.form_key_source(filter);
  // a goes into the first field and b into the second; the next Enter, seen as Down, wraps to the
  // first, where c makes "ac". One more Enter leads to the second field, where z makes "bz" and
  // accepts.
  rig.backend.type("a<Enter>b<Enter>c<Enter>z");
  EXPECT_EQ(rig.kit.form_read(), FormResult::ACCEPTED);
  EXPECT_EQ(a, "ac ");  // Enter on the last field wrapped round instead of accepting
  EXPECT_EQ(b, "bz ");
  // The form must have read all the keys: none may be left after z, and it may not have accepted
  // at an earlier Enter.
  EXPECT_EQ(rig.backend.keys_left(), 0u);
}

TEST(Form, CheckRefusesLeavingTheFieldAndAccepting) {
  FormRig rig;
  std::string a;
  std::string b;
  // Counts how often the second field's check runs, which shows that moving about in the first
  // field does not call it.
  int b_checks = 0;
  rig.kit.form_begin(0x07, 0x0E);
  // The check sees the field's current text rather than the caller's buffer, and its answer
  // decides whether the cursor may leave.
  rig.kit.form_field(1, 5, a, "???", FieldCase::AS_TYPED, FieldMode::BLANK, [](const std::string& text) {
    EXPECT_EQ(text.size(), 3u);  // blank-padded
    return text[0] == 'y';
  });
  rig.kit.form_field(2, 5, b, "???", FieldCase::AS_TYPED, FieldMode::BLANK, [&](const std::string& text) {
    ++b_checks;
    return text != "   ";
  });
  // n is refused on leaving, y passes; Ctrl-Enter with b empty is refused and puts the
  // cursor into b, where typing goes.
  rig.backend.type("n<Tab><Backspace>y<Ctrl-Enter>q<Ctrl-Enter>");
  // The refusals at Tab and at the first Ctrl-Enter each beep, giving two. The second field is
  // checked at both Ctrl-Enters, the first of them pressed while the cursor was still in the first
  // field.
  EXPECT_EQ(rig.kit.form_read(), FormResult::ACCEPTED);
  EXPECT_EQ(a, "y  ");
  EXPECT_EQ(b, "q  ");
  EXPECT_EQ(rig.backend.beeps(), 2);
  EXPECT_EQ(b_checks, 2);
}

TEST(Form, EditedFieldInEditAttributeOthersIdleCursorInTheField) {
  FormRig rig;
  std::string a = "ab";
  std::string b = "cd";
  // The idle attribute 71h differs from both the edit attribute 0Eh and the window's 1Fh, so the
  // three can be told apart in the dumps.
  rig.stacked_form({&a, &b}, 3, 18, "???", FieldMode::SHOW_UNTIL_TYPED, 0x71);
  rig.backend.type("<Tab><Enter>");
  EXPECT_EQ(rig.kit.form_read(), FormResult::ACCEPTED);
  const auto& shots = rig.backend.snapshots();
  // Two keys, two snapshots; the checks below index into them, so a wrong count has to stop the
  // test here.
  ASSERT_EQ(shots.size(), 2u);
  // The dump is one column wider than the fields: the fourth cell must keep the window's 1F, or
  // the field has painted past its end.
  EXPECT_EQ(shots[0].dump_attrs(FIELD_ROW, FIELD_COL, FIELD_ROW + 1, FIELD_COL + 3), "0E 0E 0E 1F\n71 71 71 1F\n");
  EXPECT_EQ(shots[0].dump_chars(FIELD_ROW, FIELD_COL, FIELD_ROW + 1, FIELD_COL + 3), "ab  \ncd  \n");
  // The cursor waits behind the shown text "ab", at the third cell.
  EXPECT_EQ(shots[0].cursor(), (CursorPosition{FIELD_ROW, FIELD_COL + 2}));
  EXPECT_EQ(shots[1].dump_attrs(FIELD_ROW, FIELD_COL, FIELD_ROW + 1, FIELD_COL + 3), "71 71 71 1F\n0E 0E 0E 1F\n");
  EXPECT_EQ(shots[1].cursor(), (CursorPosition{FIELD_ROW + 1, FIELD_COL + 2}));
  // Accepted: every field idle.
  EXPECT_EQ(rig.attrs(FIELD_ROW, FIELD_COL, FIELD_ROW + 1, FIELD_COL + 2), "71 71 71\n71 71 71\n");
}

TEST(Form, CursorStaysOnTheLastPositionOfAFullField) {
  FormRig rig;
  std::string a = "abc";
  rig.stacked_form({&a}, 3, 18, "???", FieldMode::SHOW_UNTIL_TYPED, 0x71);
  rig.backend.type("<Enter>");
  rig.kit.form_read();
  // Behind the third character the editing position is 3, one past the field, but the cursor is
  // drawn at column offset 2 so that it does not leave the field.
  EXPECT_EQ(rig.backend.snapshots()[0].cursor(), (CursorPosition{FIELD_ROW, FIELD_COL + 2}));
}

// On a monochrome screen a field never looks like the window's text (bright, 0Fh, in
// the look-up program's scheme): the edited one is underlined, the others reversed.
TEST(Form, MonochromeFieldsAreUnderlinedWhileEditedAndReversedOtherwise) {
  FormRig rig(TextInput::CP437, true);
  std::string a;
  std::string b;
  // The attributes passed here are colour ones, 07h idle and 0Eh edited; the monochrome kit turns
  // them into the 70h and 09h expected below.
  rig.stacked_form({&a, &b}, 3, 18, "??", FieldMode::BLANK);  // scheme 1: attr_field, attr_field_edit
  rig.backend.type("<Enter><Enter>");
  rig.kit.form_read();
  EXPECT_EQ(rig.backend.snapshots()[0].dump_attrs(FIELD_ROW, FIELD_COL, FIELD_ROW + 1, FIELD_COL + 1),
            "09 09\n70 70\n");
  EXPECT_EQ(rig.backend.snapshots()[1].dump_attrs(FIELD_ROW, FIELD_COL, FIELD_ROW + 1, FIELD_COL + 1),
            "70 70\n09 09\n");
  // After accepting, no field is being edited, so both are reversed.
  EXPECT_EQ(rig.kit.screen().dump_attrs(FIELD_ROW, FIELD_COL, FIELD_ROW + 1, FIELD_COL + 1), "70 70\n70 70\n");

  struct Case {
    Attribute edit;
    Attribute shown_edited;
    Attribute shown_idle;
  };
  // In the edited attribute the colour becomes 1, underline, while the bright bit 08h and the
  // blink bit 80h stay: 8Eh gives 89h. The idle attribute is worked out from the edit attribute as
  // well: it is 70h, with the blink bit carried over to F0h, but 07h when the edit attribute is
  // itself on a light background, as 71h is.
  const Case cases[] = {{0x0E, 0x09, 0x70}, {0x07, 0x01, 0x70}, {0x71, 0x01, 0x07}, {0x8E, 0x89, 0xF0}};
  for (const Case& c : cases) {
    EXPECT_EQ(rig.kit.field_edit_attribute(c.edit), c.shown_edited) << std::hex << int(c.edit);
    EXPECT_EQ(rig.kit.field_idle_attribute(0x07, c.edit), c.shown_idle) << std::hex << int(c.edit);
  }
  KitRig colour;
  // On a colour screen both attributes pass through unchanged.
  EXPECT_EQ(colour.kit.field_edit_attribute(0x0E), 0x0E);
  EXPECT_EQ(colour.kit.field_idle_attribute(0x07, 0x0E), 0x07);
}

TEST(Form, ConfiguratorLetterFieldKeepsACarriedLetterUntilTyped) {
  FormRig rig;
  std::string path = "C:\\QUILMAR";
  std::string letter = "D";
  // Begins a new form on the same two buffers at each call, so the second run starts from what the
  // first one wrote.
  const auto read_form = [&] {
    rig.kit.form_begin(0x71, 0x0E);
    rig.kit.form_field(2, 5, path, std::string(50, 'F'), FieldCase::UPPER, FieldMode::SHOW_UNTIL_TYPED, [](const std::string&) { return true; });
    rig.kit.form_field(8, 24, letter, "<AKQY>", FieldCase::UPPER, FieldMode::SHOW_UNTIL_TYPED);
    return rig.kit.form_read();
  };
  rig.backend.type("<Ctrl-Enter>");
  EXPECT_EQ(read_form(), FormResult::ACCEPTED);
  // Positions are checked when a character is typed, not on accepting, so text that was already in
  // the buffer can break its own template.
  EXPECT_EQ(letter, "D");  // not one of the options, but never typed: the caller refuses it
  // The path has 10 characters and the field 50 positions, which leaves 40 blanks of padding.
  EXPECT_EQ(path, "C:\\QUILMAR" + std::string(40, ' '));
  // The first typed character clears the carried D, and q becomes Q before it is compared with the
  // list.
  rig.backend.type("<Tab>q<Ctrl-Enter>");
  EXPECT_EQ(read_form(), FormResult::ACCEPTED);
  EXPECT_EQ(letter, "Q");
}

// The key handler runs while the outer form is waiting for a key, so beginning the inner form must
// not disturb the outer form's fields, text or cursor.
TEST(Form, AHandlerMayRunAFormOfItsOwnMeanwhile) {
  FormRig rig;
  std::string outer;
  std::string inner;
  rig.kit.key_handler_set(keys::F2, [&] {
    rig.kit.form_begin(0x07, 0x0E);
    rig.kit.form_field(5, 5, inner, "???", FieldCase::UPPER, FieldMode::BLANK);
    rig.kit.form_read();
  });
  rig.kit.form_begin(0x07, 0x0E);
  rig.kit.form_field(1, 5, outer, "???", FieldCase::AS_TYPED, FieldMode::BLANK);
  // Both forms draw on the same queue: a goes to the outer field, F2 starts the inner form, which
  // takes "in" and its Enter, and b and the last Enter go to the outer form again.
  rig.backend.type("a<F2>in<Enter>b<Enter>");
  EXPECT_EQ(rig.kit.form_read(), FormResult::ACCEPTED);
  EXPECT_EQ(outer, "ab ");
  EXPECT_EQ(inner, "IN ");
}

// With nothing to edit, x has no effect and the form goes on waiting. form_begin is called again
// because the second read needs a form of its own.
TEST(Form, WithoutFieldsWaitsForEnterOrEsc) {
  FormRig rig;
  rig.kit.form_begin(0x07, 0x0E);
  rig.backend.type("x<Esc>");
  EXPECT_EQ(rig.kit.form_read(), FormResult::ESCAPED);
  rig.kit.form_begin(0x07, 0x0E);
  rig.backend.type("<Enter>");
  EXPECT_EQ(rig.kit.form_read(), FormResult::ACCEPTED);
}

TEST(Form, FieldPartlyOutsideTheWindowDrawsOnlyItsInsidePart) {
  FormRig rig;
  std::string a = "abcdef";
  rig.kit.form_begin(0x07, 0x0E);
  // Window column 70 is screen column 4 + 70 = 74, and the border stands in column 77, so three of
  // the six characters are visible.
  rig.kit.form_field(0, 70, a, "??????", FieldCase::AS_TYPED, FieldMode::SHOW);
  rig.backend.type("<Enter>");
  EXPECT_EQ(rig.kit.form_read(), FormResult::ACCEPTED);
  EXPECT_EQ(rig.chars(4, 74, 4, 79), "abc│  \n");
  // Clipping affects the drawing alone; the buffer keeps all six characters.
  EXPECT_EQ(a, "abcdef");
}

// The positions are the largest and smallest int, so adding the window's origin to them without
// care would overflow.
TEST(Form, FarOffFieldsDrawNothingAndStillEdit) {
  FormRig rig;
  // Taken with the window open but before the form begins, to be compared with the screen after
  // it.
  const std::string before = rig.kit.screen().dump_chars();
  std::string a;
  std::string b;
  rig.kit.form_begin(0x07, 0x0E);
  rig.kit.form_field(2147483647, 2147483647, a, "??", FieldCase::AS_TYPED, FieldMode::BLANK);
  // The smallest int is written as a difference because 2147483648 does not fit in an int literal.
  rig.kit.form_field(-2147483647 - 1, -2147483647 - 1, b, "??", FieldCase::AS_TYPED, FieldMode::BLANK);
  rig.backend.type("x<Tab>y<Enter>");
  EXPECT_EQ(rig.kit.form_read(), FormResult::ACCEPTED);
  EXPECT_EQ(a, "x ");
  EXPECT_EQ(b, "y ");
  EXPECT_EQ(rig.kit.screen().dump_chars(), before);
}

}  // namespace
}  // namespace quilmar::screen::testing
