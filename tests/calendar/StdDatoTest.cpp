/*
 * Exercises the calendar through its public calls: the state it starts in, what a fill writes, how
 * years out of range fail, and how lookups by month and by date behave. SetYear and MakeHoliDays
 * fill the list, whereas SetCountry only stores a value for the next fill, so the tests set their
 * options first and fill last. Records and Outcome turn a fill or its error message into text,
 * which lets a calendar built from a settings value be compared with one built through the
 * setters.
 */
#include <holidaycal/StdDato.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace holidaycal {
namespace {

using ::testing::ElementsAre;
using ::testing::StrEq;
using ::testing::ThrowsMessage;

// Copies the names into a vector, so that a matcher can compare the whole list at once and print
// it on failure.
std::vector<std::string> NativeNames(const THolidayList& list)
{
    return list.NativeNames().ToArray();
}

// Construction does not fill the list, and the Sunday word stays empty until a fill sets it.
TEST(TStdDato, StartsEmptyForDenmarkAndTheCurrentYear)
{
    const TStdDato calendar;
    EXPECT_EQ(calendar.Count(), 0);
    EXPECT_EQ(calendar.Country(), TCountryLocale::Denmark);
    EXPECT_EQ(calendar.Year(), SplitDate(LocalNow()).Year);
    EXPECT_TRUE(calendar.MarkSunday());
    EXPECT_TRUE(calendar.MarkHolidays());
    EXPECT_EQ(calendar.Language(), TLanguage::hdNative);
    EXPECT_EQ(calendar.SundayStr(), "");
    EXPECT_TRUE(calendar.OwnsObjects());
}

TEST(CountryNames, ListsTheCountriesInOrdinalOrder)
{
    EXPECT_THAT(CountryNames.Names,
        ElementsAre("Germany", "Denmark", "Norway", "Sweden", "USA", "Greenland", "France",
            "Finland", "Iceland", "Faroe Islands"));
    EXPECT_EQ(CountryNames[TCountryLocale::Greenland], "Greenland");
    EXPECT_EQ(CountryNames[TCountryLocale::FaroeIslands], "Faroe Islands");
    // An index one past the last country gives an empty name instead of reading beyond the table.
    EXPECT_EQ(CountryNames[static_cast<TCountryLocale>(kCountryCount)], "");
}

// Every Sunday of the year, in date order, before the holidays.
TEST(TStdDato, MarksEverySundayOfTheYearFirst)
{
    struct Case
    {
        std::uint16_t Year;
        int Sundays;
        TSplitDate First, Last;
    };
    // 2012 is a leap year that begins on a Sunday, so 52 weeks after 1 January is 30 December,
    // still in the year, and makes the 53rd Sunday. In 2011 the first is 2 January and the 52nd is
    // 25 December. Years 1 and 9999 are the ends of the accepted range.
    constexpr Case kCases[] = {
        {2012, 53, {2012, 1, 1}, {2012, 12, 30}},
        {2011, 52, {2011, 1, 2}, {2011, 12, 25}},
        {1, 52, {1, 1, 7}, {1, 12, 30}},
        {9999, 52, {9999, 1, 3}, {9999, 12, 26}},
    };
    TStdDato calendar;
    // With holidays off the list holds nothing but Sundays, so the counts and positions below need
    // no allowance for other entries.
    calendar.SetMarkHolidays(false);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.Year);
        calendar.SetYear(c.Year);
        // Stops the test on a wrong count, because the next lines index the first and last
        // expected entries.
        ASSERT_EQ(calendar.Count(), c.Sundays);
        EXPECT_EQ(SplitDate(calendar[0].Date()), c.First);
        EXPECT_EQ(SplitDate(calendar[c.Sundays - 1].Date()), c.Last);
        for (int i = 0; i < calendar.Count(); ++i) {
            EXPECT_EQ(WeekdayIso(calendar[i].Date()), 7);
            // Dates count in days, so entry i must lie exactly 7 * i after the first. This rules
            // out gaps, repeats and a wrong order together.
            EXPECT_EQ(calendar[i].Date(), calendar[0].Date() + 7 * i);
            EXPECT_EQ(calendar[i].NativeName(), "Søndag");
            EXPECT_EQ(calendar[i].EnglishName(), "Sunday");
        }
    }
}

