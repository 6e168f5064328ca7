// The profiles' names, the choice by command, vim's mode line, and the keys of each.
#include "swap/editor_profile.h"

#include <array>
#include <cstdlib>

namespace quilmar::swap {
namespace {

struct NamedProfile {
  std::string_view name;
  EditorProfile profile;
};

constexpr std::array<NamedProfile, 5> PROFILE_NAMES{{
    {"plain", EditorProfile::PLAIN},
    {"vim", EditorProfile::VIM},
    {"emacs", EditorProfile::EMACS},
    {"nano", EditorProfile::NANO},
    {"shell", EditorProfile::SHELL},
}};

constexpr std::string_view AUTO_NAME = "auto";

bool is_one_of(std::string_view command, std::initializer_list<std::string_view> names) {
  for (std::string_view name : names)
    if (command == name) return true;
  return false;
}

// `base` itself, or `base` followed by '.' or '-' and anything (vim.basic, emacs-nox).
bool is_variant_of(std::string_view command, std::string_view base) {
  return command == base ||
         (command.size() > base.size() && command.starts_with(base) &&
          (command[base.size()] == '.' || command[base.size()] == '-'));
}

// The moves that cross `count` characters: left for a negative count.
void add_moves(std::vector<KeyOrder>& orders, int count, std::string_view left, std::string_view right) {
  if (count == 0) return;
  orders.push_back(KeyOrder::named({std::string(count < 0 ? left : right)}, std::abs(count)));
}

std::vector<KeyOrder> vim_orders(bool insert_mode, const std::optional<WordPlace>& place, std::string_view text) {
  std::vector<KeyOrder> orders;
  if (insert_mode) {
    orders.push_back(KeyOrder::named({"C-g", "u"}));
    if (place) {
      add_moves(orders, place->start, "Left", "Right");
      orders.push_back(KeyOrder::named({"Delete"}, place->length));
    }
    orders.push_back(KeyOrder::typed(std::string(text)));
    orders.push_back(KeyOrder::named({"C-g", "u"}));
    return orders;
  }
  orders.push_back(KeyOrder::named({"C-\\", "C-n"}));
  if (place) {
    if (place->start != 0) {
      orders.push_back(KeyOrder::typed(std::to_string(std::abs(place->start)) + (place->start < 0 ? "h" : "l")));
    }
    orders.push_back(KeyOrder::typed("\"_" + std::to_string(place->length) + "s"));
  } else {
    orders.push_back(KeyOrder::typed("i"));
  }
  orders.push_back(KeyOrder::typed(std::string(text)));
  // Out of insert mode as Esc goes, without the wait vim makes after an Esc to see
  // whether a key sequence follows.
  orders.push_back(KeyOrder::named({"C-\\", "C-n"}));
  return orders;
}

std::vector<KeyOrder> emacs_orders(const std::optional<WordPlace>& place, std::string_view text) {
  if (!place) return {KeyOrder::typed(std::string(text))};
  std::vector<KeyOrder> orders;
  add_moves(orders, place->start, "C-b", "C-f");
  orders.push_back(KeyOrder::named({"C-Space"}));
  orders.push_back(KeyOrder::named({"C-f"}, place->length));
  orders.push_back(KeyOrder::named({"C-x", "r", "t"}));
  orders.push_back(KeyOrder::typed(std::string(text)));
  orders.push_back(KeyOrder::named({"Enter"}));
  return orders;
}

std::vector<KeyOrder> nano_orders(const std::optional<WordPlace>& place, std::string_view text) {
  std::vector<KeyOrder> orders;
  if (place) {
    add_moves(orders, place->start, "Left", "Right");
    orders.push_back(KeyOrder::named({"Delete"}, place->length));
  }
  orders.push_back(KeyOrder::typed(std::string(text)));
  return orders;
}

std::vector<KeyOrder> shell_orders(const std::optional<WordPlace>& place, std::string_view text) {
  std::vector<KeyOrder> orders;
  if (place) {
    add_moves(orders, place->start + place->length, "Left", "Right");
    orders.push_back(KeyOrder::named({"BSpace"}, place->length));
  }
  orders.push_back(KeyOrder::typed(std::string(text)));
  return orders;
}

}  // namespace

std::optional<EditorProfile> profile_named(std::string_view name) {
  for (const NamedProfile& entry : PROFILE_NAMES)
    if (entry.name == name) return entry.profile;
  return std::nullopt;
}

bool editor_name_known(std::string_view name) { return name == AUTO_NAME || profile_named(name).has_value(); }

std::string_view profile_name(EditorProfile profile) {
  for (const NamedProfile& entry : PROFILE_NAMES)
    if (entry.profile == profile) return entry.name;
  return "plain";
}

EditorProfile profile_for_command(std::string_view command) {
  if (is_one_of(command, {"vi", "view", "rview", "rvim", "vimdiff", "gvim"}) || is_variant_of(command, "vim") ||
      is_variant_of(command, "nvim")) {
    return EditorProfile::VIM;
  }
  if (is_variant_of(command, "emacs") || is_variant_of(command, "emacsclient")) return EditorProfile::EMACS;
  if (is_one_of(command, {"nano", "rnano"})) return EditorProfile::NANO;
  if (is_one_of(command, {"bash", "zsh", "-bash", "-zsh"})) return EditorProfile::SHELL;
  return EditorProfile::PLAIN;
}

bool vim_line_says_insert(std::string_view last_line) {
  if (!last_line.starts_with("-- ")) return false;
  return last_line.find("VISUAL") == std::string_view::npos && last_line.find("SELECT") == std::string_view::npos;
}

std::vector<KeyOrder> typing_orders(const PaneEditor& editor, const std::optional<WordPlace>& place,
                                    std::string_view utf8_text) {
  const std::optional<WordPlace> word = place && place->length > 0 ? place : std::nullopt;
  switch (editor.profile) {
    case EditorProfile::VIM:
      return vim_orders(editor.insert_mode, word, utf8_text);
    case EditorProfile::EMACS:
      return emacs_orders(word, utf8_text);
    case EditorProfile::NANO:
      return nano_orders(word, utf8_text);
    case EditorProfile::SHELL:
      return shell_orders(word, utf8_text);
    case EditorProfile::PLAIN:
      break;
  }
  return {KeyOrder::typed(std::string(utf8_text))};
}

}  // namespace quilmar::swap
