#pragma once

// Files written completely or not at all, and standard output that keeps the reason a write
// failed: what every export leaves the program through.
// Threads: each write belongs to one thread; several writes may run on several at once.

#include <holidaycal/DateOps.h>

#include <array>
#include <functional>
#include <iosfwd>
#include <streambuf>
#include <string>

namespace holidaycal {

// A failure to write an export: the message names the file and the reason.
class EExportError : public Exception
{
public:
    using Exception::Exception;
};

// An output stream buffer over a file descriptor it does not own (standard output, say): writes
// in blocks of 64 KiB, retries interrupted and short writes, and keeps the first error number,
// after which every write fails, so a stream on it fails too.
class TDescriptorBuffer : public std::streambuf
{
public:
    explicit TDescriptorBuffer(int fd);
    TDescriptorBuffer(const TDescriptorBuffer&) = delete;
    TDescriptorBuffer& operator=(const TDescriptorBuffer&) = delete;
    // The errno of the first failed write (EPIPE for a closed pipe), or 0.
    int Error() const { return FError; }

protected:
    int_type overflow(int_type c) override;
    int sync() override;

private:
    bool Drain();

    int FFd;
    int FError = 0;
    std::array<char, 64 * 1024> FBuffer;
};

// Writes a file completely or not at all, as the shell's `>` would name it: `write` fills a new
// temporary file beside the target, which then replaces it. Throws EExportError
// ("Cannot write \"<path>\": <reason>") when the file cannot be made, written, synced or renamed,
// and any exception of `write`; the temporary file is gone either way and the target untouched.
// - A symbolic link is followed, as `>` does: the file it names is replaced, in that file's
//   folder, and a dangling link gets the file it names. A hard-linked file is replaced: its other
//   names keep the old contents.
// - A device or FIFO ("/dev/null", "/dev/stdout" on a terminal or pipe, a named pipe) is written
//   straight into, opened for writing and never replaced; such a write is not all-or-nothing. A
//   directory ("Is a directory"), a name ending in "/" and a socket are refused.
// - In a sticky folder that all may write (/tmp), a link, file or named pipe of neither the caller
//   nor the folder's owner is refused, even to root, as the kernel refuses it to `>`: "\"<it>\" is
//   a file of another user in a sticky folder that all may write, which is not replaced (Permission
//   denied)" ("symbolic link ... not followed", "named pipe ... not written into"). A file in a
//   sticky folder only its group may write is refused too ("that its group may write").
// - The temporary file is ".<name>.holidaycal-XXXXXX" (".holidaycal-XXXXXX" beside a name too
//   long for that), made with O_EXCL and written only through its own descriptor, never opened
//   again by name; it is checked to be still the file written before it is renamed.
// - A new file gets mode 0666 less the umask, applied by the kernel. A replaced file keeps its
//   permission bits without setuid, setgid and sticky, and its owner and group where the process
//   may set them (root may; another user keeps what it can, silently), and its access ACL, or
//   none where it had none: not the folder's default ACL that a new file gets.
// - The data is synced before the rename and the folder after it.
void WriteFileAtomically(const std::string& path, const std::function<void(std::ostream&)>& write);

// Removes the temporary files of the writes under way, for a signal handler that ends the process
// (the command line's on SIGINT, SIGTERM and SIGHUP): async-signal-safe, and the writes it
// interrupts must not go on.
void RemovePendingTemporaryFiles() noexcept;

} // namespace holidaycal
