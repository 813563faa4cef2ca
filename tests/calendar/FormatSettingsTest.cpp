#include <holidaycal/FormatSettings.h>
#include <holidaycal/Holidays.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

namespace holidaycal {
namespace {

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
TEST_F(DateText, UsesTheProlepticGregorianCalendarInUtc)
{
    struct Case
    {
        TDateTime Value;
        const char* Expected;
    };
    const Case kCases[] = {
        {ComposeDate(1, 1, 1), "0001-01-01 Monday"},
        {ComposeDate(1000, 1, 1), "1000-01-01 Wednesday"},
        {ComposeDate(1582, 10, 10), "1582-10-10 Sunday"},
        {ComposeDate(9999, 12, 31) + 0.9999, "9999-12-31 Friday"},
        {-1.25, "1899-12-29 Friday"},
        {ComposeDate(2012, 6, 30) + 0.999, "2012-06-30 Saturday"},
    };
    setenv("TZ", "Pacific/Kiritimati", 1); // UTC+14: a local-time formatter would shift the day
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.Expected);
        EXPECT_EQ(FormatDate(c.Value, "yyyy-MM-dd EEEE", "en_US"), c.Expected);
    }
    unsetenv("TZ");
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

TEST(UserLocaleId, TakesLcAllThenLcTimeThenLang)
{
    struct Case
    {
        const char* LcAll;
        const char* LcTime;
        const char* Lang;
        const char* Expected;
    };
    constexpr Case kCases[] = {
        {"de_DE.UTF-8", "fr_FR.UTF-8", "da_DK.UTF-8", "de_DE"},
        {nullptr, "fr_FR.UTF-8", "da_DK.UTF-8", "fr_FR"},
        {"", "fr_FR", "da_DK.UTF-8", "fr_FR"}, // empty counts as unset
        {nullptr, nullptr, "nb_NO.UTF-8@euro", "nb_NO"},
        {nullptr, nullptr, "C", "en_US"},
        {nullptr, nullptr, "C.UTF-8", "en_US"},
        {"POSIX", nullptr, "de_DE", "en_US"},
        {nullptr, nullptr, nullptr, "en_US"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.Expected);
        const ScopedEnv lcAll("LC_ALL", c.LcAll), lcTime("LC_TIME", c.LcTime), lang("LANG", c.Lang);
        EXPECT_EQ(UserLocaleId(), c.Expected);
    }
}

} // namespace
} // namespace holidaycal