TEST(TStdDato, SetsTheCountrysSundayWordOnEveryFill)
{
    struct Case
    {
        TCountryLocale Country;
        const char* Word;
    };
    constexpr Case kCases[] = {
        {TCountryLocale::Germany, "Sonntag"},
        {TCountryLocale::Denmark, "Søndag"},
        {TCountryLocale::Norway, "Søndag"},
        {TCountryLocale::Sweden, "Söndag"},
        {TCountryLocale::USA, "Sunday"},
        {TCountryLocale::Greenland, "Sapaat"},
        {TCountryLocale::France, "Dimanche"},
    };
    TStdDato calendar;
    // Both kinds of entry are off, so the list stays empty and the test shows that the word is set
    // by the fill itself, not by adding Sundays.
    calendar.SetMarkSunday(false);
    calendar.SetMarkHolidays(false);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.Word);
        calendar.SetCountry(c.Country);
        // The fill is asked for explicitly because writing the country does not cause one.
        calendar.MakeHoliDays(2012);
        EXPECT_EQ(calendar.SundayStr(), c.Word);
        EXPECT_EQ(calendar.Count(), 0);
    }
}

TEST(TStdDato, DenmarkWithSundaysListsSundaysThenHolidays)
{
    TStdDato calendar;
    calendar.SetYear(2012);
    // The 53 Sundays take positions 0 to 52 and the twelve Danish holidays start at 53.
    ASSERT_EQ(calendar.Count(), 53 + 12);
    EXPECT_EQ(calendar[52].NativeName(), "Søndag");
    EXPECT_EQ(calendar[53].NativeName(), "Skærtorsdag");
    // 1 January 2012 is a Sunday as well as New Year's Day. The lookup gives the first record of
    // the day, and Sundays are listed first.
    EXPECT_EQ(calendar.GetHoliDayName(ComposeDate(2012, 1, 1)), "Søndag"); // not "Nytårsdag"
}

TEST(TStdDato, WritingCountryAloneKeepsTheList)
{
    TStdDato calendar;
    calendar.SetMarkSunday(false);
    calendar.SetYear(2012);
    calendar.SetCountry(TCountryLocale::Germany);
    // Still the Danish entry: the new country waits for the next fill, which the call below makes
    // for the year already stored.
    EXPECT_EQ(calendar[0].NativeName(), "Skærtorsdag");
    calendar.MakeHoliDays();
    EXPECT_EQ(calendar[0].NativeName(), "Karfreitag");
}

TEST(TStdDato, MakeHoliDaysForAnotherYearKeepsYear)
{
    TStdDato calendar;
    calendar.SetMarkSunday(false);
    calendar.SetYear(2012);
    // A year passed here is used for this fill only, so from now on the records are of 2020 while
    // Year() says 2012. The checks below depend on that difference.
    calendar.MakeHoliDays(2020);
    EXPECT_EQ(calendar.Year(), 2012);
    EXPECT_EQ(SplitDate(calendar[2].Date()), (TSplitDate {2020, 4, 12})); // Påskedag 2020
    // Zero stands for Year(), which is 2012, and the list has no record of that year. Asking for
    // 2020 by number finds the two December days.
    EXPECT_EQ(calendar.GetHoliDaysInMonth(12, 0)->Count(), 0);
    EXPECT_EQ(calendar.GetHoliDaysInMonth(12, 2020)->Count(), 2);
}

