// A dictd dictionary on disk: NAME.index and NAME.dict.dz (dictzip, which any gzip
// reader decodes) or NAME.dict. Loading yields the text of every distinct entry.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quilmar::importer {

// The largest file the importer reads: the dictionaries run to a hundred megabytes.
inline constexpr std::size_t WHOLE_FILE_LIMIT = std::size_t{1} << 30;

// The whole content of a regular file; nullopt when it cannot be read or is larger than
// WHOLE_FILE_LIMIT.
std::optional<std::string> read_whole_file(const std::filesystem::path& path);

// The whole decompressed content of a gzip file; nullopt with error set when it cannot
// be opened or is not valid gzip.
std::optional<std::string> read_gzip_file(const std::filesystem::path& path, std::string& error);

struct DictdDictionary {
  std::string name;                  // e.g. "freedict-eng-fra"
  std::vector<std::string> entries;  // entry texts in index order, each entry once
  std::size_t index_lines = 0;
  std::size_t bad_index_lines = 0;   // malformed lines, or ranges outside the .dict text
};

// Cuts the entries out of the .dict text as the index lines give them; an entry that
// several headwords share is taken once, at its first index line.
DictdDictionary entries_from_index(std::string name, std::string_view index_text, std::string_view dict_text);

// Loads folder/NAME.index with folder/NAME.dict.dz (or folder/NAME.dict).
std::optional<DictdDictionary> load_dictd(const std::filesystem::path& folder, const std::string& name,
                                          std::string& error);

}  // namespace quilmar::importer
