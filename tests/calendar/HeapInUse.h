#pragma once

// The bytes the process has allocated and not freed, for tests that the heap stays flat.

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's count; glibc's is not kept under AddressSanitizer. (g++ ships no
// header for it.)
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace holidaycal::test {

inline std::size_t HeapInUse()
{
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

} // namespace holidaycal::test
