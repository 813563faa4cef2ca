/*
 * Checks the counting, stepping and explaining of working days against figures worked out by hand
 * and against a slow day-by-day reference. Fixed tables cover known years, ranges and refusals,
 * while seeded random ranges and a sweep over weekends compare the calendar with TReference, which
 * looks up one day at a time. Ranges include both ends, and a range given backwards counts
 * negative. The closing tests query const calendars, including one with its own closures and extra
 * working days.
 */
#include <holidaycal/StdDato.h>
#include <holidaycal/WorkCalendar.h>

#include "ExpectList.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <random>
#include <set>
#include <string>

namespace holidaycal {
namespace {

using ::testing::StrEq;
using ::testing::ThrowsMessage;

using test::Day;

// Weekends are sets of ISO weekdays, 1 for Monday to 7 for Sunday; the default is Saturday and
// Sunday.
const TWeekend kSaturdaySunday {};
const TWeekend kFridaySaturday {5, 6};
const TWeekend kSundayOnly {7};
const TWeekend kNoWeekend = TWeekend::None();

// Counted by hand from each list's dates and weekdays, not by the calendar.
TEST(WorkCalendar, CountsTheWorkingDaysOfWholeYears)
{
    struct Case
    {
        TCountryLocale Country;
        const char* Region;
        TWeekend Weekend;
        int Year;
        std::int64_t Expected;
    };
    // 2026 has 365 days and starts and ends on a Thursday, so every other weekday comes 52 times.
    // With Sunday alone off, 365 - 52 = 313 days remain, and 302 leaves 11 holidays on them. With
    // no weekend, Sweden's 352 leaves 13.
    const Case kCases[] = {
        // 2026: 261 weekdays, less the holidays on them.
        {TCountryLocale::Germany, "DE-BY", kSaturdaySunday, 2026, 252},
        {TCountryLocale::Germany, "DE-BE", kSaturdaySunday, 2026, 254}, // 8 March is a Sunday
        {TCountryLocale::France, "FR-57", kSaturdaySunday, 2026, 251},
        {TCountryLocale::USA, "US-TX", kSaturdaySunday, 2026, 245}, // observed 3 July included
        {TCountryLocale::Sweden, "", kSaturdaySunday, 2026, 254},
        // Other weekends: the holidays on the other weekdays count as days off as well.
        {TCountryLocale::Germany, "DE-BY", kSundayOnly, 2026, 302},
        {TCountryLocale::USA, "US-TX", kFridaySaturday, 2026, 249},
        {TCountryLocale::Sweden, "", kNoWeekend, 2026, 352},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(CountryNames[c.Country]) + " " + c.Region);
        TWorkCalendar work(c.Country, c.Region, TRules::Law, c.Weekend);
        EXPECT_EQ(work.CountWorkingDays(Day(c.Year, 1, 1), Day(c.Year, 12, 31)), c.Expected);
        // The same days with the ends swapped must give the same count with its sign turned.
        EXPECT_EQ(work.CountWorkingDays(Day(c.Year, 12, 31), Day(c.Year, 1, 1)), -c.Expected);
    }
}

// The kinds that count as days off, counted by hand from the weekdays of each list's days: 2026
// has 261 weekdays, 2025 too.
TEST(WorkCalendar, CountsTheKindsThatAreOff)
{
    using K = THolidayKind;
    // A default set holds the public kind only, and With returns an extended copy, so the sets
    // below build on it without changing it.
    const TKinds publicOnly;
    const TKinds eves = publicOnly.With(K::Defacto);
    const TKinds allButHalf =
        publicOnly.With(K::Local).With(K::Defacto).With(K::Closure).With(K::Bank);
    struct Case
    {
        TCountryLocale Country;
        const char* Region;
        TKinds Off;
        int Year;
        std::int64_t Expected;
    };
    // The Swedish rows follow from 261 - 7 = 254 for public holidays, 254 - 3 = 251 with the eves
    // and 251 - 5 = 246 with the half days. Adding the bank kind to those changes nothing, since a
    // day already off is not taken twice.
    const Case kCases[] = {
        // Sweden 2026: 7 public holidays on weekdays; the three eves (Thu 24 and 31 Dec, Fri
        // 19 Jun) by custom; five half days; the bank days fall on the eves.
        {TCountryLocale::Sweden, "", publicOnly, 2026, 254},
        {TCountryLocale::Sweden, "", eves, 2026, 251},
        {TCountryLocale::Sweden, "", eves.With(K::Half), 2026, 246},
        {TCountryLocale::Sweden, "", TKinds::All(), 2026, 246},
        {TCountryLocale::Sweden, "", publicOnly.With(K::Bank), 2026, 251},
        // Bavaria 2025: 11 public holidays on weekdays; Friday 8 and 15 August are local days.
        {TCountryLocale::Germany, "DE-BY", publicOnly, 2025, 250},
        {TCountryLocale::Germany, "DE-BY", publicOnly.With(K::Local), 2025, 248},
        {TCountryLocale::Germany, "DE-BY-KATH", publicOnly, 2025, 249}, // Mariä Himmelfahrt
        {TCountryLocale::Germany, "DE-BY-KATH", publicOnly.With(K::Local), 2025, 248},
        {TCountryLocale::Germany, "DE-BY-A", publicOnly, 2025, 248}, // Augsburg: both
        // Heiligabend and Silvester 2025 are Wednesday half days: working days unless counted.
        {TCountryLocale::Germany, "DE-BY-A", allButHalf, 2025, 248},
        {TCountryLocale::Germany, "DE-BY-A", TKinds::All(), 2025, 246},
        {TCountryLocale::Germany, "", publicOnly, 2025, 252},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(
            std::string(CountryNames[c.Country]) + " " + c.Region + " " + std::to_string(c.Year));
        TWorkCalendar work(c.Country, c.Region, TRules::Law, {}, c.Off);
        EXPECT_EQ(work.CountWorkingDays(Day(c.Year, 1, 1), Day(c.Year, 12, 31)), c.Expected);
    }
    // Widening the kinds affects both answers: the eve stops being a working day, and its name is
    // listed. The default calendar further down still works on that date.
    TWorkCalendar eve(TCountryLocale::Sweden, "", TRules::Law, {}, eves);
    EXPECT_FALSE(eve.IsWorkingDay(Day(2026, 12, 24)));
    EXPECT_THAT(eve.HolidayNames(Day(2026, 12, 24)), ::testing::ElementsAre("Julafton"));
    EXPECT_TRUE(TWorkCalendar(TCountryLocale::Sweden).IsWorkingDay(Day(2026, 12, 24)));
    // Kinds other than the default go with the law rules only, and the constructor itself refuses
    // the combination, before any query.
    EXPECT_THAT([] { TWorkCalendar(TCountryLocale::Sweden, "", TRules::Fixed, {}, TKinds::All()); },
        ThrowsMessage<EConvertError>(StrEq(std::string(kKindsNeedLaw))));
}

TEST(WorkCalendar, CountsRangesAcrossYearsAndAtTheEdges)
{
    struct Case
    {
        TCountryLocale Country;
        const char* Region;
        // First may lie after Last; the count then turns negative.
        TDateTime First, Last;
        std::int64_t Expected;
    };
    // For the American rows, 29 June 2026 is a Monday and 4 July a Saturday. Friday 3 July is off
    // as the observed day, which leaves Monday to Thursday, 4 days. The fractions 0.75 and 0.25
    // are times of day and must be dropped before counting.
    const Case kCases[] = {
        // 29-31 Dec, 2 Jan, 5 Jan, 7-9 Jan: 1 and 6 January are Bavarian holidays.
        {TCountryLocale::Germany, "BY", Day(2025, 12, 29), Day(2026, 1, 9), 8},
        {TCountryLocale::Germany, "BY", Day(2026, 1, 9), Day(2025, 12, 29), -8},
        {TCountryLocale::Germany, "BY", Day(2026, 1, 6), Day(2026, 1, 6), 0},
        {TCountryLocale::Germany, "", Day(2026, 1, 6), Day(2026, 1, 6), 1},
        // 0001-01-01 was a Monday and New Year's Day: Tuesday to Friday.
        {TCountryLocale::Denmark, "", Day(1, 1, 1), Day(1, 1, 7), 4},
        // 27-31 December 9999, Monday to Friday.
        {TCountryLocale::Denmark, "", Day(9999, 12, 25), Day(9999, 12, 31), 5},
        // The observed Friday of a Saturday Independence Day is off.
        {TCountryLocale::USA, "", Day(2026, 6, 29), Day(2026, 7, 5), 4},
        // A time of day changes nothing.
        {TCountryLocale::USA, "", Day(2026, 6, 29) + 0.75, Day(2026, 7, 5) + 0.25, 4},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(CountryNames[c.Country]) + " " + std::to_string(c.First));
        TWorkCalendar work(c.Country, c.Region);
        EXPECT_EQ(work.CountWorkingDays(c.First, c.Last), c.Expected);
    }
    TWorkCalendar denmark(TCountryLocale::Denmark);
    // Every working day from the first day to the last, and the same again from what it kept.
    const std::int64_t all = denmark.CountWorkingDays(Day(1, 1, 1), Day(9999, 12, 31));
    // A rough bracket, not an exact figure: the calendar spans 3,652,059 days, of which five
    // sevenths, about 2,608,600, are weekdays. Holidays must bring that below 2.6 million, while a
    // result under 2.4 million would mean more than 20 weekdays lost per year.
    EXPECT_GT(all, 2'400'000);
    EXPECT_LT(all, 2'600'000);
    EXPECT_EQ(denmark.CountWorkingDays(Day(1, 1, 1), Day(9999, 12, 31)), all);
    // Whole centuries are added at once: the same as year by year, and across a century's edge.
    TWorkCalendar byYears(TCountryLocale::Denmark);
    // Adds up ranges of one year each on a second calendar, so no earlier answer for the whole
    // span can be reused. The years meet without overlap, as both ends of a range count.
    std::int64_t sum = 0;
    for (int year = 1; year <= 9999; ++year)
        sum += byYears.CountWorkingDays(Day(year, 1, 1), Day(year, 12, 31));
    EXPECT_EQ(sum, all);
    // The span covers the end of 1999, and the two parts meet between 31 December 1999 and 1
    // January 2000, so no day is missed or counted twice.
    EXPECT_EQ(denmark.CountWorkingDays(Day(1899, 12, 31), Day(2101, 1, 1)),
        byYears.CountWorkingDays(Day(1899, 12, 31), Day(1999, 12, 31))
            + byYears.CountWorkingDays(Day(2000, 1, 1), Day(2101, 1, 1)));
    EXPECT_EQ(denmark.CountWorkingDays(Day(9999, 12, 31), Day(1, 1, 1)), -all);
}

