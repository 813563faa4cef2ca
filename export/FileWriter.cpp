#include <holidaycal/FileWriter.h>

#include "ExportFileCalls.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <ostream>

#include <fcntl.h>
#include <linux/magic.h>
#include <pthread.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace holidaycal {

namespace detail {

namespace {

int OpenUnnamed(const char* folder)
{
    return ::open(folder, O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
}

} // namespace

TFileCalls& FileCalls()
{
    static TFileCalls calls {::fsync, ::rename, OpenUnnamed};
    return calls;
}

} // namespace detail

namespace {

// The temporary files of the writes under way, for RemovePendingTemporaryFiles. A write that
// finds every slot taken still cleans up after itself, only not from a signal handler.
std::array<std::atomic<const char*>, 16> gPending {};

class TPendingFile
{
public:
    explicit TPendingFile(const char* path)
    {
        for (auto& slot : gPending) {
            const char* expected = nullptr;
            if (slot.compare_exchange_strong(expected, path)) {
                FSlot = &slot;
                break;
            }
        }
    }
    ~TPendingFile()
    {
        if (FSlot != nullptr)
            FSlot->store(nullptr);
    }
    TPendingFile(const TPendingFile&) = delete;
    TPendingFile& operator=(const TPendingFile&) = delete;

private:
    std::atomic<const char*>* FSlot = nullptr;
};

// Fills `fd` through `write`; the error number of the first failed write, or 0.
int WriteThrough(int fd, const std::function<void(std::ostream&)>& write)
{
    TDescriptorBuffer buffer(fd);
    std::ostream out(&buffer);
    write(out);
    out.flush();
    if (buffer.Error() != 0)
        return buffer.Error();
    return out ? 0 : EIO;
}

class TDescriptor
{
public:
    explicit TDescriptor(int fd)
        : FFd(fd)
    { }
    ~TDescriptor()
    {
        if (FFd >= 0)
            ::close(FFd);
    }
    TDescriptor(const TDescriptor&) = delete;
    TDescriptor& operator=(const TDescriptor&) = delete;
    int Get() const { return FFd; }
    // Closes now, with the result: a write error may show only here.
    int Close()
    {
        const int result = ::close(FFd);
        FFd = -1;
        return result;
    }

private:
    int FFd;
};

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// What the shell's `>` would open for `path`: the path with its symbolic links followed (the
// last one may dangle), and what is there; `exists` false where nothing is.
struct TTarget
{
    std::string Path;
    bool Exists = false;
    struct stat Status
    {
    };
    // A descriptor link of /proc ("/proc/self/fd/1", through /dev/stdout or /dev/fd/1), which
    // names an open file rather than a path: written into, never replaced.
    bool Descriptor = false;
    int OwnDescriptor = -1; // its number when it is one of this process's
    // Why the kernel's rules for sticky shared folders keep the caller off it, or nullptr.
    const char* Refusal = nullptr;
};

// Why the kernel, as Debian sets it up (fs.protected_symlinks=1, fs.protected_regular=2,
// fs.protected_fifos=1), would not follow `entry`, a link, or open it for `>`, a file or pipe,
// whatever the sysctls say now, or nullptr: it is of neither the caller nor the folder's owner, in
// a sticky folder that all may write (or, for a file, its group). Its owner could otherwise point
// the export elsewhere, change it afterwards or read it from their pipe.
const char* StickyRefusal(const struct stat& entry, const struct stat& folder)
{
    if ((folder.st_mode & S_ISVTX) == 0 || entry.st_uid == ::geteuid()
        || entry.st_uid == folder.st_uid)
        return nullptr;
    const bool all = (folder.st_mode & S_IWOTH) != 0;
    if (S_ISLNK(entry.st_mode) && all)
        return "is a symbolic link of another user in a sticky folder that all may write, which is "
               "not followed";
    if (S_ISFIFO(entry.st_mode) && all)
        return "is a named pipe of another user in a sticky folder that all may write, which is "
               "not written into";
    if (S_ISREG(entry.st_mode) && all)
        return "is a file of another user in a sticky folder that all may write, which is not "
               "replaced";
    if (S_ISREG(entry.st_mode) && (folder.st_mode & S_IWGRP) != 0)
        return "is a file of another user in a sticky folder that its group may write, which is "
               "not replaced";
    return nullptr;
}

int ParseWhole(std::string_view text)
{
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != text.npos)
        return -1;
    int value = 0;
    for (const char c : text)
        value = value * 10 + (c - '0');
    return value;
}

// Whether `folder` is a process's descriptor folder in /proc ("/proc/<pid>/fd",
// "/proc/<pid>/task/<tid>/fd"), and then whose.
bool IsDescriptorFolder(const std::string& folder, bool& own)
{
    struct statfs system
    {
    };
    if (::statfs(folder.c_str(), &system) != 0 || system.f_type != PROC_SUPER_MAGIC)
        return false;
    char* real = ::realpath(folder.c_str(), nullptr);
    if (real == nullptr)
        return false;
    const std::string path(real);
    std::free(real);
    if (!path.ends_with("/fd"))
        return false;
    // The process's number is the part after the mount point: "<pid>" or "<pid>/task/<tid>".
    std::string_view rest = std::string_view(path).substr(0, path.size() - 3);
    const std::size_t task = rest.rfind("/task/");
    if (task != std::string_view::npos)
        rest = rest.substr(0, task);
    const int pid = ParseWhole(rest.substr(rest.rfind('/') + 1));
    own = pid == ::getpid();
    return true;
}

// Follows the links at the end of `path`, as open() does, up to its limit of 40, and only where
// the kernel would follow them.
int ResolveTarget(const std::string& path, TTarget& target)
{
    target.Path = path;
    for (int links = 0;; ++links) {
        if (::lstat(target.Path.c_str(), &target.Status) != 0) {
            if (errno != ENOENT)
                return errno;
            target.Exists = false;
            return 0;
        }
        target.Exists = true;
        const bool isLink = S_ISLNK(target.Status.st_mode);
        if (!isLink && !S_ISREG(target.Status.st_mode) && !S_ISFIFO(target.Status.st_mode))
            return 0;
        const std::string folder = FolderOf(target.Path);
        bool own = false;
        if (isLink && IsDescriptorFolder(folder, own)) {
            target.Descriptor = true;
            const std::size_t slash = target.Path.rfind('/');
            if (own)
                target.OwnDescriptor = ParseWhole(std::string_view(target.Path).substr(slash + 1));
            return 0;
        }
        struct stat shared
        {
        };
        if (::stat(folder.c_str(), &shared) != 0)
            return errno;
        target.Refusal = StickyRefusal(target.Status, shared);
        if (!isLink || target.Refusal != nullptr)
            return 0;
        if (links == 40)
            return ELOOP;
        std::string link(PATH_MAX, '\0');
        const ssize_t length = ::readlink(target.Path.c_str(), link.data(), link.size());
        if (length < 0)
            return errno;
        link.resize(static_cast<std::size_t>(length));
        target.Path = link.starts_with('/') ? link : folder + "/" + link;
    }
}

// A name that cannot be guessed ahead, beside `path`, that says whose it is; shorter beside a
// name that leaves no room for the long form.
std::string TemporaryName(const std::string& path)
{
    constexpr std::string_view kTag = ".holidaycal-";
    constexpr std::size_t kRandom = 6;
    constexpr std::size_t kNameMax = 255;
    const std::size_t slash = path.rfind('/');
    const std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
    std::string temporary = path.substr(0, slash == std::string::npos ? 0 : slash + 1);
    if (1 + name.size() + kTag.size() + kRandom <= kNameMax)
        temporary += "." + name;
    temporary += kTag;
    constexpr std::string_view kLetters =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char random[kRandom] {};
    if (::getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) {
        // Never short for 6 bytes once the pool is ready; the clock still makes clashes rare.
        const auto seed =
            static_cast<std::uint64_t>(std::time(nullptr)) ^ std::uint64_t(::getpid());
        for (std::size_t i = 0; i < kRandom; ++i)
            random[i] = static_cast<unsigned char>(seed >> (8 * i));
    }
    for (const unsigned char r : random)
        temporary += kLetters[r % kLetters.size()];
    return temporary;
}

// Fills a descriptor just opened (or copied), and closes it; any failure through `fail`.
void WriteAndClose(int opened, const std::function<void(std::ostream&)>& write,
    const std::function<void(int)>& fail)
{
    TDescriptor fd(opened);
    if (fd.Get() < 0)
        fail(errno);
    if (const int error = WriteThrough(fd.Get(), write))
        fail(error);
    if (fd.Close() != 0)
        fail(errno);
}

// A device or FIFO, written into as the shell would; `flags` beside O_WRONLY.
void WriteInto(const std::string& path, const std::function<void(std::ostream&)>& write,
    const std::function<void(int)>& fail, int flags = 0)
{
    WriteAndClose(::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | flags), write, fail);
}

