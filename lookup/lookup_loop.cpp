// The main loop: the input field, the look-up of the typed word, the results one after
// another, and the random word.
#include <utility>

#include "lookup/frame.h"
#include "lookup/hot_keys.h"
#include "lookup/input_key.h"
#include "lookup/key_filter.h"
#include "lookup/lookup_program.h"
#include "lookup/nearby_pick.h"
#include "lookup_rules/keys.h"
#include "lookup_rules/word_cleaning.h"
#include "lookup_rules/word_language.h"

namespace quilmar::lookup {
namespace {

namespace keys = screen::keys;

}  // namespace

void LookupProgram::main_loop() {
  while (data_.state.running) loop_pass();
}

void LookupProgram::loop_pass() {
  data_.pick_list_open = false;
  kit_.window_goto(MESSAGE_ROW, 0);
  kit_.window_clear_eol();
  show_damage_notice();

  Outcome outcome = Outcome::COMPLETED;
  if (data_.state.random_pending) {
    outcome = Outcome::ABORTED;
  } else if (!start_word_.empty()) {
    // The pane's word is looked up as if typed and entered, in its own language.
    data_.input_word = std::exchange(start_word_, {});
    take_word_language(data_.input_word);
  } else {
    outcome = read_input_field();
  }
  if (outcome == Outcome::ABORTED) {
    if (data_.state.random_pending) show_random_word();
    return;
  }
  if (const auto key = look_up_typed_word()) show_results(*key);
}

// The notice stays on the message row from the first look-up that met damage on: the
// searches' own codes cannot tell such a miss from an ordinary one.
void LookupProgram::show_damage_notice() {
  if (engine_.damage() == dictionary::Damage::none && !data_.meaning_missing) {
    if (!glossary_notice_.empty()) kit_.window_centre(MESSAGE_ROW, context_.colours.attr_alert, glossary_notice_);
    return;
  }
  const auto language = static_cast<std::size_t>(config_.prompt_language);
  kit_.window_centre(MESSAGE_ROW, context_.colours.attr_alert,
                     DICTIONARY_DAMAGED_TEXTS[language < DICTIONARY_DAMAGED_TEXTS.size() ? language : 0]);
}

LookupProgram::Outcome LookupProgram::read_input_field() {
  LookupState& state = data_.state;
  kit_.cursor_show();
  state.input_active = true;
  register_hot_keys(commands_);
  kit_.form_begin(context_.colours.attr_field, context_.colours.attr_field_edit);
  kit_.form_field(INPUT_ROW, INPUT_COLUMN, data_.input_word, std::string(INPUT_FIELD_WIDTH, '?'),
                  screen::FieldCase::AS_TYPED, screen::FieldMode::SHOW_UNTIL_TYPED);
  kit_.form_key_source([this](bool& accept) { return input_key(commands_, accept); });
  const screen::FormResult result = kit_.form_read();
  state.input_active = false;
  kit_.cursor_hide();
  return result == screen::FormResult::ESCAPED ? Outcome::ABORTED : Outcome::COMPLETED;
}

// The typed word cleaned, its key built and tested; the key of the word to look up (the
// typed one or the nearby word chosen), or nothing.
std::optional<std::string> LookupProgram::look_up_typed_word() {
  LookupState& state = data_.state;
  show_input_word(context_, {});
  const std::string word = lookup_rules::trim_trailing_blanks(lookup_rules::clean_word(data_.input_word));
  if (word.empty()) {
    kit_.beep();
    return std::nullopt;
  }
  show_input_word(context_, word);

  std::string key = lookup_rules::word_key(state.source_language, word);
  state.commands_enabled = false;
  const int found = choose_nearby_word(context_, key);
  state.commands_enabled = true;
  if (!found || key.empty()) return std::nullopt;

  data_.input_word = key.substr(1);
  show_input_word(context_, data_.input_word);
  return key;
}

// The pane's word may be of any of the languages: the source language keeps it when the
// word is found there, else the first language that has it takes its place (as the
// label shows) for this run, and the source language stays the one to save.
void LookupProgram::take_word_language(const std::string& typed) {
  LookupState& state = data_.state;
  const std::string word = lookup_rules::trim_trailing_blanks(lookup_rules::clean_word(typed));
  const auto language = lookup_rules::word_language(engine_, word, state.source_language, state.language_count);
  if (!language || *language == state.source_language) return;
  if (!data_.kept_source_language) data_.kept_source_language = state.source_language;
  state.source_language = static_cast<std::int16_t>(*language);
}

void LookupProgram::show_random_word() {
  data_.empty_results();
  draw_frame(context_, FRAME_TARGET);
  decode_random_entry(context_);
  take_source_word(context_);
  data_.empty_results();
  show_input_word(context_, data_.input_word);
  data_.state.random_pending = false;
  data_.input_word = lookup_rules::trim_trailing_blanks(data_.input_word);
}

void LookupProgram::show_results(const std::string& key) {
  LookupState& state = data_.state;
  kit_.cursor_hide();
  state.input_active = false;

  const int found = results_.collect_results(context_, 1, key);
  if (!found) {
    data_.empty_results();
    state.result_shown = false;
    state.more_results = false;
    draw_frame(context_, FRAME_RESULTS);
    return;
  }
  state.result_shown = true;
  state.restart_input = false;
  for (;;) {
    results_.show_next_result(context_, found, config_.prompt_language);
    draw_frame(context_, FRAME_RESULTS);
    if (!state.more_results) return;

    kit_.window_centre(MESSAGE_ROW, context_.colours.attr_highlight, messages_.message_line(MSG_MORE_RESULTS));
    register_hot_keys(commands_);
    const screen::KeyCode key_read = kit_.key_get();
    if (state.restart_input) {
      data_.input_word.clear();
      state.restart_input = false;
      return;
    }
    if (key_read == keys::ENTER) continue;
    if (key_read == keys::F6) {
      state.running = false;
      return;
    }
    if (key_read == keys::ESC) return;

    // Any other key starts a new word: a character becomes its first letter, and the
    // cursor movements stuffed behind it keep the field from being emptied by the next key.
    if (key_accepted(key_read) && key_read.character() >= 32)
      data_.input_word = std::string(1, static_cast<char>(key_read.character()));
    else
      data_.input_word.clear();
    kit_.key_stuff(keys::LEFT);
    kit_.key_stuff(keys::RIGHT);
    return;
  }
}

}  // namespace quilmar::lookup
