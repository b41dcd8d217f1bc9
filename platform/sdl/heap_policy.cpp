#include "platform/sdl/heap_policy.h"

#include <cstdlib>  // says which C library this is (__GLIBC__) before it is asked
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace kel {

namespace {

bool largeBuffersMapped = false;

#ifdef __GLIBC__
int reusesLiving = 0;  // HeapReuses nest: the outermost sets the heap's rules and restores them
constexpr int kMappedFrom = 256 * 1024;
constexpr int kTrimmedFrom = 128 * 1024;  // glibc's own default
constexpr int kHeldUpTo = 64 * 1024 * 1024;
#endif

}  // namespace

void mapLargeBuffersOnTheirOwn() {
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, kMappedFrom);
    largeBuffersMapped = true;
#endif
}

HeapReuse::HeapReuse() : active_(largeBuffersMapped) {
#ifdef __GLIBC__
    if (!active_) return;  // glibc's own thresholds already keep a buffer used again
    if (reusesLiving++ > 0) return;
    mallopt(M_MMAP_THRESHOLD, kHeldUpTo);
    mallopt(M_TRIM_THRESHOLD, kHeldUpTo);
#endif
}

HeapReuse::~HeapReuse() {
#ifdef __GLIBC__
    if (!active_ || --reusesLiving > 0) return;
    mallopt(M_MMAP_THRESHOLD, kMappedFrom);
    mallopt(M_TRIM_THRESHOLD, kTrimmedFrom);
    malloc_trim(0);
#endif
}

}  // namespace kel
