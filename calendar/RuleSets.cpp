#include "RuleSets.h"

namespace holidaycal::rules {
namespace {

constexpr std::int64_t kHoursPerDay = 24;

constexpr int DaysForward(int fromIsoWeekday, int toIsoWeekday)
{
    return ((toIsoWeekday - fromIsoWeekday) % 7 + 7) % 7;
}

TDateTime AddDays(TDateTime date, std::int64_t days)
{
    return ShiftHours(date, days * kHoursPerDay);
}

} // namespace

TDateTime DateOf(const TDateRule& rule, std::uint16_t year, TDateTime easter)
{
    switch (rule.Kind) {
    case TDateKind::Fixed:
        return ComposeDate(year, rule.Month, rule.Day);
    case TDateKind::EasterPlus:
        return AddDays(easter, rule.EasterDays);
    case TDateKind::NthWeekday:
        return NthWeekdayOfMonth(rule.N, rule.IsoWeekday, rule.Month, year);
    case TDateKind::FirstOnOrAfter: {
        const TDateTime start = ComposeDate(year, rule.Month, rule.Day);
        return AddDays(start, DaysForward(WeekdayIso(start), rule.IsoWeekday));
    }
    case TDateKind::LastBefore: {
        const TDateTime eve = AddDays(ComposeDate(year, rule.Month, rule.Day), -1);
        return AddDays(eve, -DaysForward(rule.IsoWeekday, WeekdayIso(eve)));
    }
    }
    throw EConvertError(kBadEncode); // not reached: every kind is handled above
}

void AppendHolidays(
    std::span<const THolidayRule> rules, std::uint16_t year, TDateTime easter, THolidayList& list)
{
    for (const THolidayRule& rule : rules) {
        if (rule.Years.Contains(year))
            list.Add(std::string(rule.Native), std::string(rule.English),
                DateOf(rule.Date, year, easter));
    }
}

std::span<const THolidayRule> RulesOf(TCountryLocale country)
{
    switch (country) {
    case TCountryLocale::Germany:
        return GermanyRules();
    case TCountryLocale::Denmark:
        return DenmarkRules();
    case TCountryLocale::Norway:
        return NorwayRules();
    case TCountryLocale::Sweden:
        return SwedenRules();
    case TCountryLocale::USA:
        return UsaRules();
    case TCountryLocale::Greenland:
        return GreenlandRules();
    case TCountryLocale::France:
        return FranceRules();
    }
    return {};
}

} // namespace holidaycal::rules