TEST(WorkCalendar, AddsWorkingDays)
{
    struct Case
    {
        TCountryLocale Country;
        const char* Region;
        TDateTime From;
        // Working days to move, negative for backwards. Zero keeps a working day and otherwise
        // goes forward to the next one: Saturday 16 May 2026 becomes Monday 18 May.
        std::int64_t N;
        TDateTime Expected;
    };
    // The start is never counted as a step. From the holiday 1 January 2026, 252 steps use up the
    // whole Bavarian working year and end on 31 December. From 31 December 2025, 253 steps go one
    // further: 1 January 2027 is a Friday holiday and a weekend follows, so the step lands on
    // Monday 4 January.
    const Case kCases[] = {
        {TCountryLocale::Germany, "BY", Day(2026, 5, 13), 1, Day(2026, 5, 15)}, // over Ascension
        {TCountryLocale::Germany, "BY", Day(2026, 5, 13), 2, Day(2026, 5, 18)},
        {TCountryLocale::Germany, "BY", Day(2026, 5, 15), -1, Day(2026, 5, 13)},
        {TCountryLocale::Germany, "BY", Day(2026, 5, 16), 0, Day(2026, 5, 18)}, // a Saturday
        {TCountryLocale::Germany, "BY", Day(2026, 5, 13), 0, Day(2026, 5, 13)},
        {TCountryLocale::Germany, "BY", Day(2025, 12, 31), 1, Day(2026, 1, 2)},
        {TCountryLocale::Germany, "BY", Day(2026, 1, 2), -1, Day(2025, 12, 31)},
        {TCountryLocale::Germany, "BY", Day(2026, 1, 1), 252, Day(2026, 12, 31)},
        {TCountryLocale::Germany, "BY", Day(2025, 12, 31), 253, Day(2027, 1, 4)},
        {TCountryLocale::USA, "", Day(2026, 7, 2), 1, Day(2026, 7, 6)}, // the observed 3 July
        {TCountryLocale::Denmark, "", Day(9999, 12, 30), 1, Day(9999, 12, 31)},
        {TCountryLocale::Denmark, "", Day(1, 1, 2), -1, Day(1, 1, 1) + 0}, // a holiday is skipped
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::to_string(c.From) + " " + std::to_string(c.N));
        TWorkCalendar work(c.Country, c.Region);
        // Picks out the one Danish row that goes backwards. It has to throw, so its Expected value
        // is not compared.
        if (c.Country == TCountryLocale::Denmark && c.N < 0) {
            // 0001-01-01 is New Year's Day: no working day lies before 2 January.
            EXPECT_THAT([&] { work.AddWorkingDays(c.From, c.N); },
                ThrowsMessage<EConvertError>(StrEq(kBadEncode)));
            continue;
        }
        EXPECT_EQ(work.AddWorkingDays(c.From, c.N), c.Expected);
    }
    // Steps that would leave the calendar must throw instead of stopping at its edge. From
    // Wednesday 3 January of year 1, one step back reaches Tuesday, and a second finds only New
    // Year's Day. Three million steps exceed the working days of all 9999 years. The lowest 64-bit
    // number is included because it has no positive counterpart, so simply negating it would
    // overflow.
    TWorkCalendar denmark(TCountryLocale::Denmark);
    for (const auto& [from, n] :
        {std::pair(Day(9999, 12, 31), std::int64_t {1}), std::pair(Day(1, 1, 3), std::int64_t {-2}),
            std::pair(Day(2026, 1, 1), std::int64_t {3'000'000}),
            std::pair(Day(2026, 1, 1), std::int64_t {-3'000'000}),
            std::pair(Day(2026, 5, 13), std::numeric_limits<std::int64_t>::min()),
            std::pair(Day(2026, 5, 13), std::numeric_limits<std::int64_t>::max()),
            std::pair(Day(1, 1, 1), TWorkCalendar::kMostWorkingDays + 1),
            std::pair(Day(9999, 12, 31), -TWorkCalendar::kMostWorkingDays - 1)}) {
        SCOPED_TRACE(n);
        EXPECT_THAT([&] { denmark.AddWorkingDays(from, n); },
            ThrowsMessage<EConvertError>(StrEq(kBadEncode)));
    }
}

