// Finland (with Åland), Iceland and the Faroe Islands: the rows at their year bounds, and the
// fixed edition, which has no table of them. Their worked examples are in KindExamples.h and
// RegionExamples.h.
#include <holidaycal/StdDato.h>
#include <holidaycal/WorkCalendar.h>

#include "ExpectList.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace holidaycal {
namespace {

using C = TCountryLocale;
using K = THolidayKind;
using test::IsoDate;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StrEq;
using ::testing::ThrowsMessage;

// The days of a code's ("FI", "FI-01") records of the kind and native name in a year, every kind
// listed.
std::vector<std::string> DaysOf(std::string_view code, int year, K kind, std::string_view native)
{
    // The order matters: SetSettings comes before SetYear, which fills the list from the settings
    // stored by then. Each call builds its own calendar, so nothing carries over from one row of
    // the table to the next.
    TStdDato calendar;
    // The first two characters pick the country and the whole code names the region: "FI-01" gives
    // Finland with region "FI-01", while "FI" gives Finland with no region and so lists only its
    // country-wide rows. The result of CountryFromText is dereferenced unchecked, so a code in the
    // table must start with a known country.
    calendar.SetSettings({.Country = *CountryFromText(code.substr(0, 2)),
        .Rules = TRules::Law,
        .Region = code.size() > 2 ? std::string(code) : std::string(),
        .Kinds = TKinds::All(),
        .MarkSunday = false});
    // This call fills the list; a year outside 1 to 9999 would throw here.
    calendar.SetYear(year);
    std::vector<std::string> days;
    for (const THoliDay& h : calendar) {
        // The name alone is not enough, because one native name can belong to rows of different
        // kinds. "Jouluaatto" is a de facto day from 2005 and a bank day from 2021, and each has
        // to be checked against its own first year.
        if (h.Kind() == kind && h.NativeName() == native)
            days.push_back(IsoDate(h.Date()));
    }
    // The dates are in list order, and the vector is empty when no record matches, which is what
    // the rows with {} expect.
    return days;
}

// Each row in the last year before it and its first year, and where it ends, its last year and
// the year after; a row that replaces another on another day shows both sides of the change.
TEST(LawOnlyCountries, StartAndEndRowsInTheirYears)
{
    // One expectation: a code, a year, a kind and a name, with the dates they must give. Moving
    // days are written out as plain dates. Easter 1973 is 22 April, so the Saturday form of
    // Ascension Day falls 34 days later on 26 May; Easter 1992 is 19 April, so the Thursday form
    // falls 39 days later on 28 May.
    struct Case
    {
        // Either a country code or a country and region code, in the two forms DaysOf can split.
        const char* Code;
        int Year;
        K Kind;
        const char* Native;
        // ISO dates with a four-digit year, so year 1 is written "0001-12-24". Empty means that
        // the row must not be listed in that year.
        std::vector<std::string> Days;
    };
    // clang-format off
    const Case kCases[] = {
        {"FI",    1972, K::Public,  "Loppiainen",                           {"1972-01-06"}},
        {"FI",    1973, K::Public,  "Loppiainen",                           {"1973-01-06"}},  // a Saturday
        {"FI",    1991, K::Public,  "Loppiainen",                           {"1991-01-12"}},
        {"FI",    1992, K::Public,  "Loppiainen",                           {"1992-01-06"}},
        {"FI",    1954, K::Public,  "Marian ilmestyspäivä",                 {"1954-03-25"}},
        {"FI",    1955, K::Public,  "Marian ilmestyspäivä",                 {}},
        {"FI",    1943, K::Public,  "Vappu",                                {}},
        {"FI",    1944, K::Public,  "Vappu",                                {"1944-05-01"}},
        {"FI",    1972, K::Public,  "Kristuksen taivaaseenastumisen päivä", {}},
        {"FI",    1973, K::Public,  "Kristuksen taivaaseenastumisen päivä", {"1973-05-26"}},
        {"FI",    1991, K::Public,  "Kristuksen taivaaseenastumisen päivä", {"1991-05-04"}},
        {"FI",    1992, K::Public,  "Kristuksen taivaaseenastumisen päivä", {}},
        {"FI",    1972, K::Public,  "Helatorstai",                          {"1972-05-11"}},
        {"FI",    1973, K::Public,  "Helatorstai",                          {}},
        {"FI",    1991, K::Public,  "Helatorstai",                          {}},
        {"FI",    1992, K::Public,  "Helatorstai",                          {"1992-05-28"}},
        {"FI",    1972, K::Public,  "Helluntain valmistuspäivä",            {}},
        {"FI",    1973, K::Public,  "Helluntain valmistuspäivä",            {"1973-06-09"}},
        {"FI",    1991, K::Public,  "Helluntain valmistuspäivä",            {"1991-05-18"}},
        {"FI",    1992, K::Public,  "Helluntain valmistuspäivä",            {}},
        {"FI",    1972, K::Public,  "Toinen helluntaipäivä",                {"1972-05-22"}},
        {"FI",    1973, K::Public,  "Toinen helluntaipäivä",                {}},
        {"FI",    1954, K::Public,  "Juhannuspäivä",                        {"1954-06-24"}},
        {"FI",    1955, K::Public,  "Juhannuspäivä",                        {"1955-06-25"}},
        {"FI",    1954, K::Public,  "Pyhäinmiestenpäivä",                   {"1954-11-01"}},
        {"FI",    1955, K::Public,  "Pyhäinmiestenpäivä",                   {}},
        {"FI",    1954, K::Public,  "Pyhäinpäivä",                          {}},
        {"FI",    1955, K::Public,  "Pyhäinpäivä",                          {"1955-11-05"}},
        {"FI",    1936, K::Public,  "Itsenäisyyspäivä",                     {}},
        {"FI",    1937, K::Public,  "Itsenäisyyspäivä",                     {"1937-12-06"}},
        {"FI",    9999, K::Public,  "Helatorstai",                          {"9999-05-06"}},
        {"FI-01", 1975, K::Public,  "Ålands självstyrelsedag",              {}},
        {"FI-01", 1976, K::Public,  "Ålands självstyrelsedag",              {"1976-06-09"}},
        {"FI",    1976, K::Public,  "Ålands självstyrelsedag",              {}},  // Åland's only
        {"FI",    2004, K::Defacto, "Juhannusaatto",                        {}},
        {"FI",    2005, K::Defacto, "Juhannusaatto",                        {"2005-06-24"}},
        {"FI",    2004, K::Defacto, "Jouluaatto",                           {}},
        {"FI",    2005, K::Defacto, "Jouluaatto",                           {"2005-12-24"}},
        {"FI",    2023, K::Bank,    "Juhannusaatto",                        {}},
        {"FI",    2024, K::Bank,    "Juhannusaatto",                        {"2024-06-21"}},
        {"FI",    2020, K::Bank,    "Jouluaatto",                           {}},
        {"FI",    2021, K::Bank,    "Jouluaatto",                           {"2021-12-24"}},
        {"IS",    1971, K::Public,  "Sumardagurinn fyrsti",                 {}},
        {"IS",    1972, K::Public,  "Sumardagurinn fyrsti",                 {"1972-04-20"}},
        {"IS",    2024, K::Public,  "Sumardagurinn fyrsti",                 {"2024-04-25"}},  // 18 April a Thursday
        {"IS",    1965, K::Public,  "Verkalýðsdagurinn",                    {}},
        {"IS",    1966, K::Public,  "Verkalýðsdagurinn",                    {"1966-05-01"}},
        {"IS",    1971, K::Public,  "Þjóðhátíðardagurinn",                  {}},
        {"IS",    1972, K::Public,  "Þjóðhátíðardagurinn",                  {"1972-06-17"}},
        {"IS",    1982, K::Public,  "Frídagur verslunarmanna",              {}},
        {"IS",    1983, K::Public,  "Frídagur verslunarmanna",              {"1983-08-01"}},
        {"IS",    1971, K::Half,    "Aðfangadagur",                         {}},
        {"IS",    1972, K::Half,    "Aðfangadagur",                         {"1972-12-24"}},
        {"IS",    1971, K::Half,    "Gamlársdagur",                         {}},
        {"IS",    1972, K::Half,    "Gamlársdagur",                         {"1972-12-31"}},
        {"IS",    2024, K::Bank,    "Gamlársdagur",                         {}},
        {"IS",    2025, K::Bank,    "Gamlársdagur",                         {"2025-12-31"}},
        {"FO",    1685, K::Public,  "Dýri biðidagur",                       {}},
        {"FO",    1686, K::Public,  "Dýri biðidagur",                       {"1686-05-10"}},
        {"FO",    2023, K::Public,  "Dýri biðidagur",                       {"2023-05-05"}},  // kept here
        {"FO",    1996, K::Defacto, "Ólavsøkudagur",                        {}},
        {"FO",    1997, K::Defacto, "Ólavsøkudagur",                        {"1997-07-29"}},
        {"FO",    1996, K::Half,    "Ólavsøkuaftan",                        {}},
        {"FO",    1997, K::Half,    "Ólavsøkuaftan",                        {"1997-07-28"}},
        {"FO",    2021, K::Half,    "Flaggdagur",                           {}},
        {"FO",    2022, K::Half,    "Flaggdagur",                           {"2022-04-25"}},
        {"FO",    1,    K::Defacto, "Jólaaftan",                            {"0001-12-24"}},
        {"FO",    9999, K::Defacto, "Nýggjársaftan",                        {"9999-12-31"}},
    };
    // clang-format on
    for (const Case& c : kCases) {
        // Names the failing row, for example "FI 1973 Helatorstai". The kind is not part of it, so
        // where a name has several kinds the year tells the rows apart.
        SCOPED_TRACE(std::string(c.Code) + " " + std::to_string(c.Year) + " " + c.Native);
        // Comparing the whole vector also catches a day listed twice, not just a missing or
        // misplaced one. The check is not fatal, so the remaining rows still run.
        EXPECT_EQ(DaysOf(c.Code, c.Year, c.Kind, c.Native), c.Days);
    }
}

// Iceland's First Day of Summer on Maundy Thursday: both, the older church holiday first.
TEST(LawOnlyCountries, KeepTheTableOrderOnASharedDay)
{
    // In 2011 Easter is 24 April, which puts Maundy Thursday on the 21st. 18 April is a Monday, so
    // the first Thursday after it is the 21st too. This constructor takes the year along with the
    // settings and fills the list at once.
    TStdDato calendar({.Country = C::Iceland, .Rules = TRules::Law, .MarkSunday = false}, 2011);
    std::vector<std::string> onTheDay;
    for (const THoliDay& h : calendar) {
        if (IsoDate(h.Date()) == "2011-04-21")
            onTheDay.push_back(h.NativeName());
    }
    // ElementsAre checks the order as well as the names. Both records have the same date, so
    // sorting by date cannot settle which comes first.
    EXPECT_THAT(onTheDay, ElementsAre("Skírdagur", "Sumardagurinn fyrsti"));
}

// They exist by law only: the fixed edition's next fill fails with its own message, after
// clearing the list and setting the Sunday word, and the law edition then lists them again.
TEST(LawOnlyCountries, FailUnderTheFixedTables)
{
    // A country with the exact text of its failure and the Sunday word that must be in place after
    // it.
    struct Case
    {
        C Country;
        const char* Message;
        const char* Sunday;
    };
    const Case kCases[] = {
        {C::Finland, "Country \"Finland\" needs the law edition: the fixed tables do not have it",
            "Sunnuntai"},
        {C::Iceland, "Country \"Iceland\" needs the law edition: the fixed tables do not have it",
            "Sunnudagur"},
        {C::FaroeIslands,
            "Country \"Faroe Islands\" needs the law edition: the fixed tables do not have it",
            "Sunnudagur"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.Message);
        // HasDesignedTable tells whether the fixed edition has a table for the country, so the
        // answer here has to agree with the failures below.
        EXPECT_FALSE(HasDesignedTable(c.Country));
        // Sundays stay marked here. 2026 has 52 of them, so a count above 52 proves that holidays
        // were listed too. The check is fatal because the later count of 0 means something only if
        // the list was filled before.
        TStdDato calendar({.Country = c.Country, .Rules = TRules::Law}, 2026);
        ASSERT_GT(calendar.Count(), 52);
        calendar.SetRules(TRules::Fixed); // stored only
        EXPECT_GT(calendar.Count(), 52);
        // The failure comes from the fill, not from SetRules, so code that switches the edition
        // has to expect the exception at its next MakeHoliDays or SetYear.
        EXPECT_THAT(
            [&] { calendar.MakeHoliDays(2026); }, ThrowsMessage<EConvertError>(StrEq(c.Message)));
        // The old law list must not survive the failed fill, or a caller that catches the
        // exception would read it as the fixed edition's result.
        EXPECT_EQ(calendar.Count(), 0);
        EXPECT_EQ(calendar.SundayStr(), c.Sunday);
        // Rules is left out, and the default is the fixed edition, so naming the country alone is
        // enough to fail. CheckSettings reports it without a calendar or a year.
        EXPECT_THAT([&] { CheckSettings({.Country = c.Country}); },
            ThrowsMessage<EConvertError>(StrEq(c.Message)));
        // Before a region's or the kinds' failure, which would point at the wrong fix.
        EXPECT_THAT(
            [&] {
                CheckSettings({.Country = c.Country, .Region = "FI-01", .Kinds = TKinds::All()});
            },
            ThrowsMessage<EConvertError>(StrEq(c.Message)));
        // The work calendar refuses the same settings with the same message, already in its
        // constructor.
        EXPECT_THAT([&] { TWorkCalendar work({.Country = c.Country}); },
            ThrowsMessage<EConvertError>(StrEq(c.Message)));
        // A bad year is still the first failure.
        EXPECT_THAT(
            [&] { calendar.MakeHoliDays(10000); }, ThrowsMessage<EConvertError>(StrEq(kBadEncode)));
        // Shows that a failed calendar can be used again: once the edition is back to law, the
        // next fill works. The year is passed explicitly, since the call before it was given
        // 10000.
        calendar.SetRules(TRules::Law);
        calendar.SetMarkSunday(false);
        calendar.MakeHoliDays(2026);
        // With Sundays off, the count is of holidays alone.
        EXPECT_GT(calendar.Count(), 10);
    }
    // The counterpart: these seven countries do have a fixed table, and the name is printed
    // because the loop sets no trace.
    for (const C designed :
        {C::Germany, C::Denmark, C::Norway, C::Sweden, C::USA, C::Greenland, C::France})
        EXPECT_TRUE(HasDesignedTable(designed)) << CountryNames[designed];
    // One past the last country must give false instead of reading beyond a table.
    EXPECT_FALSE(HasDesignedTable(static_cast<C>(kCountryCount)));
}

// Only Finland has a region; the other two have none, and Åland's own day is its only row.
TEST(LawOnlyCountries, HaveTheirRegions)
{
    // Fatal, because the next checks read element 0.
    ASSERT_EQ(Regions(C::Finland).size(), 1u);
    EXPECT_EQ(Regions(C::Finland)[0].Code, "FI-01");
    EXPECT_EQ(Regions(C::Finland)[0].NativeName, "Landskapet Åland");
    EXPECT_EQ(Regions(C::Finland)[0].EnglishName, "Åland Islands");
    EXPECT_THAT(Regions(C::Iceland), IsEmpty());
    EXPECT_THAT(Regions(C::FaroeIslands), IsEmpty());
    // Areas are a separate list from regions, so their absence needs its own check.
    EXPECT_THAT(Areas(C::Finland), IsEmpty());
    // The law edition is set so that the check gets past the missing fixed table and reaches the
    // region. The message quotes the code as given and says that the country has no regions at
    // all.
    EXPECT_THAT(
        [] { TStdDato({.Country = C::Iceland, .Rules = TRules::Law, .Region = "01"}, 2026); },
        ThrowsMessage<EConvertError>(
            StrEq("Unknown region \"01\" for Iceland, which has no regions")));
}

} // namespace
} // namespace holidaycal
