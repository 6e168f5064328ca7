// What the checksums cost a look-up: the bundled dictionary (BUILD/QUILMAR.DCT, or the
// file named on the command line) opened and searched with its checksums, and the same
// file without its CHECKSUM section (its other sections kept, so nothing but the checks
// differs), side by side in one run.
// Each round opens a fresh engine and looks up the same words, so every piece a word
// needs is read (from the page cache) and, with checksums, checked once in that round;
// the rounds alternate between the two files. Also times a CRC-32 of the whole file, the
// cost a check of everything at opening would add.
//
//   build/bench/checksum_cost [FILE]
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "dictionary/dictionary.h"
#include "dictionary/format.h"
#include "dictionary/section_directory.h"

namespace {

using namespace quilmar::dictionary;
using Clock = std::chrono::steady_clock;

constexpr int ROUNDS = 300;
const char* const WORDS[] = {"Ahouse", "Acat", "Bmaison", "Ccasa", "DHaus", "Ecasa", "Awater", "Atree"};

std::vector<std::uint8_t> read_all(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One round: open, look every word up, close; its time in microseconds.
double round_us(const std::string& path) {
  const auto start = Clock::now();
  DictionaryEngine engine;
  if (engine.open_dictionary(path) != FOUND) return -1;
  LookupResult result;
  for (const char* word : WORDS) engine.lookup_entry(word, &result, 1, MODE_WORD);
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const std::string with = argc > 1 ? argv[1] : "QUILMAR.DCT";
  const std::vector<std::uint8_t> bytes = read_all(with);
  if (bytes.size() < format::HEADER_PROBE_SIZE) {
    std::fprintf(stderr, "checksum_cost: %s is no dictionary (run it in the build folder, or name the file)\n",
                 with.c_str());
    return 2;
  }
  const std::uint32_t total = format::read_u24(bytes, format::TOTAL_SIZE_AT);
  if (total >= bytes.size()) {
    std::fprintf(stderr, "checksum_cost: %s has no checksums\n", with.c_str());
    return 2;
  }
  // The same file with every section but the checksums.
  std::uint32_t directory_at = 0;
  std::vector<sections::Section> found;
  if (sections::directory_offset(std::span(bytes).last(8), bytes.size(), directory_at) != sections::DirectoryState::FOUND ||
      sections::read_directory(std::span(bytes).subspan(directory_at), directory_at, total, found) !=
          sections::DirectoryState::FOUND) {
    std::fprintf(stderr, "checksum_cost: %s has no sound section directory\n", with.c_str());
    return 2;
  }
  std::vector<std::uint8_t> plain_bytes(bytes.begin(), bytes.begin() + total);
  std::vector<sections::NamedBytes> kept;
  for (const sections::Section& s : found) {
    if (s.name == sections::CHECKSUM_SECTION) continue;
    kept.push_back({s.name, std::vector<std::uint8_t>(bytes.begin() + s.offset, bytes.begin() + s.offset + s.length)});
  }
  if (!sections::append_sections(plain_bytes, kept)) return 2;
  const std::string without = "/tmp/checksum_cost_" + std::to_string(::getpid()) + ".DCT";
  std::ofstream(without, std::ios::binary)
      .write(reinterpret_cast<const char*>(plain_bytes.data()), static_cast<std::streamsize>(plain_bytes.size()));

  std::vector<double> checked;
  std::vector<double> plain;
  for (int r = 0; r < ROUNDS; ++r) {
    checked.push_back(round_us(with));
    plain.push_back(round_us(without));
  }
  ::unlink(without.c_str());
  if (std::min(*std::min_element(checked.begin(), checked.end()), *std::min_element(plain.begin(), plain.end())) < 0) {
    std::fprintf(stderr, "checksum_cost: a file did not open\n");
    return 1;
  }
  const auto start = Clock::now();
  std::uint32_t crc = 0;
  for (int r = 0; r < 100; ++r) crc += sections::crc32(bytes);
  const double whole_us = std::chrono::duration<double, std::micro>(Clock::now() - start).count() / 100;

  const double c = median(checked);
  const double p = median(plain);
  std::printf("open + %zu look-ups, median of %d rounds: with checksums %.1f us, without %.1f us, ratio %.3f (+%.1f us)\n",
              std::size(WORDS), ROUNDS, c, p, c / p, c - p);
  std::printf("a CRC-32 of the whole %zu-byte file: %.1f us (sum of the CRCs %08x)\n", bytes.size(), whole_us, crc);
  return 0;
}