// Across centuries and the whole calendar: n working days on from a day lands on the n-th
// working day that the count finds after it, either way.
TEST(WorkCalendar, AddsWorkingDaysAcrossCenturies)
{
    // A Friday and Saturday weekend makes Sundays working days and lets observed Fridays fall on
    // days that are off anyway.
    TWorkCalendar work(TCountryLocale::USA, "", TRules::Law, kFridaySaturday);
    const std::pair<TDateTime, TDateTime> kSpans[] = {
        {Day(1, 1, 1), Day(9999, 12, 31)},
        {Day(99, 12, 31), Day(201, 1, 1)},
        {Day(1899, 12, 28), Day(2101, 1, 5)},
        {Day(2026, 5, 13), Day(9998, 6, 30)},
    };
    for (const auto& [first, last] : kSpans) {
        SCOPED_TRACE(std::to_string(first) + ".." + std::to_string(last));
        // The working days nearest inside each end.
        TDateTime a = first, b = last;
        // Both ends must be working days for the round trip: steps land only on working days, so a
        // start on a day off could never be reached again from the other end.
        while (!work.IsWorkingDay(a))
            ++a;
        while (!work.IsWorkingDay(b))
            --b;
        // The count includes both ends, while stepping leaves out its start. Two neighbouring
        // working days count 2 but lie 1 step apart, hence the subtraction.
        const std::int64_t between = work.CountWorkingDays(a, b) - 1; // b counted, a not
        EXPECT_EQ(work.AddWorkingDays(a, between), b);
        EXPECT_EQ(work.AddWorkingDays(b, -between), a);
        // One step fewer must reach the working day just before b, which catches a stepper that is
        // right only at the ends of the span.
        EXPECT_EQ(work.AddWorkingDays(a, between - 1), work.AddWorkingDays(b, -1));
    }
}

