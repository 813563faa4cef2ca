// The first filled calendar of a fresh process, timed from main: create a calendar, write a year,
// read the list. Prints microseconds; bench/first_calendar.sh takes the median of many processes.
#include <holidaycal/holidaycal.h>

#include <chrono>
#include <cstdio>

int main()
{
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    std::size_t length = 0;
    {
        const holidaycal::TStdDato calendar({.Country = holidaycal::TCountryLocale::Germany}, 2026);
        for (const holidaycal::THoliDay& h : calendar)
            length += h.NativeName().size() + h.EnglishName().size();
    }
    const auto end = Clock::now();
    std::printf(
        "%.2f %zu\n", std::chrono::duration<double, std::micro>(end - start).count(), length);
    return 0;
}
