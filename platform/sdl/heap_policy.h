#pragma once

namespace kel {

// With glibc's malloc: from this call on, buffers of 256 KiB and more are mapped on
// their own, so that the memory of a picture let go of goes back to the system at once.
// Does nothing elsewhere.
void mapLargeBuffersOnTheirOwn();

// While one lives (after mapLargeBuffersOnTheirOwn), buffers of any size come from the
// heap and stay there when freed, so that a large buffer taken and given back again and
// again (libwebp's for each band of a picture, and for each picture a frame reads) is
// faulted in once; then large buffers are mapped on their own again and the heap gives
// back what it holds free. They nest (on one thread): the outermost one does this.
class HeapReuse {
public:
    HeapReuse();
    ~HeapReuse();
    HeapReuse(const HeapReuse&) = delete;
    HeapReuse& operator=(const HeapReuse&) = delete;

private:
    [[maybe_unused]] bool active_ = false;  // used with glibc only
};

}  // namespace kel
