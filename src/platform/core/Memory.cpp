#include "platform/core/Memory.h"

#include <cstdlib>  // defines __GLIBC__ on glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace vp::memory {

void configureAllocator() {
#if defined(__GLIBC__)
    // A fixed threshold also stops glibc's own raising of the trim threshold.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

void releaseFreed() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace vp::memory