TEST(WorkCalendar, FindsTheLongWeekendsAndBridgeDays)
{
    TWorkCalendar bavaria(TCountryLocale::Germany, "DE-BY");
    const TLongWeekends year = bavaria.LongWeekends(2026);
    // Copied into tuples so that whole lists can be compared and printed on failure.
    std::vector<std::tuple<TDateTime, TDateTime, int>> runs;
    for (const TDayOffRun& r : year.Runs)
        runs.emplace_back(r.First, r.Last, r.Length);
    // A run is an unbroken stretch of at least three days off, so ordinary two-day weekends are
    // left out. Good Friday to Easter Monday, 3 to 6 April, makes 4.
    EXPECT_THAT(runs,
        ::testing::ElementsAre(std::tuple(Day(2026, 4, 3), Day(2026, 4, 6), 4),
            std::tuple(Day(2026, 5, 1), Day(2026, 5, 3), 3),
            std::tuple(Day(2026, 5, 23), Day(2026, 5, 25), 3),
            std::tuple(Day(2026, 12, 25), Day(2026, 12, 27), 3)));
    std::vector<std::pair<TDateTime, int>> bridges;
    for (const TBridgeDay& b : year.Bridges)
        bridges.emplace_back(b.Day, b.Length);
    // A bridge day is a working day with a day off on either side, and its length is the stretch
    // gained by taking that day alone. Friday 2 January joins New Year's Day to the weekend, 1 to
    // 4 January, giving 4. Monday 5 January joins the same weekend to the holiday on the 6th,
    // again 4; the two are not added together.
    EXPECT_THAT(bridges,
        ::testing::ElementsAre(std::pair(Day(2026, 1, 2), 4), std::pair(Day(2026, 1, 5), 4),
            std::pair(Day(2026, 5, 15), 4), std::pair(Day(2026, 6, 5), 4)));
    // A run across the year's end belongs to both years: 25-28 December 2025 is Thursday to
    // Sunday; 2020/2021 in the USA: Friday 1 January 2021 to Sunday 3 January.
    const TLongWeekends before = bavaria.LongWeekends(2025);
    // Stops the test here when nothing was found, because back() on an empty vector is undefined.
    ASSERT_FALSE(before.Runs.empty());
    EXPECT_EQ(before.Runs.back().First, Day(2025, 12, 25));
    EXPECT_EQ(before.Runs.back().Length, 4);
    TWorkCalendar usa(TCountryLocale::USA);
    const TLongWeekends y2020 = usa.LongWeekends(2020);
    const TLongWeekends y2021 = usa.LongWeekends(2021);
    EXPECT_EQ(y2021.Runs.front().First, Day(2021, 1, 1));
    EXPECT_EQ(y2021.Runs.front().Length, 3);
    // Thursday 31 December 2020 is a working day, so the run that starts on 1 January does not
    // reach back into 2020, and Christmas stays the last run of that year.
    EXPECT_EQ(y2020.Runs.back().Last, Day(2020, 12, 27)); // Christmas 25-27 December 2020
    // Years after 9999 are refused with the same error as dates outside the calendar.
    EXPECT_THAT([&] { usa.LongWeekends(10000); }, ThrowsMessage<EConvertError>(StrEq(kBadEncode)));
}

