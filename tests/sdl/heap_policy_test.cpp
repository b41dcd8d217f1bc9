// Large buffers go back to the system when let go of: they are mapped on their own from
// mapLargeBuffersOnTheirOwn() on, even after one was given back (glibc's own rule would
// then take the next from the heap), and come from the heap only while a HeapReuse lives.
#include "platform/sdl/heap_policy.h"

#include <gtest/gtest.h>

#include <cstdlib>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
#define KELVORO_OWN_MALLOC 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KELVORO_OWN_MALLOC 0
#endif
#endif
#ifndef KELVORO_OWN_MALLOC
#define KELVORO_OWN_MALLOC 1
#endif

namespace {

#if defined(__GLIBC__) && KELVORO_OWN_MALLOC
void* volatile taken;

// Whether a buffer of `bytes` taken now is mapped on its own.
bool mappedOnItsOwn(std::size_t bytes) {
    const std::size_t before = mallinfo2().hblks;
    taken = std::malloc(bytes);
    const bool mapped = mallinfo2().hblks > before;
    std::free(taken);
    return mapped;
}

TEST(HeapPolicy, LargeBuffersAreMappedOnTheirOwnButWhileAHeapReuseLives) {
    kel::mapLargeBuffersOnTheirOwn();
    constexpr std::size_t large = 1 << 20;
    EXPECT_TRUE(mappedOnItsOwn(large));
    EXPECT_TRUE(mappedOnItsOwn(large)) << "the second one too, after the first was given back";
    EXPECT_FALSE(mappedOnItsOwn(64 << 10));
    {
        const kel::HeapReuse reuse;
        EXPECT_FALSE(mappedOnItsOwn(large));
    }
    EXPECT_TRUE(mappedOnItsOwn(large));
}

// A frame's reading holds one HeapReuse around each picture's own: the inner one's end
// leaves the heap's rules to the outer.
TEST(HeapPolicy, NestedReusesEndWithTheOutermost) {
    kel::mapLargeBuffersOnTheirOwn();
    constexpr std::size_t large = 1 << 20;
    {
        const kel::HeapReuse frame;
        { const kel::HeapReuse picture; }
        EXPECT_FALSE(mappedOnItsOwn(large)) << "the frame's reuse still lives";
    }
    EXPECT_TRUE(mappedOnItsOwn(large));
}
#else
TEST(HeapPolicy, LargeBuffersAreMappedOnTheirOwnButWhileAHeapReuseLives) {
    GTEST_SKIP() << "glibc's own malloc only";
}
TEST(HeapPolicy, NestedReusesEndWithTheOutermost) {
    GTEST_SKIP() << "glibc's own malloc only";
}
#endif

}  // namespace
