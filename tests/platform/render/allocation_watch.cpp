/*
 * Counts the program's heap use by standing in for the allocation functions, or through the
 * address checker's hooks when that is built in. Both routes end in the same two functions, which
 * update global atomic counters while a watch is on. The watch object itself holds nothing: it
 * resets the counters, switches them on and off, and reads them. Watches must therefore not
 * overlap, as a second one would reset the first and end it early.
 */
#include "tests/platform/render/allocation_watch.h"

#include <algorithm>
#include <atomic>

#include <malloc.h>

namespace {

// These are set up at compile time, so allocations made before any constructor has run find them
// ready. The hooks use nothing but atomics, since allocating here would call them again.
std::atomic<bool> watching = false;
std::atomic<size_t> largest = 0;
// Signed, because blocks made before the watch may be freed during it and take the count below
// zero.
std::atomic<long long> held = 0, peak = 0;

void Allocated(size_t request, size_t size) {
    if (!watching.load(std::memory_order_relaxed)) return;
    size_t seen = largest.load(std::memory_order_relaxed);
    // A failed exchange loads the current value into seen, so the loop ends once this request is
    // stored or another thread has stored one at least as large.
    while (request > seen && !largest.compare_exchange_weak(seen, request)) {
    }
    // fetch_add returns the count from before the addition, so the size is added once more to get
    // the new one.
    const long long now = held.fetch_add(static_cast<long long>(size)) + static_cast<long long>(size);
    long long top = peak.load(std::memory_order_relaxed);
    while (now > top && !peak.compare_exchange_weak(top, now)) {
    }
}

void Freed(size_t size) {
    if (watching.load(std::memory_order_relaxed)) held.fetch_sub(static_cast<long long>(size));
}

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
// The address checker's allocator calls these on every allocation and release.
extern "C" {
size_t __sanitizer_get_allocated_size(const volatile void* pointer);
int __sanitizer_get_ownership(const volatile void* pointer);

void __sanitizer_malloc_hook(const volatile void* pointer, size_t size) {
    if (pointer) Allocated(size, size);
}
void __sanitizer_free_hook(const volatile void* pointer) {
    // A pointer freed twice is the checker's to report, after this.
    if (pointer && watching.load(std::memory_order_relaxed) && __sanitizer_get_ownership(pointer))
        Freed(__sanitizer_get_allocated_size(pointer));
}
}
#else
// The program's own allocation functions stand in front of the C library's, which the libraries call too.
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* pointer, size_t size);
void __libc_free(void* pointer);

void* malloc(size_t size) {
    void* made = __libc_malloc(size);
    if (made) Allocated(size, malloc_usable_size(made));
    return made;
}
void* calloc(size_t count, size_t size) {
    void* made = __libc_calloc(count, size);
    // The product cannot have overflowed here, because calloc returns null when it does.
    if (made) Allocated(count * size, malloc_usable_size(made));
    return made;
}
void* realloc(void* pointer, size_t size) {
    // The old size must be read first, as the block may be gone after the call.
    const size_t before = pointer ? malloc_usable_size(pointer) : 0;
    void* made = __libc_realloc(pointer, size);
    // The old block is taken off before the new one is added. Growing 100 bytes to 150 then raises
    // the count by 50 and does not show a peak of 250.
    if (made) Freed(before), Allocated(size, malloc_usable_size(made));
    return made;
}
void free(void* pointer) {
    if (pointer) Freed(malloc_usable_size(pointer));
    __libc_free(pointer);
}
}
#endif

namespace platform {

AllocationWatch::AllocationWatch() {
    largest = 0;
    held = 0;
    peak = 0;
    // Switched on last, so that nothing is counted before the reset is complete.
    watching = true;
}

AllocationWatch::~AllocationWatch() { watching = false; }

size_t AllocationWatch::LargestRequest() const { return largest; }

size_t AllocationWatch::PeakGrowth() const { return static_cast<size_t>(std::max(peak.load(), 0LL)); }

}  // namespace platform