TEST(WorkCalendar, TellsWhatMakesADayOff)
{
    // The region may be given without its country prefix and in lower case.
    TWorkCalendar texas(TCountryLocale::USA, "tx");
    EXPECT_FALSE(texas.IsWorkingDay(Day(2026, 6, 19)));
    // Two holidays on one date are both named, in this order.
    EXPECT_THAT(texas.HolidayNames(Day(2026, 6, 19)),
        ::testing::ElementsAre(
            "Juneteenth National Independence Day", "Emancipation Day in Texas"));
    EXPECT_FALSE(texas.IsWorkingDay(Day(2026, 6, 20))); // a Saturday
    // A weekend makes the day off without giving it a name, so an empty list of names does not
    // mean a working day.
    EXPECT_TRUE(texas.HolidayNames(Day(2026, 6, 20)).empty());
    EXPECT_TRUE(texas.IsWorkingDay(Day(2026, 6, 18)));
    TWorkCalendar sweden(TCountryLocale::Sweden, "", TRules::Law, kNoWeekend);
    EXPECT_TRUE(sweden.IsWorkingDay(Day(2026, 6, 21))); // a Sunday, and no weekend
    // 17 May 2026 is a Sunday: the holiday is named even though the weekend already takes the day.
    // The second argument selects the language of the names.
    EXPECT_THAT(
        TWorkCalendar(TCountryLocale::Norway).HolidayNames(Day(2026, 5, 17), TLanguage::hdEnglish),
        ::testing::ElementsAre("Constitution Day"));
}

TEST(WorkCalendar, RefusesWhatItCannotCount)
{
    // A weekend of all seven days would leave nothing to count or step to, so it is refused at
    // construction.
    EXPECT_THAT(
        [] {
            TWorkCalendar(TCountryLocale::Germany, "", TRules::Law, {1, 2, 3, 4, 5, 6, 7});
        },
        ThrowsMessage<EConvertError>(StrEq(std::string(kNoWorkingDay))));
    EXPECT_THAT([] { TWorkCalendar(TCountryLocale::Germany, "XX"); },
        ThrowsMessage<EConvertError>(StrEq("Unknown region \"XX\" for Germany")));
    // Regions, like additional kinds, need the law rules.
    EXPECT_THAT([] { TWorkCalendar(TCountryLocale::Germany, "BY", TRules::Fixed); },
        ThrowsMessage<EConvertError>(::testing::HasSubstr("needs the law edition")));
    TWorkCalendar work(TCountryLocale::France);
    // The days just outside either end, and NaN. Every ordered comparison with NaN is false, so a
    // check that only asks whether the date is too low or too high would let it pass.
    for (const double date : {Day(1, 1, 1) - 1, Day(9999, 12, 31) + 1, std::nan("")}) {
        SCOPED_TRACE(date);
        EXPECT_THAT(
            [&] { work.IsWorkingDay(date); }, ThrowsMessage<EConvertError>(StrEq(kBadEncode)));
        // The other end is a valid date, so the refusal can only come from the first argument.
        EXPECT_THAT([&] { work.CountWorkingDays(date, Day(2026, 1, 1)); },
            ThrowsMessage<EConvertError>(StrEq(kBadEncode)));
        EXPECT_THAT(
            [&] { work.AddWorkingDays(date, 1); }, ThrowsMessage<EConvertError>(StrEq(kBadEncode)));
    }
}

