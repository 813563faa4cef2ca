#include "Modules.h"

#include <QCoreApplication>
#include <QFile>

#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <dlfcn.h>
#include <elf.h>
#include <sys/stat.h>
#include <unistd.h>

namespace holidays {
namespace {

constexpr bool k64Bit = sizeof(void*) == 8;
using TElfHeader = std::conditional_t<k64Bit, Elf64_Ehdr, Elf32_Ehdr>;
using TProgramHeader = std::conditional_t<k64Bit, Elf64_Phdr, Elf32_Phdr>;
constexpr unsigned char kElfClass = k64Bit ? ELFCLASS64 : ELFCLASS32;
constexpr unsigned char kElfData =
    std::endian::native == std::endian::little ? ELFDATA2LSB : ELFDATA2MSB;

std::string& ProgramFolder()
{
    static std::string folder; // empty: the program's own
    return folder;
}

// Where a module is looked for, the expected place first: beside the program, else where the
// package installs it.
std::vector<std::string> ModulePaths(const char* module)
{
    const std::string folder = ProgramFolder().empty()
        ? QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString()
        : ProgramFolder();
    const std::string file = std::string("/lib") + module + ".so";
    return {folder + file, folder + "/" HOLIDAYS_MODULES_FROM_BIN + file};
}

struct TClose
{
    void operator()(std::FILE* file) const { std::fclose(file); }
};

std::string CutShort(std::uint64_t size)
{
    return std::string(kModuleCutShort) + " (" + std::to_string(size) + " bytes)";
}

// Why the module file at `path` is not handed to the loader, or empty when it can be: the loader
// maps a library's segments as its program headers give them, and touching a page past the end of
// a file cut short raises SIGBUS. What the loader itself reads and refuses (another machine's or
// word size's library) is left to it.
std::string ModuleFileFault(const std::string& path)
{
    struct stat status = {};
    if (::stat(path.c_str(), &status) != 0)
        return std::strerror(errno);
    if (S_ISDIR(status.st_mode))
        return std::strerror(EISDIR);
    if (!S_ISREG(status.st_mode)) // a FIFO, opened, would hang the window
        return kModuleNotAFile;
    const std::unique_ptr<std::FILE, TClose> file(std::fopen(path.c_str(), "rbe"));
    if (file == nullptr)
        return std::strerror(errno);
    const int fd = ::fileno(file.get());
    const auto size = static_cast<std::uint64_t>(status.st_size);
    if (size == 0)
        return kModuleEmpty;
    TElfHeader header = {};
    const ssize_t read = ::pread(fd, &header, sizeof header, 0);
    if (read < 0)
        return std::strerror(errno);
    if (read < SELFMAG || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0)
        return kModuleNotALibrary;
    if (read != static_cast<ssize_t>(sizeof header))
        return CutShort(size);
    if (header.e_ident[EI_CLASS] != kElfClass || header.e_ident[EI_DATA] != kElfData
        || header.e_phentsize != sizeof(TProgramHeader))
        return {};
    const auto fits = [size](std::uint64_t offset, std::uint64_t length) {
        return length <= size && offset <= size - length;
    };
    if (!fits(header.e_phoff, std::uint64_t {header.e_phnum} * sizeof(TProgramHeader)))
        return CutShort(size);
    for (unsigned i = 0; i < header.e_phnum; ++i) {
        TProgramHeader segment = {};
        const ssize_t got = ::pread(
            fd, &segment, sizeof segment, static_cast<off_t>(header.e_phoff + i * sizeof segment));
        if (got < 0)
            return std::strerror(errno);
        if (got != static_cast<ssize_t>(sizeof segment)
            || !fits(segment.p_offset, segment.p_filesz))
            return CutShort(size);
    }
    return {};
}

// The build a module belongs to, as HOLIDAYS_MODULE_BUILD; "unversioned" for one that says none.
std::string BuildOf(void* library)
{
    using TModuleVersion = const char* (*)();
    const auto version =
        reinterpret_cast<TModuleVersion>(::dlsym(library, "holidays_module_version"));
    const char* build = version != nullptr ? version() : nullptr;
    return build != nullptr ? build : "unversioned";
}

// The loaded module, or why it was not loaded (in `failure`).
void* Load(const char* module, std::string& failure)
{
    const std::vector<std::string> paths = ModulePaths(module);
    std::string path = paths.front();
    for (const std::string& candidate : paths) {
        struct stat status = {};
        if (::lstat(candidate.c_str(), &status) == 0) {
            path = candidate;
            break;
        }
    }
    if (const std::string fault = ModuleFileFault(path); !fault.empty()) {
        failure = path + ": " + fault;
        return nullptr;
    }
    void* library = ::dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (library == nullptr) {
        const char* error = ::dlerror();
        failure = error != nullptr ? error : path + ": not loaded";
        return nullptr;
    }
    if (const std::string build = BuildOf(library); build != HOLIDAYS_MODULE_BUILD) {
        ::dlclose(library); // only its initialisers and its version have run
        failure = path + ": " + kModuleOfAnotherBuild + " (" + build
            + ", this window is " HOLIDAYS_MODULE_BUILD ")";
        return nullptr;
    }
    return library;
}

} // namespace

TModuleEntry ModuleEntry(const char* module, const char* entry, const char* feature)
{
    static std::map<std::string, void*> modules; // by the first place looked in
    void*& library = modules[ModulePaths(module).front()];
    if (library == nullptr) {
        std::string failure;
        library = Load(module, failure);
        if (library == nullptr)
            throw std::runtime_error(std::string(feature) + " is not available: " + failure);
    }
    const auto found = reinterpret_cast<TModuleEntry>(::dlsym(library, entry));
    if (found == nullptr)
        throw std::runtime_error(std::string(feature) + " is not available: no " + entry);
    return found;
}

void SetModuleProgramFolder(std::string programFolder)
{
    ProgramFolder() = std::move(programFolder);
}

} // namespace holidays
