#include <holidaycal/FormatSettings.h>
#include <holidaycal/Holidays.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "HeapInUse.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <string>

namespace holidaycal {
namespace {

using test::HeapInUse;
using ::testing::StrEq;
using ::testing::ThrowsMessage;

// Sets one environment variable for the length of a scope.
class ScopedEnv
{
public:
    ScopedEnv(const char* name, const char* value)
        : FName(name)
    {
        if (const char* old = std::getenv(name))
            FOld = old;
        if (value != nullptr)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv()
    {
        if (FOld)
            setenv(FName, FOld->c_str(), 1);
        else
            unsetenv(FName);
    }

private:
    const char* FName;
    std::optional<std::string> FOld;
};

// Restores the process-wide settings, so tests do not depend on each other or the machine.
class DateText : public ::testing::Test
{
protected:
    void SetUp() override { FSaved = FormatSettings(); }
    void TearDown() override { FormatSettings() = FSaved; }

private:
    TFormatSettings FSaved;
};

TEST_F(DateText, FollowsTheLocalesLongAndShortDates)
{
    struct Case
    {
        const char* Locale;
        const char* Long;
        const char* Short;
    };
    constexpr Case kCases[] = {
        {"en_US", "Friday, April 6, 2012", "4/6/12"},
        {"de_DE", "Freitag, 6. April 2012", "06.04.12"},
        {"da_DK", "fredag den 6. april 2012", "06.04.2012"},
        {"fr_FR", "vendredi 6 avril 2012", "06/04/2012"},
        {"fi_FI", "perjantai 6. huhtikuuta 2012", "6.4.2012"},
        {"sv_FI", "fredag 6 april 2012", "2012-04-06"},
        {"is_IS", "föstudagur, 6. apríl 2012", "6.4.2012"},
        {"fo_FO", "fríggjadagur, 6. apríl 2012", "06.04.12"},
    };
    THoliDay goodFriday("Karfreitag", "Good Friday", ComposeDate(2012, 4, 6));
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.Locale);
        FormatSettings() = TFormatSettings::ForLocale(c.Locale);
        goodFriday.SetFriendlyDate(true);
        EXPECT_EQ(goodFriday.DateAsStr(), c.Long);
        goodFriday.SetFriendlyDate(false);
        EXPECT_EQ(goodFriday.DateAsStr(), c.Short);
    }
}

TEST_F(DateText, ReadsTheSettingsAtEveryCall)
{
    const THoliDay record("Juledag", "Christmas Day", ComposeDate(2012, 12, 25));
    FormatSettings() = {"en_US", "EEEE d MMMM y", "d/M"};
    EXPECT_EQ(record.DateAsStr(), "Tuesday 25 December 2012");
    FormatSettings().LongDateFormat = "y-MM-dd";
    EXPECT_EQ(record.DateAsStr(), "2012-12-25");
    FormatSettings().Locale = "de_DE";
    FormatSettings().LongDateFormat = "EEEE";
    EXPECT_EQ(record.DateAsStr(), "Dienstag");
}

// Gregorian rules before 1582 too, and no time zone: a date late in the day stays on its day.
// The cases run in a child process whose time zone is UTC+14 from its start, since ICU reads the
// zone once per process: a formatter in local time would show the next day there.
TEST(DateTextDeathTest, UsesTheProlepticGregorianCalendarInUtc)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe"); // a fresh process, not a fork
    struct Case
    {
        TDateTime Value;
        const char* Expected;
    };
    // Later dates first: the formatter takes Gregorian rules for early years on its first early
    // date.
    const Case kCases[] = {
        {ComposeDate(2012, 6, 30) + 0.999, "2012-06-30 Saturday"},
        {-1.25, "1899-12-29 Friday"},
        {ComposeDate(1584, 1, 1), "1584-01-01 Sunday"},
        {ComposeDate(1583, 1, 2), "1583-01-02 Sunday"},
        {ComposeDate(1582, 10, 10), "1582-10-10 Sunday"},
        {ComposeDate(1, 1, 1), "0001-01-01 Monday"},
        {ComposeDate(1000, 1, 1), "1000-01-01 Wednesday"},
        {ComposeDate(9999, 12, 31) + 0.9999, "9999-12-31 Friday"},
    };
    const ScopedEnv zone("TZ", "Pacific/Kiritimati");
    EXPECT_EXIT(
        {
            tzset();
            const std::time_t now = std::time(nullptr);
            std::tm local {};
            localtime_r(&now, &local);
            if (local.tm_gmtoff != 14 * 3600) {
                std::fprintf(stderr, "the zone is not UTC+14\n");
                std::exit(1);
            }
            int wrong = 0;
            for (const Case& c : kCases) {
                const std::string text = FormatDate(c.Value, "yyyy-MM-dd EEEE", "en_US");
                if (text != c.Expected) {
                    std::fprintf(stderr, "%s instead of %s\n", text.c_str(), c.Expected);
                    ++wrong;
                }
            }
            std::exit(wrong == 0 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(DateText, IsEmptyForValuesWithoutADate)
{
    for (const double value : {std::numeric_limits<double>::quiet_NaN(),
             std::numeric_limits<double>::infinity(), -1e300, -693594.0}) {
        SCOPED_TRACE(value);
        EXPECT_EQ(FormatDate(value, "y-MM-dd", "en_US"), "");
        EXPECT_EQ(THoliDay("x", "y", value).DateAsStr(), "");
    }
}

// Every locale id and pattern from a caller is checked before ICU formats with it: what ICU
// cannot take safely or faithfully fails with the id or pattern named, never a crash or cut text.
TEST_F(DateText, ChecksLocaleIdsAndPatternsFirst)
{
    struct Case
    {
        std::string Locale;
        std::string Pattern;
        std::string Text; // empty with an error
        std::string Error;
    };
    const std::string id157(157, 'a');
    const auto badLocale = [](const std::string& id) {
        return std::string(kInvalidLocale) + " \"" + id + "\"";
    };
    const auto badPattern = [](const std::string& pattern) {
        return std::string(kInvalidPattern) + " \"" + pattern + "\"";
    };
    const Case kCases[] = {
        // Ids ICU marks bogus, which with the day period made ICU dereference null.
        {"x@=", "B", "", badLocale("x@=")},
        {"en@a=b;;c", "EEEE B", "", badLocale("en@a=b;;c")},
        {id157, "B", "", badLocale(id157)},
        {std::string(101, 'a'), "d", "", badLocale(std::string(101, 'a'))},
        // Keywords the formatting cannot honour.
        {"en_US@numbers=xyz", "d", "", badLocale("en_US@numbers=xyz")},
        {"en_US@calendar=japanese", "y", "", badLocale("en_US@calendar=japanese")},
        {"de_DE@collation=phonebook", "d", "", badLocale("de_DE@collation=phonebook")},
        // Characters no locale id has.
        {"../../etc/x", "d", "", badLocale("../../etc/x")},
        {"en\tUS", "d", "", badLocale("en\tUS")},
        {"de_DE.UTF-8", "d", "", badLocale("de_DE.UTF-8")},
        // Keywords that work.
        {"en_US@numbers=arab", "d", "١٧", ""},
        {"en_US@calendar=gregorian", "EEEE", "Thursday", ""},
        // Aliases and ids without data of their own fall back as ICU does.
        {"iw_IL", "EEEE", "יום חמישי", ""},
        {"zh_TW", "EEEE", "星期四", ""},
        {"de_AT_XYZ", "EEEE", "Donnerstag", ""},
        {"en-GB", "EEEE d MMMM", "Thursday 17 May", ""},
        {"", "y", "2012", ""},
        // Pattern letters ICU does not know once cut the text short at that letter.
        {"en_US", "EEEE jj MMMM", "", badPattern("EEEE jj MMMM")},
        {"en_US", "d.M.y C", "", badPattern("d.M.y C")},
        {"en_US", "j", "", badPattern("j")},
        {"x@=", "j", "", badLocale("x@=")}, // the locale is checked first
        // Quoted letters are text, an empty pattern is empty text, B is a day period.
        {"en_US", "'j' d", "j 17", ""},
        {"en_US", "''d''", "'17'", ""},
        {"en_US", "", "", ""},
        {"en_US", "B", "at night", ""},
    };
    const TDateTime date = ComposeDate(2012, 5, 17);
    for (const Case& c : kCases) {
        // Appended, not "[" + text: g++ 12 warns falsely of an overlap there (-Wrestrict).
        SCOPED_TRACE(std::string("[").append(c.Locale.substr(0, 20)) + "] [" + c.Pattern + "]");
        if (c.Error.empty()) {
            EXPECT_EQ(FormatDate(date, c.Pattern, c.Locale), c.Text);
            FormatSettings() = {c.Locale, c.Pattern, c.Pattern};
            EXPECT_EQ(THoliDay("x", "y", date).DateAsStr(), c.Text);
        } else {
            EXPECT_THAT([&] { FormatDate(date, c.Pattern, c.Locale); },
                ThrowsMessage<EConvertError>(StrEq(c.Error)));
            FormatSettings() = {c.Locale, c.Pattern, c.Pattern};
            EXPECT_THAT([&] { THoliDay("x", "y", date).DateAsStr(); },
                ThrowsMessage<EConvertError>(StrEq(c.Error)));
        }
    }
}

TEST_F(DateText, ForLocaleRejectsWhatItCannotFormat)
{
    for (const char* id : {"en_US@numbers=xyz", "x@=", "en@a=b;;c"}) {
        SCOPED_TRACE(id);
        EXPECT_THAT([&] { TFormatSettings::ForLocale(id); },
            ThrowsMessage<EConvertError>(StrEq(std::string(kInvalidLocale) + " \"" + id + "\"")));
    }
    FormatSettings() = TFormatSettings::ForLocale("ar_EG@numbers=latn");
    EXPECT_EQ(FormatSettings().ShortDateFormat, "d‏/M‏/y");
    EXPECT_NE(
        THoliDay("x", "y", ComposeDate(2012, 5, 17)).DateAsStr().find("17"), std::string::npos);
}

// ICU keeps data for every locale id it has seen until the process ends; only ids of its own
// data reach it, so formatting in ever new ids keeps the heap flat.
TEST_F(DateText, KeepsTheHeapFlatOverManyDistinctLocaleIds)
{
    const auto formatIn = [](int from, int to) {
        for (int i = from; i < to; ++i) {
            const std::string variant = std::string("V").append(std::to_string(i));
            for (const char* base : {"en_US_", "de_", "zz_"})
                FormatDate(ComposeDate(2012, 5, 17), "EEEE d MMMM y", base + variant);
        }
    };
    formatIn(0, 1'000);
    const std::size_t warm = HeapInUse();
    formatIn(1'000, 10'000);
    const std::size_t after = HeapInUse();
    std::printf("heap in use after 3,000 ids: %zu bytes, after 30,000: %zu bytes\n", warm, after);
    // Unbounded, 27,000 more ids cost ICU about 14 MB.
    EXPECT_LT(after, warm + 256 * 1024);
    // Ids met after so many are resolved before ICU sees them, to the same text.
    const TDateTime date = ComposeDate(2012, 5, 17);
    EXPECT_EQ(FormatDate(date, "EEEE", "iw_IL_Q"), "יום חמישי");
    EXPECT_EQ(FormatDate(date, "EEEE", "zh_TW_Q"), "星期四");
    EXPECT_EQ(FormatDate(date, "EEEE d MMMM", "en-GB-Q"), "Thursday 17 May");
    EXPECT_EQ(FormatDate(date, "EEEE", "de_AT_ABC"), "Donnerstag");
    EXPECT_EQ(FormatDate(date, "d", "ar_EG_Q@numbers=latn"), "17");
    EXPECT_EQ(FormatDate(date, "d", "ar_EG_Q"), "١٧");
    // An id ICU parses but cannot canonicalise falls back like any id without data.
    EXPECT_EQ(FormatDate(date, "EEEE", "e_SU"), FormatDate(date, "EEEE", "zz_ZZ_Q"));
    EXPECT_FALSE(FormatDate(date, "EEEE", "e_SU").empty());
}

TEST(UserLocaleId, TakesLcAllThenLcTimeThenLang)
{
    struct Case
    {
        const char* LcAll;
        const char* LcTime;
        const char* Lang;
        const char* Expected;
    };
    const std::string longId(10'000, 'a');
    const Case kCases[] = {
        {"de_DE.UTF-8", "fr_FR.UTF-8", "da_DK.UTF-8", "de_DE"},
        {nullptr, "fr_FR.UTF-8", "da_DK.UTF-8", "fr_FR"},
        {"", "fr_FR", "da_DK.UTF-8", "fr_FR"}, // empty counts as unset
        {nullptr, nullptr, "nb_NO.UTF-8@euro", "nb_NO"},
        {nullptr, nullptr, "C", "en_US"},
        {nullptr, nullptr, "C.UTF-8", "en_US"},
        {"POSIX", nullptr, "de_DE", "en_US"},
        {nullptr, nullptr, nullptr, "en_US"},
        // Ids the date text would reject start the program in en_US all the same.
        {nullptr, nullptr, "/usr/share/locale", "en_US"},
        {nullptr, nullptr, "de DE", "en_US"},
        // A well-formed id ICU has no data for would get ICU's root patterns: en_US instead.
        {"xx_YY.UTF-8", nullptr, nullptr, "en_US"},
        {nullptr, nullptr, "de_XX", "de_XX"}, // its language has data
        {longId.c_str(), nullptr, nullptr, "en_US"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.Expected);
        const ScopedEnv lcAll("LC_ALL", c.LcAll), lcTime("LC_TIME", c.LcTime), lang("LANG", c.Lang);
        EXPECT_EQ(UserLocaleId(), c.Expected);
    }
}

} // namespace
} // namespace holidaycal
