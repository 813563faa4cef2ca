// The only place that knows ICU: locale date patterns and formatting by them.
#include <holidaycal/FormatSettings.h>

#include "DayNumbers.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string_view>

#include <unicode/datefmt.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/numsys.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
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

// A formatter and a calendar of its own to format through: ICU's formatting by instant clones
// the formatter's calendar on every call.
struct TFormatter
{
    std::unique_ptr<icu::SimpleDateFormat> Format;
    std::unique_ptr<icu::Calendar> Calendar;
};

// Formats through ICU's status, which reports a pattern letter it does not know.
std::string Format(TFormatter& formatter, UDate instant, const std::string& pattern)
{
    icu::UnicodeString text;
    UErrorCode status = U_ZERO_ERROR;
    formatter.Calendar->setTime(instant, status);
    formatter.Format->format(*formatter.Calendar, text, nullptr, status);
    if (U_FAILURE(status))
        ThrowInvalidPattern(pattern);
    std::string result;
    text.toUTF8String(result);
    return result;
}

TFormatter MakeFormatter(const std::string& pattern, const std::string& localeId)
{
    const icu::Locale locale = CheckedLocale(localeId);
    UErrorCode status = U_ZERO_ERROR;
    TFormatter formatter {std::make_unique<icu::SimpleDateFormat>(
                              icu::UnicodeString::fromUTF8(pattern), locale, status),
        nullptr};
    if (U_FAILURE(status))
        ThrowInvalidPattern(pattern);
    auto calendar =
        std::make_unique<icu::GregorianCalendar>(*icu::TimeZone::getGMT(), locale, status);
    if (U_SUCCESS(status))
        calendar->setGregorianChange(U_DATE_MIN, status); // Gregorian rules for every year
    if (U_FAILURE(status))
        ThrowInvalidLocale(localeId);
    formatter.Calendar.reset(calendar->clone());
    formatter.Format->adoptCalendar(calendar.release());
    // A pattern is checked once, here, rather than found out on some later date.
    Format(formatter, 0.0, pattern);
    return formatter;
}

// Building a formatter costs far more than formatting, and the settings rarely change: keep the
// few most recently used per thread, keyed by what they were built from.
TFormatter& CachedFormatter(const std::string& pattern, const std::string& localeId)
{
    struct TEntry
    {
        std::string Pattern;
        std::string LocaleId;
        TFormatter Formatter;
    };
    constexpr std::size_t kEntries = 4;
    thread_local std::list<TEntry> cache; // most recently used first
    for (auto it = cache.begin(); it != cache.end(); ++it) {
        if (it->Pattern == pattern && it->LocaleId == localeId) {
            cache.splice(cache.begin(), cache, it);
            return cache.front().Formatter;
        }
    }
    TFormatter formatter = MakeFormatter(pattern, localeId);
    if (cache.size() == kEntries)
        cache.pop_back();
    cache.push_front({pattern, localeId, std::move(formatter)});
    return cache.front().Formatter;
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
    TFormatSettings settings {localeId, PatternOf(icu::DateFormat::kFull, locale),
        PatternOf(icu::DateFormat::kShort, locale)};
    // The long date is known to work, and the first long date text costs no formatter build; the
    // short one, which ICU gave too and most programs never show, is built on its first use.
    CachedFormatter(settings.LongDateFormat, localeId);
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
    const auto instant = static_cast<UDate>((stamp.Day - kUnixEpoch) * days::kMsPerDay + stamp.Ms);
    return Format(CachedFormatter(pattern, localeId), instant, pattern);
}

} // namespace holidaycal
