// Where the glossary lives and whether its compiled file is older than its source.
#include <sys/stat.h>

#include <array>
#include <fstream>

#include "glossary/glossary.h"

namespace quilmar::glossary {
namespace {

// The modification time of a path in nanoseconds; nullopt when it cannot be read.
std::optional<long long> modified(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return std::nullopt;
  return static_cast<long long>(info.st_mtim.tv_sec) * 1'000'000'000LL + info.st_mtim.tv_nsec;
}

// True when the file holds a line that is neither blank nor a comment.
bool holds_a_meaning(const std::string& path) {
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    const std::size_t first = line.find_first_not_of(" \t\r");
    if (first != std::string::npos && line[first] != '#') return true;
  }
  return false;
}

}  // namespace

std::optional<GlossaryPlace> glossary_place(const platform::FilePlaces& places) {
  if (!places.user_dir) return std::nullopt;
  return GlossaryPlace{*places.user_dir + std::string(SOURCE_FOLDER) + "/", *places.user_dir + std::string(COMPILED_NAME)};
}

SourceState source_state(const GlossaryPlace& place) {
  // A glossary whose last meaning was removed is no glossary, not a source in error.
  if (!holds_a_meaning(place.source_dir + std::string(MEANINGS_FILE))) return SourceState::absent;
  const std::optional<long long> compiled = modified(place.compiled);
  if (!compiled) return SourceState::stale;
  // The folder changes when a file is added, removed or replaced by a rename; a time
  // equal to the compiled file's may be a later edit within the clock's step.
  const std::array<std::string, 4> sources = {place.source_dir, place.source_dir + std::string(MEANINGS_FILE),
                                              place.source_dir + std::string(NOTES_FILE),
                                              place.source_dir + std::string(WORDS_FILE)};
  for (const std::string& source : sources)
    if (const auto time = modified(source); time && *time >= *compiled) return SourceState::stale;
  return SourceState::up_to_date;
}

}  // namespace quilmar::glossary