// The full year is used: no 16-bit alias of 2012, and no list for a year out of range.
TEST(TStdDato, RejectsYearsOutsideOneTo9999)
{
    // Cut to its low 16 bits, 67548 would become 2012 and pass as a valid year, so it shows
    // whether the full number is checked. The other values lie just outside the range or at the
    // limits of the types.
    const std::int32_t kYears[] = {0, 10000, 2012 + 65536, 67548, -1, 65535,
        std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()};
    for (const std::int32_t year : kYears) {
        SCOPED_TRACE(year);
        TStdDato calendar;
        calendar.SetCountry(TCountryLocale::Sweden);
        // Fills a good list first, so that the empty list after the failed call shows that the old
        // records were removed.
        calendar.SetYear(2012);
        ASSERT_GT(calendar.Count(), 0);
        EXPECT_THAT(
            [&] { calendar.SetYear(year); }, ThrowsMessage<EConvertError>(StrEq(kBadEncode)));
        // A failed SetYear still changes the calendar: the list is empty, Year() returns the
        // rejected number and the Sunday word is set.
        EXPECT_EQ(calendar.Count(), 0);
        EXPECT_EQ(calendar.Year(), year);
        EXPECT_EQ(calendar.SundayStr(), "Söndag");
        // Zero falls back to Year(), which now holds the rejected year, so these calls fail as
        // well, while an explicit good year still works.
        EXPECT_THAT(
            [&] { calendar.MakeHoliDays(0); }, ThrowsMessage<EConvertError>(StrEq(kBadEncode)));
        EXPECT_THAT(
            [&] { calendar.GetEasterDay(0); }, ThrowsMessage<EConvertError>(StrEq(kBadEncode)));
        EXPECT_EQ(SplitDate(calendar.GetEasterDay(2012)), (TSplitDate {2012, 4, 8}));
        // The year as given, never its low 16 bits, at every door; 0 there means Year().
        if (year == 0)
            continue;
        // Setting a good year makes the calendar usable again. MakeHoliDays with a bad year then
        // empties the list but, unlike SetYear, leaves Year() alone.
        calendar.SetYear(2012);
        EXPECT_THAT(
            [&] { calendar.MakeHoliDays(year); }, ThrowsMessage<EConvertError>(StrEq(kBadEncode)));
        EXPECT_EQ(calendar.Count(), 0);
        EXPECT_EQ(calendar.Year(), 2012);
        EXPECT_THAT(
            [&] { calendar.GetEasterDay(year); }, ThrowsMessage<EConvertError>(StrEq(kBadEncode)));
        EXPECT_THAT([&] { TStdDato(TCalendarSettings {}, year); },
            ThrowsMessage<EConvertError>(StrEq(kBadEncode)));
    }
    TStdDato calendar;
    EXPECT_THAT(
        [&] { calendar.MakeHoliDays(10000); }, ThrowsMessage<EConvertError>(StrEq(kBadEncode)));
}

// The records as the tests compare them: every field a fill writes.
std::vector<std::string> Records(const THolidayList& list)
{
    // Keeps the records in list order, so two fills compare equal only when their order agrees
    // too.
    std::vector<std::string> records;
    for (const THoliDay& h : list) {
        // Present only for a record that is observed in place of another day; that day is then
        // added after "for".
        const auto observed = h.ObservedFor();
        records.push_back(IsoDateText(h.Date()) + " " + h.NativeName() + " / " + h.EnglishName()
            + " [" + h.Region() + "] " + std::string(KindName(h.Kind())) + " "
            + std::string(h.Time()) + (observed ? " for " + IsoDateText(*observed) : ""));
    }
    return records;
}

// The records a fill gives, or the message it fails with.
template <typename Fill> std::vector<std::string> Outcome(Fill fill)
{
    // A conversion error becomes a one-line result, so two fills that fail count as equal when
    // their messages are the same. Other exceptions pass through and fail the test.
    try {
        return fill();
    } catch (const EConvertError& e) {
        return {std::string("failed: ") + e.what()};
    }
}

