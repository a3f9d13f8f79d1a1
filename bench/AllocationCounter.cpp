/*
 * Counts heap use by replacing the global operator new and delete and glibc's allocator entry
 * points. A plain new runs through Allocate, which adds to `allocations`, then through the malloc
 * defined here, which adds to `heapCalls`, so it shows in both. Once AttributeDriverHeapCalls has
 * recorded where the OpenGL libraries lie, Attribute also walks the stacks of heap calls and adds
 * to `driverHeapCalls`. A bench takes Counted before and after its work and gives
 * ReportAllocations the difference.
 */
#include "bench/AllocationCounter.h"

#include <execinfo.h>
#include <link.h>
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// Constant-initialised, so the hooks can count calls made before static constructors run; relaxed
// order is enough for plain totals.
std::atomic<uint64_t> allocations{0};
std::atomic<uint64_t> heapCalls{0};
std::atomic<uint64_t> driverHeapCalls{0};

// The code of the OpenGL stack's libraries, found once they are loaded: a heap call whose stack
// passes through one of them is the driver's. Read by the allocator hooks of every thread,
// written only while attribution is off.
struct Range {
    uintptr_t begin;
    uintptr_t end;
};
std::array<Range, 64> driverCode;
// Stored with release after the entries of driverCode are written, so a hook that loads it with
// acquire sees them complete.
std::atomic<int> driverRanges{0};
std::atomic<bool> attributing{false};
// Set while this thread walks its stack: a malloc made by backtrace would otherwise start another
// walk, without end.
thread_local bool unwinding = false;

bool InDriver(uintptr_t address) {
    const int n = driverRanges.load(std::memory_order_acquire);
    for (int i = 0; i < n; ++i) {
        if (address >= driverCode[i].begin && address < driverCode[i].end) return true;
    }
    return false;
}

// Called on each heap call while attributing: a walk of the caller's stack, a few
// microseconds, which only the benches that ask for it pay. Unused under ASan, which keeps the
// allocator's entry points to itself.
[[maybe_unused]] void Attribute() {
    if (!attributing.load(std::memory_order_relaxed) || unwinding) return;
    unwinding = true;
    void* frames[64];
    const int depth = backtrace(frames, 64);
    for (int i = 0; i < depth; ++i) {
        // The first match ends the walk, so a call counts once however many driver frames it has;
        // a driver frame beyond the 64 collected goes unseen.
        if (InDriver(reinterpret_cast<uintptr_t>(frames[i]))) {
            driverHeapCalls.fetch_add(1, std::memory_order_relaxed);
            break;
        }
    }
    unwinding = false;
}

// The libraries of the OpenGL stack: the dispatch layers, Mesa's drivers and what only they use.
bool IsDriverLibrary(const char* path) {
    static constexpr const char* kParts[] = {"libGL",  "libEGL",   "libGLX",  "libGLdispatch",
                                             "glapi",  "gallium",  "_dri.so", "libLLVM",
                                             "libdrm", "libepoxy", "libgbm"};
    for (const char* part : kParts) {
        // A match anywhere in the path will do, so "libGL" also takes in a name such as
        // libGLX.so.0.
        if (std::strstr(path, part)) return true;
    }
    return false;
}

}  // namespace

// The binary takes glibc's allocator entry points and hands each call on to glibc's own.
#if !defined(__SANITIZE_ADDRESS__)
#define ABYSS_COUNT_HEAP_CALLS 1
extern "C" {
void* __libc_malloc(size_t size) noexcept;
void* __libc_calloc(size_t count, size_t size) noexcept;
void* __libc_realloc(void* p, size_t size) noexcept;
void* __libc_memalign(size_t alignment, size_t size) noexcept;
void __libc_free(void* p) noexcept;

void* malloc(size_t size) noexcept {
    heapCalls.fetch_add(1, std::memory_order_relaxed);
    Attribute();
    return __libc_malloc(size);
}
void* calloc(size_t count, size_t size) noexcept {
    heapCalls.fetch_add(1, std::memory_order_relaxed);
    Attribute();
    return __libc_calloc(count, size);
}
void* realloc(void* p, size_t size) noexcept {
    heapCalls.fetch_add(1, std::memory_order_relaxed);
    Attribute();
    return __libc_realloc(p, size);
}
void* memalign(size_t alignment, size_t size) noexcept {
    heapCalls.fetch_add(1, std::memory_order_relaxed);
    Attribute();
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(size_t alignment, size_t size) noexcept {
    heapCalls.fetch_add(1, std::memory_order_relaxed);
    Attribute();
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, size_t alignment, size_t size) noexcept {
    heapCalls.fetch_add(1, std::memory_order_relaxed);
    Attribute();
    // With 8-byte pointers, an alignment of 24 passes the first test and fails the second, as 24 &
    // 23 is 16.
    if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0) return EINVAL;
    void* p = __libc_memalign(alignment, size);
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}
void free(void* p) noexcept {
    __libc_free(p);
}
}
#endif

