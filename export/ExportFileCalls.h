#pragma once

// The system calls of WriteFileAtomically that tests replace, to see their order or make them fail.
// Not installed.

namespace holidaycal::detail {

struct TFileCalls
{
    int (*Fsync)(int fd);
    int (*Rename)(const char* from, const char* to);
    // A file without a name in the folder, open for writing (open with O_TMPFILE).
    int (*OpenUnnamed)(const char* folder);
};

// The calls in use, the system's by default. Not to be changed while a write runs.
TFileCalls& FileCalls();

} // namespace holidaycal::detail