TEST(TStdDato, FillsFromSettingsAsTheSettersDo)
{
    std::vector<TCalendarSettings> table;
    for (const TCountryLocale country : Countries()) {
        // Besides the country's own regions and areas, this tries no region at all and a code that
        // is not known, so the failing paths are compared as well.
        std::vector<std::string> regions {"", "XX"};
        for (const TRegion& region : Regions(country))
            regions.emplace_back(region.Code);
        for (const TRegion& area : Areas(country))
            regions.emplace_back(area.Code);
        for (const TRules rules : {TRules::Fixed, TRules::Law}) {
            for (const std::string& region : regions) {
                // The last field marks Sundays just for the settings without a region. Both values
                // get covered without doubling the table.
                for (const TKinds kinds : {TKinds(), TKinds::All(), TKinds::None()})
                    table.push_back({country, rules, region, kinds, region.empty()});
            }
        }
    }
    for (const TCalendarSettings& settings : table) {
        SCOPED_TRACE(std::string(CountryCode(settings.Country)) + " " + settings.Region + " "
            + (settings.Rules == TRules::Law ? "law" : "fixed"));
        for (const std::int32_t year : {1, 1971, 2021, 2026, 9999}) {
            // The settings are checked inside the lambda, so a constructor that throws skips that
            // check and is compared by its message alone.
            const auto byValue = Outcome([&] {
                const TStdDato calendar(settings, year);
                EXPECT_EQ(calendar.Settings(), settings);
                return Records(calendar);
            });
            const auto bySetters = Outcome([&] {
                TStdDato calendar;
                calendar.SetCountry(settings.Country);
                calendar.SetRules(settings.Rules);
                calendar.SetRegion(settings.Region);
                calendar.SetKinds(settings.Kinds);
                calendar.SetMarkSunday(settings.MarkSunday);
                // Must follow the other setters, since this call makes the fill that is compared.
                calendar.SetYear(year);
                return Records(calendar);
            });
            ASSERT_EQ(byValue, bySetters) << year;
        }
        // The check alone gives the fill's message, or the region the fill applies.
        try {
            const TRegion* region = CheckSettings(settings);
            // Compares pointers, so the check has to return the very entry FindRegion gives, and
            // null when the settings name no region.
            EXPECT_EQ(region,
                settings.Region.empty() ? nullptr : FindRegion(settings.Country, settings.Region));
        } catch (const EConvertError& e) {
            // When the check refuses the settings, building a calendar from them must fail with
            // the same message.
            EXPECT_EQ(Outcome([&] { return Records(TStdDato(settings, 2026)); }),
                std::vector<std::string> {std::string("failed: ") + e.what()});
        }
    }
}

TEST(CheckSettings, NamesTheCountryFirstThenTheRegionThenTheKinds)
{
    struct Case
    {
        TCalendarSettings Settings;
        const char* Message;
    };
    // Several rows have more than one thing wrong, which fixes the order of the checks. Finland
    // with fixed rules, a region and all kinds breaks three rules, yet the message names the
    // country; Germany with a region and all kinds names the region.
    const Case kCases[] = {
        {{TCountryLocale::Germany, TRules::Law, "XX"}, "Unknown region \"XX\" for Germany"},
        {{TCountryLocale::Denmark, TRules::Law, "BY"},
            "Unknown region \"BY\" for Denmark, which has no regions"},
        {{TCountryLocale::Germany, TRules::Fixed, "DE-BY"},
            "Region \"DE-BY\" needs the law edition: the fixed tables have no regions"},
        {{TCountryLocale::Germany, TRules::Fixed, "DE-BY", TKinds::All()},
            "Region \"DE-BY\" needs the law edition: the fixed tables have no regions"},
        {{TCountryLocale::Sweden, TRules::Fixed, "", TKinds::All()}, kKindsNeedLaw.data()},
        {{TCountryLocale::Finland, TRules::Fixed, "FI-01", TKinds::All()},
            "Country \"Finland\" needs the law edition: the fixed tables do not have it"},
        {{TCountryLocale::Finland, TRules::Law, "FI-02"}, "Unknown region \"FI-02\" for Finland"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.Message);
        EXPECT_THAT(
            [&] { CheckSettings(c.Settings); }, ThrowsMessage<EConvertError>(StrEq(c.Message)));
    }
    // Codes are found without regard to case and without the country prefix, so "by-a" gives
    // DE-BY-A. An accepted setting without a region gives null, and "AX" is another way to write
    // FI-01.
    EXPECT_EQ(CheckSettings({TCountryLocale::Germany, TRules::Law, "by-a"})->Code, "DE-BY-A");
    EXPECT_EQ(CheckSettings({TCountryLocale::Sweden, TRules::Law, "", TKinds::All()}), nullptr);
    EXPECT_EQ(CheckSettings({TCountryLocale::Finland, TRules::Law, "AX"})->Code, "FI-01");
}

TEST(TStdDato, GetEasterDayUsesTheCalendarsYearForZero)
{
    TStdDato calendar;
    // Easter is worked out from the year, not looked up in the list, so it is available with
    // holidays switched off.
    calendar.SetMarkHolidays(false);
    calendar.SetYear(2011);
    EXPECT_EQ(calendar.GetEasterDay(), ComposeDate(2011, 4, 24));
    EXPECT_EQ(calendar.GetEasterDay(2012), ComposeDate(2012, 4, 8));
}

