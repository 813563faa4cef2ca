#pragma once

// Days as the exports write them, shared by the writers and the records' own helpers. Not
// installed.

#include <holidaycal/DateOps.h>

#include <cstdio>
#include <string>
#include <string_view>

namespace holidaycal::detail {

// The day of a value; throws EConvertError for one outside 0001-01-01..9999-12-31.
inline TSplitDate CheckedDay(TDateTime date)
{
    const TSplitDate split = SplitDate(date);
    if (split.Year < kFirstYear || split.Year > kLastYear)
        throw EConvertError(kBadEncode);
    return split;
}

// "2026-12-25" with separator "-", "20261225" (iCalendar's form) with none.
inline std::string DateText(const TSplitDate& date, std::string_view separator = "-")
{
    char text[32];
    std::snprintf(text, sizeof text, "%04u%.*s%02u%.*s%02u", unsigned(date.Year),
        int(separator.size()), separator.data(), unsigned(date.Month), int(separator.size()),
        separator.data(), unsigned(date.Day));
    return text;
}

} // namespace holidaycal::detail
