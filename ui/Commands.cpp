#include "Commands.h"

#include <holidaycal/Holidays.h>

#include <algorithm>
#include <cctype>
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
    if (text.empty() || (digits != std::string_view::npos && text.size() - digits > 10))
        return std::nullopt;
    std::int64_t magnitude = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        magnitude = magnitude * 10 + (c - '0');
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value < std::numeric_limits<std::int32_t>::min()
        || value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::int32_t ClampSpinValue(std::int64_t value, std::int32_t minValue, std::int32_t maxValue)
{
    value = std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
    if (minValue != maxValue)
        value = std::clamp<std::int64_t>(value, minValue, std::max(minValue, maxValue));
    return static_cast<std::int32_t>(value);
}

std::int32_t ReadSpinValue(std::string_view text, std::int32_t minValue, std::int32_t maxValue)
{
    return ClampSpinValue(ParseInteger(text).value_or(minValue), minValue, maxValue);
}

std::unique_ptr<TStdDato> BuildCalendar(std::int32_t year, TCountryLocale country,
    holidaycal::TRules rules, std::string_view region, holidaycal::TKinds kinds)
{
    auto calendar = std::make_unique<TStdDato>();
    calendar->SetYear(year); // fails here for a year that cannot be encoded
    calendar->SetCountry(country);
    calendar->SetRules(rules);
    calendar->SetRegion(std::string(region));
    calendar->SetKinds(kinds);
    calendar->SetMarkSunday(false);
    calendar->MakeHoliDays(0);
    return calendar;
}

void ListHolidays(TListCommand command, const TStdDato& calendar,
    const std::function<void(const std::string&)>& appendLine)
{
    // The views yield the names in list order, so the n-th name is the n-th record's.
    int index = 0;
    const auto mark = [&] {
        const holidaycal::THoliDay& record = calendar[index++];
        return holidaycal::KindMark(record.Kind(), record.Time());
    };
    switch (command) {
    case TListCommand::Native:
        for (const std::string& name : calendar.NativeNames())
            appendLine(name + mark());
        break;
    case TListCommand::English:
        for (const std::string& name : calendar.EnglishNames())
            appendLine(name + mark());
        break;
    case TListCommand::List:
        for (const holidaycal::THoliDay& record : calendar)
            appendLine(record.DateAsStr() + " " + record.NativeName()
                + holidaycal::KindMark(record.Kind(), record.Time()));
        break;
    }
}

std::string ErrorReportText(std::string message)
{
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        message += '.';
    return message;
}

std::string ApplicationTitle(std::string_view executablePath)
{
    const auto slash = executablePath.find_last_of('/');
    std::string_view name =
        slash == std::string_view::npos ? executablePath : executablePath.substr(slash + 1);
    name = name.substr(0, name.find('.'));
    std::string title(name);
    for (std::size_t i = 1; i < title.size(); ++i)
        title[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(title[i])));
    return title;
}

} // namespace holidays
