#include <holidaycal/FileWriter.h>

#include "ExportFileCalls.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace holidaycal {
namespace {

using ::testing::ElementsAre;
using ::testing::StartsWith;
using ::testing::StrEq;
using ::testing::ThrowsMessage;

class AtomicFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FDir = std::filesystem::temp_directory_path()
            / ("holidaycal-export-" + std::to_string(::getpid()));
        std::filesystem::remove_all(FDir);
        std::filesystem::create_directories(FDir);
    }
    void TearDown() override
    {
        detail::FileCalls() = FSavedCalls;
        std::filesystem::remove_all(FDir);
    }
    std::vector<std::string> Files() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(FDir))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    static std::string Read(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The ACL as getfacl shows it, the mode's entries alone for a file without one.
    static std::string Acl(const std::string& path)
    {
        std::string text;
        const std::string command = "getfacl -cp '" + path + "'";
        if (FILE* pipe = popen(command.c_str(), "r")) {
            char buffer[256];
            while (fgets(buffer, sizeof buffer, pipe) != nullptr)
                text += buffer;
            pclose(pipe);
        }
        return text;
    }

    std::filesystem::path FDir;
    detail::TFileCalls FSavedCalls = detail::FileCalls();
};

TEST_F(AtomicFile, ReplacesTheFileOnlyWhenAllIsWritten)
{
    const std::string path = (FDir / "out.csv").string();
    WriteFileAtomically(path, [](std::ostream& out) { out << "old"; });
    EXPECT_EQ(Read(path), "old");
    // A failure half-way leaves the old file and no temporary one.
    EXPECT_THROW(WriteFileAtomically(path,
                     [](std::ostream& out) {
                         out << "half";
                         throw EConvertError(kBadEncode);
                     }),
        EConvertError);
    EXPECT_EQ(Read(path), "old");
    EXPECT_THAT(Files(), ElementsAre("out.csv"));
    // Longer than the write buffer, so that it takes several writes.
    const std::string large(200'000, 'x');
    WriteFileAtomically(path, [&](std::ostream& out) { out << large; });
    EXPECT_EQ(Read(path), large);
    EXPECT_THAT(Files(), ElementsAre("out.csv"));
}

TEST_F(AtomicFile, ReportsWhatCannotBeWritten)
{
    const std::string missing = (FDir / "no" / "out.csv").string();
    EXPECT_THAT([&] { WriteFileAtomically(missing, [](std::ostream& out) { out << "x"; }); },
        ThrowsMessage<EExportError>(
            StrEq("Cannot write \"" + missing + "\": No such file or directory")));
    // A directory in the way: written beside it, then the rename fails.
    std::filesystem::create_directories(FDir / "dir.ics" / "inside");
    const std::string directory = (FDir / "dir.ics").string();
    EXPECT_THAT([&] { WriteFileAtomically(directory, [](std::ostream& out) { out << "x"; }); },
        ThrowsMessage<EExportError>(StartsWith("Cannot write \"" + directory + "\": ")));
    EXPECT_THAT(Files(), ElementsAre("dir.ics"));
}

// What the seam saw, in order: "fsync file", "rename", "fsync folder".
std::vector<std::string> gCalls;

int RecordingFsync(int fd)
{
    struct stat status
    {
    };
    fstat(fd, &status);
    gCalls.push_back(S_ISDIR(status.st_mode) ? "fsync folder" : "fsync file");
    return ::fsync(fd);
}

int RecordingRename(const char* from, const char* to)
{
    gCalls.push_back("rename");
    return ::rename(from, to);
}

TEST_F(AtomicFile, SyncsTheDataBeforeTheRenameAndTheFolderAfterIt)
{
    gCalls.clear();
    detail::FileCalls().Fsync = RecordingFsync;
    detail::FileCalls().Rename = RecordingRename;
    const std::string path = (FDir / "out.csv").string();
    WriteFileAtomically(path, [](std::ostream& out) { out << "new"; });
    EXPECT_THAT(gCalls, ElementsAre("fsync file", "rename", "fsync folder"));
    EXPECT_EQ(Read(path), "new");
}

TEST_F(AtomicFile, FailsWhenTheDataCannotBeSynced)
{
    const std::string path = (FDir / "out.csv").string();
    WriteFileAtomically(path, [](std::ostream& out) { out << "old"; });
    detail::FileCalls().Fsync = [](int) {
        errno = EIO;
        return -1;
    };
    EXPECT_THAT([&] { WriteFileAtomically(path, [](std::ostream& out) { out << "new"; }); },
        ThrowsMessage<EExportError>(StrEq("Cannot write \"" + path + "\": Input/output error")));
    EXPECT_EQ(Read(path), "old");
    EXPECT_THAT(Files(), ElementsAre("out.csv"));
}

// Another user of a shared folder swaps the temporary file for a link to a file of the user's:
// the data still goes only to the file made, and the swapped name is not renamed into place.
// The temporary file has no name at all while it is written, where the file system allows; the
// named one of the others is checked.
TEST_F(AtomicFile, WritesOnlyThroughItsOwnDescriptor)
{
    const std::filesystem::path victim = FDir / "victim";
    std::ofstream(victim) << "secret";
    const std::string path = (FDir / "out.csv").string();
    int named = 0;
    const auto swapping = [&](std::ostream& out) {
        for (const auto& entry : std::filesystem::directory_iterator(FDir)) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with(".out.csv.holidaycal-")) {
                ++named;
                std::filesystem::remove(entry.path());
                std::filesystem::create_symlink(victim, entry.path());
            }
        }
        out << std::string(200'000, 'x'); // more than a buffer holds
    };
    WriteFileAtomically(path, swapping);
    EXPECT_EQ(named, 0);
    EXPECT_EQ(Read(path), std::string(200'000, 'x'));
    std::filesystem::remove(path);

    detail::FileCalls().OpenUnnamed = [](const char*) {
        errno = EOPNOTSUPP;
        return -1;
    };
    EXPECT_THAT([&] { WriteFileAtomically(path, swapping); },
        ThrowsMessage<EExportError>(StrEq(
            "Cannot write \"" + path + "\": its temporary file was replaced by another program")));
    EXPECT_EQ(named, 1);
    EXPECT_EQ(Read(victim), "secret");
    EXPECT_THAT(Files(), ElementsAre("victim"));
}

// A file with an access ACL keeps it, and with it its group bits.
TEST_F(AtomicFile, KeepsTheAccessAclOfTheFileItReplaces)
{
    const std::string path = (FDir / "shared.csv").string();
    WriteFileAtomically(path, [](std::ostream& out) { out << "old"; });
    chmod(path.c_str(), 0640);
    if (std::system(("setfacl -m u:nobody:rw '" + path + "' 2>/dev/null").c_str()) != 0)
        GTEST_SKIP() << "no setfacl, or no ACLs on " << FDir;
    const std::string before = Acl(path);
    ASSERT_THAT(before, ::testing::HasSubstr("user:nobody:rw-"));
    struct stat old
    {
    };
    stat(path.c_str(), &old);
    WriteFileAtomically(path, [](std::ostream& out) { out << "new"; });
    EXPECT_EQ(Read(path), "new");
    EXPECT_EQ(Acl(path), before);
    struct stat now
    {
    };
    stat(path.c_str(), &now);
    EXPECT_EQ(now.st_mode & 07777, old.st_mode & 07777);
    EXPECT_NE(now.st_ino, old.st_ino);
}

// A file without an ACL gets none from the folder's default ACL: nobody, whom the folder's default
// would let read, stays shut out as the file's mode had it.
TEST_F(AtomicFile, GivesAFileWithoutAnAclNoneOfTheFoldersDefault)
{
    const std::string path = (FDir / "private.csv").string();
    WriteFileAtomically(path, [](std::ostream& out) { out << "old"; });
    chmod(path.c_str(), 0640);
    if (std::system(("setfacl -d -m u:nobody:r '" + FDir.string() + "' 2>/dev/null").c_str()) != 0)
        GTEST_SKIP() << "no setfacl, or no ACLs on " << FDir;
    ASSERT_LT(getxattr(path.c_str(), "system.posix_acl_access", nullptr, 0), 0);
    const std::string before = Acl(path);
    WriteFileAtomically(path, [](std::ostream& out) { out << "new"; });
    EXPECT_EQ(Read(path), "new");
    EXPECT_EQ(Acl(path), before);
    struct stat now
    {
    };
    stat(path.c_str(), &now);
    EXPECT_EQ(now.st_mode & 07777, 0640u);
}

// In a sticky folder others may write, another user's file or named pipe is refused as the kernel
// refuses to open it for `>` (fs.protected_regular=2, fs.protected_fifos=1), even for root, which
// would otherwise leave the export theirs to change or hand it to their pipe's reader.
TEST_F(AtomicFile, RefusesAnotherUsersFileInAStickySharedFolder)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "giving files to another user needs root";
    constexpr uid_t kNobody = 65534;
    constexpr const char* kAllFile =
        "is a file of another user in a sticky folder that all may write, which is not replaced";
    constexpr const char* kGroupFile = "is a file of another user in a sticky folder that its "
                                       "group may write, which is not replaced";
    constexpr const char* kAllPipe = "is a named pipe of another user in a sticky folder that all "
                                     "may write, which is not written into";
    struct TCase
    {
        const char* Why;
        mode_t FolderMode;
        uid_t FolderOwner;
        bool Pipe;
        const char* Refusal; // nullptr where it is written
    };
    // clang-format off
    constexpr TCase kCases[] = {
        // why                          folder  its owner  pipe   refusal
        {"a file in a folder as /tmp",  01777,  0,         false, kAllFile},
        {"a file in a group's folder",  01770,  0,         false, kGroupFile},
        {"a pipe in a folder as /tmp",  01777,  0,         true,  kAllPipe},
        {"a pipe in a group's folder",  01770,  0,         true,  nullptr},
        {"the folder owner's file",     01777,  kNobody,   false, nullptr},
        {"the folder owner's pipe",     01777,  kNobody,   true,  nullptr},
        {"a folder without the sticky", 0777,   0,         false, nullptr},
    };
    // clang-format on
    int index = 0;
    for (const TCase& row : kCases) {
        SCOPED_TRACE(row.Why);
        const std::filesystem::path folder = FDir / std::to_string(index++);
        std::filesystem::create_directory(folder);
        ASSERT_EQ(chown(folder.c_str(), row.FolderOwner, 0), 0);
        ASSERT_EQ(chmod(folder.c_str(), row.FolderMode), 0);
        const std::string path = (folder / "theirs.csv").string();
        int reader = -1;
        if (row.Pipe) {
            ASSERT_EQ(mkfifo(path.c_str(), 0666), 0);
            reader = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            ASSERT_GE(reader, 0);
        } else {
            std::ofstream(path) << "theirs";
        }
        ASSERT_EQ(chown(path.c_str(), kNobody, kNobody), 0);
        ASSERT_EQ(chmod(path.c_str(), 0666), 0);
        const auto write = [&] {
            WriteFileAtomically(path, [](std::ostream& out) { out << "export"; });
        };
        if (row.Refusal == nullptr)
            EXPECT_NO_THROW(write());
        else
            EXPECT_THAT(write,
                ThrowsMessage<EExportError>(StrEq("Cannot write \"" + path + "\": \"" + path + "\" "
                    + row.Refusal + " (Permission denied)")));
        std::string received;
        if (row.Pipe) {
            char buffer[16] {};
            const ssize_t size = read(reader, buffer, sizeof buffer);
            received.assign(buffer, size > 0 ? static_cast<std::size_t>(size) : 0);
            close(reader);
        } else {
            received = Read(path);
        }
        EXPECT_EQ(received, row.Refusal == nullptr ? "export" : row.Pipe ? "" : "theirs");
        struct stat after
        {
        };
        ASSERT_EQ(stat(path.c_str(), &after), 0);
        EXPECT_EQ(after.st_uid, kNobody);
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        EXPECT_THAT(names, ElementsAre("theirs.csv"));
    }
}

// The umask is never changed, not even for a moment: files other threads make meanwhile keep it.
TEST_F(AtomicFile, LeavesTheUmaskToOtherThreads)
{
    const mode_t saved = umask(022);
    std::atomic<bool> done = false;
    std::atomic<int> worldWritable = 0;
    std::thread maker([&] {
        for (int i = 0; !done; ++i) {
            const std::filesystem::path file = FDir / ("other-" + std::to_string(i % 8));
            std::filesystem::remove(file);
            std::ofstream(file) << "x";
            struct stat status
            {
            };
            if (stat(file.c_str(), &status) == 0 && (status.st_mode & S_IWOTH) != 0)
                ++worldWritable;
        }
    });
    // New files each time: a new file is where a mode has to come from the umask.
    for (int i = 0; i < 2000; ++i) {
        const std::filesystem::path file = FDir / ("out-" + std::to_string(i));
        WriteFileAtomically(file.string(), [](std::ostream& out) { out << "x"; });
        struct stat status
        {
        };
        ASSERT_EQ(stat(file.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 0777, 0644u);
        std::filesystem::remove(file);
    }
    done = true;
    maker.join();
    umask(saved);
    EXPECT_EQ(worldWritable, 0);
}

} // namespace
} // namespace holidaycal
