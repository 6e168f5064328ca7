// The languages the server looks words up in, as initialisation options or the client's
// configuration name them: the source language ("any" by default: the first of the five
// that has the word) and the prompt language of notes, titles and hovers (English by
// default). Either may sit in a "quilmar" object of its own, as clients that keep the
// settings of many servers send them:
//   {"source": "fr", "prompt": "German"}   {"quilmar": {"source": "any"}}
// A language is named by its English name, its two-letter code or its index 0 to 4.
#pragma once

#include <string>
#include <vector>

#include "lsp/json_rpc.h"

namespace quilmar::lsp {

inline constexpr int ANY_SOURCE = -1;

struct ServerSettings {
  int source = ANY_SOURCE;  // 0 to 4 or ANY_SOURCE
  int prompt = 0;           // 0 to 4
};

// Takes the languages `options` names into settings; a setting that names no language
// keeps its value, and the problems are returned to be shown to the user.
std::vector<std::string> apply_settings(const Json& options, ServerSettings& settings);

// A language value: a name, a code or an index; "any" too where any_allowed.
std::optional<int> language_value(const Json& value, bool any_allowed);

}  // namespace quilmar::lsp
