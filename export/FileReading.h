#pragma once

// What the readers of work calendar and closures files share: a file's text, words without case,
// and failures that name the file and line. Not installed.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace holidaycal::detail {

// Throws EParseError "office.toml:9: what is wrong".
[[noreturn]] void Fail(std::string_view name, std::size_t line, const std::string& what);

// The whole text of a file, or empty and in `why` the reason: a file of more than 16 MiB (a device
// that never ends, a wrong file) is refused rather than read into memory.
std::optional<std::string> ReadText(const std::filesystem::path& path, std::string& why);
// The same for a file a reader is given: throws EParseError "PATH: cannot read it: why", no line.
std::string ReadGivenFile(const std::filesystem::path& path);

// A year as the messages write it, in four digits: "0001".
std::string YearText(int year);

} // namespace holidaycal::detail
