#include "AllocationCounter.h"

#include <atomic>
#include <cerrno>
#include <cstddef>

namespace {
std::atomic<long> allocations{0};

void counted() {
    allocations.fetch_add(1, std::memory_order_relaxed);
}
}   // namespace

namespace tidewhistle::bench {

long AllocationCounter::count() {
    return allocations.load(std::memory_order_relaxed);
}

}   // namespace tidewhistle::bench

// glibc's allocator under its own names; defining the public names here replaces them for the whole process,
// shared libraries included (operator new ends in malloc too), as glibc allows a program to do.
// NOLINTBEGIN(bugprone-reserved-identifier): these are glibc's own names, declared to be called.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* pointer, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* pointer);
// NOLINTEND(bugprone-reserved-identifier)

void* malloc(std::size_t size) {
    counted();
    return __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size) {
    counted();
    return __libc_calloc(count, size);
}

// A realloc to some size may move the block, so it counts; one to size 0 only frees.
void* realloc(void* pointer, std::size_t size) {
    if (!pointer || size > 0) counted();
    return __libc_realloc(pointer, size);
}

void* memalign(std::size_t alignment, std::size_t size) {
    counted();
    return __libc_memalign(alignment, size);
}

void* aligned_alloc(std::size_t alignment, std::size_t size) {
    return memalign(alignment, size);
}

int posix_memalign(void** result, std::size_t alignment, std::size_t size) {
    void* pointer = memalign(alignment, size);
    if (!pointer) return ENOMEM;
    *result = pointer;
    return 0;
}

void free(void* pointer) {
    __libc_free(pointer);
}
}
