// The bundled dictionary source in data/dictionary, as the importer's tests read it: its
// folder, and a source file's data lines split at tabs.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace quilmar::importer {

std::filesystem::path bundled_source_folder();

// The data lines of a source file (comments and blank lines left out, a CR before the line
// end dropped), each split at its tabs.
std::vector<std::vector<std::string>> source_rows(const std::string& text);

}  // namespace quilmar::importer
