// Input forms: a set of template fields edited one at a time. The field being edited
// shows in the edit attribute with the cursor in it, the others in the idle attribute.
// Keys come from the form's key source; navigation keys move between fields (running
// the field's check when it is left), Enter on the last field or Ctrl-Enter accepts, Esc
// abandons. The buffers are written only when the form is accepted.
#include <algorithm>

#include "screen/field_editor.h"
#include "screen/kit_state.h"

namespace quilmar::screen {
namespace {

struct LiveField {
  const FieldSetup* setup;
  FieldEditor editor;
  bool fresh;  // SHOW_UNTIL_TYPED and no key taken yet: a typed character replaces the text
};

bool is_editing_key(KeyCode key) {
  return key == keys::LEFT || key == keys::RIGHT || key == keys::HOME || key == keys::END ||
         key == keys::BACKSPACE || key == keys::DEL || key == keys::INS;
}

}  // namespace

// One run of form_read, on its own copy of the form so that a handler or a check may set
// up and run another form meanwhile.
class FormRun {
 public:
  FormRun(WindowKit& kit, KitState& state, FormDraft form) : kit_(kit), state_(state), form_(std::move(form)) {
    // Both as the display shows them (the kit maps them itself): written with put_shown.
    edit_attr_ = kit_.field_edit_attribute(form_.edit_attr);
    idle_attr_ = kit_.field_idle_attribute(form_.idle_attr, form_.edit_attr);
    for (const FieldSetup& setup : form_.fields) {
      const std::string_view initial =
          setup.mode == FieldMode::BLANK ? std::string_view{} : std::string_view{*setup.buffer};
      fields_.push_back(LiveField{&setup,
                                  FieldEditor(setup.field_template, initial, setup.field_case, state_.text_input),
                                  setup.mode == FieldMode::SHOW_UNTIL_TYPED});
    }
  }

  FormResult run() {
    for (std::size_t i = 0; i < fields_.size(); ++i) draw(i);
    for (;;) {
      place_cursor();
      bool accept = false;
      const KeyCode key = form_.source ? form_.source(accept) : kit_.key_get();
      if (key == keys::ESC) {
        finish();
        return FormResult::ESCAPED;
      }
      bool wants_accept = accept || key == keys::CTRL_ENTER;
      if (key == keys::ENTER) {
        if (fields_.empty() || current_ + 1 == fields_.size()) {
          wants_accept = true;
        } else {
          move(1);
        }
      } else if (key == keys::TAB || key == keys::DOWN) {
        move(1);
      } else if (key == keys::UP || key == keys::SHIFT_TAB) {
        move(-1);
      } else if (key != keys::CTRL_ENTER) {
        edit(key);
      }
      if (wants_accept && accepted()) {
        for (const LiveField& field : fields_) *field.setup->buffer = field.editor.text();
        finish();
        return FormResult::ACCEPTED;
      }
    }
  }

 private:
  void draw(std::size_t i) {
    const LiveField& field = fields_[i];
    const Attribute attr = i == current_ ? edit_attr_ : idle_attr_;
    const std::string& text = field.editor.text();
    for (int p = 0; p < field.editor.length(); ++p) {
      const int col = field.setup->col + p;
      if (field.setup->clip.contains(field.setup->row, col)) {
        state_.put_shown(field.setup->row, col, static_cast<unsigned char>(text[static_cast<std::size_t>(p)]), attr);
      }
    }
  }

  void place_cursor() {
    if (fields_.empty()) return;
    const LiveField& field = fields_[current_];
    const int offset = std::max(0, std::min(field.editor.cursor(), field.editor.length() - 1));
    kit_.cursor_move(CursorPosition{field.setup->row, field.setup->col + offset});
  }

  bool passes_check(std::size_t i) {
    const FieldCheck& check = fields_[i].setup->check;
    if (!check) return true;
    const FieldCheck copy = check;
    return copy(fields_[i].editor.text());
  }

