// The hot-key table and the command handlers.
#include "lookup/hot_keys.h"

#include "lookup/frame.h"
#include "lookup/help_screen.h"
#include "lookup/language_choice.h"
#include "lookup/host_link.h"

namespace quilmar::lookup {
namespace {

namespace keys = screen::keys;

// Runs a command that must not nest: refused with a beep while commands are disabled,
// otherwise run with commands disabled.
template <typename Work>
void guarded(CommandContext& context, Work work) {
  LookupState& state = context.lookup.data.state;
  // Handlers run inside a key read, so the list a command opens could start a second command from
  // its own reads; this flag is what refuses it.
  if (!state.commands_enabled) {
    context.lookup.kit.beep();
    return;
  }
  state.commands_enabled = false;
  work();
  // Set outright instead of restored, because only the enabled state gets past the test above.
  state.commands_enabled = true;
}

// A language list left because the program is quitting (F6 inside it) hands the reader
// behind it an Esc as well, so that the quit takes effect at once.
void pass_quit_on(CommandContext& context) {
  // The first Esc only closes the list. The input field behind it needs its own, which input_key
  // passes on as Esc because running is already false.
  if (!context.lookup.data.state.running) context.lookup.kit.key_stuff(keys::ESC);
}

void prompt_language_command(CommandContext& context) {
  guarded(context, [&] {
    LookupContext& lookup = context.lookup;
    LookupState& state = lookup.data.state;
    // Selects the prompt variant in choose_language. It has to be cleared on both outcomes, or the
    // next F2 would change the prompt language instead of the source language.
    state.choosing_prompt_language = true;
    if (choose_language(context)) {
      show_input_word(lookup, {});
      // The pushed Esc wakes whichever reader was interrupted. In the input field it becomes
      // CLEAR_FIELD; in show_results the flag is tested before the key, so the old word is dropped
      // and the results are left.
      state.restart_input = true;
      lookup.kit.key_stuff(keys::ESC);
      draw_frame(lookup, FRAME_FULL);
    } else {
      draw_frame(lookup, FRAME_CANCELLED);
      pass_quit_on(context);
    }
    state.choosing_prompt_language = false;
  });
}

void source_language_command(CommandContext& context) {
  guarded(context, [&] {
    LookupContext& lookup = context.lookup;
    // With choosing_prompt_language and first_choice both clear, choose_language offers the source
    // language.
    if (choose_language(context)) {
      draw_frame(lookup, FRAME_FULL);
      show_input_word(lookup, {});
      lookup.data.state.restart_input = true;
      lookup.kit.key_stuff(keys::ESC);
    } else {
      draw_frame(lookup, FRAME_CANCELLED);
      pass_quit_on(context);
    }
  });
}

void next_target_command(CommandContext& context) {
  guarded(context, [&] {
    LookupState& state = context.lookup.data.state;
    const int next = state.target_language + 1;
    // With a cycle_count of 5, target 3 moves to 4, and 4 gives 5, which wraps to 0. No key is
    // pushed, so the interrupted read simply goes on.
    state.target_language = static_cast<std::int16_t>(next >= context.config.cycle_count ? 0 : next);
    draw_frame(context.lookup, FRAME_TARGET);
  });
}

void insert_command(CommandContext& context) {
  LookupContext& lookup = context.lookup;
  LookupState& state = lookup.data.state;
  // Tests the flag itself instead of using guarded, since success ends the program. The range test
  // must come before the indexing below, where a negative target would turn into a huge index.
  if (!state.commands_enabled || !state.result_shown || state.swap_handle == -1 || state.target_language < 0 ||
      state.target_language >= RESULT_LINES) {
    lookup.kit.beep();
    return;
  }
  swaplink::swap_insert_text(context.multiplex, host_link(state),
                             lookup.data.result_words[static_cast<std::size_t>(state.target_language)]);
  state.inserted = true;
  // Esc ends the interrupted read. Because running is false by the time it is read, input_key lets
  // it through and does not turn it into CLEAR_FIELD.
  lookup.kit.key_stuff(keys::ESC);
  state.running = false;
}

void random_word_command(CommandContext& context) {
  LookupContext& lookup = context.lookup;
  LookupState& state = lookup.data.state;
  // Counted on the first F5 and kept by the engine: the start and the first answer
  // never wait for it.
  if (!state.help_open) state.entry_count = lookup.engine.dictionary_entry_count();
  // A dictionary without numbered entries has nothing to pick from.
  if (state.help_open || state.entry_count <= 0) {
    lookup.kit.beep();
    return;
  }
  state.random_pending = true;
  state.random_entry = context.random.next() % state.entry_count;
  lookup.data.empty_results();
  lookup.kit.key_stuff(keys::ESC);
}

void quit_command(CommandContext& context) {
  LookupContext& lookup = context.lookup;
  LookupState& state = lookup.data.state;
  state.running = false;
  // The Esc registered with F6 closes the list or help screen, and this extra one reaches the
  // reader behind it. The language list does not set pick_list_open; pass_quit_on supplies its
  // second Esc.
  if (lookup.data.pick_list_open) lookup.kit.key_stuff(keys::ESC);
  if (state.help_open) lookup.kit.key_stuff(keys::ESC);
}

}  // namespace

void register_hot_keys(CommandContext& context) {
  screen::WindowKit& kit = context.lookup.kit;
  // Registration is repeated before every field read and every wait between results, so the old
  // handlers go first. The new ones hold context by reference, and it must outlive them.
  kit.key_handlers_clear();
  kit.key_handler_set(keys::F1, [&context] { show_help_screen(context.lookup); });
  kit.key_handler_set(keys::ALT_F1, [&context] { prompt_language_command(context); });
  kit.key_handler_set(keys::F2, [&context] { source_language_command(context); });
  kit.key_handler_set(keys::F3, [&context] { next_target_command(context); });
  kit.key_handler_set(keys::F4, [&context] { insert_command(context); });
  kit.key_handler_set(keys::F5, [&context] { random_word_command(context); });
  kit.key_handler_set(keys::F6, [&context] { quit_command(context); }, keys::ESC);
}

}  // namespace quilmar::lookup
