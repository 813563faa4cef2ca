// Every date operation with arbitrary doubles (NaN and infinities included) and integers,
// checking the invariants that tie them together; the only failures allowed are the two
// conversion errors.
#include "FuzzCheck.h"

#include <holidaycal/DateOps.h>

#include <fuzzer/FuzzedDataProvider.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <regex>
#include <string>

namespace {

using namespace holidaycal;

bool IsTimeStampMessage(const char* message)
{
    static const std::regex pattern("'-?[0-9]+\\.[0-9]+' is not a valid timestamp");
    return std::regex_match(message, pattern);
}

// Runs an operation; a failure must be one of the two conversion errors.
template <typename F> bool Try(F operation, bool timeStampAllowed)
{
    try {
        operation();
        return true;
    } catch (const EConvertError& failure) {
        FUZZ_CHECK(std::strcmp(failure.what(), kBadEncode) == 0
            || (timeStampAllowed && IsTimeStampMessage(failure.what())));
        return false;
    }
}

int MonthLength(int year, int month)
{
    constexpr int kLengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
    return kLengths[month - 1] + (month == 2 && leap ? 1 : 0);
}

bool Exists(int year, int month, int day)
{
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1
        && day <= MonthLength(year, month);
}

// A double from any 64 bits half of the time, so NaN, infinities and subnormals all come up.
double AnyDouble(FuzzedDataProvider& input)
{
    if (input.ConsumeBool())
        return std::bit_cast<double>(input.ConsumeIntegral<std::uint64_t>());
    return input.ConsumeFloatingPointInRange<double>(-800'000.0, 3'000'000.0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const auto year = input.ConsumeIntegral<std::uint16_t>();
    const auto month = input.ConsumeIntegral<std::uint16_t>();
    const auto day = input.ConsumeIntegral<std::uint16_t>();
    const double value = AnyDouble(input);
    const auto hours = input.ConsumeIntegral<std::int64_t>();
    const auto days = input.ConsumeIntegralInRange<std::int64_t>(-4'000'000, 4'000'000);
    const auto months = input.ConsumeIntegral<std::int32_t>();
    const auto n = input.ConsumeIntegral<std::uint8_t>();
    const auto weekday = input.ConsumeIntegral<std::uint8_t>();

    // ComposeDate fails exactly on dates that do not exist; SplitDate inverts it.
    TDateTime composed = 0;
    const bool exists = Try([&] { composed = ComposeDate(year, month, day); }, false);
    FUZZ_CHECK(exists == Exists(year, month, day));
    if (exists) {
        FUZZ_CHECK(SplitDate(composed) == (TSplitDate {year, month, day}));
        FUZZ_CHECK(composed == std::trunc(composed));
    }

    // The weekday numbers agree with each other, and both are 0 only for a value with no day.
    const std::uint16_t iso = WeekdayIso(value), sundayFirst = WeekdaySundayFirst(value);
    FUZZ_CHECK(iso <= 7 && sundayFirst <= 7);
    FUZZ_CHECK((iso == 0) == (sundayFirst == 0));
    if (iso != 0)
        FUZZ_CHECK(sundayFirst == iso % 7 + 1);
    const TSplitDate split = SplitDate(value);
    FUZZ_CHECK((split.Year == 0) == (split.Month == 0) && (split.Month == 0) == (split.Day == 0));
    if (split.Year != 0) {
        FUZZ_CHECK(iso != 0);
        if (split.Year <= 9999) {
            const TDateTime day0 = ComposeDate(split.Year, split.Month, split.Day);
            FUZZ_CHECK(WeekdayIso(day0) == iso);
        }
    }

    // Whole-day shifts by a multiple of 24 hours add exactly hours / 24 days.
    if (exists) {
        TDateTime shifted = 0;
        if (Try([&] { shifted = ShiftHours(composed, days * 24); }, true)) {
            FUZZ_CHECK(shifted == composed + static_cast<double>(days));
            if (SplitDate(shifted).Year != 0)
                FUZZ_CHECK(
                    WeekdayIso(shifted) == (WeekdayIso(composed) - 1 + ((days % 7) + 7)) % 7 + 1);
        } else {
            FUZZ_CHECK(composed + static_cast<double>(days) < ComposeDate(1, 1, 1));
        }
    }
    Try([&] { (void)ShiftHours(value, hours); }, true);

    // A month shift keeps the day (clamped) and moves the month count exactly.
    TDateTime moved = 0;
    if (Try([&] { moved = ShiftMonths(value, months); }, false)) {
        const TSplitDate from = SplitDate(value), to = SplitDate(moved);
        FUZZ_CHECK(from.Year >= 1 && to.Year >= 1 && to.Year <= 9999);
        FUZZ_CHECK((to.Year * 12LL + to.Month) - (from.Year * 12LL + from.Month) == months);
        FUZZ_CHECK(to.Day == std::min<int>(from.Day, MonthLength(to.Year, to.Month)));
    }

    // The n-th weekday is that weekday, inside its week of the month for n = 1..5.
    TDateTime nth = 0;
    if (Try([&] { nth = NthWeekdayOfMonth(n, weekday, static_cast<std::uint8_t>(month), year); },
            true)) {
        FUZZ_CHECK(
            weekday >= 1 && weekday <= 7 && Exists(year, static_cast<std::uint8_t>(month), 1));
        FUZZ_CHECK(WeekdayIso(nth) == weekday);
        const TSplitDate at = SplitDate(nth);
        if (n >= 1 && n <= 4) {
            FUZZ_CHECK(at.Year == year && at.Month == static_cast<std::uint8_t>(month));
            FUZZ_CHECK(at.Day > 7 * (n - 1) && at.Day <= 7 * n);
        } else if (n == 5) {
            FUZZ_CHECK(at.Year == year && at.Month == static_cast<std::uint8_t>(month));
            FUZZ_CHECK(at.Day + 7 > MonthLength(year, at.Month));
        }
    }

    // Easter is a Sunday in 22 March..25 April, for exactly the years 1..9999.
    TDateTime easter = 0;
    FUZZ_CHECK(Try([&] { easter = EasterSunday(year); }, false) == (year >= 1 && year <= 9999));
    if (year >= 1 && year <= 9999) {
        FUZZ_CHECK(WeekdayIso(easter) == 7);
        FUZZ_CHECK(easter >= ComposeDate(year, 3, 22) && easter <= ComposeDate(year, 4, 25));
    }
    return 0;
}