// A descriptor of /proc: one of this process's own, open for writing, is written through a
// copy of it, where it stands, as if it were that descriptor (standard output for /dev/stdout:
// a log that `exec >` opened goes on after what it holds, a pipe or socket is written into);
// another process's is opened, to be added to at its end, as the kernel allows.
void WriteIntoDescriptor(const TTarget& target, const std::function<void(std::ostream&)>& write,
    const std::function<void(int)>& fail)
{
    const int flags = target.OwnDescriptor >= 0 ? ::fcntl(target.OwnDescriptor, F_GETFL) : -1;
    if (flags < 0 || (flags & O_ACCMODE) == O_RDONLY)
        return WriteInto(target.Path, write, fail, O_APPEND);
    WriteAndClose(::fcntl(target.OwnDescriptor, F_DUPFD_CLOEXEC, 0), write, fail);
}

// Holds off the signals whose handler removes the pending temporary files, while a temporary
// name is made and entered there: a signal in between would leave the file.
class TSignalsHeld
{
public:
    TSignalsHeld()
    {
        sigset_t held;
        sigemptyset(&held);
        for (const int signal : {SIGINT, SIGTERM, SIGHUP})
            sigaddset(&held, signal);
        pthread_sigmask(SIG_BLOCK, &held, &FBefore);
    }
    ~TSignalsHeld() { pthread_sigmask(SIG_SETMASK, &FBefore, nullptr); }
    TSignalsHeld(const TSignalsHeld&) = delete;
    TSignalsHeld& operator=(const TSignalsHeld&) = delete;

private:
    sigset_t FBefore;
};

