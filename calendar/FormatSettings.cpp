// The only place that knows ICU, with the light formatter it keeps (LightDateFormat.h): locale date
// patterns and formatting by them.
#include <holidaycal/FormatSettings.h>

#include "DayNumbers.h"
#include "GregorianRegions.h"
#include "LightDateFormat.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include <unicode/datefmt.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/numsys.h>
#include <unicode/resbund.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/ucal.h>
#include <unicode/uenum.h>
#include <unicode/unistr.h>
#include <unicode/ures.h>

namespace holidaycal {
namespace {

// 1970-01-01, ICU's epoch, as a day number.
constexpr std::int64_t kUnixEpoch = days::DayNumber(1970, 1, 1);
static_assert(kUnixEpoch == 25'569);

// Longer than any real locale id with keywords; ICU itself misbehaves from 157 characters.
constexpr std::size_t kMaxLocaleIdLength = 100;

[[noreturn]] void ThrowInvalidLocale(const std::string& localeId)
{
    throw EConvertError(std::string(kInvalidLocale) + " \"" + localeId + "\"");
}

[[noreturn]] void ThrowInvalidPattern(const std::string& pattern)
{
    throw EConvertError(std::string(kInvalidPattern) + " \"" + pattern + "\"");
}

bool IsLocaleIdCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'
        || c == '-' || c == '@' || c == '=' || c == ';';
}

// The locales ICU has date data for, by name.
const std::set<std::string, std::less<>>& DataLocales()
{
    static const std::set<std::string, std::less<>> names = [] {
        std::set<std::string, std::less<>> result;
        std::int32_t count = 0;
        const icu::Locale* locales = icu::DateFormat::getAvailableLocales(count);
        for (std::int32_t i = 0; i < count; ++i)
            result.insert(locales[i].getName());
        return result;
    }();
    return names;
}

// ICU hands back null rather than text for a locale it gave up on.
std::string TextOf(const char* text)
{
    return text != nullptr ? std::string(text) : std::string();
}

std::string JoinSubtags(std::initializer_list<const char*> subtags)
{
    std::string result;
    for (const char* subtag : subtags) {
        if (subtag == nullptr || *subtag == '\0')
            continue;
        if (!result.empty())
            result += '_';
        result += subtag;
    }
    return result;
}

// The locale whose data ICU would use for `requested`, named as one of ICU's data locales, so
// that ICU only ever sees a bounded set of ids: each new id costs ICU's caches memory for good.
// Aliases resolve as in ICU ("iw_IL" is "he_IL", "zh_TW" is "zh_Hant_TW"); an id ICU has no
// data for falls back as in ICU, through its parents to ICU's default locale.
std::string DataLocaleOf(const icu::Locale& requested)
{
    // Canonicalising can fail where parsing did not ("e_SU\\nEE"): then the id as parsed.
    icu::Locale canonical = icu::Locale::createCanonical(requested.getBaseName());
    if (canonical.isBogus())
        canonical = requested;
    icu::Locale likely = canonical;
    UErrorCode status = U_ZERO_ERROR;
    likely.addLikelySubtags(status);
    if (U_FAILURE(status) || likely.isBogus())
        likely = canonical;
    const auto& data = DataLocales();
    for (const std::string& candidate : {TextOf(canonical.getBaseName()),
             JoinSubtags({canonical.getLanguage(), canonical.getScript(), canonical.getCountry()}),
             JoinSubtags({likely.getLanguage(), likely.getScript(), likely.getCountry()}),
             JoinSubtags({likely.getLanguage(), likely.getScript()}),
             TextOf(canonical.getLanguage())}) {
        if (!candidate.empty() && data.contains(candidate))
            return candidate;
    }
    return TextOf(icu::Locale::getDefault().getBaseName());
}

// The first few distinct ids go to ICU as they are: listing ICU's data locales to resolve an id
// costs about a megabyte, which a program formatting in its user's locale need never pay. Past
// them every id is resolved first, so that ICU's caches stay bounded however many ids come.
bool PassesStraight(const std::string& baseName)
{
    constexpr std::size_t kStraightIds = 32;
    static std::mutex mutex;
    static std::set<std::string, std::less<>> seen;
    const std::lock_guard lock(mutex);
    if (seen.contains(baseName))
        return true;
    if (seen.size() >= kStraightIds)
        return false;
    seen.insert(baseName);
    return true;
}

// The ICU locale to format in for `localeId`, checked first: a well-formed id of sane length
// whose keywords the formatting can honour (a numbering system ICU knows; the Gregorian
// calendar, which every date is formatted in anyway). Empty for any other id.
std::optional<icu::Locale> UsableLocale(const std::string& localeId)
{
    if (localeId.size() > kMaxLocaleIdLength
        || !std::all_of(localeId.begin(), localeId.end(), IsLocaleIdCharacter))
        return std::nullopt;
    const icu::Locale requested(localeId.c_str());
    if (requested.isBogus() || requested.getBaseName() == nullptr)
        return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::StringEnumeration> keywords(requested.createKeywords(status));
    std::string numbers;
    for (const char* keyword = keywords && U_SUCCESS(status) ? keywords->next(nullptr, status)
                                                             : nullptr;
         keyword != nullptr && U_SUCCESS(status); keyword = keywords->next(nullptr, status)) {
        const std::string name = keyword;
        const auto value = requested.getKeywordValue<std::string>(name, status);
        if (U_FAILURE(status))
            break;
        if (name == "numbers") {
            const std::unique_ptr<icu::NumberingSystem> system(
                icu::NumberingSystem::createInstanceByName(value.c_str(), status));
            if (U_FAILURE(status) || !system)
                return std::nullopt;
            numbers = value;
        } else if (name != "calendar" || value != "gregorian") {
            return std::nullopt;
        }
    }
    if (U_FAILURE(status))
        return std::nullopt;
    std::string id = PassesStraight(requested.getBaseName()) ? std::string(requested.getBaseName())
                                                             : DataLocaleOf(requested);
    if (!numbers.empty())
        id += "@numbers=" + numbers;
    return icu::Locale(id.c_str());
}

// As UsableLocale; throws EConvertError naming the id where that is empty.
icu::Locale CheckedLocale(const std::string& localeId)
{
    auto locale = UsableLocale(localeId);
    if (!locale)
        ThrowInvalidLocale(localeId);
    return *locale;
}

// ICU's formatter for one of the locale's own date styles; null where ICU gives no pattern-based
// formatter, which it never does for a Gregorian locale.
std::unique_ptr<icu::SimpleDateFormat> StyleFormat(
    icu::DateFormat::EStyle style, const icu::Locale& locale)
{
    std::unique_ptr<icu::DateFormat> format(icu::DateFormat::createDateInstance(style, locale));
    if (dynamic_cast<icu::SimpleDateFormat*>(format.get()) == nullptr)
        return nullptr;
    return std::unique_ptr<icu::SimpleDateFormat>(
        static_cast<icu::SimpleDateFormat*>(format.release()));
}

std::string PatternOf(const icu::SimpleDateFormat* format, icu::DateFormat::EStyle style)
{
    if (format == nullptr)
        return style == icu::DateFormat::kFull ? "EEEE, MMMM d, y" : "M/d/yy";
    icu::UnicodeString pattern;
    format->toPattern(pattern);
    std::string result;
    pattern.toUTF8String(result);
    return result;
}

// A Gregorian locale's date pattern of one style, read from its data as ICU's formatter of that
// style reads it: building that formatter only to read its pattern costs as much again as the
// formatter kept. ICU takes the Gregorian DateTimePatterns of the first locale of the fallback
// chain that has them; this takes those of the first with calendar data at all, which is the same
// one whenever it has them. Empty where it has none (a regional variant that only renames
// months) or the data is not as expected: the caller then asks ICU's formatter.
std::string GregorianPatternFromData(icu::DateFormat::EStyle style, const icu::Locale& locale)
{
    struct TBundle
    {
        UResourceBundle* Bundle;
        ~TBundle() { ures_close(Bundle); }
    };
    UErrorCode status = U_ZERO_ERROR;
    const TBundle top {ures_open(nullptr, locale.getBaseName(), &status)};
    const TBundle calendars {ures_getByKey(top.Bundle, "calendar", nullptr, &status)};
    const TBundle gregorian {ures_getByKey(calendars.Bundle, "gregorian", nullptr, &status)};
    const TBundle patterns {ures_getByKey(gregorian.Bundle, "DateTimePatterns", nullptr, &status)};
    const std::int32_t index = icu::DateFormat::kDateOffset + style;
    if (U_FAILURE(status) || ures_getSize(patterns.Bundle) <= index)
        return {};
    const TBundle entry {ures_getByIndex(patterns.Bundle, index, nullptr, &status)};
    std::int32_t length = 0;
    const UChar* text = nullptr;
    if (U_SUCCESS(status) && ures_getType(entry.Bundle) == URES_STRING)
        text = ures_getString(entry.Bundle, &length, &status);
    else if (U_SUCCESS(status) && ures_getType(entry.Bundle) == URES_ARRAY)
        text = ures_getStringByIndex(entry.Bundle, 0, &length, &status); // [pattern, digits]
    if (U_FAILURE(status) || text == nullptr || length == 0)
        return {};
    std::string result;
    icu::UnicodeString(false, text, length).toUTF8String(result);
    return result;
}

// A formatter and the calendar every date is formatted through: in UTC, by Gregorian rules for
// every year. ICU's formatting by instant would clone the formatter's calendar on every call.
struct TFormatter
{
    std::unique_ptr<icu::SimpleDateFormat> Format;
    std::unique_ptr<icu::GregorianCalendar> Calendar;
    // Whether the calendar keeps Gregorian rules before the reform of 1582 as well. ICU's
    // calendar gives every field of a date from 1584 on (its week year too) as Gregorian rules
    // do, so the rules are set on the first earlier date: setting them costs a calendar more.
    bool Proleptic = false;
};

// 1584-01-01: from here on the calendar needs no Gregorian rules of its own.
constexpr UDate kReformSettled =
    static_cast<UDate>((days::DayNumber(1584, 1, 1) - kUnixEpoch) * days::kMsPerDay);

// Formats through ICU's status, which reports a pattern letter it does not know.
std::string Format(
    TFormatter& formatter, UDate instant, const std::string& pattern, const std::string& localeId)
{
    icu::UnicodeString text;
    UErrorCode status = U_ZERO_ERROR;
    if (instant < kReformSettled && !formatter.Proleptic) {
        formatter.Calendar->setGregorianChange(U_DATE_MIN, status);
        if (U_FAILURE(status))
            ThrowInvalidLocale(localeId);
        formatter.Proleptic = true;
    }
    formatter.Calendar->setTime(instant, status);
    formatter.Format->format(*formatter.Calendar, text, nullptr, status);
    if (U_FAILURE(status))
        ThrowInvalidPattern(pattern);
    std::string result;
    text.toUTF8String(result);
    return result;
}

// `format`, built by ICU for `locale`, with the calendar it formats through; the pattern checked.
TFormatter Completed(std::unique_ptr<icu::SimpleDateFormat> format, const icu::Locale& locale,
    const std::string& pattern, const std::string& localeId)
{
    UErrorCode status = U_ZERO_ERROR;
    // ICU formats a calendar of the formatter's own type as it is, fields and zone: a copy of a
    // Gregorian formatter's calendar, moved to UTC, keeps the locale's week data without reading
    // it again. A formatter of another calendar (Thai locales default to the Buddhist one) takes
    // a Gregorian one, for which ICU loads the locale's date symbols a second time.
    std::unique_ptr<icu::GregorianCalendar> calendar;
    if (const auto* own = dynamic_cast<const icu::GregorianCalendar*>(format->getCalendar());
        own != nullptr && std::strcmp(own->getType(), "gregorian") == 0) {
        calendar.reset(own->clone());
        calendar->setTimeZone(*icu::TimeZone::getGMT());
    } else {
        calendar =
            std::make_unique<icu::GregorianCalendar>(*icu::TimeZone::getGMT(), locale, status);
    }
    bool proleptic = false;
    if (U_SUCCESS(status)
        && std::strcmp(format->getCalendar()->getType(), calendar->getType()) != 0) {
        calendar->setGregorianChange(U_DATE_MIN, status); // the formatter's copy as well
        proleptic = true;
        format->adoptCalendar(calendar->clone());
    }
    if (U_FAILURE(status))
        ThrowInvalidLocale(localeId);
    TFormatter formatter {std::move(format), std::move(calendar), proleptic};
    // A pattern is checked once, here, rather than found out on some later date.
    Format(formatter, 0.0, pattern, localeId);
    return formatter;
}

TFormatter MakeFormatter(const std::string& pattern, const std::string& localeId)
{
    const icu::Locale locale = CheckedLocale(localeId);
    UErrorCode status = U_ZERO_ERROR;
    auto format = std::make_unique<icu::SimpleDateFormat>(
        icu::UnicodeString::fromUTF8(pattern), locale, status);
    if (U_FAILURE(status))
        ThrowInvalidPattern(pattern);
    return Completed(std::move(format), locale, pattern, localeId);
}

// Whether ICU formats the locale's dates by the Gregorian calendar when no calendar is asked for:
// the calendar a locale names (only "gregorian" passes UsableLocale), else the one its region
// prefers, as ICU chooses it.
bool GregorianByDefault(const icu::Locale& locale)
{
    UErrorCode status = U_ZERO_ERROR;
    if (!locale.getKeywordValue<std::string>("calendar", status).empty())
        return U_SUCCESS(status);
    // The region ICU reads the preference for, which the locale names unless it names none.
    if (locales::IsGregorianRegion(locale.getCountry()))
        return true;
    status = U_ZERO_ERROR;
    UEnumeration* calendars =
        ucal_getKeywordValuesForLocale("calendar", locale.getName(), true, &status);
    const char* first = U_SUCCESS(status) ? uenum_next(calendars, nullptr, &status) : nullptr;
    const bool gregorian =
        U_SUCCESS(status) && first != nullptr && std::strcmp(first, "gregorian") == 0;
    uenum_close(calendars);
    return gregorian;
}

// Building a formatter costs far more than formatting, and the settings rarely change: keep the
// few most recently used per thread, keyed by what they were built from: a light formatter
// where it can write the pattern, else ICU's.
struct TCachedFormatter
{
    std::string Pattern;
    std::string LocaleId;
    TFormatter Formatter;
    std::unique_ptr<detail::TLightFormatter> Light;
};

std::list<TCachedFormatter>& FormatterCache() // most recently used first
{
    thread_local std::list<TCachedFormatter> cache;
    return cache;
}

// The cached formatter for the pattern and locale; `make` builds ICU's when there is none and
// no light one can write the pattern, or gives none, and then nothing is cached (null).
template <class TMake>
TCachedFormatter* CachedFormatter(
    const std::string& pattern, const std::string& localeId, TMake make)
{
    constexpr std::size_t kEntries = 4;
    auto& cache = FormatterCache();
    for (auto it = cache.begin(); it != cache.end(); ++it) {
        if (it->Pattern == pattern && it->LocaleId == localeId) {
            cache.splice(cache.begin(), cache, it);
            return &cache.front();
        }
    }
    const icu::Locale locale = CheckedLocale(localeId);
    std::unique_ptr<detail::TLightFormatter> light =
        detail::TLightFormatter::Make(pattern, locale, GregorianByDefault(locale));
    std::optional<TFormatter> formatter;
    if (light)
        formatter.emplace();
    else
        formatter = make();
    if (!formatter)
        return nullptr;
    if (cache.size() == kEntries)
        cache.pop_back();
    cache.push_front({pattern, localeId, std::move(*formatter), std::move(light)});
    return &cache.front();
}

TCachedFormatter& CachedFormatter(const std::string& pattern, const std::string& localeId)
{
    return *CachedFormatter(pattern, localeId,
        [&] { return std::optional<TFormatter>(MakeFormatter(pattern, localeId)); });
}

// Whether ICU has data of its own for the id, or for a parent of it ("de_XX" has "de"); ICU
// formats an id it has none for ("xx_YY") by its root patterns, "2026 M01 1, Thu".
bool HasLocaleData(const std::string& localeId)
{
    UErrorCode status = U_ZERO_ERROR;
    UResourceBundle* bundle = ures_open(nullptr, localeId.c_str(), &status);
    ures_close(bundle);
    return U_SUCCESS(status) && status != U_USING_DEFAULT_WARNING;
}

} // namespace

std::string LocaleFromEnvironment()
{
    for (const char* name : {"LC_ALL", "LC_TIME", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0')
            return value;
    }
    return "C";
}

TFormatSettings TFormatSettings::ForLocale(const std::string& localeId)
{
    const icu::Locale locale = CheckedLocale(localeId);
    // A Gregorian locale's patterns straight from its data; where the light formatter writes the
    // long one, ICU's full-date formatter is never built.
    if (GregorianByDefault(locale)) {
        TFormatSettings settings {localeId,
            GregorianPatternFromData(icu::DateFormat::kFull, locale),
            GregorianPatternFromData(icu::DateFormat::kShort, locale)};
        // Else ICU's formatter of the style is built below, once.
        if (!settings.LongDateFormat.empty() && !settings.ShortDateFormat.empty()
            && CachedFormatter(
                settings.LongDateFormat, localeId, [] { return std::optional<TFormatter>(); }))
            return settings;
    }
    auto full = StyleFormat(icu::DateFormat::kFull, locale);
    TFormatSettings settings {localeId, PatternOf(full.get(), icu::DateFormat::kFull), {}};
    if (full && std::strcmp(full->getCalendar()->getType(), "gregorian") == 0)
        settings.ShortDateFormat = GregorianPatternFromData(icu::DateFormat::kShort, locale);
    if (settings.ShortDateFormat.empty())
        settings.ShortDateFormat =
            PatternOf(StyleFormat(icu::DateFormat::kShort, locale).get(), icu::DateFormat::kShort);
    // The long date is known to work, and ICU's full-date formatter is kept to format it: the
    // first long date text then costs no second build.
    CachedFormatter(settings.LongDateFormat, localeId, [&] {
        return full ? Completed(std::move(full), locale, settings.LongDateFormat, localeId)
                    : MakeFormatter(settings.LongDateFormat, localeId);
    });
    return settings;
}

std::string UserLocaleId()
{
    std::string id = LocaleFromEnvironment();
    id = id.substr(0, id.find_first_of(".@"));
    if (id.empty() || id == "C" || id == "POSIX")
        return "en_US";
    // Whatever the environment holds, the program must start: an unusable id, or one ICU has no
    // data for, counts as en_US.
    return UsableLocale(id) && HasLocaleData(id) ? id : "en_US";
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
    // The day and time of day as SplitDate takes them (-1.25 is 1899-12-29 06:00).
    const days::TDayAndTime stamp = *days::SplitDateTime(value);
    TCachedFormatter& cached = CachedFormatter(pattern, localeId);
    if (cached.Light) // whose patterns have no field of the time of day
        return cached.Light->Format(static_cast<std::int32_t>(stamp.Day));
    const auto instant = static_cast<UDate>((stamp.Day - kUnixEpoch) * days::kMsPerDay + stamp.Ms);
    return Format(cached.Formatter, instant, pattern, localeId);
}

} // namespace holidaycal
