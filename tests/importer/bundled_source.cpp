// The bundled dictionary source for the importer's tests.
#include "bundled_source.h"

namespace quilmar::importer {

std::filesystem::path bundled_source_folder() {
  return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "data" / "dictionary";
}

std::vector<std::vector<std::string>> source_rows(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> fields;
    std::size_t from = 0;
    for (std::size_t tab; (tab = line.find('\t', from)) != std::string::npos; from = tab + 1)
      fields.push_back(line.substr(from, tab - from));
    fields.push_back(line.substr(from));
    rows.push_back(std::move(fields));
  }
  return rows;
}

}  // namespace quilmar::importer