namespace {

void* Allocate(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    // operator new must give a non-null pointer even for zero bytes, where malloc may return null
    // and OrThrow would take that for failure.
    if (size == 0) size = 1;
    return std::malloc(size);
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    // posix_memalign refuses an alignment below the pointer size, so a smaller one is raised: 4
    // becomes 8 with 8-byte pointers.
    const std::size_t a = std::max(static_cast<std::size_t>(alignment), sizeof(void*));
    void* p = nullptr;
    if (posix_memalign(&p, a, size == 0 ? 1 : size) != 0) return nullptr;
    return p;
}

void* OrThrow(void* p) {
    if (!p) throw std::bad_alloc();
    return p;
}

}  // namespace

namespace bench {

uint64_t AllocationCount() {
    return allocations.load(std::memory_order_relaxed);
}

Allocations Counted() {
    return {allocations.load(std::memory_order_relaxed), heapCalls.load(std::memory_order_relaxed),
            driverHeapCalls.load(std::memory_order_relaxed)};
}

bool AttributeDriverHeapCalls(bool on) {
    // Off before the table is refilled, as hooks on other threads read it. A repeated call with
    // true scans the libraries loaded by then and keeps the running count of driver calls.
    attributing.store(false);
    if (!on || !CountsHeapCalls()) return false;
    driverRanges.store(0, std::memory_order_release);
    int n = 0;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* count) -> int {
            int& k = *static_cast<int*>(count);
            if (!info->dlpi_name || !IsDriverLibrary(info->dlpi_name)) return 0;
            // Once the table's 64 ranges are full, further segments are left out.
            for (int i = 0; i < info->dlpi_phnum && k < static_cast<int>(driverCode.size()); ++i) {
                const ElfW(Phdr)& ph = info->dlpi_phdr[i];
                if (ph.p_type != PT_LOAD || !(ph.p_flags & PF_X)) continue;
                // Segment addresses are relative to where the library was loaded: base 0x70000000
                // and p_vaddr 0x1000 with p_memsz 0x2000 give 0x70001000 up to, not including,
                // 0x70003000.
                const uintptr_t begin = info->dlpi_addr + ph.p_vaddr;
                driverCode[k++] = {begin, begin + ph.p_memsz};
            }
            return 0;
        },
        &n);
    driverRanges.store(n, std::memory_order_release);
    // The first walk loads the unwinder, which allocates: done here, before counting.
    void* frames[4];
    backtrace(frames, 4);
    attributing.store(n > 0);
    return n > 0;
}

bool CountsHeapCalls() {
#ifdef ABYSS_COUNT_HEAP_CALLS
    return true;
#else
    return false;
#endif
}

void ReportAllocations(benchmark::State& state, const std::string& what, const Allocations& made,
                       double per) {
    per = std::max(per, 1.0);
    state.counters["new_" + what] = static_cast<double>(made.news) / per;
    if (!CountsHeapCalls()) return;
    // With 500 heap calls, 120 of them the driver's, over 10 units, this gives 38 and the gl_heap_
    // counter 12.
    state.counters["heap_" + what] =
        static_cast<double>(made.heapCalls - made.driverHeapCalls) / per;
    // Read at the time of the report, so attribution must still be on here for the driver's share
    // to appear.
    if (attributing.load()) {
        state.counters["gl_heap_" + what] = static_cast<double>(made.driverHeapCalls) / per;
    }
}

}  // namespace bench

void* operator new(std::size_t size) {
    return OrThrow(Allocate(size));
}
void* operator new[](std::size_t size) {
    return OrThrow(Allocate(size));
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t a) {
    return OrThrow(AllocateAligned(size, a));
}
void* operator new[](std::size_t size, std::align_val_t a) {
    return OrThrow(AllocateAligned(size, a));
}
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    return AllocateAligned(size, a);
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    return AllocateAligned(size, a);
}

// Every form of delete ends in the same free, which in glibc takes blocks from malloc and from
// posix_memalign alike, so size and alignment are not needed.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
