#include <holidaycal/FileWriter.h>

#include "ExportFileCalls.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <ostream>

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace holidaycal {

namespace detail {

TFileCalls& FileCalls()
{
    static TFileCalls calls {::fsync, ::rename};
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
};

// Follows the links at the end of `path`, as open() does, up to its limit of 40.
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
        if (!S_ISLNK(target.Status.st_mode))
            return 0;
        if (links == 40)
            return ELOOP;
        std::string link(PATH_MAX, '\0');
        const ssize_t length = ::readlink(target.Path.c_str(), link.data(), link.size());
        if (length < 0)
            return errno;
        link.resize(static_cast<std::size_t>(length));
        target.Path = link.starts_with('/') ? link : FolderOf(target.Path) + "/" + link;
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

// A device or FIFO, written into as the shell would.
void WriteInto(const std::string& path, const std::function<void(std::ostream&)>& write,
    const std::function<void(int)>& fail)
{
    TDescriptor fd(::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
    if (fd.Get() < 0)
        fail(errno);
    if (const int error = WriteThrough(fd.Get(), write))
        fail(error);
    if (fd.Close() != 0)
        fail(errno);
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
    if (target.Exists) {
        const mode_t type = target.Status.st_mode & S_IFMT;
        if (type == S_IFDIR)
            fail(EISDIR);
        if (type == S_IFCHR || type == S_IFBLK || type == S_IFIFO)
            return WriteInto(target.Path, write, fail);
        if (type != S_IFREG)
            failBecause("not a regular file, device or pipe");
    }

    std::string temporary;
    int created = -1;
    for (int attempt = 0; attempt < 100 && created < 0; ++attempt) {
        temporary = TemporaryName(target.Path);
        // The kernel applies the umask to 0666, as for any new file.
        created = ::open(temporary.c_str(),
            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0666);
        if (created < 0 && errno != EEXIST)
            fail(errno);
    }
    if (created < 0)
        fail(EEXIST);
    TDescriptor fd(created);
    const TPendingFile pending(temporary.c_str());
    // Removes the temporary file on every path that does not rename it.
    struct TRemover
    {
        const std::string* Path;
        ~TRemover()
        {
            if (Path != nullptr)
                ::unlink(Path->c_str());
        }
    } remover {&temporary};

    if (target.Exists) {
        const struct stat& old = target.Status;
        if ((old.st_uid != ::geteuid() || old.st_gid != ::getegid())
            && ::fchown(fd.Get(), old.st_uid, old.st_gid) != 0) {
            // Without the right to give the file away, the group where the user may; if not even
            // that, the file is the user's, as any file they make.
            if (::fchown(fd.Get(), uid_t(-1), old.st_gid) != 0) { }
        }
        if (::fchmod(fd.Get(), old.st_mode & 0777) != 0)
            fail(errno);
    }
    if (const int error = WriteThrough(fd.Get(), write))
        fail(error);
    if (detail::FileCalls().Fsync(fd.Get()) != 0)
        fail(errno);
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
    TDescriptor folder(::open(FolderOf(target.Path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.Get() < 0)
        fail(errno);
    if (detail::FileCalls().Fsync(folder.Get()) != 0 && errno != EINVAL)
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
