/*
 * Turns what the window's controls hold into numbers, calendars and text, and keeps no state
 * between calls. The year's text is parsed, clamped and handed with the settings to a new
 * calendar, which the listing functions then read to make lines, tooltips, titles and file names.
 * Words shown to the user pass through an optional translation function. The last two functions
 * shape the text of an error report and the application's title.
 */
#include "Commands.h"

#include <holidaycal/DateOps.h>
#include <holidaycal/Holidays.h>
#include <holidaycal/TextForms.h>

#include <algorithm>
#include <limits>

namespace holidays {

using holidaycal::TCountryLocale;
using holidaycal::TStdDato;

std::optional<std::int32_t> ParseInteger(std::string_view text)
{
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Leading zeros are fine, but a longer run cannot be a 32-bit number anyway.
    const auto digits = text.find_first_not_of('0');
    // Rejects empty text and a lone sign, as the sign is gone by now. Counting from the first
    // nonzero digit lets "0000000000012" through as two digits, and text of zeros alone passes
    // because no such digit is found.
    if (text.empty() || (digits != std::string_view::npos && text.size() - digits > 10))
        return std::nullopt;
    // At most ten significant digits get here, so the sum stays below 10,000,000,000 and cannot
    // overflow 64 bits.
    std::int64_t magnitude = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        magnitude = magnitude * 10 + (c - '0');
    }
    // The sign goes on before the range check, because the negative side reaches one further:
    // "-2147483648" is accepted, "2147483648" is not.
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value < std::numeric_limits<std::int32_t>::min()
        || value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::int32_t ClampSpinValue(std::int64_t value, std::int32_t minValue, std::int32_t maxValue)
{
    // Narrowing to 32 bits comes first, so that the cast at the end keeps the value even when
    // equal bounds switch the second clamp off.
    value = std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
    // std::clamp requires a lower bound no greater than the upper one, hence the std::max: bounds
    // 5 and 3 become 5 and 5, and any value gives 5.
    if (minValue != maxValue)
        value = std::clamp<std::int64_t>(value, minValue, std::max(minValue, maxValue));
    return static_cast<std::int32_t>(value);
}

std::int32_t ReadSpinValue(std::string_view text, std::int32_t minValue, std::int32_t maxValue)
{
    // With bounds 1 and 9999, "abc" reads as 1 and "12000" as 9999.
    return ClampSpinValue(ParseInteger(text).value_or(minValue), minValue, maxValue);
}

std::unique_ptr<TStdDato> BuildCalendar(
    const holidaycal::TCalendarSettings& settings, std::int32_t year)
{
    // Works on a copy, so the caller's settings keep their own Sunday choice.
    holidaycal::TCalendarSettings withoutSundays = settings;
    withoutSundays.MarkSunday = false;
    // Filled once, the year checked first.
    return std::make_unique<TStdDato>(withoutSundays, year);
}

void ListHolidays(TListCommand command, const TStdDato& calendar,
    const std::function<void(const std::string&)>& appendLine, const TWords& words)
{
    // Gives an empty text for a public holiday, so its line ends with the name and no brackets.
    const auto markOf = [&](const holidaycal::THoliDay& record) {
        if (record.Kind() == holidaycal::THolidayKind::Public)
            return std::string();
        return " [" + KindWords(record.Kind(), record.Time(), words) + "]";
    };
    // The views yield the names in list order, so the n-th name is the n-th record's.
    int index = 0;
    switch (command) {
    case TListCommand::Native:
        for (const std::string& name : calendar.NativeNames())
            appendLine(name + markOf(calendar[index++]));
        break;
    case TListCommand::English:
        for (const std::string& name : calendar.EnglishNames())
            appendLine(name + markOf(calendar[index++]));
        break;
    case TListCommand::List:
        for (const holidaycal::THoliDay& record : calendar)
            appendLine(record.DateAsStr() + " " + record.NativeName() + markOf(record));
        break;
    }
}

namespace {

// An empty TWords cannot be called; the English word then stands for itself.
std::string Word(const TWords& words, std::string_view english)
{
    return words ? words(english) : std::string(english);
}

// Marks the words the window translates, for Qt's lupdate, which finds them by this name.
#define QT_TRANSLATE_NOOP(context, text) text

constexpr std::string_view kObservedFor = QT_TRANSLATE_NOOP("holidays::YearMarks", "observed for");
constexpr std::string_view kByLaw = QT_TRANSLATE_NOOP("holidays::YearMarks", "by law");
constexpr std::string_view kDesignedTables =
    QT_TRANSLATE_NOOP("holidays::YearMarks", "designed tables");
// The countries as CountryNames has them, for the translations of titles; the designed country
// box keeps its English names.
[[maybe_unused]] constexpr std::string_view kCountryWords[] = {
    QT_TRANSLATE_NOOP("holidays::YearMarks", "Germany"),
    QT_TRANSLATE_NOOP("holidays::YearMarks", "Denmark"),
    QT_TRANSLATE_NOOP("holidays::YearMarks", "Norway"),
    QT_TRANSLATE_NOOP("holidays::YearMarks", "Sweden"),
    QT_TRANSLATE_NOOP("holidays::YearMarks", "USA"),
    QT_TRANSLATE_NOOP("holidays::YearMarks", "Greenland"),
    QT_TRANSLATE_NOOP("holidays::YearMarks", "France"),
};

} // namespace

// Built with += piece by piece: g++ 12 sees false overlaps in chains of string +.
std::string LineDetails(const holidaycal::THoliDay& record, const TWords& words)
{
    std::string details = holidaycal::IsoDateText(record.Date());
    details += ": ";
    details += record.NativeName();
    // Names that are the same in both languages are written once.
    if (record.EnglishName() != record.NativeName()) {
        details += " / ";
        details += record.EnglishName();
    }
    if (!record.WhereNative().empty()) { // a local holiday's own part of the region
        details += ", ";
        details += record.WhereNative();
    } else if (!record.Region().empty()) {
        details += ", ";
        details += PlaceName(record.Region());
    }
    if (record.Kind() != holidaycal::THolidayKind::Public) {
        details += ", ";
        details += KindWords(record.Kind(), record.Time(), words);
    }
    if (const auto holiday = record.ObservedFor()) {
        details += ", ";
        details += Word(words, kObservedFor);
        details += ' ';
        details += holidaycal::IsoDateText(*holiday);
    }
    return details;
}

std::string ListingDescription(const TStdDato& calendar, const TWords& words)
{
    std::string text = Word(words, holidaycal::CountryNames[calendar.Country()]);
    // A null result, no region found, leaves that part out, and the year follows the country
    // directly.
    if (const holidaycal::TRegion* region =
            holidaycal::FindRegion(calendar.Country(), calendar.Region())) {
        text += ", ";
        text += region->NativeName;
    }
    text += ", ";
    text += std::to_string(calendar.Year());
    text += ", ";
    text += Word(words, calendar.Rules() == holidaycal::TRules::Law ? kByLaw : kDesignedTables);
    return text;
}

std::string SuggestedFileName(
    const holidaycal::TCalendarSettings& settings, std::int32_t year, std::string_view suffix)
{
    std::string name = "holidays-";
    name += holidaycal::LowerAscii(holidaycal::CountryCode(settings.Country));
    if (const holidaycal::TRegion* found =
            holidaycal::FindRegion(settings.Country, settings.Region)) {
        // The region's code without the country's ("by" for DE-BY).
        const std::string_view code = found->Code;
        // A code without a hyphen is kept whole: find gives npos, and adding 1 wraps it round to
        // 0.
        name += '-';
        name += holidaycal::LowerAscii(code.substr(code.find('-') + 1));
    }
    name += settings.Rules == holidaycal::TRules::Law ? "-law-" : "-fixed-";
    name += std::to_string(year);
    name += '.';
    name += suffix;
    return name;
}

std::string ErrorReportText(std::string message)
{
    // The comparison is by character code: "Failed" gets a full stop, while "Failed." and
    // "Failed!" stay as they are. The cast matters for UTF-8 text, whose non-ASCII bytes would be
    // negative where char is signed and so would miss the full stop.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        message += '.';
    return message;
}

std::string ApplicationTitle(std::string_view executablePath)
{
    const auto slash = executablePath.find_last_of('/');
    std::string_view name =
        slash == std::string_view::npos ? executablePath : executablePath.substr(slash + 1);
    // Without a "." find gives npos and the whole name stays. A name that starts with "." becomes
    // empty.
    name = name.substr(0, name.find('.'));
    // The first character as it is, the rest in lower case; appended piece by piece, as g++ 12
    // sees a false overlap in a chain of string +.
    std::string title(name.substr(0, 1));
    // An empty name must not reach substr(1), which would throw std::out_of_range; the title is
    // then empty. A name of one character is fine, as substr(1) at its end gives an empty text.
    if (!name.empty())
        title += holidaycal::LowerAscii(name.substr(1));
    return title;
}

} // namespace holidays