// The reference: day by day, from the calendar's own lists and the weekday.
class TReference
{
public:
    // Sets up the law rules and the region once. The year is chosen later, by Working, when a day
    // in it is first asked for.
    TReference(TCountryLocale country, std::string region, TWeekend weekend)
        : FWeekend(weekend)
    {
        FCalendar.SetCountry(country);
        FCalendar.SetRules(TRules::Law);
        FCalendar.SetRegion(std::move(region));
        // Sundays must be off only through FWeekend; otherwise a weekend without Sunday could not
        // be checked.
        FCalendar.SetMarkSunday(false);
    }
    // Tells whether a day number is a working day. The holidays of its year are read from the
    // calendar on the first question and kept, so walking through a range reads each year's list
    // once.
    bool Working(std::int32_t day)
    {
        const int year = SplitDate(day).Year;
        // Creates an empty set for a year not seen before. The reference stays valid, as entries
        // of a std::map do not move.
        auto& holidays = FHolidays[year];
        if (holidays.empty()) {
            FCalendar.SetYear(year);
            holidays.insert(-1); // marks the year as read
            for (const THoliDay& h : FCalendar)
                holidays.insert(static_cast<std::int32_t>(h.Date()));
        }
        // Weekend and holiday are tested separately, so a holiday on a weekend takes the day only
        // once.
        return !FWeekend.Contains(WeekdayIso(day)) && !holidays.contains(day);
    }

private:
    TStdDato FCalendar;
    TWeekend FWeekend;
    // Day numbers of the holidays, by year.
    std::map<int, std::set<std::int32_t>> FHolidays;
};

TEST(WorkCalendar, EqualsADayByDayCount)
{
    struct Setting
    {
        TCountryLocale Country;
        const char* Region;
        TWeekend Weekend;
    };
    const Setting kSettings[] = {
        {TCountryLocale::Germany, "BY", kSaturdaySunday},
        {TCountryLocale::USA, "NC", kSaturdaySunday},
        {TCountryLocale::USA, "", kFridaySaturday},
        {TCountryLocale::France, "974", kSundayOnly},
        {TCountryLocale::Denmark, "", kNoWeekend},
    };
    // A fixed seed repeats the same ranges on each run with the same standard library, so a
    // failure can be reproduced.
    std::mt19937 random(20261222);
    for (const Setting& s : kSettings) {
        SCOPED_TRACE(std::string(CountryNames[s.Country]) + " " + s.Region);
        TWorkCalendar work(s.Country, s.Region, TRules::Law, s.Weekend);
        TReference reference(s.Country, s.Region, s.Weekend);
        // Ranges up to two years long, many near year ends, some at the ends of time.
        std::uniform_int_distribution<std::int32_t> anyDay(
            static_cast<std::int32_t>(Day(1, 1, 1)), static_cast<std::int32_t>(Day(9999, 12, 31)));
        std::uniform_int_distribution<std::int32_t> span(-730, 730);
        for (int i = 0; i < 600; ++i) {
            // Every third start falls between 20 December and 8 January of the years from 1990 on.
            // For i = 39 that is 20 December 2029 plus 19 days, 8 January 2030. The other starts
            // are spread over the whole calendar.
            std::int32_t first = i % 3 == 0
                ? static_cast<std::int32_t>(Day(1990 + i % 40, 12, 20)) + i % 20
                : anyDay(random);
            std::int32_t last = first + span(random);
            const auto lo = static_cast<std::int32_t>(Day(1, 1, 1));
            const auto hi = static_cast<std::int32_t>(Day(9999, 12, 31));
            // A start near either end of the calendar can push last outside it, where the count
            // would throw, so it is pulled back to the nearest valid day.
            last = std::clamp(last, lo, hi);
            // Counts upwards from the earlier end whatever the direction; the sign is set
            // afterwards.
            std::int64_t expected = 0;
            for (std::int32_t d = std::min(first, last); d <= std::max(first, last); ++d)
                expected += reference.Working(d) ? 1 : 0;
            if (last < first)
                expected = -expected;
            ASSERT_EQ(work.CountWorkingDays(first, last), expected) << first << ".." << last;
            // N working days on, and back, against stepping one day at a time.
            const std::int64_t n = span(random) % 40;
            std::int32_t day = first;
            std::int64_t left = n == 0 ? 0 : (n > 0 ? n : -n);
            bool inRange = true;
            // Zero steps still move a day off forward to the next working day, and may run past
            // the end of the calendar while looking for one.
            if (n == 0) {
                while (inRange && !reference.Working(day))
                    inRange = ++day <= hi;
            }
            while (inRange && left > 0) {
                day += n > 0 ? 1 : -1;
                // The range is checked before the reference is asked, because the reference can
                // only answer for days inside the calendar.
                inRange = day >= lo && day <= hi;
                // Only working days use up a step, so the loop ends exactly on the n-th one.
                if (inRange && reference.Working(day))
                    --left;
            }
            // When the walk left the calendar there is no day to compare, and the calendar has to
            // throw as well.
            if (inRange)
                ASSERT_EQ(work.AddWorkingDays(first, n), day) << first << " " << n;
            else
                EXPECT_THROW(work.AddWorkingDays(first, n), EConvertError);
        }
    }
}

