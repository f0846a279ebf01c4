// Counts the program's heap allocations, for tests that promise a path allocates nothing.
// Linking this replaces the global operator new of the whole test program, so such tests live in
// executables of their own (fellnest_alloc_test in tests/CMakeLists.txt).
#pragma once

#include <cstddef>

namespace fellnest::testing {

// Allocations through any form of operator new since the program started.
std::size_t allocation_count();

}  // namespace fellnest::testing
