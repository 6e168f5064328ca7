// Reading dictd files: gzip through zlib, the index through freedict_index.
#include "importer/freedict_archive.h"

#include <zlib.h>

#include <unordered_set>

#include "importer/freedict_index.h"
#include "platform/regular_file.h"

namespace quilmar::importer {

namespace fs = std::filesystem;

std::optional<std::string> read_whole_file(const fs::path& path) {
  return platform::read_regular_file(path.string(), WHOLE_FILE_LIMIT);
}

std::optional<std::string> read_gzip_file(const fs::path& path, std::string& error) {
  const std::optional<std::string> packed = read_whole_file(path);
  if (!packed) {
    error = path.string() + ": cannot read";
    return std::nullopt;
  }
  z_stream stream{};
  // 16 + MAX_WBITS: gzip wrapper only.
  if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) {
    error = path.string() + ": cannot start the gzip decoder";
    return std::nullopt;
  }
  if (packed->size() > 0xFFFFFFFFu) {
    inflateEnd(&stream);
    error = path.string() + ": too large";
    return std::nullopt;
  }
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed->data()));
  stream.avail_in = static_cast<uInt>(packed->size());
  std::string out;
  char buffer[1 << 16];
  for (;;) {
    stream.next_out = reinterpret_cast<Bytef*>(buffer);
    stream.avail_out = sizeof buffer;
    const int status = inflate(&stream, Z_NO_FLUSH);
    out.append(buffer, sizeof buffer - stream.avail_out);
    if (status == Z_STREAM_END) {
      // Concatenated gzip members are one file to gzip; go on with the next one.
      if (stream.avail_in == 0) break;
      if (inflateReset(&stream) == Z_OK) continue;
    }
    if (status != Z_OK) {
      inflateEnd(&stream);
      error = path.string() + (status == Z_BUF_ERROR ? ": gzip data ends early" : ": not valid gzip data");
      return std::nullopt;
    }
  }
  inflateEnd(&stream);
  return out;
}

DictdDictionary entries_from_index(std::string name, std::string_view index_text, std::string_view dict_text) {
  DictdDictionary dictionary;
  dictionary.name = std::move(name);
  IndexParse index = parse_index(index_text);
  dictionary.index_lines = index.lines.size();
  dictionary.bad_index_lines = index.bad_lines;
  std::unordered_set<std::uint64_t> taken;
  for (const IndexLine& line : index.lines) {
    if (line.offset > dict_text.size() || line.length > dict_text.size() - line.offset) {
      ++dictionary.bad_index_lines;
      continue;
    }
    if (!taken.insert(line.offset).second) continue;
    dictionary.entries.emplace_back(dict_text.substr(line.offset, line.length));
  }
  return dictionary;
}

std::optional<DictdDictionary> load_dictd(const fs::path& folder, const std::string& name, std::string& error) {
  const fs::path index_path = folder / (name + ".index");
  const std::optional<std::string> index_text = read_whole_file(index_path);
  if (!index_text) {
    error = index_path.string() + ": cannot read";
    return std::nullopt;
  }
  std::optional<std::string> dict_text;
  const fs::path packed_path = folder / (name + ".dict.dz");
  std::error_code ignored;
  if (fs::exists(packed_path, ignored)) {
    dict_text = read_gzip_file(packed_path, error);
  } else {
    const fs::path plain_path = folder / (name + ".dict");
    dict_text = read_whole_file(plain_path);
    if (!dict_text) error = plain_path.string() + ": cannot read";
  }
  if (!dict_text) return std::nullopt;
  return entries_from_index(name, *index_text, *dict_text);
}

}  // namespace quilmar::importer
