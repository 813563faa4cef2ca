#pragma once

#include <holidaycal/DateOps.h>

#include <string>

namespace holidaycal {

// Threads: FormatSettings() is one writable object for the whole process: set it before other
// threads make date text, never while they do. FormatDate, ForLocale and UserLocaleId may run on
// several threads at once (each thread keeps formatters of its own).

// Message prefixes of the two date-text failures; the message goes on with the id or pattern in
// double quotes: Invalid locale "x@=".
inline constexpr const char* kInvalidLocale = "Invalid locale";
inline constexpr const char* kInvalidPattern = "Invalid date format pattern";

// How dates become text: an ICU locale id (day and month names, digits) and two ICU date
// patterns ("EEEE, MMMM d, y", "M/d/yy"). Formatting is in UTC on the proleptic Gregorian
// calendar, so a date never shifts by the time zone or the 1582 reform.
struct TFormatSettings
{
    std::string Locale;
    std::string LongDateFormat;
    std::string ShortDateFormat;

    // The locale's full date (with the weekday name) and its short date, as ICU gives them; the
    // full one checked to format.
    // Throws EConvertError (kInvalidLocale) for an id that is malformed, longer than 100
    // characters, or carries a keyword other than a known numbering system ("@numbers=arab")
    // or the Gregorian calendar ("@calendar=gregorian").
    static TFormatSettings ForLocale(const std::string& localeId);
};

// The process-wide settings, made on first use from the user's locale (LC_ALL, else LC_TIME,
// else LANG; "C" and "POSIX" count as en_US). Writes show in the next DateAsStr.
TFormatSettings& FormatSettings();

// The user's POSIX locale as the environment names it: LC_ALL, else LC_TIME, else LANG, the
// first that is set and not empty; "C" when none is.
std::string LocaleFromEnvironment();

// The user's locale as an ICU id: "de_DE.UTF-8@euro" gives "de_DE"; one ForLocale would reject,
// or one ICU has no data for ("xx_YY", which would format by ICU's root patterns), gives "en_US".
std::string UserLocaleId();

// `value` formatted by an ICU date pattern in a locale; empty for a value before 0001-01-01 or
// with no day. Throws EConvertError: kInvalidLocale for an id ForLocale rejects, kInvalidPattern
// for a pattern with a letter ICU does not know ("EEEE jj MMMM"; quoted, 'j' is text). An empty
// pattern gives empty text.
std::string FormatDate(TDateTime value, const std::string& pattern, const std::string& localeId);

} // namespace holidaycal
