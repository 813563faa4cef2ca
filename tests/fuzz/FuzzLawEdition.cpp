// Any country value, any year and any order of switch and edition changes on one calendar,
// checked after each fill: the year's records only, Sunday entries then holidays, law lists in
// date order with each observed record on the weekday next to its weekend holiday, and a failed
// fill leaving the list empty.
#include "FuzzCheck.h"

#include <holidaycal/StdDato.h>

#include <fuzzer/FuzzedDataProvider.h>

#include <cstring>
#include <string>
#include <string_view>

namespace {

using namespace holidaycal;

constexpr std::string_view kObserved = " (observed)";

void CheckList(const TStdDato& calendar, std::int32_t year)
{
    int holidaysFrom = 0;
    while (holidaysFrom < calendar.Count() && calendar[holidaysFrom].EnglishName() == "Sunday"
        && calendar[holidaysFrom].NativeName() == calendar.SundayStr())
        ++holidaysFrom;
    if (!calendar.MarkSunday())
        holidaysFrom = 0;
    for (int i = 0; i < calendar.Count(); ++i) {
        const THoliDay& h = calendar[i];
        FUZZ_CHECK(SplitDate(h.Date()).Year == year);
        if (i < holidaysFrom) {
            FUZZ_CHECK(WeekdayIso(h.Date()) == 7);
            continue;
        }
        if (calendar.Rules() != TRules::Law)
            continue;
        FUZZ_CHECK(i == holidaysFrom || calendar[i - 1].Date() <= h.Date());
        const std::string& name = h.NativeName();
        if (name.size() > kObserved.size() && name.ends_with(kObserved)) {
            FUZZ_CHECK(calendar.Country() == TCountryLocale::USA);
            FUZZ_CHECK(h.EnglishName() == name);
            const std::uint16_t weekday = WeekdayIso(h.Date());
            FUZZ_CHECK(weekday == 1 || weekday == 5);
            const TDateTime holiday = weekday == 1 ? h.Date() - 1 : h.Date() + 1;
            FUZZ_CHECK(WeekdayIso(holiday) == (weekday == 1 ? 7 : 6));
            if (SplitDate(holiday).Year == year) {
                bool found = false;
                for (int j = holidaysFrom; j < calendar.Count(); ++j)
                    found = found
                        || (calendar[j].Date() == holiday
                            && calendar[j].NativeName() + std::string(kObserved) == name);
                FUZZ_CHECK(found);
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    TStdDato calendar;
    while (input.remaining_bytes() > 0) {
        switch (input.ConsumeIntegralInRange(0, 6)) {
        case 0:
            calendar.SetCountry(static_cast<TCountryLocale>(input.ConsumeIntegral<std::uint8_t>()));
            break;
        case 1:
            calendar.SetRules(static_cast<TRules>(input.ConsumeIntegralInRange(0, 1)));
            break;
        case 2:
            calendar.SetMarkSunday(input.ConsumeBool());
            break;
        case 3:
            calendar.SetMarkHolidays(input.ConsumeBool());
            break;
        case 4:
            calendar.SetLanguage(input.ConsumeBool() ? TLanguage::hdEnglish : TLanguage::hdNative);
            break;
        default: {
            const bool viaYear = input.ConsumeBool();
            const std::int32_t year = input.ConsumeBool() ? input.ConsumeIntegralInRange(1, 9999)
                                                          : input.ConsumeIntegral<std::int32_t>();
            const std::uint16_t resolved = viaYear ? static_cast<std::uint16_t>(year & 0xFFFF)
                                                   : static_cast<std::uint16_t>(year);
            // MakeHoliDays(0) lists the calendar's own year.
            const std::int32_t listed = viaYear ? year : resolved != 0 ? resolved : calendar.Year();
            try {
                if (viaYear)
                    calendar.SetYear(year);
                else
                    calendar.MakeHoliDays(resolved);
            } catch (const EConvertError& e) {
                FUZZ_CHECK(std::strcmp(e.what(), kBadEncode) == 0);
                FUZZ_CHECK(calendar.Count() == 0);
                FUZZ_CHECK(listed < 1 || listed > 9999);
                break;
            }
            FUZZ_CHECK(listed >= 1 && listed <= 9999);
            CheckList(calendar, listed);
            if (!calendar.MarkHolidays() && !calendar.MarkSunday())
                FUZZ_CHECK(calendar.Count() == 0);
            break;
        }
        }
    }
    return 0;
}
