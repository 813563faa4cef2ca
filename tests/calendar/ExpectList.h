// The expected records of a holiday list, compared in order with their exact names and dates.
#pragma once

#include <holidaycal/DateOps.h>
#include <holidaycal/Holidays.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace holidaycal::test {

// The whole day of a date given as numbers, for tables of cases.
inline TDateTime Day(int year, int month, int day)
{
    return ComposeDate(static_cast<std::uint16_t>(year), static_cast<std::uint16_t>(month),
        static_cast<std::uint16_t>(day));
}

// A day as the tables write it, "2026-12-25".
inline std::string IsoDate(TDateTime date)
{
    const TSplitDate d = SplitDate(date);
    char text[32];
    std::snprintf(
        text, sizeof text, "%04u-%02u-%02u", unsigned(d.Year), unsigned(d.Month), unsigned(d.Day));
    return text;
}

struct Entry
{
    const char* Native;
    const char* English;
    TSplitDate Date;
};

// Every record in order, each on a whole day.
inline void ExpectList(const THolidayList& list, const std::vector<Entry>& expected)
{
    ASSERT_EQ(list.Count(), static_cast<int>(expected.size()));
    for (int i = 0; i < list.Count(); ++i) {
        SCOPED_TRACE(i);
        const Entry& e = expected[static_cast<std::size_t>(i)];
        EXPECT_EQ(list[i].NativeName(), e.Native);
        EXPECT_EQ(list[i].EnglishName(), e.English);
        EXPECT_EQ(SplitDate(list[i].Date()), e.Date);
        EXPECT_EQ(list[i].Date(), static_cast<double>(static_cast<long long>(list[i].Date())));
    }
}

} // namespace holidaycal::test
