// Big-endian fields appended to or written into a byte vector, as the file stores them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace quilmar::builder {

// Keeps the low 8 bits; higher bits are dropped without notice, so callers must pass values that
// fit. The wider forms behave alike.
inline void put_u8(std::vector<std::uint8_t>& out, std::uint32_t v) { out.push_back(static_cast<std::uint8_t>(v)); }
inline void put_u16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v >> 8));
  out.push_back(static_cast<std::uint8_t>(v));
}
// 0x012345 is appended as 01 23 45.
inline void put_u24(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v >> 16));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
  out.push_back(static_cast<std::uint8_t>(v));
}
// Overwrites bytes already there and never grows the vector: at + 1 must lie within it, and at + 2
// for the 24-bit form.
inline void set_u16(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
  out[at] = static_cast<std::uint8_t>(v >> 8);
  out[at + 1] = static_cast<std::uint8_t>(v);
}
inline void set_u24(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
  out[at] = static_cast<std::uint8_t>(v >> 16);
  out[at + 1] = static_cast<std::uint8_t>(v >> 8);
  out[at + 2] = static_cast<std::uint8_t>(v);
}

}  // namespace quilmar::builder