// Every weekend that leaves a working day, in years whose 1 January is a working day or not:
// the runs with a day in the year and its bridge days, against the day-by-day reference.
TEST(WorkCalendar, FindsLongWeekendsAsTheDayByDayListsDo)
{
    for (const TCountryLocale country : {TCountryLocale::USA, TCountryLocale::France}) {
        // Each bit of days stands for one weekday, from 0 for no weekend to 126. The value 127
        // would take all seven days, which the constructor refuses and for which the searches
        // below would find no working day to stop at.
        for (int days = 0; days < 127; ++days) {
            TWeekend weekend = TWeekend::None();
            for (int d = 0; d < 7; ++d) {
                // Bit 0 is Monday, as ISO weekdays start at 1. For days = 96, bits 5 and 6 are set
                // and give weekdays 6 and 7, Saturday and Sunday.
                if ((days >> d & 1) != 0)
                    weekend = weekend.With(d + 1);
            }
            SCOPED_TRACE(std::string(CountryNames[country]) + " weekend " + std::to_string(days));
            TWorkCalendar work(country, "", TRules::Law, weekend);
            TReference reference(country, "", weekend);
            const auto off = [&](std::int32_t day) { return !reference.Working(day); };
            for (const int year : {1865, 1866, 1867, 2021, 2026}) {
                const auto jan1 = static_cast<std::int32_t>(Day(year, 1, 1));
                const auto dec31 = static_cast<std::int32_t>(Day(year, 12, 31));
                std::vector<std::tuple<TDateTime, TDateTime, int>> runs, expectedRuns;
                std::vector<std::pair<TDateTime, int>> bridges, expectedBridges;
                for (std::int32_t day = jan1; day <= dec31; ++day) {
                    // Finds the first day of each run inside the year. 1 January is let in even if
                    // the day before is off, since a run coming over from the old year belongs to
                    // this year too.
                    if (off(day) && (day == jan1 || !off(day - 1))) {
                        std::int32_t first = day, last = day;
                        // Goes back only for a run that was already under way on 1 January; for
                        // the others the day before is a working day.
                        while (off(first - 1))
                            --first;
                        // May pass 31 December, so a run keeps its full length and its true last
                        // day in the next year.
                        while (off(last + 1))
                            ++last;
                        if (last - first + 1 >= 3)
                            expectedRuns.emplace_back(first, last, last - first + 1);
                    }
                    // A working day between two days off. The neighbours may lie in the year
                    // before or after, so 1 January and 31 December can be bridge days as well.
                    if (!off(day) && off(day - 1) && off(day + 1)) {
                        std::int32_t first = day - 1, last = day + 1;
                        while (off(first - 1))
                            --first;
                        while (off(last + 1))
                            ++last;
                        // The length takes in the bridge day itself and the full stretches on both
                        // sides: one day off before and two after give 4.
                        expectedBridges.emplace_back(day, last - first + 1);
                    }
                }
                const TLongWeekends found = work.LongWeekends(year);
                for (const TDayOffRun& r : found.Runs)
                    runs.emplace_back(r.First, r.Last, r.Length);
                for (const TBridgeDay& b : found.Bridges)
                    bridges.emplace_back(b.Day, b.Length);
                // Compares order as well as content, so the calendar must list its runs and bridge
                // days by date.
                ASSERT_EQ(runs, expectedRuns) << year;
                ASSERT_EQ(bridges, expectedBridges) << year;
            }
        }
    }
}

} // namespace
} // namespace holidaycal