  void go_to(std::size_t i) {
    const std::size_t old = current_;
    current_ = i;
    draw(old);
    draw(current_);
  }

  // Leaves the current field for the next (+1) or the previous (-1), wrapping round.
  void move(int direction) {
    if (fields_.empty()) return;
    if (!passes_check(current_)) {
      kit_.beep();
      return;
    }
    const std::size_t n = fields_.size();
    go_to(direction > 0 ? (current_ + 1) % n : (current_ + n - 1) % n);
  }

  // Every field's check passes; otherwise the first refusing field gets the cursor.
  bool accepted() {
    for (std::size_t i = 0; i < fields_.size(); ++i) {
      if (!passes_check(i)) {
        kit_.beep();
        go_to(i);
        return false;
      }
    }
    return true;
  }

  void edit(KeyCode key) {
    if (fields_.empty()) return;
    LiveField& field = fields_[current_];
    FieldEditor& editor = field.editor;
    bool done = true;
    if (is_editing_key(key)) {
      field.fresh = false;
      if (key == keys::LEFT) editor.left();
      if (key == keys::RIGHT) editor.right();
      if (key == keys::HOME) editor.home();
      if (key == keys::END) editor.end();
      if (key == keys::BACKSPACE) done = editor.backspace();
      if (key == keys::DEL) done = editor.erase();
      if (key == keys::INS) insert_ = !insert_;
    } else if (key == keys::CLEAR_FIELD && state_.text_input == TextInput::CP437) {
      field.fresh = false;
      editor.clear();
    } else if (is_typed_character(state_.text_input, key.character())) {
      done = type(field, key.character());
    } else {
      return;  // a key forms have no use for
    }
    if (!done) kit_.beep();
    draw(current_);
  }

  bool type(LiveField& field, unsigned char ch) {
    if (!field.fresh) return field.editor.type(ch, insert_);
    FieldEditor emptied = field.editor;
    emptied.clear();
    if (!emptied.type(ch, insert_)) return false;
    field.editor = std::move(emptied);
    field.fresh = false;
    return true;
  }

  void finish() {
    const std::size_t n = fields_.size();
    current_ = n;  // no field is being edited any more
    for (std::size_t i = 0; i < n; ++i) draw(i);
  }

  WindowKit& kit_;
  KitState& state_;
  FormDraft form_;
  std::vector<LiveField> fields_;
  std::size_t current_ = 0;
  bool insert_ = true;
  Attribute idle_attr_ = 0;
  Attribute edit_attr_ = 0;
};

void WindowKit::form_begin(Attribute idle_attr, Attribute edit_attr) {
  impl_->form = FormDraft{};
  impl_->form.idle_attr = idle_attr;
  impl_->form.edit_attr = edit_attr;
}

void WindowKit::form_field(int row, int col, std::string& buffer, std::string_view field_template,
                           FieldCase field_case, FieldMode mode, FieldCheck check) {
  // Far-off positions are pulled in to where no field cell can reach the screen, so that
  // adding the inside's origin and the field's positions cannot overflow.
  constexpr long long FAR = 1 << 20;
  const Rect in = impl_->inside();
  FieldSetup setup;
  setup.row = static_cast<int>(std::clamp(static_cast<long long>(in.top) + row, -FAR, FAR));
  setup.col = static_cast<int>(std::clamp(static_cast<long long>(in.left) + col, -FAR, FAR));
  setup.clip = in;
  setup.buffer = &buffer;
  setup.field_template = std::string(field_template);
  setup.field_case = field_case;
  setup.mode = mode;
  setup.check = std::move(check);
  impl_->form.fields.push_back(std::move(setup));
}

void WindowKit::form_key_source(KeySource source) { impl_->form.source = std::move(source); }

FormResult WindowKit::form_read() { return FormRun(*this, *impl_, impl_->form).run(); }

}  // namespace quilmar::screen
