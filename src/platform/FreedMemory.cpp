#include "platform/FreedMemory.h"

#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {
// Twice the library's own starting size: the history's chunks, screen pictures and file buffers
// are above it.
constexpr int LargeBlockBytes = 256 * 1024;
} // namespace

void FreedMemory::returnLargeBlocks()
{
#if defined(__GLIBC__)
    // A size set by hand turns the library's own raising off.
    ::mallopt(M_MMAP_THRESHOLD, LargeBlockBytes);
#endif
}
