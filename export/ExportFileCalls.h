#pragma once

// The system calls of WriteFileAtomically that tests replace, to see their order or make them fail.
// Not installed.

namespace holidaycal::detail {

struct TFileCalls
{
    int (*Fsync)(int fd);
    int (*Rename)(const char* from, const char* to);
};

// The calls in use, the system's by default. Not to be changed while a write runs.
TFileCalls& FileCalls();

} // namespace holidaycal::detail
