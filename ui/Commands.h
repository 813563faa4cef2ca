#pragma once

// The window's command logic, free of any toolkit so that it can be tested and fuzzed without a
// display. The window feeds it what its controls hold and shows what it hands back. It is the
// window's alone: what the command line needs as well (calendars, regions, export records and
// names) lives in the libraries below both.

#include "YearModel.h"

#include <holidaycal/StdDato.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace holidays {

// The year box's text as a signed 32-bit integer: an optional sign and decimal digits, nothing
// else. Empty for anything that is not such an integer (empty text, a lone sign, a fraction,
// letters, spaces, out of range).
std::optional<std::int32_t> ParseInteger(std::string_view text);

// A value held inside 32 bits and inside minValue..maxValue, unless the two are equal: then there
// are no bounds. A maximum below the minimum counts as the minimum.
std::int32_t ClampSpinValue(std::int64_t value, std::int32_t minValue, std::int32_t maxValue);

// The year box's value as the window reads it: its text as ParseInteger reads it, text that is no
// integer as `minValue`, clamped by ClampSpinValue. With the default bounds, no integer reads as 0.
std::int32_t ReadSpinValue(
    std::string_view text, std::int32_t minValue = 0, std::int32_t maxValue = 0);

// A new calendar holding the settings' holidays of `year`, without Sunday entries whatever the
// settings say. Throws EConvertError for a year outside 1..9999 (kBadEncode), checked first, or
// settings the calendar cannot apply; the calendar is released then.
std::unique_ptr<holidaycal::TStdDato> BuildCalendar(
    const holidaycal::TCalendarSettings& settings, std::int32_t year);

enum class TListCommand { Native, English, List };

// Walks the command's source in list order and hands each line to `appendLine` as it goes, so
// the lines before a failure are kept. List lines are the long date text, a blank, the native name.
// A record of another kind than public says its kind at the end of its line in the kinds' words
// (" [half day from 14:00]"), in the user's language by `words`.
void ListHolidays(TListCommand command, const holidaycal::TStdDato& calendar,
    const std::function<void(const std::string&)>& appendLine, const TWords& words = {});

// What a list line stands for, for its tooltip: its date in ISO form, both names, the place it
// holds in and its kind where it has them, and the day an observed record stands in for
// ("observed for 2026-07-04"), in the user's language by `words`.
std::string LineDetails(const holidaycal::THoliDay& record, const TWords& words = {});

// What a filled calendar lists, for the list's accessible description and the year view's
// title: "Germany, Bayern, 2026, by law" ("designed tables" for the fixed edition), the region
// or area by its own name, the rest in the user's language by `words`.
std::string ListingDescription(const holidaycal::TStdDato& calendar, const TWords& words = {});

// The file name a save dialog suggests for what is listed: "holidays-de-by-law-2026.txt",
// "holidays-dk-fixed-2012.csv".
std::string SuggestedFileName(
    const holidaycal::TCalendarSettings& settings, std::int32_t year, std::string_view suffix);

// The error report's text: the message, with "." appended when it is not empty and does not end
// in "." or a character below it.
std::string ErrorReportText(std::string message);

// The application's title from the executable's path: the file name up to its first ".", the
// first character as it is and the rest in lower case ("/usr/bin/Holidays.bin" gives "Holidays").
std::string ApplicationTitle(std::string_view executablePath);

} // namespace holidays
