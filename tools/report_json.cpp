// A word's report as one line of JSON (nlohmann::json), for scripts.
#include <nlohmann/json.hpp>

#include "tools/report_output.h"

namespace quilmar::tools {
namespace {

using json = nlohmann::ordered_json;

std::string code(int language) { return std::string(text::LANGUAGE_CODES[static_cast<std::size_t>(language)]); }

json offered(const std::vector<OfferedWord>& words, bool with_distance) {
  json list = json::array();
  for (const OfferedWord& w : words) {
    json item = {{"word", w.word}, {"language", code(w.language)}};
    if (with_distance) item["distance"] = w.distance;
    list.push_back(std::move(item));
  }
  return list;
}

json result_json(const ReportResult& result) {
  json found_in = json::array();
  for (const int l : result.found_in) found_in.push_back(code(l));
  json rows = json::array();
  if (result.has_entry()) {
    for (int l = 0; l < text::LANGUAGE_COUNT; ++l)
      rows.push_back({{"language", code(l)},
                      {"translation", std::string(result.rows->translation(l))},
                      {"note", std::string(result.rows->note(l))}});
  }
  return {{"meaning", result.meaning}, {"found_in", std::move(found_in)}, {"rows", std::move(rows)}};
}

// Compact, UTF-8 kept as it is, invalid bytes replaced rather than thrown on.
std::string line(const json& value) { return value.dump(-1, ' ', false, json::error_handler_t::replace); }

}  // namespace

std::string report_json(const WordReport& report, int from) {
  json results = json::array();
  for (const ReportResult& r : report.results) results.push_back(result_json(r));
  json object = {{"word", report.typed},
                 {"from", from == ANY_LANGUAGE ? std::string("any") : code(from)},
                 {"found", report.found()},
                 {"results", std::move(results)},
                 {"suggestions", offered(report.suggestions, true)},
                 {"nearby", offered(report.nearby, false)}};
  return line(object);
}

std::string error_json(std::string_view typed, std::string_view error) {
  return line(json{{"word", std::string(typed)}, {"error", std::string(error)}});
}

}  // namespace quilmar::tools
