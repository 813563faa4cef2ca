/*
 * Checks the regional holidays of the law edition: which records a region adds to its country's
 * list, in which years, on which day when a weekend moves them, and how region codes are looked up
 * and refused. Fill prepares a calendar for one country, region and year; RecordsOn turns one day
 * of it into "native@region" strings, and ExpectDays holds those against table rows. Other tests
 * switch one calendar repeatedly, or sweep long ranges of years for order and duplicates. The last
 * test follows each observed record of the USA back to the holiday it stands for.
 */
#include <holidaycal/Countries.h>
#include <holidaycal/StdDato.h>

#include "ExpectList.h"
#include "RegionExamples.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <utility>

namespace holidaycal {
namespace {

using ::testing::StrEq;
using ::testing::ThrowsMessage;

using test::IsoDate;

// A law-edition calendar of one region and year, without Sunday entries.
void Fill(TStdDato& calendar, TCountryLocale country, std::string region, int year)
{
    // Country, rules and region go in before the year, because SetYear builds the list from what
    // is stored by then. A region that does not fit the country therefore shows up as an
    // EConvertError from SetYear, not from SetRegion.
    calendar.SetCountry(country);
    calendar.SetRules(TRules::Law);
    calendar.SetRegion(std::move(region));
    // The tests compare Count and whole lists of a day's records, so entries for plain Sundays
    // would upset them.
    calendar.SetMarkSunday(false);
    calendar.SetYear(year);
}

// Reads the country from the first two characters, "DE" of "DE-BY". The lookup result is
// dereferenced unchecked, so the code must begin with letters that CountryFromText knows.
TCountryLocale CountryOfCode(std::string_view code)
{
    return *CountryFromText(code.substr(0, 2));
}

// Each example in every form of its code: the code, its aliases, and the part after the dash in
// lower case with the country understood.
TEST(Regions, GiveEveryWorkedExample)
{
    // The records expected are the same for each form, so an alias or a bare code must lead to the
    // same list as the full code.
    for (const test::TRegionExample& example : test::kRegionExamples) {
        const TCountryLocale country = CountryOfCode(example.Code);
        std::vector<std::string> forms {std::string(example.Code)};
        for (const std::string_view alias : example.Aliases)
            forms.emplace_back(alias);
        // Position 3 skips the two country letters and the dash: "DE-BY" gives "BY", then "by"
        // after the loop below, and "FR-971" gives "971".
        std::string bare(example.Code.substr(3));
        for (char& c : bare)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // The bare form names no country, so it can only be resolved because Fill sets the country
        // first.
        forms.push_back(bare);
        // The same country and year without a region, as the yardstick for which records of the
        // regional list are national ones.
        TStdDato national;
        Fill(national, country, "", example.Year);
        // Keyed by date and native name together: a regional record may share its day with a
        // national one, or its name with a national one of another day.
        std::set<std::pair<std::string, std::string>> nationalRecords;
        for (const THoliDay& h : national)
            nationalRecords.emplace(IsoDate(h.Date()), h.NativeName());
        for (const std::string& form : forms) {
            SCOPED_TRACE(form + " " + std::to_string(example.Year));
            TStdDato calendar;
            Fill(calendar, country, form, example.Year);
            // An assertion, not an expectation, because the loop below indexes example.Records
            // with the calendar's own positions and would run past the end if the calendar held
            // more.
            ASSERT_EQ(calendar.Count(), static_cast<int>(example.Records.size()));
            for (int i = 0; i < calendar.Count(); ++i) {
                SCOPED_TRACE(i);
                const THoliDay& h = calendar[i];
                const test::TExampleRecord& e = example.Records[static_cast<std::size_t>(i)];
                EXPECT_EQ(IsoDate(h.Date()), e.Date);
                EXPECT_EQ(h.NativeName(), e.Native);
                EXPECT_EQ(h.EnglishName(), e.English);
                // An example may say outright whether a record is regional. Otherwise a record is
                // regional when the national list has no record with the same date and native
                // name.
                const bool regional = e.Regional.value_or(
                    !nationalRecords.contains({std::string(e.Date), std::string(e.Native)}));
                // A regional record carries the full code whatever form was set, so "by" must
                // still give "DE-BY"; a national record carries an empty region.
                EXPECT_EQ(h.Region(), regional ? example.Code : "");
            }
        }
    }
}

// One row of a table: what the calendar of region Code must hold on one day.
struct TDay
{
    const char* Code;
    // Written as yyyy-mm-dd. The first four characters give the year to build, and the whole text
    // is compared with IsoDate.
    const char* Date;
    const char* Native; // null: no record of the region on that day
    // An empty string, unlike null, asks for a national record: DE-SN on 2017-10-31 with ""
    // expects "Reformationstag@", while DE-SN on 2018-10-31 without it expects
    // "Reformationstag@DE-SN".
    const char* Region = nullptr; // the record's region; null: the code itself
};

// The records of the region on one day, "native@region" each.
std::vector<std::string> RecordsOn(const TDay& day)
{
    const TCountryLocale country = CountryOfCode(day.Code);
    TStdDato calendar;
    // Builds the whole year the date lies in, so "2021-12-23" is looked for in the list of 2021.
    Fill(calendar, country, day.Code, std::stoi(std::string(day.Date).substr(0, 4)));
    std::vector<std::string> records;
    // Keeps the calendar's order, which the check for national records coming first on a shared
    // day depends on.
    for (const THoliDay& h : calendar) {
        if (IsoDate(h.Date()) == day.Date)
            records.push_back(h.NativeName() + "@" + h.Region());
    }
    // Empty when the day has no record at all. National records end in a bare "@", as their region
    // is empty.
    return records;
}

// Checks each row with expectations only, so one wrong row does not hide the rows after it.
void ExpectDays(std::span<const TDay> days)
{
    for (const TDay& day : days) {
        SCOPED_TRACE(std::string(day.Code) + " " + day.Date);
        const std::vector<std::string> records = RecordsOn(day);
        // A null Native rules out regional records only. National ones, ending in "@", may still
        // fall on the day, and a day with no records passes too.
        if (day.Native == nullptr) {
            for (const std::string& r : records)
                EXPECT_THAT(r, ::testing::EndsWith("@")) << "a regional record: " << r;
            // Needed before the code below, which makes a std::string from Native and must not be
            // given null.
            continue;
        }
        // For US-TX on 2026-06-19 this gives "Emancipation Day in Texas@US-TX". Contains lets
        // other records share the day, so a superfluous record is not noticed here; the checks on
        // whole lists are for that.
        const std::string expected =
            std::string(day.Native) + "@" + (day.Region != nullptr ? day.Region : day.Code);
        EXPECT_THAT(records, ::testing::Contains(expected));
    }
}

// Rows with bounds, at the year before the first, the first, the last and the year after.
TEST(Regions, KeepTheYearBoundsOfTheirRows)
{
    // clang-format off
    const TDay kDays[] = {
        {"DE-ST",  "1992-01-06", nullptr},
        {"DE-ST",  "1993-01-06", "Heilige Drei Könige"},
        {"DE-BW",  "1951-01-06", nullptr},
        {"DE-BW",  "1952-01-06", "Heilige Drei Könige"},
        {"DE-BY",  "1948-01-06", nullptr},
        {"DE-BY",  "1949-01-06", "Heilige Drei Könige"},
        {"DE-BE",  "2018-03-08", nullptr},
        {"DE-BE",  "2019-03-08", "Frauentag"},
        {"DE-MV",  "2022-03-08", nullptr},
        {"DE-MV",  "2023-03-08", "Frauentag"},
        {"DE-BE",  "2019-05-08", nullptr},
        {"DE-BE",  "2020-05-08", "75. Jahrestag der Befreiung vom Nationalsozialismus und der Beendigung des Zweiten Weltkriegs in Europa"},
        {"DE-BE",  "2021-05-08", nullptr},
        {"DE-BE",  "2025-05-08", "80. Jahrestag der Befreiung vom Nationalsozialismus und der Beendigung des Zweiten Weltkriegs in Europa"},
        {"DE-BE",  "2028-06-17", "75. Jahrestag des Aufstandes vom 17. Juni 1953"},
        {"DE-BE",  "2029-06-17", nullptr},
        {"DE-BB",  "1990-04-15", nullptr},
        {"DE-BB",  "1991-03-31", "Ostersonntag"},
        {"DE-SN",  "1989-10-31", nullptr},
        {"DE-SN",  "1990-10-31", "Reformationstag"},
        {"DE-SN",  "2016-10-31", "Reformationstag"},
        {"DE-SN",  "2017-10-31", "Reformationstag", ""},  // national that year
        {"DE-SN",  "2018-10-31", "Reformationstag"},
        {"DE-HH",  "2016-10-31", nullptr},
        {"DE-HH",  "2018-10-31", "Reformationstag"},
        {"DE-HE",  "1980-11-19", "Buß- und Bettag"},
        {"DE-HE",  "1981-11-18", "Buß- und Bettag", ""},  // national 1981-1994
        {"DE-HE",  "1995-11-22", nullptr},
        {"DE-SN",  "1994-11-16", "Buß- und Bettag", ""},
        {"DE-SN",  "1995-11-22", "Buß- und Bettag"},
        {"DE-TH",  "2018-09-20", nullptr},
        {"DE-TH",  "2019-09-20", "Weltkindertag"},
        {"FR-57",  "1891-12-26", nullptr},
        {"FR-57",  "1892-12-26", "Saint-Étienne"},
        {"FR-57",  "1892-04-15", nullptr},
        {"FR-57",  "1893-03-31", "Vendredi saint"},
        {"FR-PF",  "1900-04-13", "Vendredi saint"},       // no first year
        {"FR-PF",  "1977-03-05", nullptr},
        {"FR-PF",  "1978-03-05", "Arrivée de l'Évangile"},
        {"FR-PF",  "2025-06-29", "Fête de l'autonomie"},
        {"FR-PF",  "2026-06-29", nullptr},
        {"FR-PF",  "2025-11-20", nullptr},
        {"FR-PF",  "2026-11-20", "Matāri'i"},
        {"FR-NC",  "1952-09-24", nullptr},
        {"FR-NC",  "2003-09-24", "Fête de la prise de possession"},
        {"FR-NC",  "2004-09-24", "Fête de la Citoyenneté"},
        {"FR-MF",  "2011-05-27", nullptr},
        {"FR-MF",  "2012-05-27", "Abolition de l'esclavage"},
        {"FR-974", "1982-12-20", nullptr},
        {"FR-974", "1983-12-20", "Abolition de l'esclavage"},
        {"FR-971", "1983-05-27", nullptr},
        {"FR-971", "1984-05-27", "Abolition de l'esclavage"},
        {"US-CA",  "2000-03-31", nullptr},
        {"US-CA",  "2001-03-31", "Cesar Chavez Day"},
        {"US-CA",  "2003-03-31", "Cesar Chavez Day"},
        {"US-CA",  "2004-03-31", nullptr},
        {"US-CA",  "2005-03-31", nullptr},
        {"US-CA",  "2006-03-31", "Cesar Chavez Day"},
        {"US-CA",  "2009-02-12", "Lincoln's Birthday"},
        {"US-CA",  "2010-02-12", nullptr},
        {"US-VA",  "2020-01-17", "Lee–Jackson Day"},
        {"US-VA",  "2021-01-15", nullptr},
        {"US-VA",  "2019-11-05", nullptr},
        {"US-VA",  "2020-11-03", "Election Day"},
        {"US-NY",  "2013-11-05", nullptr},                // even years only until 2014
        {"US-NY",  "2014-11-04", "Election Day"},
        {"US-NY",  "2015-11-03", "Election Day"},
        {"US-KY",  "2024-11-05", "Presidential Election Day"},
        {"US-KY",  "2026-11-03", nullptr},
        {"US-DC",  "2006-04-17", nullptr},
        {"US-DC",  "2007-04-16", "Emancipation Day"},
        {"US-DC",  "2012-01-20", nullptr},
        {"US-DC",  "2013-01-21", "Inauguration Day (observed)"},
        {"US-DC",  "2017-01-20", "Inauguration Day"},
        {"US-PR",  "2014-01-13", "Natalicio de Eugenio María de Hostos"},
        {"US-PR",  "2015-01-12", nullptr},
        {"US-PR",  "2017-03-02", nullptr},
        {"US-PR",  "2018-03-02", "Día de la Ciudadanía Americana"},
        {"US-PR",  "2016-07-25", "Día de la Constitución del Estado Libre Asociado de Puerto Rico"},
        {"US-PR",  "2017-07-25", nullptr},
        {"US-PR",  "2020-07-25", nullptr},
        {"US-PR",  "2020-07-27", nullptr},
        {"US-PR",  "2021-07-26", "Día de la Constitución del Estado Libre Asociado de Puerto Rico (observado)"},
        {"US-PR",  "2021-07-27", "Natalicio de José Celso Barbosa"},
        {"US-PR",  "2025-07-25", "Día de la Constitución del Estado Libre Asociado de Puerto Rico"},
        {"US-PR",  "2026-07-25", "Día de la Constitución del Estado Libre Asociado de Puerto Rico"},
        {"US-HI",  "2007-11-06", nullptr},                // odd year
        {"US-HI",  "2006-11-07", "Election Day"},
        {"US-WA",  "2013-11-29", "Day After Thanksgiving"},
        {"US-WA",  "2014-11-28", "Native American Heritage Day"},
        {"US-NV",  "1999-10-29", nullptr},
        {"US-NV",  "2000-10-27", "Nevada Day"},
        {"US-UT",  "2025-06-16", "Juneteenth National Freedom Day"},
        {"US-UT",  "2024-06-17", nullptr},
        // The day after Thanksgiving is no 4th Friday when 1 November is a Friday.
        {"US-NV",  "2024-11-22", nullptr},
        {"US-NV",  "2024-11-29", "Family Day"},
    };
    // clang-format on
    ExpectDays(kDays);
}

// Each weekend rule on both sides of its first year and at the year's end; region records on the
// day of a national one, and those that a national record already is.
TEST(Regions, MoveTheirWeekendDaysByTheRegionsRule)
{
    // clang-format off
    const TDay kDays[] = {
        // Saturday to Friday from 1960, Sunday to Monday from 1954.
        {"US-VA",  "1952-01-18", nullptr},                 // Saturday 19 January 1952
        {"US-VA",  "1958-01-20", "Lee–Jackson Day (observed)"},
        {"US-VA",  "1963-01-18", "Lee–Jackson Day (observed)"},
        {"US-DC",  "2011-04-15", "Emancipation Day (observed)"},
        {"US-DC",  "2023-04-17", "Emancipation Day (observed)"},
        // Sunday only.
        {"US-PR",  "2026-03-23", "Día de la Abolición de la Esclavitud (observado)"},
        {"US-PR",  "2026-07-24", nullptr},                 // Saturday 25 July stays
        {"US-NY",  "2022-02-11", nullptr},                 // Saturday 12 February stays
        // Hawaii's Kamehameha Day from 2011.
        {"US-HI",  "2005-06-10", nullptr},
        {"US-HI",  "2011-06-10", "Kamehameha Day (observed)"},
        // The eve rule: Friday to Thursday, Saturday and Sunday to Friday, within the year.
        {"US-NC",  "2021-12-23", "Christmas Eve (observed)"},
        {"US-NC",  "2022-12-23", "Christmas Eve (observed)"},
        {"US-NC",  "2023-12-22", "Christmas Eve (observed)"},
        {"US-KY",  "2023-12-29", "New Year's Eve (observed)"},
        {"US-MI",  "2022-12-30", "New Year's Eve (observed)"},
        {"US-NC",  "2012-12-24", nullptr},                 // before its first year
        // North Carolina's 26 December: Monday to Tuesday, Saturday and Sunday to Monday.
        {"US-NC",  "2022-12-27", "Day After Christmas (observed)"},
        {"US-NC",  "2026-12-28", "Day After Christmas (observed)"},
        {"US-NC",  "2021-12-27", "Day After Christmas (observed)"},
        // No weekday at all.
        {"US-TX",  "2026-12-25", "Christmas Day", ""},
        {"US-TX",  "2026-12-28", nullptr},
        {"US-WI",  "2023-12-29", nullptr},
        // Region records on a national record's day: both, national first.
        {"US-TX",  "2026-06-19", "Emancipation Day in Texas"},
        {"US-TX",  "2026-06-19", "Juneteenth National Independence Day", ""},
        {"US-DC",  "2013-01-21", "Birthday of Martin Luther King, Jr.", ""},
        {"FR-973", "2019-06-10", "Abolition de l'esclavage"},
        // A region record that a national one already is: Puerto Rico's Columbus Day on the
        // federal 2nd Monday, and its Sunday moved onto it.
        {"US-PR",  "1981-10-12", "Columbus Day", ""},
        {"US-PR",  "1975-10-12", "Día de la Raza"},
    };
    // clang-format on
    ExpectDays(kDays);
    // One record each on those two days.
    EXPECT_EQ(RecordsOn({"US-PR", "1981-10-12", ""}).size(), 1u);
    // RecordsOn reads only Code and Date, so the empty Native is just a filler. 12 October 1975
    // was a Sunday; its move to Monday the 13th meets the national Columbus Day, and the exact
    // comparison shows that no second record is added there.
    EXPECT_EQ(RecordsOn({"US-PR", "1975-10-13", ""}), std::vector<std::string> {"Columbus Day@"});
    // National first on a shared day.
    EXPECT_THAT(RecordsOn({"US-TX", "2026-06-19", ""}),
        ::testing::ElementsAre(
            "Juneteenth National Independence Day@", "Emancipation Day in Texas@US-TX"));
}

// FindRegion matches in any case, by full code, bare code, alias or whole name, and only within
// the country given.
TEST(Regions, TakeEveryFormOfTheirCodes)
{
    struct Case
    {
        TCountryLocale Country;
        const char* Text;
        const char* Code; // null: none
    };
    // The same text can succeed for one country and fail for another: "01" is a region of Finland
    // but not of Iceland. A prefix of another country is refused, as "DE-BY" is for the USA, and
    // part of a name is not enough: "Åland Islands" matches, "Åland" does not.
    const Case kCases[] = {
        {TCountryLocale::Germany, "DE-BY", "DE-BY"},
        {TCountryLocale::Germany, "de-by", "DE-BY"},
        {TCountryLocale::Germany, "by", "DE-BY"},
        {TCountryLocale::Germany, "Th", "DE-TH"},
        {TCountryLocale::France, "FR-67", "FR-6AE"},
        {TCountryLocale::France, "68", "FR-6AE"},
        {TCountryLocale::France, "6ae", "FR-6AE"},
        {TCountryLocale::France, "fr-gp", "FR-971"},
        {TCountryLocale::France, "RE", "FR-974"},
        {TCountryLocale::France, "GY", nullptr}, // Guyana, not Guiana
        {TCountryLocale::France, "FR-75", nullptr},
        {TCountryLocale::USA, "us-pr", "US-PR"},
        {TCountryLocale::USA, "UM", nullptr},
        {TCountryLocale::USA, "DE-BY", nullptr},
        {TCountryLocale::Germany, "US-CA", nullptr},
        {TCountryLocale::Germany, "", nullptr},
        {TCountryLocale::Germany, "-BY", nullptr},
        {TCountryLocale::Germany, "DE-", nullptr},
        {TCountryLocale::Denmark, "84", nullptr},
        {TCountryLocale::Finland, "FI-01", "FI-01"},
        {TCountryLocale::Finland, "01", "FI-01"},
        {TCountryLocale::Finland, "ax", "FI-01"},
        {TCountryLocale::Finland, "FI-AX", "FI-01"},
        {TCountryLocale::Finland, "Landskapet Åland", "FI-01"},
        {TCountryLocale::Finland, "Åland Islands", "FI-01"},
        {TCountryLocale::Finland, "AHVENANMAAN maakunta", "FI-01"},
        {TCountryLocale::Finland, "FI-02", nullptr}, // no day of its own
        {TCountryLocale::Finland, "Åland", nullptr},
        {TCountryLocale::Sweden, "AX", nullptr},
        {TCountryLocale::France, "Ahvenanmaan maakunta", nullptr},
        {TCountryLocale::Iceland, "01", nullptr},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.Text);
        // Gives a null pointer when nothing matches, which is the expected result for the rows
        // whose Code is null.
        const TRegion* region = FindRegion(c.Country, c.Text);
        if (c.Code == nullptr)
            EXPECT_EQ(region, nullptr);
        else
            EXPECT_EQ(region != nullptr ? region->Code : "(none)", c.Code);
    }
    // The sizes are pinned, so a region added to or taken from a list has to be changed here as
    // well.
    EXPECT_EQ(Regions(TCountryLocale::Germany).size(), 16u);
    EXPECT_EQ(Regions(TCountryLocale::France).size(), 13u);
    EXPECT_EQ(Regions(TCountryLocale::USA).size(), 56u);
    EXPECT_EQ(Regions(TCountryLocale::Finland).size(), 1u);
    // For these countries any region text must fail, as "84" does for Denmark in the table above.
    for (const auto country :
        {TCountryLocale::Denmark, TCountryLocale::Norway, TCountryLocale::Sweden,
            TCountryLocale::Greenland, TCountryLocale::Iceland, TCountryLocale::FaroeIslands})
        EXPECT_TRUE(Regions(country).empty());
    // Reading index 1 pins the order of the German list along with the two names.
    EXPECT_EQ(Regions(TCountryLocale::Germany)[1].NativeName, "Bayern");
    EXPECT_EQ(Regions(TCountryLocale::Germany)[1].EnglishName, "Bavaria");
}

// A region that does not fit is accepted by the setter and reported when the list is built. The
// failed build leaves the calendar empty but usable, and building again fails with the same
// message.
TEST(Regions, FailLikeABadYear)
{
    struct Case
    {
        TCountryLocale Country;
        TRules Rules;
        const char* Region;
        // The whole text of the exception, compared by StrEq and not as a part.
        const char* Message;
    };
    // The order of the two checks shows in the last row: Denmark has no regions and "XX" is
    // unknown, yet under the fixed rules the message is about the edition. The unknown region is
    // reported only under the law rules.
    const Case kCases[] = {
        {TCountryLocale::Germany, TRules::Law, "XX", "Unknown region \"XX\" for Germany"},
        {TCountryLocale::Germany, TRules::Law, "FR-57", "Unknown region \"FR-57\" for Germany"},
        {TCountryLocale::USA, TRules::Law, "by", "Unknown region \"by\" for USA"},
        {TCountryLocale::Denmark, TRules::Law, "84",
            "Unknown region \"84\" for Denmark, which has no regions"},
        {TCountryLocale::Germany, TRules::Fixed, "DE-BY",
            "Region \"DE-BY\" needs the law edition: the fixed tables have no regions"},
        {TCountryLocale::Denmark, TRules::Fixed, "XX",
            "Region \"XX\" needs the law edition: the fixed tables have no regions"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.Region);
        TStdDato calendar;
        // Starts from a good Norwegian list for 2026, so that the failure has records to clear.
        calendar.SetCountry(TCountryLocale::Norway);
        calendar.SetRules(TRules::Law);
        calendar.SetYear(2026);
        calendar.SetCountry(c.Country);
        calendar.SetRules(c.Rules);
        calendar.SetRegion(c.Region); // only stored
        // Shows that storing the bad region has not emptied the list, so that the zero count
        // further down is the work of the failed build.
        ASSERT_GT(calendar.Count(), 0);
        EXPECT_THAT(
            [&] { calendar.MakeHoliDays(); }, ThrowsMessage<EConvertError>(StrEq(c.Message)));
        // Records of the earlier settings must not remain, as they would pass for the holidays of
        // the new country.
        EXPECT_EQ(calendar.Count(), 0);
        // The Sunday name follows the new country although its list could not be built. The table
        // holds only Germany, the USA and Denmark, so the last branch is the Danish name.
        EXPECT_EQ(calendar.SundayStr(),
            std::string(calendar.Country() == TCountryLocale::Germany ? "Sonntag"
                    : calendar.Country() == TCountryLocale::USA       ? "Sunday"
                                                                      : "Søndag"));
        // 2026 is the year already set, yet the call must try to build again and throw, not return
        // early because the year is unchanged.
        EXPECT_THAT(
            [&] { calendar.SetYear(2026); }, ThrowsMessage<EConvertError>(StrEq(c.Message)));
    }
}

// One calendar switched back and forth gives what a new one gives each time.
TEST(Regions, FollowEachSwitchOnOneCalendar)
{
    struct Step
    {
        TCountryLocale Country;
        TRules Rules;
        const char* Region;
        int Year;
    };
    // The order of the steps matters, as each one starts from what the step before left behind.
    // "57" is valid for France and then fails for Germany, and the next step must recover from
    // that with "BY". The fixed edition of the USA comes between two regions and needs an empty
    // region itself.
    const Step kSteps[] = {
        {TCountryLocale::Germany, TRules::Law, "BY", 2026},
        {TCountryLocale::Germany, TRules::Law, "", 2026},
        {TCountryLocale::Germany, TRules::Law, "BE", 2020},
        {TCountryLocale::France, TRules::Law, "57", 2026},
        {TCountryLocale::Germany, TRules::Law, "57", 2026}, // fails: no such German state
        {TCountryLocale::Germany, TRules::Law, "BY", 1954},
        {TCountryLocale::USA, TRules::Law, "PR", 2026},
        {TCountryLocale::USA, TRules::Fixed, "", 2026},
        {TCountryLocale::USA, TRules::Law, "TX", 2026},
    };
    // This calendar lives through all the steps, while fresh below is new for each one and serves
    // as the reference.
    TStdDato calendar;
    calendar.SetMarkSunday(false);
    for (const Step& step : kSteps) {
        SCOPED_TRACE(std::string(CountryNames[step.Country]) + " " + step.Region);
        TStdDato fresh;
        fresh.SetMarkSunday(false);
        // Between these calls the long-lived calendar holds mixed settings, for example the USA
        // with Germany's "BY" left from the step before. The setters must accept that, since they
        // are called outside the try block and an exception would end the test.
        for (TStdDato* c : {&calendar, &fresh}) {
            c->SetCountry(step.Country);
            c->SetRules(step.Rules);
            c->SetRegion(step.Region);
        }
        // The new calendar decides whether the step is one that fails, so the table needs no
        // column for it.
        bool failed = false;
        try {
            fresh.SetYear(step.Year);
        } catch (const EConvertError&) {
            failed = true;
        }
        if (failed) {
            EXPECT_THROW(calendar.SetYear(step.Year), EConvertError);
            // There are no lists to compare after a failure. The shared calendar keeps its failed
            // state on purpose, as the next step has to work from there.
            continue;
        }
        // The first two steps differ only in the region, "BY" and then none, both in 2026. The
        // list must be built anew all the same, or Bavaria's own records would remain.
        calendar.SetYear(step.Year);
        // Asserted, because the loop uses the same index in both calendars.
        ASSERT_EQ(calendar.Count(), fresh.Count());
        for (int i = 0; i < calendar.Count(); ++i) {
            EXPECT_EQ(calendar[i].NativeName(), fresh[i].NativeName());
            EXPECT_EQ(calendar[i].Date(), fresh[i].Date());
            EXPECT_EQ(calendar[i].Region(), fresh[i].Region());
        }
    }
}

// Over every code and year: dates in order and in the year, no record twice, a region record
// never a national record again; in Germany and France no two region records on one day.
TEST(Regions, NeverRepeatANationalRecord)
{
    for (const TCountryLocale country :
        {TCountryLocale::Germany, TCountryLocale::France, TCountryLocale::USA}) {
        // Decides two things: the range of years, and whether two regional records may share a
        // day. They may in the USA.
        const bool europe = country != TCountryLocale::USA;
        TStdDato calendar;
        calendar.SetCountry(country);
        calendar.SetRules(TRules::Law);
        calendar.SetMarkSunday(false);
        for (const TRegion& region : Regions(country)) {
            calendar.SetRegion(std::string(region.Code));
            // With the 16 German and 13 French regions this makes 29 times 9999, or 289,971 lists;
            // the 56 regions of the USA over 351 years add 19,656.
            const int first = europe ? 1 : 1850;
            const int last = europe ? 9999 : 2200;
            for (int year = first; year <= last; ++year) {
                calendar.SetYear(year);
                // Both sets start empty for each year, as the rules against repeats apply within
                // one list.
                std::set<std::pair<double, std::string>> seen;
                std::set<double> regionalDays;
                // Dates count in days, so this lies more than two million years before day zero
                // and the first record of a year passes the order check.
                double previous = -1e9;
                for (const THoliDay& h : calendar) {
                    ASSERT_EQ(SplitDate(h.Date()).Year, year) << region.Code;
                    // Equal dates are allowed, since a national and a regional record can share a
                    // day, as on 19 June 2026 in Texas.
                    ASSERT_GE(h.Date(), previous) << region.Code << " " << year;
                    previous = h.Date();
                    // Date and English name make up the key, whatever the region, so a regional
                    // record that repeats a national one fails the insertion just as a true double
                    // does.
                    ASSERT_TRUE(seen.emplace(h.Date(), h.EnglishName()).second)
                        << region.Code << " " << year << " " << h.EnglishName();
                    // Only regional records enter this set; a national record on the same day is
                    // no conflict.
                    if (europe && !h.Region().empty()) {
                        ASSERT_TRUE(regionalDays.insert(h.Date()).second)
                            << region.Code << " " << year;
                    }
                }
            }
        }
    }
}

// Without a region nothing changes, and no record names one.
TEST(Regions, LeaveTheNationalListsAlone)
{
    // Casting the counter relies on the enumerators running from 0 to kCountryCount - 1 without
    // gaps.
    for (int c = 0; c < kCountryCount; ++c) {
        for (const TRules rules : {TRules::Fixed, TRules::Law}) {
            // Not every country has a fixed table. Those without one are checked under the law
            // rules only.
            if (rules == TRules::Fixed && !HasDesignedTable(static_cast<TCountryLocale>(c)))
                continue;
            TStdDato calendar;
            calendar.SetCountry(static_cast<TCountryLocale>(c));
            calendar.SetRules(rules);
            calendar.SetYear(2026);
            for (const THoliDay& h : calendar)
                EXPECT_EQ(h.Region(), "");
        }
    }
}

} // namespace
} // namespace holidaycal

