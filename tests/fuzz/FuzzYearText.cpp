// The year box's text, read as the window reads it, then every command for every country: a run
// lists a year in 1..9999 or fails with the date-encode error, and nothing else.
#include "Commands.h"
#include "FuzzCheck.h"

#include <holidaycal/FormatSettings.h>
#include <holidaycal/StdDato.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace {

using namespace holidaycal;

// An independent reading: an optional sign, at least one digit, nothing else, inside 32 bits.
bool IsInteger(std::string_view text, std::int64_t& value)
{
    std::size_t i = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
    if (i == text.size())
        return false;
    value = 0;
    for (std::size_t j = i; j < text.size(); ++j) {
        if (text[j] < '0' || text[j] > '9')
            return false;
        value = value * 10 + (text[j] - '0');
        if (value > (std::int64_t {1} << 32))
            return false;
    }
    if (text[0] == '-')
        value = -value;
    return value >= INT32_MIN && value <= INT32_MAX;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FormatSettings() = TFormatSettings::ForLocale("en_US");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::int64_t expected = 0;
    const bool integer = IsInteger(text, expected);
    // The window's year box reads through this one function, with its bounds, if any.
    const std::int32_t year = holidays::ReadSpinValue(text);
    FUZZ_CHECK(year == (integer ? expected : 0));
    const std::int64_t bounded = integer ? std::clamp<std::int64_t>(expected, -5, 10'000) : -5;
    FUZZ_CHECK(holidays::ReadSpinValue(text, -5, 10'000) == bounded);
    FUZZ_CHECK(holidays::ReadSpinValue(text, 10, 3) == 10); // a maximum below the minimum

    for (int c = 0; c < kCountryCount; ++c) {
        const auto country = static_cast<TCountryLocale>(c);
        if (!HasDesignedTable(country))
            continue; // the window's designed tables only
        try {
            const auto calendar = holidays::BuildCalendar({.Country = country}, year);
            FUZZ_CHECK(year >= 1 && year <= 9999);
            FUZZ_CHECK(calendar->Count() >= 11 && calendar->Count() <= 15);
            for (const THoliDay& record : *calendar)
                FUZZ_CHECK(SplitDate(record.Date()).Year == year);
            for (const auto command : {holidays::TListCommand::Native,
                     holidays::TListCommand::English, holidays::TListCommand::List}) {
                int lines = 0;
                holidays::ListHolidays(command, *calendar, [&](const std::string& line) {
                    const THoliDay& record = (*calendar)[lines++];
                    if (command == holidays::TListCommand::Native)
                        FUZZ_CHECK(line == record.NativeName());
                    else if (command == holidays::TListCommand::English)
                        FUZZ_CHECK(line == record.EnglishName());
                    else
                        FUZZ_CHECK(line == record.DateAsStr() + " " + record.NativeName());
                });
                FUZZ_CHECK(lines == calendar->Count());
            }
        } catch (const EConvertError& failure) {
            FUZZ_CHECK(std::strcmp(failure.what(), kBadEncode) == 0);
            FUZZ_CHECK(year < 1 || year > 9999);
        }
    }
    return 0;
}