TEST(TStdDato, GetHoliDaysInMonthRefersToTheCalendarsRecords)
{
    TStdDato calendar;
    calendar.SetMarkSunday(false);
    calendar.SetYear(2012);
    const auto december = calendar.GetHoliDaysInMonth(12, 0);
    EXPECT_FALSE(december->OwnsObjects());
    EXPECT_THAT(NativeNames(*december), ElementsAre("Juledag", "2. Juledag"));
    // Equal addresses show that the month list refers to the calendar's own records, here the
    // eleventh Danish entry. Use such a list before the calendar is filled again or destroyed.
    EXPECT_EQ(&(*december)[0], &calendar[10]);
    EXPECT_EQ(calendar.GetHoliDaysInMonth(12, 2012)->Count(), 2);
    struct Case
    {
        std::int32_t Month, Year;
    };
    // None of these is an error. July has no Danish holiday, months outside 1 to 12 match nothing,
    // 2011 is not the filled year, and the last year must not be cut down to 2012.
    constexpr Case kEmpty[] = {
        {7, 0}, {0, 0}, {13, 2012}, {-1, 2012}, {12, 2011}, {12, 2012 + 65536}};
    for (const Case& c : kEmpty) {
        SCOPED_TRACE(std::to_string(c.Month) + "/" + std::to_string(c.Year));
        EXPECT_EQ(calendar.GetHoliDaysInMonth(c.Month, c.Year)->Count(), 0);
    }
}

TEST(TStdDato, GetHoliDayNameFindsTheFirstRecordOfTheDay)
{
    struct Case
    {
        TCountryLocale Country;
        TLanguage Language;
        TDateTime Date;
        const char* Expected;
    };
    const TDateTime christmas = ComposeDate(2012, 12, 25);
    // The time of day is ignored: three quarters into 25 December still finds Juledag, while a
    // quarter of a day before its midnight belongs to the 24th and finds nothing. A value that is
    // not a number gives an empty name instead of an error. The leading space in the German entry
    // is returned unchanged.
    const Case kCases[] = {
        {TCountryLocale::Denmark, TLanguage::hdNative, christmas + 0.75, "Juledag"},
        {TCountryLocale::Denmark, TLanguage::hdEnglish, christmas + 0.75, "Christmas Day"},
        {TCountryLocale::USA, TLanguage::hdEnglish, christmas, "Christmas Day"},
        {TCountryLocale::Denmark, TLanguage::hdNative, christmas - 0.25, ""}, // 24 Dec, 06:00
        {TCountryLocale::Denmark, TLanguage::hdNative, christmas + 2, ""},
        {TCountryLocale::Denmark, TLanguage::hdNative, std::numeric_limits<double>::quiet_NaN(),
            ""},
        {TCountryLocale::Germany, TLanguage::hdEnglish, ComposeDate(2012, 4, 9), " Easter Monday"},
        {TCountryLocale::Denmark, TLanguage::hdEnglish, ComposeDate(2012, 4, 9), "Easter Monday"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(CountryNames[c.Country]) + " " + std::to_string(c.Date));
        TStdDato calendar;
        calendar.SetMarkSunday(false);
        calendar.SetCountry(c.Country);
        calendar.SetLanguage(c.Language);
        calendar.SetYear(2012);
        EXPECT_EQ(calendar.GetHoliDayName(c.Date), c.Expected);
    }
}

TEST(TStdDato, ACountryOutsideTheEnumerationAddsOnlySundays)
{
    TStdDato calendar;
    calendar.SetCountry(TCountryLocale::Germany);
    // This first fill sets the German Sunday word. The second fill, for a country with no name or
    // table, keeps that word, adds the 53 Sundays of 2012 and does not throw.
    calendar.MakeHoliDays(2012);
    calendar.SetCountry(static_cast<TCountryLocale>(200));
    calendar.SetYear(2012);
    EXPECT_EQ(calendar.Count(), 53);
    EXPECT_EQ(calendar.SundayStr(), "Sonntag"); // left as it was
}

} // namespace
} // namespace holidaycal
