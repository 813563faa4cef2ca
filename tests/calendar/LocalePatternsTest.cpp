#include <holidaycal/FormatSettings.h>

#include <gtest/gtest.h>

#include <holidaycal/DateOps.h>

#include "GregorianRegions.h"

#include <unicode/datefmt.h>
#include <unicode/gregocal.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/ucal.h>
#include <unicode/uenum.h>

#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace holidaycal {
namespace {

// ICU's own pattern of a date style for a locale, read off the formatter it builds.
std::string IcuStylePattern(icu::DateFormat::EStyle style, const icu::Locale& locale)
{
    const std::unique_ptr<icu::DateFormat> format(
        icu::DateFormat::createDateInstance(style, locale));
    const auto* simple = dynamic_cast<const icu::SimpleDateFormat*>(format.get());
    if (simple == nullptr)
        return "(no pattern)";
    icu::UnicodeString pattern;
    simple->toPattern(pattern);
    std::string text;
    pattern.toUTF8String(text);
    return text;
}

// ForLocale reads the short pattern from the locale's data where it can instead of building
// ICU's short-date formatter, and keeps its full-date formatter: for every locale ICU has data
// for, and numbering-system forms, both patterns are the ones ICU's formatters hold.
TEST(LocalePatterns, AreIcusOwnForEveryLocale)
{
    std::int32_t count = 0;
    const icu::Locale* locales = icu::DateFormat::getAvailableLocales(count);
    ASSERT_GT(count, 500);
    std::vector<std::string> ids {"ar_EG@numbers=latn", "fa_IR@numbers=latn", "de_CH@numbers=arab"};
    for (std::int32_t i = 0; i < count; ++i)
        ids.emplace_back(locales[i].getName());
    for (const std::string& id : ids) {
        SCOPED_TRACE(id);
        const TFormatSettings settings = TFormatSettings::ForLocale(id);
        const icu::Locale locale(id.c_str());
        EXPECT_EQ(settings.LongDateFormat, IcuStylePattern(icu::DateFormat::kFull, locale));
        EXPECT_EQ(settings.ShortDateFormat, IcuStylePattern(icu::DateFormat::kShort, locale));
    }
}

// ICU's own text of a day by a pattern: its formatter in UTC on the proleptic Gregorian calendar.
std::string IcuText(const std::string& pattern, const icu::Locale& locale, TDateTime day)
{
    UErrorCode status = U_ZERO_ERROR;
    icu::SimpleDateFormat format(icu::UnicodeString::fromUTF8(pattern), locale, status);
    auto* calendar = new icu::GregorianCalendar(*icu::TimeZone::getGMT(), locale, status);
    calendar->setGregorianChange(U_DATE_MIN, status);
    format.adoptCalendar(calendar);
    icu::UnicodeString text;
    format.format((day - 25'569) * 86'400'000.0, text);
    std::string result;
    text.toUTF8String(result);
    return U_SUCCESS(status) ? result : "(ICU failed)";
}

// The date text is ICU's own for every locale and both of its patterns, on days of every month
// and weekday and years of one to four digits, and for patterns of every field the light
// formatter takes (quotes, stand-alone names, two-digit years), whichever formatter writes it.
TEST(LocalePatterns, FormatAsIcuDoes)
{
    std::int32_t count = 0;
    const icu::Locale* locales = icu::DateFormat::getAvailableLocales(count);
    std::vector<std::string> ids {"ar_EG@numbers=latn", "fa_IR@numbers=latn", "de_CH@numbers=arab",
        "ar_SA", "th_TH", "he_IL@numbers=hebr", "zh_Hant_TW", "ja_JP@calendar=gregorian"};
    for (std::int32_t i = 0; i < count; ++i)
        ids.emplace_back(locales[i].getName());
    std::vector<TDateTime> days;
    for (std::uint16_t month = 1; month <= 12; ++month)
        days.push_back(ComposeDate(2026, month, static_cast<std::uint16_t>(month + 10)));
    for (const auto& [y, m, d] : {std::array<std::uint16_t, 3> {1, 1, 1}, {99, 3, 5}, {999, 7, 9},
             {1582, 10, 10}, {2000, 2, 29}, {9999, 12, 31}})
        days.push_back(ComposeDate(y, m, d));
    const std::string patterns[] = {"EEEE d. MMMM y", "ccc, LLL dd yy", "cccc LLLL d", "E MMM d",
        "'o''clock' dd.MM.yyyy ''", "EE M/d/y"};
    for (const std::string& id : ids) {
        SCOPED_TRACE(id);
        const TFormatSettings settings = TFormatSettings::ForLocale(id);
        const icu::Locale locale(id.c_str());
        std::vector<std::string> all {settings.LongDateFormat, settings.ShortDateFormat};
        if (id.starts_with("de") || id.starts_with("ru") || id.starts_with("ar") || id == "fi")
            all.insert(all.end(), std::begin(patterns), std::end(patterns));
        for (const std::string& pattern : all) {
            for (const TDateTime day : days)
                ASSERT_EQ(FormatDate(day, pattern, id), IcuText(pattern, locale, day))
                    << pattern << " " << day;
        }
    }
}

// The regions known to format by the Gregorian calendar, without asking ICU, are the ones whose
// preferred calendar ICU's data gives as Gregorian, whatever the language; and a region that
// prefers another calendar is not among them.
TEST(LocalePatterns, GregorianRegionsAreIcusOwn)
{
    const auto preferred = [](const std::string& id) {
        UErrorCode status = U_ZERO_ERROR;
        UEnumeration* calendars =
            ucal_getKeywordValuesForLocale("calendar", id.c_str(), true, &status);
        const char* first = U_SUCCESS(status) ? uenum_next(calendars, nullptr, &status) : nullptr;
        std::string name = U_SUCCESS(status) && first != nullptr ? first : "(none)";
        uenum_close(calendars);
        return name;
    };
    for (const std::string_view region : locales::kGregorianRegions) {
        for (const char* language : {"und", "en", "ar", "th"}) {
            const std::string id = std::string(language) + "_" + std::string(region);
            SCOPED_TRACE(id);
            EXPECT_EQ(preferred(id), "gregorian");
            EXPECT_TRUE(locales::IsGregorianRegion(icu::Locale(id.c_str()).getCountry()));
        }
    }
    for (const char* id : {"th_TH", "fa_IR", "ar_SA"}) {
        SCOPED_TRACE(id);
        EXPECT_NE(preferred(id), "gregorian");
        EXPECT_FALSE(locales::IsGregorianRegion(icu::Locale(id).getCountry()));
    }
    EXPECT_FALSE(locales::IsGregorianRegion(""));
}

} // namespace
} // namespace holidaycal
