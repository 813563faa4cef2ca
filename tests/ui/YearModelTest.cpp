// The year at a glance's model: which day carries which marks, the month grids and their week
// numbers for each first weekday, a leap year, and a day as one phrase.
#include "YearModel.h"
#include "Commands.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

namespace holidays {
namespace {

using holidaycal::TCountryLocale;
using holidaycal::THolidayKind;
using holidaycal::TKinds;
using holidaycal::TRules;

TYearModel Model(int year, TCountryLocale country, std::string_view region = {}, TKinds kinds = {},
    int firstWeekday = 1)
{
    return MakeYearModel(*BuildCalendar({.Country = country,
                                            .Rules = TRules::Law,
                                            .Region = std::string(region),
                                            .Kinds = kinds},
                             year),
        firstWeekday);
}

std::vector<TYearMark> MarksOf(const TYearDay& day)
{
    std::vector<TYearMark> marks;
    for (const TYearMarkInfo& info : YearMarks()) {
        if (day.Has(info.Mark))
            marks.push_back(info.Mark);
    }
    return marks;
}

TEST(YearModel, MarksEachDay)
{
    using M = TYearMark;
    struct Case
    {
        TCountryLocale Country;
        const char* Region;
        TKinds Kinds;
        int Month, Day;
        std::vector<M> Marks;
    };
    const TKinds all = TKinds::All();
    const Case cases[] = {
        // Good Friday, a Friday: with Saturday and Sunday a long weekend of four days.
        {TCountryLocale::Germany, "", {}, 4, 3, {M::Public, M::LongWeekend}},
        {TCountryLocale::Germany, "", {}, 4, 4, {M::Weekend, M::LongWeekend}},
        // Ascension on Thursday 14 May; Friday 15 May is the bridge day.
        {TCountryLocale::Germany, "", {}, 5, 14, {M::Public}},
        {TCountryLocale::Germany, "", {}, 5, 15, {M::Bridge}},
        {TCountryLocale::Germany, "", {}, 5, 16, {M::Weekend}},
        // Heiligabend a half day, listed with all kinds only; no day off, so no long weekend.
        {TCountryLocale::Germany, "", all, 12, 24, {M::Half}},
        {TCountryLocale::Germany, "", {}, 12, 24, {}},
        {TCountryLocale::Germany, "DE-BY", all, 8, 15, {M::Local, M::Weekend}},
        {TCountryLocale::Sweden, "", all, 6, 19, {M::Defacto, M::Bank}},
        {TCountryLocale::USA, "", all, 12, 24, {}}, // no closing order for 2026
        {TCountryLocale::USA, "", {}, 7, 3, {M::Public, M::LongWeekend}}, // observed for 4 July
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Month) + "-" + std::to_string(c.Day));
        const TYearModel model = Model(2026, c.Country, c.Region, c.Kinds);
        EXPECT_EQ(MarksOf(model.DayOf(c.Month, c.Day)), c.Marks);
    }
    const TYearModel us = Model(2026, TCountryLocale::USA);
    ASSERT_EQ(us.DayOf(7, 3).Entries.size(), 1u);
    EXPECT_EQ(us.DayOf(7, 3).Entries[0].ObservedFor, "2026-07-04");
    // Christmas Eve moved to the Thursday, as Christmas Day takes the Friday.
    const TYearModel arkansas = Model(2021, TCountryLocale::USA, "US-AR");
    ASSERT_EQ(arkansas.DayOf(12, 23).Entries.size(), 1u);
    EXPECT_EQ(arkansas.DayOf(12, 23).Entries[0].ObservedFor, "2021-12-24");
    EXPECT_EQ(arkansas.DayOf(12, 24).Entries[0].ObservedFor, "2021-12-25");
}

