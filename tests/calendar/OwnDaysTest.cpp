#include <holidaycal/WorkCalendar.h>

#include "ExpectList.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace holidaycal {
namespace {

using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

using test::Day;

TOwnDay Closed(std::string name, TOwnDate when)
{
    return {false, std::move(name), when, "test line 1"};
}
TOwnDay Open(std::string name, TOwnDate when)
{
    return {true, std::move(name), when, "test line 2"};
}
TOwnDate Once(TDateTime first, TDateTime last)
{
    TOwnDate when;
    when.First = first;
    when.Last = last;
    return when;
}
TOwnDate Yearly(TOwnDate::TKind kind)
{
    TOwnDate when;
    when.Kind = kind;
    return when;
}

// Denmark without a weekend, so that every own day shows in the count.
TWorkCalendar Calendar(std::vector<TOwnDay> own, TWeekend weekend = TWeekend::None())
{
    return TWorkCalendar(TWorkCalendarDescription {
        {.Country = TCountryLocale::Denmark, .Rules = TRules::Law}, weekend, std::move(own)});
}

// The days of 0001..9999 that the own day turns off, against the same calendar without it.
std::vector<TDateTime> DaysOff(const TOwnDay& own, TDateTime from, TDateTime to)
{
    TWorkCalendar base = Calendar({});
    TWorkCalendar with = Calendar({own});
    std::vector<TDateTime> days;
    for (TDateTime d = from; d <= to; ++d) {
        if (base.IsWorkingDay(d) && !with.IsWorkingDay(d))
            days.push_back(d);
    }
    return days;
}

// Each kind of rule at its first and last years, with a shift, and where its days cross a year's
// end; the days it gives written out.
TEST(OwnDays, FallWhereTheirRulesSay)
{
    TOwnDate fixed = Yearly(TOwnDate::TKind::Fixed);
    fixed.Month = 6;
    fixed.Day = 12;
    fixed.FirstYear = 2025;
    fixed.LastYear = 2026;
    EXPECT_EQ(DaysOff(Closed("a", fixed), Day(2024, 1, 1), Day(2027, 12, 31)),
        (std::vector {Day(2025, 6, 12), Day(2026, 6, 12)}));

    TOwnDate range = Yearly(TOwnDate::TKind::Fixed); // 30 Dec..2 Jan, starting in 2025 only
    range.Month = 12;
    range.Day = 30;
    range.ToMonth = 1;
    range.ToDay = 2;
    range.FirstYear = range.LastYear = 2025;
    EXPECT_EQ(DaysOff(Closed("b", range), Day(2025, 1, 1), Day(2026, 12, 31)),
        (std::vector {Day(2025, 12, 30), Day(2025, 12, 31), Day(2026, 1, 2)}))
        << "1 January is a public holiday already";

    TOwnDate easter = Yearly(TOwnDate::TKind::EasterPlus); // the Friday after Ascension
    easter.EasterDays = 40;
    easter.LastYear = 2;
    EXPECT_EQ(DaysOff(Closed("c", easter), Day(1, 1, 1), Day(3, 12, 31)).size(), 2u);
    easter.FirstYear = easter.LastYear = 2026;
    EXPECT_EQ(DaysOff(Closed("c", easter), Day(2026, 1, 1), Day(2026, 12, 31)),
        (std::vector {Day(2026, 5, 15)}));

    TOwnDate nth = Yearly(TOwnDate::TKind::NthWeekday); // Friday after Thanksgiving
    nth.Month = 11;
    nth.Nth = 4;
    nth.Weekday = 4;
    nth.Shift = 1;
    nth.FirstYear = 9998;
    EXPECT_EQ(DaysOff(Closed("d", nth), Day(9998, 1, 1), Day(9999, 12, 31)),
        (std::vector {Day(9998, 11, 27), Day(9999, 11, 26)}));

    TOwnDate last = Yearly(TOwnDate::TKind::NthWeekday); // last Monday of May, moved a week on
    last.Month = 5;
    last.Nth = TOwnDate::kLast;
    last.Weekday = 1;
    last.Shift = 7;
    last.FirstYear = last.LastYear = 2026;
    EXPECT_EQ(DaysOff(Closed("e", last), Day(2026, 1, 1), Day(2026, 12, 31)),
        (std::vector {Day(2026, 6, 1)}));

    TOwnDate leap = Yearly(TOwnDate::TKind::Fixed); // only in leap years
    leap.Month = 2;
    leap.Day = 29;
    EXPECT_EQ(DaysOff(Closed("f", leap), Day(2023, 1, 1), Day(2025, 12, 31)),
        (std::vector {Day(2024, 2, 29)}));

    // A shift that carries 31 December into the next year.
    TOwnDate across = Yearly(TOwnDate::TKind::Fixed);
    across.Month = 12;
    across.Day = 31;
    across.Shift = 3;
    across.FirstYear = across.LastYear = 2025;
    EXPECT_EQ(DaysOff(Closed("g", across), Day(2025, 1, 1), Day(2026, 12, 31)),
        (std::vector {Day(2026, 1, 3)}));

    EXPECT_EQ(DaysOff(Closed("h", Once(Day(2026, 12, 28), Day(2027, 1, 2))), Day(2026, 1, 1),
                  Day(2027, 12, 31)),
        (std::vector {Day(2026, 12, 28), Day(2026, 12, 29), Day(2026, 12, 30), Day(2026, 12, 31),
            Day(2027, 1, 2)}));
}

// An own working day wins over the weekend, a holiday and an own day off, in every answer.
TEST(OwnDays, WorkingDaysOverrideEverything)
{
    TWorkCalendar calendar = Calendar(
        {Closed("closure", Once(Day(2026, 12, 21), Day(2026, 12, 31))),
            Open("inventory", Once(Day(2026, 12, 26), Day(2026, 12, 26))), // Saturday, a holiday
            Open("rush", Once(Day(2026, 12, 22), Day(2026, 12, 22)))},
        TWeekend {});
    EXPECT_TRUE(calendar.IsWorkingDay(Day(2026, 12, 26)));
    EXPECT_TRUE(calendar.IsWorkingDay(Day(2026, 12, 22)));
    EXPECT_FALSE(calendar.IsWorkingDay(Day(2026, 12, 23)));
    // December 2026 by hand: 23 weekdays, less 21..31 (9 weekdays), plus 22 and 26.
    EXPECT_EQ(calendar.CountWorkingDays(Day(2026, 12, 1), Day(2026, 12, 31)), 23 - 9 + 2);
    EXPECT_EQ(calendar.AddWorkingDays(Day(2026, 12, 18), 1), Day(2026, 12, 22));
    EXPECT_EQ(calendar.AddWorkingDays(Day(2026, 12, 22), 1), Day(2026, 12, 26));
    EXPECT_EQ(calendar.AddWorkingDays(Day(2026, 12, 26), 1), Day(2027, 1, 4));
    const TLongWeekends weekends = calendar.LongWeekends(2026);
    ASSERT_FALSE(weekends.Runs.empty());
    EXPECT_EQ(weekends.Runs.back().First, Day(2026, 12, 27));
    EXPECT_EQ(weekends.Runs.back().Last, Day(2027, 1, 3));
}

TEST(OwnDays, ExplainEveryReason)
{
    TWorkCalendarDescription bavaria;
    bavaria.Settings.Country = TCountryLocale::Germany;
    bavaria.Settings.Region = "DE-BY";
    bavaria.OwnDays = {Closed("Christmas closure", Once(Day(2026, 12, 24), Day(2026, 12, 31))),
        Open("Saturday shift", Once(Day(2026, 12, 26), Day(2026, 12, 26)))};
    const TWorkCalendar calendar(bavaria);
    // Saturday, a public holiday, a closure and a working day at once.
    const TDayExplanation all = calendar.Explain(Day(2026, 12, 26));
    EXPECT_TRUE(all.WorkingDay);
    ASSERT_EQ(all.Reasons.size(), 4u);
    EXPECT_EQ(all.Reasons[0].Kind, TDayReason::TKind::Weekend);
    EXPECT_EQ(all.Reasons[0].Name, "Saturday");
    EXPECT_EQ(all.Reasons[1].Kind, TDayReason::TKind::Holiday);
    EXPECT_EQ(all.Reasons[1].EnglishName, "Second Day of Christmas");
    EXPECT_EQ(all.Reasons[2].Kind, TDayReason::TKind::OwnDayOff);
    EXPECT_EQ(all.Reasons[2].Source, "test line 1");
    EXPECT_EQ(all.Reasons[3].Kind, TDayReason::TKind::OwnWorkingDay);
    // A half day not counted off says so; the closure makes the day off.
    const TDayExplanation eve = calendar.Explain(Day(2026, 12, 24));
    EXPECT_FALSE(eve.WorkingDay);
    ASSERT_EQ(eve.Reasons.size(), 2u);
    EXPECT_EQ(eve.Reasons[0].HolidayKind, THolidayKind::Half);
    EXPECT_FALSE(eve.Reasons[0].CountsAsOff);
    EXPECT_EQ(eve.Reasons[0].Time, "14:00");
    // A region's own holiday names its region; a plain working day has no reason.
    const TDayExplanation epiphany = calendar.Explain(Day(2026, 1, 6));
    ASSERT_EQ(epiphany.Reasons.size(), 1u);
    EXPECT_EQ(epiphany.Reasons[0].Region, "DE-BY");
    const TDayExplanation plain = calendar.Explain(Day(2026, 1, 7));
    EXPECT_TRUE(plain.WorkingDay);
    EXPECT_TRUE(plain.Reasons.empty());
}

TEST(OwnDays, ListTheirDaysOfAYear)
{
    TOwnDate eve = Yearly(TOwnDate::TKind::Fixed);
    eve.Month = 12;
    eve.Day = 24;
    TWorkCalendar calendar = Calendar({Closed("late", Once(Day(2026, 12, 23), Day(2026, 12, 24))),
        Closed("eve", eve), Open("early", Once(Day(2026, 1, 2), Day(2026, 1, 2)))});
    const std::vector<TOwnDayOn> days = calendar.OwnDaysIn(2026);
    std::vector<std::pair<TDateTime, std::string>> seen;
    for (const TOwnDayOn& d : days)
        seen.emplace_back(d.Date, d.Own->Name);
    EXPECT_EQ(seen,
        (std::vector<std::pair<TDateTime, std::string>> {{Day(2026, 1, 2), "early"},
            {Day(2026, 12, 23), "late"}, {Day(2026, 12, 24), "late"}, {Day(2026, 12, 24), "eve"}}));
    EXPECT_THROW((void)calendar.OwnDaysIn(0), EConvertError);
}

TEST(OwnDays, RefuseWhatNamesNoDay)
{
    const auto refused = [](TOwnDate when) {
        EXPECT_THAT([&] { Calendar({Closed("bad", when)}); },
            ThrowsMessage<EConvertError>(HasSubstr("test line 1: ")));
    };
    TOwnDate when = Yearly(TOwnDate::TKind::Fixed);
    when.Month = 13;
    refused(when);
    when.Month = 2;
    when.Day = 30;
    refused(when);
    when = Yearly(TOwnDate::TKind::NthWeekday);
    when.Nth = 5;
    refused(when);
    when = Yearly(TOwnDate::TKind::EasterPlus);
    when.FirstYear = 2027;
    when.LastYear = 2026;
    refused(when);
    when.FirstYear = 1;
    when.Shift = 367;
    refused(when);
    refused(Once(Day(2026, 2, 1), Day(2026, 1, 1)));
    refused(Once(-700000, 0));
}

} // namespace
} // namespace holidaycal
