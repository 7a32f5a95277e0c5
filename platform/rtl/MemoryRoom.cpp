#include "platform/rtl/MemoryRoom.h"

#include <sys/mman.h>

#include <new>

void RequireMemoryRoom(std::size_t bytes) {
  // Address space only: nothing is touched, so no memory is used.
  void* room = ::mmap(nullptr, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (room == MAP_FAILED) throw std::bad_alloc();
  ::munmap(room, bytes);
}
