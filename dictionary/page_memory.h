// Memory taken from the system by whole pages: a reservation whose pages are made only
// when first touched (the file's pieces), or one whose pages are all made at once by the
// call that takes it (the load image and the code tables, which opening fills whole; one
// system call costs less than a fault per page).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace quilmar::dictionary {

// Returns size bytes of pages to the system.
struct PageUnmap {
  std::size_t size = 0;
  void operator()(std::uint8_t* bytes) const;
};

using PageMemory = std::unique_ptr<std::uint8_t[], PageUnmap>;

// size (above 0) bytes of zeroed, page-aligned memory, pages made on first touch; throws
// std::bad_alloc when the system has no room for the reservation.
PageMemory reserve_pages(std::size_t size);
// The same, with every page made now.
PageMemory populated_pages(std::size_t size);

}  // namespace quilmar::dictionary