namespace holidaycal {
namespace {

// Every query answers through a const reference, as a shared read-only calendar is used.
TEST(WorkCalendar, AnswersThroughAConstReference)
{
    // The object is const itself, so this test stops compiling if one of the queries below loses
    // its const.
    const TWorkCalendar bavaria(TCalendarSettings {
        .Country = TCountryLocale::Germany, .Rules = TRules::Law, .Region = "DE-BY"});
    const TWorkCalendar& calendar = bavaria;
    EXPECT_EQ(calendar.Settings().Region, "DE-BY");
    EXPECT_FALSE(calendar.Settings().MarkSunday);
    EXPECT_FALSE(calendar.IsWorkingDay(Day(2026, 1, 6)));
    EXPECT_THAT(
        calendar.HolidayNames(Day(2026, 1, 6)), ::testing::ElementsAre("Heilige Drei Könige"));
    // The 2nd, 5th, 7th, 8th and 9th: New Year's Day, the holiday on the 6th and the weekend of
    // the 3rd and 4th drop out.
    EXPECT_EQ(calendar.CountWorkingDays(Day(2026, 1, 1), Day(2026, 1, 9)), 5);
    EXPECT_EQ(calendar.AddWorkingDays(Day(2026, 1, 5), 1), Day(2026, 1, 7));
    EXPECT_FALSE(calendar.LongWeekends(2026).Runs.empty());
    EXPECT_FALSE(calendar.Explain(Day(2026, 1, 6)).WorkingDay);
    // No own days were given in the settings, so the list for the year is empty.
    EXPECT_TRUE(calendar.OwnDaysIn(2026).empty());
}

TEST(WorkCalendar, ListsWhatTookAWorkingDay)
{
    TWorkCalendarDescription office;
    office.Settings.Country = TCountryLocale::Germany;
    office.Settings.Region = "DE-BY";
    // The flag tells whether an own day is worked: the closure takes 28 to 31 December, and the
    // stocktaking gives the 30th back as a working day in the middle of it.
    office.OwnDays = {{false, "Closure", {.First = Day(2026, 12, 28), .Last = Day(2026, 12, 31)}},
        {true, "Stocktaking", {.First = Day(2026, 12, 30), .Last = Day(2026, 12, 30)}}};
    const TWorkCalendar calendar(office);
    std::vector<std::string> offs;
    // Backwards as forwards; 26 December is a Saturday and takes nothing.
    for (const TDayOff& off : calendar.DaysOff(Day(2026, 12, 31), Day(2026, 12, 24)))
        offs.push_back(IsoDateText(off.Date) + " " + off.Reason.Name);
    // Listed by date although the range was given backwards. The 24th is missing, as only public
    // holidays count here, and the 27th is a Sunday. The 30th is missing because the stocktaking
    // makes it a working day.
    EXPECT_THAT(offs,
        ::testing::ElementsAre("2026-12-25 Erster Weihnachtstag", "2026-12-28 Closure",
            "2026-12-29 Closure", "2026-12-31 Closure"));
    // Across a year's end, a half day counted off among the holidays of its day.
    const TWorkCalendar sweden(TCalendarSettings {.Country = TCountryLocale::Sweden,
        .Rules = TRules::Law,
        .Kinds = TKinds().With(THolidayKind::Defacto)});
    // The same vector is used again, so the office's entries must go first.
    offs.clear();
    for (const TDayOff& off : sweden.DaysOff(Day(2026, 12, 31), Day(2027, 1, 6)))
        offs.push_back(IsoDateText(off.Date) + " " + off.Reason.Name + " "
            + std::string(KindName(off.Reason.HolidayKind)));
    // The kind given is the one that took the day: 31 December is off by custom, the other two by
    // law. The weekend of 2 and 3 January is left out, and 4 and 5 January are worked.
    EXPECT_THAT(offs,
        ::testing::ElementsAre("2026-12-31 Nyårsafton defacto", "2027-01-01 Nyårsdagen public",
            "2027-01-06 Trettondedag jul public"));
}

} // namespace
} // namespace holidaycal
