#pragma once

// Names as the formats can carry them, shared by the writers. Not installed.

#include <cstdint>
#include <string>
#include <string_view>

namespace holidaycal::detail {

// What a format does with the control characters it cannot carry as they are.
enum class TControls : std::uint8_t {
    Text, // keeps the tab; C0, DEL and C1 become U+FFFD
    Csv, // keeps tab, CR and LF, which quoting carries; other C0 and DEL become U+FFFD
    Json, // keeps every one, for the JSON writer to escape
    ICalendar, // keeps the tab and LF (written "\n"); CR LF and a lone CR become LF; others U+FFFD
};

// A name as a format may carry it: well-formed UTF-8, each ill-formed byte as U+FFFD, and the
// control characters the format cannot carry replaced. Most names need nothing, and are returned
// as they are.
std::string CleanText(std::string_view text, TControls controls);

} // namespace holidaycal::detail
