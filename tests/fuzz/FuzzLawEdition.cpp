// Any country value, any year, any region or area text, any kinds and any order of switch and
// edition changes on one calendar, checked after each fill: the year's records only, Sunday entries
// then holidays, law lists in date order with each national observed record on the weekday next to
// its weekend holiday, region records only of the region (or area) asked for, records only of the
// kinds asked for and no day off by custom, half day or bank day on a public holiday, and a failed
// fill leaving the list empty with the year's, the region's or the kinds' message.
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
        if (calendar.Rules() != TRules::Law) {
            FUZZ_CHECK(h.Region().empty());
            continue;
        }
        FUZZ_CHECK(i == holidaysFrom || calendar[i - 1].Date() <= h.Date());
        FUZZ_CHECK(calendar.Kinds().Contains(h.Kind()));
        if (h.Kind() == THolidayKind::Defacto || h.Kind() == THolidayKind::Half
            || h.Kind() == THolidayKind::Bank) {
            // A public holiday of the list takes such a day's place.
            for (int j = holidaysFrom; j < calendar.Count(); ++j)
                FUZZ_CHECK(
                    calendar[j].Date() != h.Date() || calendar[j].Kind() != THolidayKind::Public);
        }
        if (h.Kind() == THolidayKind::Local)
            FUZZ_CHECK(!h.Region().empty() && !h.WhereNative().empty());
        if (!h.Region().empty()) {
            // A region's code, or for an area its own or its region's.
            const TRegion* region = FindRegion(calendar.Country(), calendar.Region());
            FUZZ_CHECK(
                region != nullptr && (h.Region() == region->Code || h.Region() == region->Parent));
            continue;
        }
        if (h.Kind() != THolidayKind::Public)
            continue;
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
        switch (input.ConsumeIntegralInRange(0, 8)) {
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
        case 5: {
            // Any text, or one of the real codes of some country in some form.
            if (input.ConsumeBool()) {
                calendar.SetRegion(input.ConsumeRandomLengthString(12));
                break;
            }
            const auto country =
                static_cast<TCountryLocale>(input.ConsumeIntegralInRange(0, kCountryCount - 1));
            const auto regions = input.ConsumeBool() ? Regions(country) : Areas(country);
            if (regions.empty()) {
                calendar.SetRegion("");
                break;
            }
            const std::string_view code =
                regions[input.ConsumeIntegralInRange<std::size_t>(0, regions.size() - 1)].Code;
            calendar.SetRegion(std::string(input.ConsumeBool() ? code : code.substr(3)));
            break;
        }
        case 6: {
            TKinds kinds = TKinds::None();
            const int bits = input.ConsumeIntegralInRange(0, (1 << kKindCount) - 1);
            for (int k = 0; k < kKindCount; ++k) {
                if ((bits >> k & 1) != 0)
                    kinds = kinds.With(static_cast<THolidayKind>(k));
            }
            calendar.SetKinds(kinds);
            break;
        }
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
                FUZZ_CHECK(calendar.Count() == 0);
                if (std::strcmp(e.what(), kBadEncode) == 0) {
                    FUZZ_CHECK(listed < 1 || listed > 9999);
                    break;
                }
                const std::string_view message = e.what();
                // A country of the law edition only under the fixed tables, before all else.
                if (message.starts_with("Country \"")) {
                    FUZZ_CHECK(
                        calendar.Rules() != TRules::Law && !HasDesignedTable(calendar.Country()));
                    break;
                }
                // Kinds other than public under the fixed tables, where the region applies.
                if (message == kKindsNeedLaw) {
                    FUZZ_CHECK(calendar.Rules() != TRules::Law && !calendar.Kinds().PublicOnly());
                    break;
                }
                // The region's failure: it cannot apply, and the year was good.
                FUZZ_CHECK(listed >= 1 && listed <= 9999 && !calendar.Region().empty());
                FUZZ_CHECK(calendar.Rules() != TRules::Law
                    || FindRegion(calendar.Country(), calendar.Region()) == nullptr);
                // (what() ends at a NUL the region text may hold, so only the start is sure.)
                FUZZ_CHECK(message.starts_with(kUnknownRegion) || message.starts_with("Region \""));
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
