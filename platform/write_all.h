// Writing a whole buffer to a file descriptor.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace quilmar::platform {

// Writes every byte, going on after a short write and EINTR. False when the descriptor
// refuses them, with errno set (EIO when a write takes nothing).
bool write_all(int fd, std::span<const std::uint8_t> bytes);
bool write_all(int fd, std::string_view text);

}  // namespace quilmar::platform