constexpr const char* kAccessAcl = "system.posix_acl_access";

// The access ACL of a file, as the kernel keeps it; empty for a file without one.
std::string AccessAcl(const std::string& path)
{
    const ssize_t size = ::getxattr(path.c_str(), kAccessAcl, nullptr, 0);
    if (size <= 0)
        return {};
    std::string acl(static_cast<std::size_t>(size), '\0');
    const ssize_t read = ::getxattr(path.c_str(), kAccessAcl, acl.data(), acl.size());
    acl.resize(read > 0 ? static_cast<std::size_t>(read) : 0);
    return acl;
}

} // namespace

TDescriptorBuffer::TDescriptorBuffer(int fd)
    : FFd(fd)
{
    setp(FBuffer.data(), FBuffer.data() + FBuffer.size());
}

TDescriptorBuffer::int_type TDescriptorBuffer::overflow(int_type c)
{
    if (!Drain())
        return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

int TDescriptorBuffer::sync()
{
    return Drain() ? 0 : -1;
}

bool TDescriptorBuffer::Drain()
{
    const char* data = pbase();
    std::size_t size = static_cast<std::size_t>(pptr() - pbase());
    while (size > 0 && FError == 0) {
        const ssize_t written = ::write(FFd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            FError = written < 0 ? errno : EIO;
            break;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    setp(FBuffer.data(), FBuffer.data() + FBuffer.size());
    return FError == 0;
}

void WriteFileAtomically(const std::string& path, const std::function<void(std::ostream&)>& write)
{
    const auto failBecause = [&](const std::string& reason) {
        throw EExportError("Cannot write \"" + path + "\": " + reason);
    };
    const std::function<void(int)> fail = [&](int error) { failBecause(std::strerror(error)); };
    if (path.empty())
        fail(ENOENT);
    if (path.back() == '/')
        fail(EISDIR);
    TTarget target;
    if (const int error = ResolveTarget(path, target))
        fail(error);
    if (target.Refusal != nullptr)
        failBecause("\"" + target.Path + "\" " + target.Refusal + " (Permission denied)");
    if (target.Descriptor)
        return WriteIntoDescriptor(target, write, fail);
    if (target.Exists) {
        const mode_t type = target.Status.st_mode & S_IFMT;
        if (type == S_IFDIR)
            fail(EISDIR);
        if (type == S_IFCHR || type == S_IFBLK || type == S_IFIFO)
            return WriteInto(target.Path, write, fail);
        if (type != S_IFREG)
            failBecause("not a regular file, device or pipe");
        // A file of /proc or /sys is the kernel's, not data: written into, as `>` does, so that
        // the kernel says whether it takes it.
        struct statfs system
        {
        };
        if (::statfs(target.Path.c_str(), &system) == 0
            && (system.f_type == PROC_SUPER_MAGIC || system.f_type == SYSFS_MAGIC))
            return WriteInto(target.Path, write, fail);
    }
    // Where no file can be made beside the target (a folder of /proc, a read-only one), the
    // kernel's own reason for not writing the target itself, as `>` would report it, if it has one.
    const std::function<void(int)> failToMake = [&](int error) {
        if (target.Exists) {
            const int probe =
                ::open(target.Path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
            if (probe >= 0)
                ::close(probe);
            else if (errno != EWOULDBLOCK)
                error = errno;
        }
        fail(error);
    };

    // The data goes to a file without a name, which nothing is left of if the process dies;
    // it is named once whole, through /proc. Where the file system has no such files, or /proc
    // is missing, it goes to a named temporary file, which a signal handler removes.
    const std::string folder = FolderOf(target.Path);
    struct stat procFolder
    {
    };
    const bool canName = ::stat("/proc/self/fd", &procFolder) == 0;
    int created = canName ? detail::FileCalls().OpenUnnamed(folder.c_str()) : -1;
    if (created < 0 && canName && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
        failToMake(errno);
    const bool unnamed = created >= 0;
    std::string temporary;
    std::optional<TPendingFile> pending;
    for (int attempt = 0; !unnamed && attempt < 100 && created < 0; ++attempt) {
        temporary = TemporaryName(target.Path);
        const TSignalsHeld held;
        // The kernel applies the umask to 0666, as for any new file.
        created = ::open(temporary.c_str(),
            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0666);
        if (created >= 0)
            pending.emplace(temporary.c_str());
        else if (errno != EEXIST)
            failToMake(errno);
    }
    if (created < 0)
        failToMake(EEXIST);
    TDescriptor fd(created);
    // Removes the named temporary file on every path that does not rename it.
    struct TRemover
    {
        const std::string* Path = nullptr;
        ~TRemover()
        {
            if (Path != nullptr)
                ::unlink(Path->c_str());
        }
    } remover;
    if (!unnamed)
        remover.Path = &temporary;

    if (target.Exists) {
        const struct stat& old = target.Status;
        if ((old.st_uid != ::geteuid() || old.st_gid != ::getegid())
            && ::fchown(fd.Get(), old.st_uid, old.st_gid) != 0) {
            // Without the right to give the file away, the group where the user may; if not even
            // that, the file is the user's, as any file they make.
            if (::fchown(fd.Get(), uid_t(-1), old.st_gid) != 0) { }
        }
        // The file keeps exactly its rights, ACL or none: where the old one had none, the ACL the
        // new one took from the folder's default goes, and the mode alone rules again.
        const std::string acl = AccessAcl(target.Path);
        if (acl.empty() && ::fremovexattr(fd.Get(), kAccessAcl) != 0 && errno != ENODATA
            && errno != EOPNOTSUPP)
            failBecause(std::string("cannot keep it without an access control list: ")
                + std::strerror(errno));
        if (::fchmod(fd.Get(), old.st_mode & 0777) != 0)
            fail(errno);
        // An access ACL goes with the file (and sets the group bits from its mask again).
        if (!acl.empty() && ::fsetxattr(fd.Get(), kAccessAcl, acl.data(), acl.size(), 0) != 0)
            failBecause(
                std::string("cannot keep its access control list: ") + std::strerror(errno));
    }
    if (const int error = WriteThrough(fd.Get(), write))
        fail(error);
    if (detail::FileCalls().Fsync(fd.Get()) != 0)
        fail(errno);
    if (unnamed) {
        const std::string self = "/proc/self/fd/" + std::to_string(fd.Get());
        for (int attempt = 0;; ++attempt) {
            temporary = TemporaryName(target.Path);
            const TSignalsHeld held;
            if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temporary.c_str(), AT_SYMLINK_FOLLOW)
                == 0) {
                pending.emplace(temporary.c_str());
                remover.Path = &temporary;
                break;
            }
            if (errno != EEXIST || attempt == 100)
                fail(errno);
        }
    }
    // The name must still be the file written: in a folder others may write, it can be swapped.
    struct stat written
    {
    }, named {};
    if (::fstat(fd.Get(), &written) != 0)
        fail(errno);
    if (::lstat(temporary.c_str(), &named) != 0 || named.st_dev != written.st_dev
        || named.st_ino != written.st_ino)
        failBecause("its temporary file was replaced by another program");
    if (fd.Close() != 0)
        fail(errno);
    if (detail::FileCalls().Rename(temporary.c_str(), target.Path.c_str()) != 0)
        fail(errno);
    remover.Path = nullptr;
    // The rename itself is durable only once the folder is synced; some file systems cannot
    // sync a folder (EINVAL), and have nothing to sync there.
    TDescriptor synced(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (synced.Get() < 0)
        fail(errno);
    if (detail::FileCalls().Fsync(synced.Get()) != 0 && errno != EINVAL)
        fail(errno);
}

void RemovePendingTemporaryFiles() noexcept
{
    for (auto& slot : gPending) {
        if (const char* path = slot.exchange(nullptr))
            ::unlink(path);
    }
}

} // namespace holidaycal
