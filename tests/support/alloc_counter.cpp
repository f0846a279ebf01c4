/*
 * Replaces the global operator new and delete with versions built on malloc and free that add to
 * one shared counter. A test reads allocation_count before and after the code it measures and
 * compares the two.
 */
#include "tests/support/alloc_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// Atomic: gtest and the sanitizers allocate from their own threads too.
std::atomic<std::size_t> g_allocations{0};

void* counted(std::size_t n) {
    // Relaxed order is enough because the count guards no other data. Failed attempts are counted
    // too.
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which counted_or_throw would take for exhausted memory, so an
    // empty request asks for one byte.
    return std::malloc(n != 0 ? n : 1);
}
void* counted_or_throw(std::size_t n) {
    if (void* p = counted(n)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t n) { return counted_or_throw(n); }
void* operator new[](std::size_t n) { return counted_or_throw(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return counted(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return counted(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace fellnest::testing {
std::size_t allocation_count() { return g_allocations.load(std::memory_order_relaxed); }
}  // namespace fellnest::testing
