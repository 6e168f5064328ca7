// Reading the languages from options.
#include "lsp/server_settings.h"

#include "text/charmap.h"
#include "text/languages.h"

namespace quilmar::lsp {

std::optional<int> language_value(const Json& value, bool any_allowed) {
  if (value.is_number_integer()) {
    const auto index = value.get<std::int64_t>();
    if (index >= 0 && index < text::LANGUAGE_COUNT) return static_cast<int>(index);
    return std::nullopt;
  }
  if (!value.is_string()) return std::nullopt;
  const std::string& name = value.get_ref<const std::string&>();
  if (any_allowed && text::equal_ignoring_ascii_case(name, "any")) return ANY_SOURCE;
  return text::language_index(name);
}

std::vector<std::string> apply_settings(const Json& options, ServerSettings& settings) {
  std::vector<std::string> problems;
  if (!options.is_object()) return problems;
  if (const auto nested = options.find("quilmar"); nested != options.end() && nested->is_object())
    return apply_settings(*nested, settings);
  const auto take = [&](const char* name, int& setting, bool any_allowed) {
    const auto value = options.find(name);
    if (value == options.end() || value->is_null()) return;
    if (const auto language = language_value(*value, any_allowed)) {
      setting = *language;
    } else {
      problems.push_back(std::string("Quilmar: ") + name + " names no language: " +
                         value->dump(-1, ' ', false, Json::error_handler_t::replace) +
                         " (English, French, Spanish, German, Italian, en, fr, es, de, it, 0 to 4" +
                         (any_allowed ? " or any)" : ")"));
    }
  };
  take("source", settings.source, true);
  take("prompt", settings.prompt, false);
  return problems;
}

}  // namespace quilmar::lsp
