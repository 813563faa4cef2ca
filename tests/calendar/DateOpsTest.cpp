/*
 * Checks the date functions on day values: a double whose whole part counts days from 1899-12-30
 * and whose fraction, taken without its sign, is the time of day. ComposeDate is first held
 * against literal numbers and a walk over every date, because later tables build their inputs and
 * expected values with it; when it breaks, failures further down may only follow from that. Tables
 * run case by case under a trace that names the failing row. Easter and the chrono conversions are
 * also compared with a second way of counting over the whole range of years 1 to 9999. The tests
 * share constants only, so they can run in any order.
 */
#include <holidaycal/DateOps.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>
#include <string>

namespace holidaycal {
namespace {

using ::testing::StrEq;
using ::testing::ThrowsMessage;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr TDateTime kFirstDay = -693593; // 0001-01-01
constexpr TDateTime kLastDay = 2958465; // 9999-12-31
// One millisecond as a fraction of a day. The cases at 0.4 and 0.6 of it lie on either side of the
// point where a time rounds to the next millisecond.
constexpr double kMs = 1.0 / 86'400'000;

// std::to_string prints six decimals, so rows that differ by less than a millisecond look alike in
// the trace.
std::string Trace(double value)
{
    return "value " + std::to_string(value);
}

// The rows on both sides of day 0 show that the count runs on through it without a gap: 29
// December 1899 is -1 and 1 January 1900 is 2. Whole days are exact in a double, so plain equality
// is right here.
TEST(ComposeDate, GivesDayCountsFrom18991230)
{
    struct Case
    {
        std::uint16_t Year, Month, Day;
        TDateTime Expected;
    };
    constexpr Case kCases[] = {
        {1899, 12, 30, 0},
        {1900, 1, 1, 2},
        {1899, 12, 29, -1},
        {1, 1, 1, kFirstDay},
        {9999, 12, 31, kLastDay},
        {2000, 2, 29, 36585},
        {2012, 2, 29, 40968},
        {2011, 4, 24, 40657},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(
            std::to_string(c.Year) + "-" + std::to_string(c.Month) + "-" + std::to_string(c.Day));
        EXPECT_EQ(ComposeDate(c.Year, c.Month, c.Day), c.Expected);
    }
}

TEST(ComposeDate, RejectsDatesThatDoNotExist)
{
    // The fields are 32 bits wide so that a value such as 65537 reaches the function as written; a
    // 16-bit field would already have turned it into 1.
    struct Case
    {
        std::int32_t Year, Month, Day;
    };
    // Nothing is taken modulo 2^16: 65536 + 2026 is no alias of 2026.
    constexpr Case kCases[] = {
        {1900, 2, 29},
        {2100, 2, 29},
        {2011, 2, 29},
        {2011, 4, 31},
        {2011, 13, 1},
        {2011, 0, 1},
        {2011, 1, 0},
        {2011, 1, 32},
        {0, 1, 1},
        {10000, 1, 1},
        {65535, 12, 31},
        {2011, 65535, 1},
        {65536 + 2026, 1, 1},
        {-1, 1, 1},
        {std::numeric_limits<std::int32_t>::min(), 1, 1},
        {2026, 65536 + 1, 1},
        {2026, 1, 65536 + 1},
        {2026, -1, 1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(
            std::to_string(c.Year) + "-" + std::to_string(c.Month) + "-" + std::to_string(c.Day));
        // StrEq compares the whole message, so a changed wording fails as well as a missing
        // exception.
        EXPECT_THAT([&] { ComposeDate(c.Year, c.Month, c.Day); },
            ThrowsMessage<EConvertError>(StrEq(kBadEncode)));
    }
}

// Every day of 1..9999 in order: consecutive values, an exact split back, weekdays stepping by one.
TEST(ComposeDate, RoundTripsEveryDateThroughSplitDate)
{
    constexpr int kLengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Counted up by hand beside ComposeDate, never taken from it, so an error cannot carry itself
    // along from one day to the next.
    TDateTime expected = kFirstDay;
    std::uint16_t isoWeekday = 1; // 0001-01-01 is a Monday
    int failures = 0;
    // The limit keeps a systematic error from flooding the log. It is tested between years only,
    // so a year once begun is walked to its end and may report more than ten.
    for (int year = 1; year <= 9999 && failures < 10; ++year) {
        const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
        for (int month = 1; month <= 12; ++month) {
            const int length = kLengths[month - 1] + (month == 2 && leap ? 1 : 0);
            for (int day = 1; day <= length; ++day) {
                const auto y = static_cast<std::uint16_t>(year);
                const auto m = static_cast<std::uint16_t>(month);
                const auto d = static_cast<std::uint16_t>(day);
                const TDateTime value = ComposeDate(y, m, d);
                const TSplitDate split = SplitDate(value);
                // The second weekday number follows from the first: ISO Monday 1 becomes 2,
                // Saturday 6 becomes 7 and Sunday 7 becomes 1.
                if (value != expected || split != TSplitDate {y, m, d}
                    || WeekdayIso(value) != isoWeekday
                    || WeekdaySundayFirst(value) != isoWeekday % 7 + 1) {
                    ADD_FAILURE() << year << "-" << month << "-" << day << " gives " << value;
                    ++failures;
                }
                // Both counters advance after a failure too, so one bad day does not make the days
                // after it fail.
                expected += 1;
                isoWeekday = static_cast<std::uint16_t>(isoWeekday % 7 + 1);
            }
        }
    }
    // `expected` stands one day past the last date checked. This also fails when the loop gave up
    // early, since the count then stops short of the last day.
    EXPECT_EQ(expected - 1, kLastDay);
}

// Below zero the day is cut toward zero and the fraction still counts forward: -1.25 is 1899-12-29
// at 06:00, and -0.5 falls on the same day as 0.5. A value without a usable date gives 0-0-0
// rather than an exception.
TEST(SplitDate, ReadsTheDayOfAnyValue)
{
    struct Case
    {
        TDateTime Value;
        TSplitDate Expected;
    };
    // A positive day well away from 0, so that taking 0.4 ms from it crosses midnight backwards
    // and the rounding has to bring it forward again.
    const TDateTime easter2011 = ComposeDate(2011, 4, 24);
    const Case kCases[] = {
        {0, {1899, 12, 30}},
        {-0.5, {1899, 12, 30}},
        {-1.25, {1899, 12, 29}},
        {0.75, {1899, 12, 30}},
        {kFirstDay, {1, 1, 1}},
        {kFirstDay - 1, {0, 0, 0}},
        {kFirstDay - 0.5, {1, 1, 1}}, // -693593.5: day toward zero, 12:00
        {easter2011 - 0.4 * kMs, {2011, 4, 24}}, // rounds to the next midnight
        {easter2011 - 0.6 * kMs, {2011, 4, 23}},
        {-2 + 0.4 * kMs, {1899, 12, 30}}, // 1899-12-29 24:00 is the next day, also below 0
        {-2 + 0.6 * kMs, {1899, 12, 29}},
        {kLastDay, {9999, 12, 31}},
        {kLastDay + 1, {10000, 1, 1}}, // no upper test: the calendar carries on
        {kNaN, {0, 0, 0}},
        {kInf, {0, 0, 0}},
        {-kInf, {0, 0, 0}},
        {1e300, {0, 0, 0}},
        {-1e300, {0, 0, 0}},
        {3e9, {0, 0, 0}}, // day count beyond 32 bits
        {2e9, {0, 0, 0}}, // fits 32 bits, but the year does not fit 16
        {std::numeric_limits<double>::denorm_min(), {1899, 12, 30}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(Trace(c.Value));
        EXPECT_EQ(SplitDate(c.Value), c.Expected);
    }
}

// Saturday is 7 counted from Sunday and 6 in ISO; Sunday is 1 and 7. Zero lies outside both ranges
// and so can mean that there is no day. The day before year 1 still has a weekday, although
// SplitDate gives no date for it. The time does not move the day: 0.99 is 23:45:36 on the same
// Friday.
TEST(Weekdays, NumberSundayFirstAndIso)
{
    struct Case
    {
        TDateTime Value;
        std::uint16_t SundayFirst, Iso;
    };
    const Case kCases[] = {
        {0, 7, 6}, // 1899-12-30, a Saturday
        {kFirstDay, 2, 1}, // a Monday
        {ComposeDate(2011, 4, 24), 1, 7},
        {ComposeDate(2012, 4, 6) + 0.99, 6, 5},
        {-1.25, 6, 5},
        {kFirstDay - 1, 1, 7}, // before year 1 the weekly cycle goes on
        {kNaN, 0, 0}, // no day, no weekday
        {kInf, 0, 0},
        {-1e300, 0, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(Trace(c.Value));
        EXPECT_EQ(WeekdaySundayFirst(c.Value), c.SundayFirst);
        EXPECT_EQ(WeekdayIso(c.Value), c.Iso);
    }
}

// Adding hours as a plain fraction would be wrong below zero. -1.25 is 06:00, six hours later is
// 12:00 of the same day, and that is written -1.5, not -1.0. Likewise 0.25 less twelve hours is
// 18:00 of the day before, -1.75.
TEST(ShiftHours, MovesTheMomentExactly)
{
    struct Case
    {
        TDateTime Value;
        std::int64_t Hours;
        TDateTime Expected;
    };
    const TDateTime easter2011 = ComposeDate(2011, 4, 24);
    // The shift of 1200 hours is 50 days, from 24 April to 13 June. 3652058 is the distance in
    // days between the first and the last date, 2958465 + 693593.
    const Case kCases[] = {
        {-1, 24, 0},
        {0, -48, -2},
        {easter2011, -48, ComposeDate(2011, 4, 22)},
        {easter2011, 1200, ComposeDate(2011, 6, 13)},
        {-1.25, 6, -1.5},
        {0.25, -12, -1.75},
        {easter2011, 0, easter2011},
        {-0.5, 0, -0.5},
        {kFirstDay, 24 * 3652058, kLastDay},
        {kLastDay, 24, kLastDay + 1}, // no upper range test
        {kLastDay, -24 * 3652058, kFirstDay},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(Trace(c.Value) + " + " + std::to_string(c.Hours) + " h");
        // Exact equality, not nearness: the fractions in the table are quarters and halves of a
        // day, which a double holds without rounding.
        EXPECT_EQ(ShiftHours(c.Value, c.Hours), c.Expected);
    }
}

// The message gives the failing moment as a day number, with 0001-01-01 as day 1, then a dot and
// the milliseconds of the day. One hour before the first day is day 0 at 23:00, thus 0.82800000.
TEST(ShiftHours, FailsBeforeYearOneAndOnValuesWithoutADay)
{
    struct Case
    {
        TDateTime Value;
        std::int64_t Hours;
        const char* Message;
    };
    // The smallest 64-bit shift is -384307168202282325 days and 8 hours. Rounded down that is one
    // day earlier at 16:00, or 57600000 ms; as the first day counts as 1, the day number printed
    // is -384307168202282325 again.
    const Case kCases[] = {
        {kFirstDay, -24, "'0.0' is not a valid timestamp"},
        {kFirstDay, -1, "'0.82800000' is not a valid timestamp"},
        {kFirstDay - 1, 24, "'0.0' is not a valid timestamp"}, // the argument itself
        {kFirstDay - 1.25, 0, "'0.21600000' is not a valid timestamp"},
        {kFirstDay, std::numeric_limits<std::int64_t>::min(),
            "'-384307168202282325.57600000' is not a valid timestamp"},
        {kLastDay, std::numeric_limits<std::int64_t>::max(), kBadEncode}, // day count past 32 bits
        {kNaN, 24, kBadEncode},
        {kInf, 0, kBadEncode},
        {-kInf, 24, kBadEncode},
        {1e300, 24, kBadEncode},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(Trace(c.Value) + " + " + std::to_string(c.Hours) + " h");
        EXPECT_THAT(
            [&] { ShiftHours(c.Value, c.Hours); }, ThrowsMessage<EConvertError>(StrEq(c.Message)));
    }
}

// A day that the target month lacks becomes its last day: 31 January plus one month is 28
// February, or the 29th in 2012. The time of day is kept.
TEST(ShiftMonths, KeepsTheDayClampedToTheMonth)
{
    struct Case
    {
        TDateTime Value;
        std::int32_t Months;
        TDateTime Expected;
    };
    // The row of 9998 * 12 + 11 months spans the whole range, from January of year 1 to December
    // of 9999. Minus 13 months from January 2011 crosses two year ends and lands in December 2009.
    const Case kCases[] = {
        {ComposeDate(2011, 1, 31), 1, ComposeDate(2011, 2, 28)},
        {ComposeDate(2012, 1, 31), 1, ComposeDate(2012, 2, 29)},
        {ComposeDate(2011, 12, 1), 1, ComposeDate(2012, 1, 1)},
        {ComposeDate(2011, 3, 31), -1, ComposeDate(2011, 2, 28)},
        {ComposeDate(2011, 1, 15), -1, ComposeDate(2010, 12, 15)},
        {ComposeDate(2011, 1, 15), -13, ComposeDate(2009, 12, 15)},
        {ComposeDate(2011, 1, 15), 12, ComposeDate(2012, 1, 15)},
        {ComposeDate(2011, 1, 15), 0, ComposeDate(2011, 1, 15)},
        {ComposeDate(2011, 1, 31) + 0.75, 1, ComposeDate(2011, 2, 28) + 0.75},
        {-1.25, 1,
            ComposeDate(1900, 1, 29) + 0.25}, // the time of day follows the sign of the result
        {ComposeDate(1900, 1, 29) + 0.25, -1, -1.25},
        {ComposeDate(9999, 11, 30), 1, ComposeDate(9999, 12, 30)},
        {ComposeDate(1, 1, 1), 9998 * 12 + 11, ComposeDate(9999, 12, 1)},
        // Less than half a millisecond before midnight is the next day at 00:00, not 23:59:59.
        {ComposeDate(2011, 1, 31) - 0.4 * kMs, 1, ComposeDate(2011, 2, 28)},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(Trace(c.Value) + " + " + std::to_string(c.Months) + " months");
        // Allows for the last bits of the double, because a day plus a fraction may round
        // differently on the two sides.
        EXPECT_DOUBLE_EQ(ShiftMonths(c.Value, c.Months), c.Expected);
    }
}

// One month past December 9999 or before January of year 1 fails instead of stopping at the limit.
// The infinite value fails even with a shift of 0, so the value is checked whether or not it
// moves. The largest 32-bit shift would overflow if it were added to the months of 2011 in 32
// bits.
TEST(ShiftMonths, FailsWhenTheYearLeavesItsRange)
{
    struct Case
    {
        TDateTime Value;
        std::int32_t Months;
    };
    const Case kCases[] = {
        {ComposeDate(9999, 12, 1), 1},
        {ComposeDate(1, 1, 31), -1},
        {ComposeDate(2011, 1, 15), 12 * 65536}, // a 16-bit year would wrap back to 2011
        {ComposeDate(2011, 1, 15), std::numeric_limits<std::int32_t>::max()},
        {ComposeDate(2011, 1, 15), std::numeric_limits<std::int32_t>::min()},
        {kFirstDay - 1, 1},
        {kNaN, 1},
        {kInf, 0},
        {-1e300, -1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(Trace(c.Value) + " + " + std::to_string(c.Months) + " months");
        EXPECT_THAT([&] { ShiftMonths(c.Value, c.Months); },
            ThrowsMessage<EConvertError>(StrEq(kBadEncode)));
    }
}

TEST(LocalNow, ReadsTheLocalClock)
{
    // The two clock readings are taken one after the other, so they may differ by a moment, and
    // std::time has whole seconds only; the tolerance below covers both.
    const TDateTime now = LocalNow();
    const std::time_t t = std::time(nullptr);
    std::tm local {};
    localtime_r(&t, &local);
    // tm_year counts from 1900 and tm_mon from 0. The divisor is a double because an integer
    // division would make the time of day 0.
    const TDateTime expected =
        ComposeDate(static_cast<std::uint16_t>(local.tm_year + 1900),
            static_cast<std::uint16_t>(local.tm_mon + 1), static_cast<std::uint16_t>(local.tm_mday))
        + (local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec) / 86400.0;
    // Compared as one number, so a midnight between the two readings is still a difference of
    // seconds and not of a whole day.
    EXPECT_NEAR(now, expected, 5.0 / 86400); // within five seconds
}

// N = 5 means the last such weekday: the fifth if the month has one, else the fourth. Other values
// of N just count weeks from the first, even out of the month: the first Sunday of January 2011 is
// the 2nd, so N = 6 is 35 days later, 6 February.
TEST(NthWeekdayOfMonth, FindsTheNthOrLastWeekday)
{
    struct Case
    {
        std::uint8_t N, IsoWeekday, Month;
        std::uint16_t Year;
        TSplitDate Expected;
    };
    // The December 9999 rows matter because the last weekday cannot be found there by stepping
    // back from the first of the next month: ComposeDate refuses year 10000.
    constexpr Case kCases[] = {
        {1, 7, 1, 2011, {2011, 1, 2}}, {5, 7, 1, 2011, {2011, 1, 30}},
        {3, 1, 1, 2011, {2011, 1, 17}},
        {1, 6, 1, 2011, {2011, 1, 1}}, // the first is itself a Saturday
        {5, 1, 1, 2011, {2011, 1, 31}}, // the last day is itself a Monday
        {3, 1, 2, 2011, {2011, 2, 21}}, {4, 1, 2, 2011, {2011, 2, 28}},
        {5, 1, 2, 2011, {2011, 2, 28}}, // only four Mondays
        {3, 6, 5, 2011, {2011, 5, 21}}, {5, 1, 5, 2011, {2011, 5, 30}},
        {1, 1, 9, 2011, {2011, 9, 5}}, {2, 1, 10, 2011, {2011, 10, 10}},
        {4, 1, 11, 2011, {2011, 11, 28}}, {4, 2, 11, 2011, {2011, 11, 22}},
        {4, 4, 11, 2011, {2011, 11, 24}}, {4, 7, 1, 2012, {2012, 1, 22}},
        {5, 7, 1, 2012, {2012, 1, 29}}, {0, 7, 1, 2011, {2010, 12, 26}}, // a week before the first
        {6, 7, 1, 2011, {2011, 2, 6}},
        {5, 5, 12, 9999, {9999, 12, 31}}, // December 9999 has a last Friday too
        {5, 7, 12, 9999, {9999, 12, 26}}, {1, 1, 1, 1, {1, 1, 1}},
        {255, 1, 12, 9999, {10004, 10, 18}}, // far past the range: no upper test
    };
    for (const Case& c : kCases) {
        // std::to_string takes the 8-bit fields as integers and prints digits; streamed directly
        // they would come out as characters.
        SCOPED_TRACE(std::to_string(c.N) + "," + std::to_string(c.IsoWeekday) + ","
            + std::to_string(c.Month) + "," + std::to_string(c.Year));
        EXPECT_EQ(SplitDate(NthWeekdayOfMonth(c.N, c.IsoWeekday, c.Month, c.Year)), c.Expected);
    }
}

TEST(NthWeekdayOfMonth, RejectsMonthsYearsAndWeekdaysOutOfRange)
{
    struct Case
    {
        std::uint8_t N, IsoWeekday, Month;
        std::int32_t Year;
        const char* Message;
    };
    // In the last row the first Monday is 0001-01-01 itself, day 1, and a week before that is day
    // -6. It fails with the timestamp message, as the year and month are valid and only the result
    // is out of range.
    constexpr Case kCases[] = {
        {1, 7, 1, 0, kBadEncode}, {1, 7, 13, 2011, kBadEncode}, {1, 7, 0, 2011, kBadEncode},
        {1, 7, 1, 10000, kBadEncode}, {5, 7, 1, 65535, kBadEncode},
        {1, 7, 1, 65536 + 2026, kBadEncode}, {1, 7, 1, -1, kBadEncode},
        {1, 0, 1, 2011, kBadEncode}, // no day matches weekday 0 or 8
        {5, 8, 1, 2011, kBadEncode},
        {0, 1, 1, 1, "'-6.0' is not a valid timestamp"}, // a week before 0001-01-01
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::to_string(c.N) + "," + std::to_string(c.IsoWeekday) + ","
            + std::to_string(c.Month) + "," + std::to_string(c.Year));
        EXPECT_THAT([&] { NthWeekdayOfMonth(c.N, c.IsoWeekday, c.Month, c.Year); },
            ThrowsMessage<EConvertError>(StrEq(c.Message)));
    }
}

// The rows include both ends of the Gregorian Easter range, 22 March in 1818 and 2285 and 25 April
// in 1886 and 2038. 1954 is a year where Gauss's rule needs its exception, which moves 25 April to
// the 18th.
TEST(EasterSunday, GivesTheWorkedYears)
{
    struct Case
    {
        std::uint16_t Year;
        TSplitDate Expected;
    };
    constexpr Case kCases[] = {
        {1, {1, 4, 1}},
        {1818, {1818, 3, 22}},
        {1886, {1886, 4, 25}},
        {1954, {1954, 4, 18}},
        {2000, {2000, 4, 23}},
        {2011, {2011, 4, 24}},
        {2012, {2012, 4, 8}},
        {2019, {2019, 4, 21}},
        {2024, {2024, 3, 31}},
        {2038, {2038, 4, 25}},
        {2285, {2285, 3, 22}},
        {9999, {9999, 3, 28}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.Year);
        EXPECT_EQ(SplitDate(EasterSunday(c.Year)), c.Expected);
    }
}

// Meeus/Jones/Butcher, an independent Gregorian computus.
TSplitDate MeeusEaster(int year)
{
    // For 2011 these give a = 16, b = 20, c = 11, d = 5 and e = 0, then f = 1, g = 6 and h = 28.
    const int a = year % 19, b = year / 100, c = year % 100, d = b / 4, e = b % 4;
    const int f = (b + 8) / 25, g = (b - f + 1) / 3, h = (19 * a + b - d - g + 15) % 30;
    // The 32 keeps the sum from going below zero, as h is at most 29 and k at most 3; a negative
    // remainder would give a wrong weekday step. For 2011: i = 2, k = 3, l = 5.
    const int i = c / 4, k = c % 4, l = (32 + 2 * e + 2 * i - h - k) % 7;
    // m is 1 in the few years whose date must move back a week. In 1954 h = 28 and l = 6, so (16 +
    // 308 + 132) / 451 is 1 and the result is 18 April, not the 25th.
    const int m = (a + 11 * h + 22 * l) / 451;
    // For 2011 the sum is 28 + 5 - 0 + 114 = 147: 147 / 31 is month 4, and 147 % 31 + 1 is day 24.
    const int month = (h + l - 7 * m + 114) / 31, day = (h + l - 7 * m + 114) % 31 + 1;
    return {static_cast<std::uint16_t>(year), static_cast<std::uint16_t>(month),
        static_cast<std::uint16_t>(day)};
}

TEST(EasterSunday, AgreesWithASecondComputusOnEveryYear)
{
    for (int year = 1; year <= 9999; ++year) {
        const TDateTime easter = EasterSunday(static_cast<std::uint16_t>(year));
        // ASSERT ends the test at the first year that differs, since a wrong formula would
        // otherwise fail thousands of times.
        ASSERT_EQ(SplitDate(easter), MeeusEaster(year)) << year;
        ASSERT_EQ(WeekdayIso(easter), 7) << year;
    }
}

TEST(EasterSunday, FailsOutsideTheYearRange)
{
    // The years just outside the range, and values that would look valid or wrap if cut to 16
    // bits: 65536 + 2026 must not give the Easter of 2026.
    for (const std::int32_t year :
        {0, 10000, 65535, 65536 + 2026, -1, std::numeric_limits<std::int32_t>::min()}) {
        SCOPED_TRACE(year);
        EXPECT_THAT([&] { EasterSunday(year); }, ThrowsMessage<EConvertError>(StrEq(kBadEncode)));
    }
}

// The year is padded to four digits and the time is dropped. The day after 9999-12-31 is refused
// here, although SplitDate still gives a date for it.
TEST(IsoDateText, WritesTheDayOfTheValue)
{
    EXPECT_EQ(IsoDateText(ComposeDate(1, 1, 1)), "0001-01-01");
    EXPECT_EQ(IsoDateText(ComposeDate(2026, 12, 25) + 0.75), "2026-12-25");
    EXPECT_EQ(IsoDateText(ComposeDate(9999, 12, 31)), "9999-12-31");
    for (const TDateTime value : {ComposeDate(1, 1, 1) - 1, ComposeDate(9999, 12, 31) + 1, kNaN}) {
        SCOPED_TRACE(value);
        EXPECT_THAT([&] { IsoDateText(value); }, ThrowsMessage<EConvertError>(StrEq(kBadEncode)));
    }
}

TEST(Chrono, ConvertsEveryDayBothWays)
{
    using namespace std::chrono;
    // sys_days counts from 1970-01-01, so that date must convert to a count of zero.
    EXPECT_EQ(ToSysDays(ComposeDate(1970, 1, 1)), sys_days {});
    EXPECT_EQ(ToYearMonthDay(ComposeDate(2026, 12, 25) + 0.5), 2026y / December / 25d);
    EXPECT_EQ(FromYearMonthDay(2024y / February / 29d), ComposeDate(2024, 2, 29));
    EXPECT_EQ(FromSysDays(sys_days {1d / January / 1}), ComposeDate(1, 1, 1));
    // Every day of the range, as the standard library counts it.
    sys_days expected {1d / January / 1};
    // Stepping a double by one is exact for whole numbers of this size, so the loop meets each day
    // once and ends on the last.
    for (TDateTime day = ComposeDate(1, 1, 1); day <= ComposeDate(9999, 12, 31); ++day) {
        ASSERT_EQ(ToSysDays(day), expected) << day;
        ASSERT_EQ(FromSysDays(expected), day);
        expected += days {1};
    }
    // One day outside at each end, and a value with no day at all; both directions out of
    // TDateTime must refuse them.
    const TDateTime kOutside[] = {ComposeDate(1, 1, 1) - 1, ComposeDate(9999, 12, 31) + 1, kNaN};
    for (const TDateTime value : kOutside) {
        SCOPED_TRACE(value);
        EXPECT_THAT([&] { ToSysDays(value); }, ThrowsMessage<EConvertError>(StrEq(kBadEncode)));
        EXPECT_THAT(
            [&] { ToYearMonthDay(value); }, ThrowsMessage<EConvertError>(StrEq(kBadEncode)));
    }
    // year_month_day can hold dates that do not exist, and turning 2023-02-29 into sys_days would
    // quietly give 1 March. Years 0 and 10000 are valid to the standard library, so its own ok()
    // is not enough to refuse them.
    const year_month_day kNoDays[] = {2023y / February / 29d, year {0} / January / 1d,
        year {10000} / January / 1d, 2026y / month {13} / 1d};
    for (const year_month_day& date : kNoDays) {
        EXPECT_THAT(
            [&] { FromYearMonthDay(date); }, ThrowsMessage<EConvertError>(StrEq(kBadEncode)));
    }
    // sys_days reaches far beyond year 9999, so the upper end needs a test of its own in this
    // direction.
    EXPECT_THAT([&] { FromSysDays(sys_days {31d / December / 9999} + days {1}); },
        ThrowsMessage<EConvertError>(StrEq(kBadEncode)));
}

TEST(Exceptions, ShareOneBaseAndCarryTheMessage)
{
    // Caught by the base class on purpose: callers may handle every failure through Exception and
    // still read the message of the type thrown.
    try {
        ComposeDate(0, 1, 1);
        FAIL() << "no exception";
    } catch (const Exception& failure) {
        EXPECT_STREQ(failure.what(), kBadEncode);
    }
    const EArgumentOutOfRangeException outOfRange;
    // Binding the reference compiles only while the class derives from Exception, and what() is
    // then called through the base.
    const Exception& base = outOfRange;
    EXPECT_STREQ(base.what(), "Argument out of range");
}

} // namespace
} // namespace holidaycal
