// Anonymous private mappings for page memory.
#include "dictionary/page_memory.h"

#include <sys/mman.h>

#include <new>

namespace quilmar::dictionary {
namespace {

PageMemory map_pages(std::size_t size, int extra_flags) {
  void* pages = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | extra_flags, -1, 0);
  // mmap reports failure as MAP_FAILED, which is not null, so a null test here would pass a failed
  // mapping on as memory.
  if (pages == MAP_FAILED) throw std::bad_alloc();
  // The size travels in the deleter because munmap needs the mapping's length as well as its
  // address.
  return PageMemory(static_cast<std::uint8_t*>(pages), PageUnmap{size});
}

}  // namespace

void PageUnmap::operator()(std::uint8_t* bytes) const { ::munmap(bytes, size); }

PageMemory reserve_pages(std::size_t size) { return map_pages(size, MAP_NORESERVE); }

PageMemory populated_pages(std::size_t size) { return map_pages(size, MAP_POPULATE); }

}  // namespace quilmar::dictionary
