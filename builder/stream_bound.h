// The least number of bytes the entry streams of a set of entries can take in any file
// this compiler writes, found cheaply before the string tables are searched for, so that
// a source that cannot fit the 24-bit offsets of the file is refused at once instead of
// after a long search.
//
// It is a lower bound, never an estimate from above: a source that fits is never
// refused. Every symbol of a stream is one codeword of a prefix code (the walk sets the
// row of each symbol), so the streams take at least the entropy of the symbols they use;
// a symbol's string cannot be used more often than it occurs in the entries, and the
// strings of 2 to 15 characters must share the bytes the load image leaves for the string
// tables. The bound is the dual of the linear programme these facts give, solved for a
// grid of multipliers; occurrence counts of strings longer than two characters are taken
// from hashed counts, which only ever count more, so the bound stays a lower one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "builder/build_entry.h"

namespace quilmar::builder {

// Bytes that the streams of these entries take at least. table_bytes: the most bytes the
// string tables of 2 to 15 characters may take.
std::uint64_t least_stream_bytes(const std::vector<BuildEntry>& entries, std::size_t table_bytes);

// False, with the error a build gives, when the file could not keep its streams within
// the 16,777,215 bytes that 24-bit offsets reach: `image_bytes` of the load image come
// before them.
bool streams_can_fit(const std::vector<BuildEntry>& entries, std::size_t image_bytes, std::size_t table_bytes,
                     std::string& error);

}  // namespace quilmar::builder
