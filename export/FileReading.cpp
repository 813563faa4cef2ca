/*
 * Reads a whole file into memory within a size limit and turns failures into messages that name
 * the file. ReadText reports a reason to its caller, ReadGivenFile turns that reason into an
 * EParseError, and Fail throws the same type for a fault at a given line.
 */
#include "FileReading.h"

#include <holidaycal/WorkCalendarFile.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>

namespace holidaycal::detail {
namespace {

// A work calendar or closures file is small.
constexpr std::size_t kMostFileBytes = 16u << 20;

} // namespace

void Fail(std::string_view name, std::size_t line, const std::string& what)
{
    std::string message(name);
    message += ':';
    message += std::to_string(line);
    message += ": ";
    message += what;
    throw EParseError(std::string(name), static_cast<int>(line), message);
}

std::optional<std::string> ReadText(const std::filesystem::path& path, std::string& why)
{
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        why = "it is a folder";
        return std::nullopt;
    }
    // Binary mode leaves line ends as they are in the file.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = std::error_code(errno, std::generic_category()).message();
        return std::nullopt;
    }
    std::string text;
    // Sized once where the size is known: a growing text would hold up to twice the file.
    if (const std::uintmax_t size = std::filesystem::file_size(path, error);
        !error && size <= kMostFileBytes)
        text.reserve(static_cast<std::size_t>(size));
    char buffer[65536];
    // The last block is usually short, and read then reports failure though it delivered bytes,
    // hence the look at gcount. A file of 70000 bytes gives 65536, then 4464, then none.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        // Checked on the bytes read, since a device may report no size or a wrong one.
        if (text.size() > kMostFileBytes) {
            why = "it is larger than " + std::to_string(kMostFileBytes >> 20) + " MiB";
            return std::nullopt;
        }
    }
    // Reaching the end sets other flags; bad means a real read error.
    if (in.bad()) {
        why = "a read failed";
        return std::nullopt;
    }
    return text;
}

std::string ReadGivenFile(const std::filesystem::path& path)
{
    std::string why;
    std::optional<std::string> text = ReadText(path, why);
    if (!text)
        throw EParseError(path.string(), 0, path.string() + ": cannot read it: " + why);
    return std::move(*text);
}

std::string YearText(int year)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04d", year);
    return text;
}

} // namespace holidaycal::detail
