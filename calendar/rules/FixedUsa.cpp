// The USA's rows in display order, which is not date order: Good Friday and Easter come last,
// and a 4 March Inauguration Day stands before Washington's Birthday. Every English name is
// empty, so each record shows its native name in both languages.
#include "RuleSets.h"

namespace holidaycal::rules {
namespace {

// clang-format off
constexpr THolidayRule kUsa[] = {
    // native                                        english  date                                 years
    {"New Year's Day",                               "",      Fixed(1, 1)},
    {"Birthday of Martin Luther King",               "",      NthWeekday(3, kMonday, 1)},          // no lower bound
    {"Inauguration Day",                             "",      Fixed(3, 4),                         Until(1936).EveryFourth(1)},
    {"Inauguration Day",                             "",      Fixed(1, 20),                        From(1937).EveryFourth(1)},
    {"Washington's Birthday",                        "",      Fixed(2, 22),                        Until(1970)},
    {"Washington's Birthday",                        "",      NthWeekday(3, kMonday, 2),           From(1971)},
    {"Armed Forces Day",                             "",      NthWeekday(3, kSaturday, 5)},        // no lower bound
    {"Decoration Day",                               "",      Fixed(5, 30),                        Between(1868, 1970)},
    {"Memorial Day",                                 "",      LastWeekday(kMonday, 5),             From(1971)},
    {"Flag Day",                                     "",      Fixed(6, 14)},                       // no lower bound
    {"United States of America's Independence Day",  "",      Fixed(7, 4)},
    {"Labor Day",                                    "",      NthWeekday(1, kMonday, 9)},
    {"Columbus Day",                                 "",      NthWeekday(2, kMonday, 10),          From(1971)},
    // Every fourth year from 1820, century years included.
    {"Election Day",                                 "",      FirstOnOrAfter(11, 2, kTuesday),     From(1820).EveryFourth(0)},
    {"Armistice",                                    "",      NthWeekday(4, kMonday, 10),          Between(1971, 1977)},
    {"Veterans Day",                                 "",      Fixed(11, 11),                       From(1978)},
    {"Thanksgiving Day",                             "",      NthWeekday(4, kThursday, 11)},
    {"Christmas Day",                                "",      Fixed(12, 25)},
    {"Good Friday",                                  "",      EasterPlus(-2)},
    {"Easter Sunday",                                "",      EasterPlus(0)},
};
// clang-format on

} // namespace

std::span<const THolidayRule> UsaRules()
{
    return kUsa;
}

} // namespace holidaycal::rules