namespace holidaycal {
namespace {

// Each observed record names the day of its holiday: a record of the same English name a few
// days off, in its own year's list (the year before or after too). Arkansas's Christmas Eve on a
// Friday is observed on the Thursday, as Christmas Day takes the Friday.
TEST(ObservedFor, NamesTheHolidayEachObservedRecordStandsFor)
{
    // The leading blank belongs to the suffix, so cutting it off leaves the bare name:
    // "Lee–Jackson Day (observed)" becomes "Lee–Jackson Day".
    constexpr std::string_view kObserved = " (observed)";
    // The empty entry stands for the nation without a region and comes before the region codes.
    std::vector<std::string> regions {""};
    for (const TRegion& region : Regions(TCountryLocale::USA))
        regions.emplace_back(region.Code);
    // Counts the observed records over all lists, so that the test cannot pass by finding none.
    int observed = 0;
    for (const std::string& region : regions) {
        SCOPED_TRACE(region);
        const TCalendarSettings settings {TCountryLocale::USA, TRules::Law, region, {}, false};
        // Every year for the nation; the regions' rules all begin after 1800.
        const int first = region.empty() ? kFirstYear : 1800;
        const int last = region.empty() ? kLastYear : 2200;
        TStdDato calendar(settings, first);
        // A second calendar with the same settings, because the holiday may lie in another year.
        // Calling SetYear on the first one inside the loop would rebuild the list being walked.
        TStdDato holidays(settings, first);
        for (int year = first; year <= last; ++year) {
            calendar.SetYear(year);
            for (const THoliDay& h : calendar) {
                const bool named = h.EnglishName().ends_with(kObserved);
                // Holds both ways: a record with the suffix must have a date in ObservedFor, and
                // one without it must have none. That also makes the dereference below valid.
                ASSERT_EQ(named, h.ObservedFor().has_value())
                    << IsoDate(h.Date()) << h.EnglishName();
                if (!named)
                    continue;
                ++observed;
                const TDateTime day = *h.ObservedFor();
                ASSERT_LE(std::abs(day - h.Date()), 3) << IsoDate(h.Date());
                const std::string holiday(
                    h.EnglishName().substr(0, h.EnglishName().size() - kObserved.size()));
                // This can differ from the record's own year. 1 January 2022 was a Saturday, so
                // its observed record of 31 December 2021 stands in the list of 2021 but points
                // into 2022.
                const int holidayYear = SplitDate(day).Year;
                // No list can be built past kLastYear, so the only holiday accepted there is
                // checked by name and date instead. 1 January 10000 is a Saturday, and its date is
                // reached by adding one day to the last date.
                if (holidayYear > kLastYear) { // 1 January 10000, observed on 31 December 9999
                    EXPECT_EQ(holiday, "New Year's Day");
                    EXPECT_EQ(day, ComposeDate(kLastYear, 12, 31) + 1);
                    continue;
                }
                holidays.SetYear(holidayYear);
                bool found = false;
                for (const THoliDay& own : holidays) {
                    // Date and name must both match, and the record found must not itself be an
                    // observed one, so an observed record cannot vouch for another.
                    found = found
                        || (own.Date() == day && own.EnglishName() == holiday
                            && !own.ObservedFor());
                }
                ASSERT_TRUE(found) << IsoDate(h.Date()) << " " << holiday << " " << IsoDate(day);
            }
        }
    }
    // A floor, not an exact count: it fails if the suffix or the observed rules vanish, and leaves
    // room for rules to be added.
    EXPECT_GT(observed, 10'000);
}

} // namespace
} // namespace holidaycal
