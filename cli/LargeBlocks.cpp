// Blocks the size of a page are taken from the system in huge pages where
// it allows them. A run of tavel-tool reads a page, scans it and writes a
// new one: a handful of blocks as large as the page, each touched once. In
// ordinary 4 KB pages every first touch of such a block is a page fault,
// and on a 10 MB page those faults cost more than the command's own work.
// Smaller blocks go to the allocator unchanged.

#include <cstdlib>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

// AddressSanitizer brings its own operator new and delete in every form;
// replacing only some of them would pair its allocations with our free().
#if !defined(__SANITIZE_ADDRESS__)

namespace {

#if defined(__linux__)
constexpr std::size_t kHugePage = std::size_t{2} << 20;
constexpr std::size_t kLargeBlock = std::size_t{4} << 20;

void* Allocate(std::size_t size) {
  if (size < kLargeBlock) return std::malloc(size == 0 ? 1 : size);
  const std::size_t rounded = (size + kHugePage - 1) / kHugePage * kHugePage;
  void* block = std::aligned_alloc(kHugePage, rounded);
  // Only advice: without huge pages the block works all the same.
  if (block != nullptr) madvise(block, rounded, MADV_HUGEPAGE);
  return block;
}
#else
void* Allocate(std::size_t size) { return std::malloc(size == 0 ? 1 : size); }
#endif

}  // namespace

void* operator new(std::size_t size) {
  void* block = Allocate(size);
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }

#endif  // !defined(__SANITIZE_ADDRESS__)
