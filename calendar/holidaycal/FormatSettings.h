#pragma once

#include <holidaycal/DateOps.h>

#include <string>

namespace holidaycal {

// How dates become text: an ICU locale id (day and month names, digits) and two ICU date
// patterns ("EEEE, MMMM d, y", "M/d/yy"). Formatting is in UTC on the proleptic Gregorian
// calendar, so a date never shifts by the time zone or the 1582 reform.
struct TFormatSettings
{
    std::string Locale;
    std::string LongDateFormat;
    std::string ShortDateFormat;

    // The locale's full date (with the weekday name) and its short date.
    static TFormatSettings ForLocale(const std::string& localeId);
};

// The process-wide settings, made on first use from the user's locale (LC_ALL, else LC_TIME,
// else LANG; "C" and "POSIX" count as en_US). Writes show in the next DateAsStr.
TFormatSettings& FormatSettings();

// The user's locale as an ICU id: "de_DE.UTF-8@euro" gives "de_DE".
std::string UserLocaleId();

// `value` formatted by an ICU date pattern in a locale; empty for a value before 0001-01-01 or
// with no day. Throws EConvertError for a pattern ICU rejects.
std::string FormatDate(TDateTime value, const std::string& pattern, const std::string& localeId);

} // namespace holidaycal
