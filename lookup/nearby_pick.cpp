// The nearby-word pick list: for a typed word the dictionary lacks, the headwords of its
// language closest to it come first (the suggestions by similarity), then, below a
// separator row, the keys around it looked for twice, once with a lower-case and once
// with an upper-case initial, offered as one alphabetical list. The chosen word replaces
// the typed one. When nothing is near, a notice says so.
#include "lookup/nearby_pick.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "dictionary/nearby_list.h"
#include "lookup_rules/nearby_words.h"
#include "lookup_rules/slot_order.h"
#include "lookup_rules/word_cleaning.h"
#include "text/charmap.h"

namespace quilmar::lookup {
namespace {

// The list pads its first nearby key shorter than 20 characters to 19.
constexpr std::size_t FIRST_KEY_PAD = 19;

constexpr int TITLE_LINE = 12;
constexpr int NOTICE_FIRST_LINE = 14;
constexpr int NOTICE_SECOND_LINE = 15;

constexpr int LIST_TOP = 4;
constexpr int LIST_BOTTOM = 15;
constexpr int LIST_START_WIDTH = 24;
// The list's window spans width + 3 columns; this is the widest that fits the screen.
constexpr int LIST_WIDTH_LIMIT = screen::TextScreen::COLUMNS - 3;

// The notice window and the rows of its two lines.
constexpr int NOTICE_TOP = 3;
constexpr int NOTICE_LEFT = 3;
constexpr int NOTICE_BOTTOM = 17;
constexpr int NOTICE_RIGHT = 77;
constexpr int NOTICE_FITS = 74;  // a line plus 3 wider than this widens the window
constexpr int NOTICE_ROW_FIRST = 4;
constexpr int NOTICE_ROW_SECOND = 7;

constexpr std::string_view NONE_FOUND = "No nearby words found ";  // shown padded to 28
constexpr std::size_t NONE_FOUND_WIDTH = 28;
constexpr std::string_view PRESS_ANY_KEY = "Press any Key to Continue";

void show_notice(LookupContext& context, int left, int right, std::string_view first, std::string_view second) {
  screen::WindowKit& kit = context.kit;
  kit.beep();
  const screen::Attribute normal = context.colours.attr_normal;
  const bool opened =
      kit.window_open({NOTICE_TOP, left, NOTICE_BOTTOM, right}, screen::BorderKind::SINGLE, normal, normal);
  const int depth = kit.open_window_count();
  if (opened) {
    kit.window_centre(NOTICE_ROW_FIRST, context.colours.attr_bar, first);
    kit.window_centre(NOTICE_ROW_SECOND, context.colours.attr_bar, second);
  }
  screen::wait_for_key(kit);
  if (opened && kit.open_window_count() == depth) kit.window_close();
}

// The notice of message lines 14 and 15. A long line widens the window by half the
// excess on each side, but never past the screen's edges.
void show_nothing_near(LookupContext& context) {
  const std::string_view first = context.messages.message_line(NOTICE_FIRST_LINE);
  const std::string_view second = context.messages.message_line(NOTICE_SECOND_LINE);
  const int longest = static_cast<int>(std::max(first.size(), second.size()));
  int left = NOTICE_LEFT;
  int right = NOTICE_RIGHT;
  if (longest + 3 > NOTICE_FITS) {
    const int half = (longest + 3 - NOTICE_FITS) / 2;
    left = std::max(left - half, 0);
    right = std::min(right + half, screen::TextScreen::COLUMNS - 1);
  }
  show_notice(context, left, right, first, second);
}

// The notice shown when the upper-case pass collects no key at all.
void show_english_notice(LookupContext& context) {
  std::string first(NONE_FOUND);
  first.resize(std::max(first.size(), NONE_FOUND_WIDTH), ' ');
  show_notice(context, NOTICE_LEFT, NOTICE_RIGHT, first, PRESS_ANY_KEY);
}

// The left column of a list of this width: a little right of the screen's middle,
// pulled in when the right border (left + width + 2) would pass the last column.
int list_left_column(int width) {
  int left = (82 - width) / 2 + 15;
  if (left + width + 2 > screen::TextScreen::COLUMNS - 1) left = 77 - width;
  return left;
}

// The pick list's items and the word each one stands for: the suggestions, a separator
// (an empty item) when the design's nearby words follow, then those. Items are cut to
// width - 1 characters (the choice itself is taken whole); the first suggestion is
// filled with blanks to that width, so that the list has one column and the separator
// is a row of its own.
struct NearbyChoices {
  std::vector<std::string> items;
  std::vector<std::string> words;
};

NearbyChoices nearby_choices(const std::vector<std::string>& suggestions, const std::vector<std::string>& nearby,
                             int width) {
  NearbyChoices choices;
  const auto item_width = static_cast<std::size_t>(width - 1);
  const auto add = [&](const std::string& word) {
    choices.items.push_back(word.substr(0, item_width));
    choices.words.push_back(word);
  };
  for (const std::string& word : suggestions) add(word);
  if (!suggestions.empty()) choices.items.front().resize(item_width, ' ');
  if (!suggestions.empty() && !nearby.empty()) {
    choices.items.emplace_back();
    choices.words.emplace_back();
  }
  for (const std::string& word : nearby) add(word);
  return choices;
}

// The nearby words of the user's glossary joined to the bundled dictionary's, in
// dictionary order, each once; the first padded as the list pads it.
void add_glossary_nearby(dictionary::DictionaryEngine& engine, const std::string& key, std::vector<std::string>& nearby,
                         int& width) {
  if (engine.open_dictionary_count() < 2 || lookup_rules::source_of(engine, 0) != lookup_rules::DictionarySource::glossary)
    return;
  std::vector<std::string> own;
  {
    const lookup_rules::SlotChoice choice(engine, 0);
    own = lookup_rules::nearby_words(engine, key);
  }
  if (own.empty()) return;
  std::vector<std::string> all;
  for (const std::string& word : nearby) all.push_back(lookup_rules::trim_trailing_blanks(word));
  for (std::string& word : own)
    if (std::find(all.begin(), all.end(), word) == all.end()) all.push_back(std::move(word));
  const std::string letter(1, key.front());
  std::stable_sort(all.begin(), all.end(), [&letter](const std::string& a, const std::string& b) {
    return dictionary::sorts_first(letter + b, letter + a) && !dictionary::sorts_first(letter + a, letter + b);
  });
  for (const std::string& word : all) width = std::max(width, static_cast<int>(word.size()) + 1);
  if (all.front().size() < FIRST_KEY_PAD) all.front().resize(FIRST_KEY_PAD, ' ');
  nearby = std::move(all);
}

}  // namespace

int choose_nearby_word(LookupContext& context, std::string& key) {
  if (key.empty()) return 0;
  dictionary::DictionaryEngine& engine = context.engine;
  const char letter = key[0];
  if (lookup_rules::key_exists(engine, key) == dictionary::FOUND) return 1;

  std::vector<std::string> suggestions;
  for (dictionary::Suggestion& s : lookup_rules::similar_words_of_all(engine, key)) suggestions.push_back(std::move(s.word));
  const std::string title(context.messages.message_line(TITLE_LINE).substr(0, LINE_LIMIT));
  int width = LIST_START_WIDTH;

  // The design's two passes; where it shows a notice, the suggestions alone are offered
  // when there are any.
  std::vector<std::string> nearby;
  const std::string typed_key = key;
  text::lower_string(key);
  engine.collect_nearby(key);
  if (engine.nearby_keys().empty()) {
    if (suggestions.empty()) {
      show_nothing_near(context);
      return 0;
    }
  } else {
    const auto language = static_cast<unsigned char>(key[0]);
    const std::vector<std::string> lower = dictionary::keys_of_language(engine.nearby_keys(), language, true, width);
    text::upper_string(key);
    engine.collect_nearby(key);
    if (engine.nearby_keys().empty() && suggestions.empty()) {
      show_english_notice(context);
      return 0;
    }
    const std::vector<std::string> upper = dictionary::keys_of_language(engine.nearby_keys(), language, false, width);
    if (lower.empty() && upper.empty() && suggestions.empty()) {
      show_nothing_near(context);
      return 0;
    }
    if (!engine.nearby_keys().empty()) nearby = dictionary::merge_nearby_lists(lower, upper);
  }

  add_glossary_nearby(engine, typed_key, nearby, width);
  for (const std::string& s : suggestions) width = std::max(width, static_cast<int>(s.size()) + 1);
  width = std::min(std::max(width, static_cast<int>(title.size())), LIST_WIDTH_LIMIT);
  const NearbyChoices choices = nearby_choices(suggestions, nearby, width);
  const int left = list_left_column(width);
  const int right = left + width + 2;
  // As many rows as the items take: a short list leaves no empty rows.
  const int rows = screen::WindowKit::pick_list_item_rows(left, right, choices.items);
  const int bottom = std::min(LIST_BOTTOM, LIST_TOP + rows + 1);

  screen::WindowKit& kit = context.kit;
  const screen::Attribute normal = context.colours.attr_normal;
  context.data.pick_list_open = true;
  const int chosen = kit.pick_list({LIST_TOP, left, bottom, right}, pick_list_style(context.colours), choices.items, 0,
                                   [&kit, &title, normal] {
                                     // The title sits at the right end of the top border.
                                     kit.window_title(title, screen::TitlePlace::RIGHT, normal);
                                     kit.window_shadow(SHADOW_ATTRIBUTE);
                                   });
  context.data.pick_list_open = false;
  if (chosen < 0 || static_cast<std::size_t>(chosen) >= choices.words.size()) return 0;
  const std::string& word = choices.words[static_cast<std::size_t>(chosen)];
  if (word.empty()) return 0;  // the separator, which the list never returns

  key = std::string(1, letter) + dictionary::cut_chosen_word(word);
  return 1;
}

}  // namespace quilmar::lookup
