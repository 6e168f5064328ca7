// A word's report as one line of JSON (nlohmann::json), for scripts.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <iterator>

#include "tools/report_output.h"

namespace quilmar::tools {
namespace {

using json = nlohmann::ordered_json;

std::string code(int language) { return std::string(text::LANGUAGE_CODES[static_cast<std::size_t>(language)]); }

// Nearby words are not measured against the typed word and hold distance 0, so for them the key is
// left out instead of showing a false 0.
json offered(const std::vector<OfferedWord>& words, bool with_distance) {
  json list = json::array();
  for (const OfferedWord& w : words) {
    json item = {{"word", w.word}, {"language", code(w.language)}};
    if (with_distance) item["distance"] = w.distance;
    list.push_back(std::move(item));
  }
  return list;
}

// The part of speech and the gender of an English note ("noun, feminine", "feminine
// noun", "verb"): a gender word among its words is the gender, the other words are the
// part of speech; null where there is none.
std::pair<json, json> note_parts(std::string_view note) {
  static constexpr std::string_view GENDERS[] = {"masculine", "feminine", "neuter", "common"};
  std::string speech;
  json gender = nullptr;
  while (!note.empty()) {
    const std::size_t end = std::min(note.find_first_of(", "), note.size());
    const std::string_view word = note.substr(0, end);
    note.remove_prefix(std::min(end + 1, note.size()));
    if (word.empty()) continue;
    if (gender.is_null() && std::find(std::begin(GENDERS), std::end(GENDERS), word) != std::end(GENDERS)) {
      gender = std::string(word);
    } else {
      if (!speech.empty()) speech += ' ';
      speech += word;
    }
  }
  return {speech.empty() ? json(nullptr) : json(speech), std::move(gender)};
}

json result_json(const ReportResult& result, int shown_row) {
  json found_in = json::array();
  for (const int l : result.found_in) found_in.push_back(code(l));
  json rows = json::array();
  if (result.has_entry()) {
    for (int l = 0; l < text::LANGUAGE_COUNT; ++l) {
      if (shown_row != ALL_ROWS && l != shown_row) continue;
      auto [speech, gender] = note_parts(result.english_rows ? result.english_rows->note(l) : std::string_view());
      rows.push_back({{"language", code(l)},
                      {"translation", std::string(result.rows->translation(l))},
                      {"note", std::string(result.rows->note(l))},
                      {"part_of_speech", std::move(speech)},
                      {"gender", std::move(gender)}});
    }
  }
  return {{"meaning", result.meaning},
          {"source", std::string(lookup_rules::source_name(result.source))},
          {"found_in", std::move(found_in)},
          {"rows", std::move(rows)}};
}

// Compact, UTF-8 kept as it is, invalid bytes replaced rather than thrown on.
std::string line(const json& value) { return value.dump(-1, ' ', false, json::error_handler_t::replace); }

}  // namespace

std::string report_json(const WordReport& report, int from) {
  json results = json::array();
  for (const ReportResult& r : report.results) results.push_back(result_json(r, report.shown_row));
  json object = {{"word", report.typed},
                 {"from", from == ANY_LANGUAGE ? std::string("any") : code(from)},
                 {"found", report.found()},
                 {"results", std::move(results)},
                 {"suggestions", offered(report.suggestions, true)},
                 {"nearby", offered(report.nearby, false)}};
  return line(object);
}

// The object has no "found" key, so a script can tell it from a report by the presence of "error".
std::string error_json(std::string_view typed, std::string_view error) {
  return line(json{{"word", std::string(typed)}, {"error", std::string(error)}});
}

}  // namespace quilmar::tools
