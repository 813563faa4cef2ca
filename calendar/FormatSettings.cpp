// The only place that knows ICU: locale date patterns and formatting by them.
#include <holidaycal/FormatSettings.h>
#include <holidaycal/Holidays.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include <unicode/datefmt.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

namespace holidaycal {
namespace {

constexpr double kMsPerDay = 86'400'000.0;
// 1970-01-01, ICU's epoch, as a TDateTime.
constexpr double kUnixEpoch = 25'569.0;

std::string PatternOf(icu::DateFormat::EStyle style, const icu::Locale& locale)
{
    const std::unique_ptr<icu::DateFormat> format(
        icu::DateFormat::createDateInstance(style, locale));
    const auto* simple = dynamic_cast<const icu::SimpleDateFormat*>(format.get());
    if (simple == nullptr)
        return style == icu::DateFormat::kFull ? "EEEE, MMMM d, y" : "M/d/yy";
    icu::UnicodeString pattern;
    simple->toPattern(pattern);
    std::string result;
    pattern.toUTF8String(result);
    return result;
}

std::unique_ptr<icu::SimpleDateFormat> MakeFormatter(
    const std::string& pattern, const std::string& localeId)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale(localeId.c_str());
    auto formatter = std::make_unique<icu::SimpleDateFormat>(
        icu::UnicodeString::fromUTF8(pattern), locale, status);
    auto calendar =
        std::make_unique<icu::GregorianCalendar>(*icu::TimeZone::getGMT(), locale, status);
    if (U_SUCCESS(status))
        calendar->setGregorianChange(U_DATE_MIN, status); // Gregorian rules for every year
    if (U_FAILURE(status))
        throw EConvertError("Invalid date format pattern \"" + pattern + "\"");
    formatter->adoptCalendar(calendar.release());
    return formatter;
}

// Building a formatter costs far more than formatting, and the settings rarely change: keep the
// last few per thread, keyed by what they were built from.
const icu::SimpleDateFormat& CachedFormatter(
    const std::string& pattern, const std::string& localeId)
{
    struct TEntry
    {
        std::string Pattern;
        std::string LocaleId;
        std::unique_ptr<icu::SimpleDateFormat> Formatter;
    };
    thread_local TEntry cache[4];
    thread_local unsigned next = 0;
    for (const TEntry& entry : cache) {
        if (entry.Formatter && entry.Pattern == pattern && entry.LocaleId == localeId)
            return *entry.Formatter;
    }
    TEntry& entry = cache[next++ % std::size(cache)];
    entry.Formatter = MakeFormatter(pattern, localeId);
    entry.Pattern = pattern;
    entry.LocaleId = localeId;
    return *entry.Formatter;
}

std::string LocaleFromEnvironment()
{
    for (const char* name : {"LC_ALL", "LC_TIME", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0')
            return value;
    }
    return "C";
}

} // namespace

TFormatSettings TFormatSettings::ForLocale(const std::string& localeId)
{
    const icu::Locale locale(localeId.c_str());
    return {localeId, PatternOf(icu::DateFormat::kFull, locale),
        PatternOf(icu::DateFormat::kShort, locale)};
}

std::string UserLocaleId()
{
    std::string id = LocaleFromEnvironment();
    id = id.substr(0, id.find_first_of(".@"));
    if (id.empty() || id == "C" || id == "POSIX")
        return "en_US";
    return id;
}

TFormatSettings& FormatSettings()
{
    static TFormatSettings settings = TFormatSettings::ForLocale(UserLocaleId());
    return settings;
}

std::string FormatDate(TDateTime value, const std::string& pattern, const std::string& localeId)
{
    if (SplitDate(value).Year == 0)
        return {};
    // The day is the whole part toward zero, the time of day |fraction| (-1.25 is 06:00).
    const double day = std::trunc(value);
    const double msOfDay = std::round(std::fabs(value - day) * kMsPerDay);
    const UDate instant = (day - kUnixEpoch) * kMsPerDay + msOfDay;
    icu::UnicodeString text;
    CachedFormatter(pattern, localeId).format(instant, text);
    std::string result;
    text.toUTF8String(result);
    return result;
}

std::string THoliDay::DateAsStr() const
{
    const TFormatSettings& settings = FormatSettings();
    return FormatDate(
        FDate, FFriendlyDate ? settings.LongDateFormat : settings.ShortDateFormat, settings.Locale);
}

} // namespace holidaycal
