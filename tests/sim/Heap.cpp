#include <sim/Heap.h>

#include <cstdlib>
#include <new>

namespace {
std::size_t live = 0;
}

std::size_t Sim::liveAllocations() noexcept { return live; }

void* operator new(std::size_t size) {
  void* const block = std::malloc(size != 0 ? size : 1);
  if (!block) throw std::bad_alloc();
  ++live;
  return block;
}

void operator delete(void* block) noexcept {
  if (block) --live;
  std::free(block);
}

// A sanitizer brings its own versions of these, which would not call the two above.
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete[](void* block) noexcept { operator delete(block); }
void operator delete(void* block, std::size_t /*size*/) noexcept { operator delete(block); }
void operator delete[](void* block, std::size_t /*size*/) noexcept { operator delete(block); }