// The grids by the first weekday: where the 1st stands, how many weeks, their ISO numbers.
TEST(YearModel, LaysOutTheMonthsForEachFirstWeekday)
{
    struct Case
    {
        int Year, FirstWeekday, Month;
        int FirstColumn, Days;
        std::vector<int> Weeks;
    };
    const Case cases[] = {
        // 1 January 2026 is a Thursday: week 1 (ISO), in the fourth column from Monday.
        {2026, 1, 1, 3, 31, {1, 2, 3, 4, 5}},
        // From Sunday: the 1st in the fifth column; the rows' Mondays give the same weeks.
        {2026, 7, 1, 4, 31, {1, 2, 3, 4, 5}},
        // From Saturday (as in much of the Middle East).
        {2026, 6, 1, 5, 31, {1, 2, 3, 4, 5, 6}},
        // 2021 begins in ISO week 53 of 2020; February 2021 fills exactly four rows from Monday.
        {2021, 1, 1, 4, 31, {53, 1, 2, 3, 4}},
        {2021, 1, 2, 0, 28, {5, 6, 7, 8}},
        // A leap year's February; December 2024 ends in week 1 of 2025.
        {2024, 1, 2, 3, 29, {5, 6, 7, 8, 9}},
        {2024, 1, 12, 6, 31, {48, 49, 50, 51, 52, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Year) + " from " + std::to_string(c.FirstWeekday) + " month "
            + std::to_string(c.Month));
        const TYearModel model = Model(c.Year, TCountryLocale::Denmark, {}, {}, c.FirstWeekday);
        const TMonthGrid& grid = model.Months[static_cast<std::size_t>(c.Month - 1)];
        EXPECT_EQ(grid.FirstColumn, c.FirstColumn);
        EXPECT_EQ(grid.Days, c.Days);
        EXPECT_EQ(grid.WeekNumbers, c.Weeks);
    }
    EXPECT_EQ(Model(2024, TCountryLocale::Denmark).Days.size(), 366u);
    EXPECT_EQ(Model(2100, TCountryLocale::Denmark).Days.size(), 365u);
    EXPECT_THROW(MakeYearModel(*BuildCalendar({.Country = TCountryLocale::Denmark}, 2026), 0),
        std::invalid_argument);
}

TEST(YearModel, StepsWithinTheYearAndSaysADayAsOnePhrase)
{
    const TYearModel model = Model(2026, TCountryLocale::Germany);
    const TYearDay& newYear = model.DayOf(1, 1);
    EXPECT_EQ(&model.Step(newYear, -1), &newYear);
    EXPECT_EQ(&model.Step(newYear, 31), &model.DayOf(2, 1));
    EXPECT_EQ(&model.Step(model.DayOf(12, 30), 7), &model.DayOf(12, 31));
    EXPECT_THROW((void)model.DayOf(2, 29), std::out_of_range);
    EXPECT_EQ(DayPhrase(model.DayOf(4, 3), "Friday 3 April 2026"),
        "Friday 3 April 2026, Karfreitag, Good Friday, public holiday");
    EXPECT_EQ(
        DayPhrase(model.DayOf(5, 15), "Friday 15 May 2026"), "Friday 15 May 2026, bridge day");
    EXPECT_EQ(DayPhrase(model.DayOf(1, 3), "Saturday 3 January 2026"),
        "Saturday 3 January 2026, weekend");
    const TYearModel pr = Model(2025, TCountryLocale::USA, "US-PR", TKinds::All());
    EXPECT_EQ(DayPhrase(pr.DayOf(12, 24), "Wednesday 24 December 2025"),
        "Wednesday 24 December 2025, Nochebuena, Christmas Eve, US-PR, half day, Christmas Eve, "
        "closure");
    const TYearModel us = Model(2026, TCountryLocale::USA);
    EXPECT_EQ(DayPhrase(us.DayOf(7, 3), "Friday 3 July 2026"),
        "Friday 3 July 2026, Independence Day (observed), public holiday, observed for 2026-07-04");
    // Every mark has a legend entry.
    EXPECT_EQ(YearMarks().size(), 9u);
    EXPECT_EQ(
        YearMarks()[static_cast<std::size_t>(MarkOf(THolidayKind::Bank))].Name, "Bank holiday");
}

// Every mark's row, which the kinds menu, the legend, the day's phrase and the painting read: a
// legend text, the same words for the phrase, a colour of its own and a number readable on it.
TEST(YearMarks, GiveEveryMarkALegendAPhraseAndAColourOfItsOwn)
{
    std::vector<std::uint32_t> colours;
    for (const TYearMarkInfo& info : YearMarks()) {
        SCOPED_TRACE(std::string(info.Name));
        EXPECT_FALSE(info.Name.empty());
        // The phrase says the legend's words in the middle of a sentence.
        ASSERT_FALSE(info.Phrase.empty());
        EXPECT_EQ(info.Phrase.substr(1), info.Name.substr(1));
        EXPECT_EQ(info.Phrase[0], std::tolower(info.Name[0]));
        EXPECT_THAT(colours, ::testing::Not(::testing::Contains(info.Colour)));
        colours.push_back(info.Colour);
        EXPECT_THAT(info.NumberColour, ::testing::AnyOf(0x000000u, 0xffffffu));
    }
    for (int k = 0; k < holidaycal::kKindCount; ++k) {
        const auto kind = static_cast<THolidayKind>(k);
        SCOPED_TRACE(std::string(holidaycal::KindName(kind)));
        // A day of that kind is said with its row's word.
        const TYearDay day {0, 1, 5, 1, 2, 0, {{"Fest", "Feast", "", kind, ""}}};
        EXPECT_EQ(DayPhrase(day, "Monday 5 January"),
            "Monday 5 January, Fest, Feast, "
                + std::string(KindMarks()[static_cast<std::size_t>(k)].Phrase));
    }
}

} // namespace
} // namespace holidays
