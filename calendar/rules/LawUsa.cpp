// The law edition of the USA: the federal holidays of 5 U.S.C. 6103 and of the acts before it,
// none before the first act of 1870. Each name is the statutory name of its period and serves in
// both languages (the English column is empty). A weekend holiday of a fixed date gets its
// observed day as well.
#include "RuleSets.h"

namespace holidaycal::rules {
namespace {

// Sunday to the Monday after from Comptroller General decision B-112525 (1953; the first Sunday
// holiday after it fell in 1954); Saturday to the Friday before from P.L. 86-362 (1959,
// effective for 1960), later 5 U.S.C. 6103(b).
constexpr TObserved kObserved = kSatFriSunMon;

// Sources: CRS report R41990; PH python-holidays.
// clang-format off
constexpr THolidayRule kUsaLaw[] = {
    // native                                   english  date                            years                 observed
    {"New Year's Day",                          "",      Fixed(1, 1),                    From(1871),           kObserved},  // act of 28 Jun 1870, 16 Stat. 168
    {"Birthday of Martin Luther King, Jr.",     "",      NthWeekday(3, kMonday, 1),      From(1986)},                       // P.L. 98-144
    {"Washington's Birthday",                   "",      Fixed(2, 22),                   Between(1879, 1970),  kObserved},  // act of 1879; CRS dates it 1880
    {"Washington's Birthday",                   "",      NthWeekday(3, kMonday, 2),      From(1971)},                       // P.L. 90-363
    {"Decoration Day",                          "",      Fixed(5, 30),                   Between(1888, 1966),  kObserved},  // act of 1888 (CRS); DC Code 1901
    {"Memorial Day",                            "",      Fixed(5, 30),                   Between(1967, 1970),  kObserved},  // P.L. 89-554
    {"Memorial Day",                            "",      LastWeekday(kMonday, 5),        From(1971)},                       // P.L. 90-363
    {"Juneteenth National Independence Day",    "",      Fixed(6, 19),                   From(2021),           kObserved},  // P.L. 117-17
    {"Independence Day",                        "",      Fixed(7, 4),                    From(1870),           kObserved},  // act of 28 Jun 1870
    {"Labor Day",                               "",      NthWeekday(1, kMonday, 9),      From(1894)},                       // act of 28 Jun 1894, 28 Stat. 96
    {"Columbus Day",                            "",      NthWeekday(2, kMonday, 10),     From(1971)},                       // P.L. 90-363
    {"Veterans Day",                            "",      NthWeekday(4, kMonday, 10),     Between(1971, 1977)},              // P.L. 90-363; P.L. 94-97
    {"Armistice Day",                           "",      Fixed(11, 11),                  Between(1938, 1953),  kObserved},  // act of 13 May 1938, 52 Stat. 351
    {"Veterans Day",                            "",      Fixed(11, 11),                  Between(1954, 1970),  kObserved},  // act of 1 Jun 1954
    {"Veterans Day",                            "",      Fixed(11, 11),                  From(1978),           kObserved},  // P.L. 94-97
    {"Thanksgiving Day",                        "",      LastWeekday(kThursday, 11),     Between(1870, 1938)},              // act of 28 Jun 1870: appointed by the President
    {"Thanksgiving Day",                        "",      Fixed(11, 23),                  Only(1939)},                       // PH special dates: next-to-last Thursday
    {"Thanksgiving Day",                        "",      Fixed(11, 21),                  Only(1940)},                       // PH special dates
    {"Thanksgiving Day",                        "",      Fixed(11, 20),                  Only(1941)},                       // PH special dates
    {"Thanksgiving Day",                        "",      NthWeekday(4, kThursday, 11),   From(1942)},                       // H.J. Res. 41 as amended 1941
    {"Christmas Day",                           "",      Fixed(12, 25),                  From(1870),           kObserved},  // act of 28 Jun 1870
};
// clang-format on

static_assert(std::size(kUsaLaw) <= kMaxLawRows);

} // namespace

std::span<const THolidayRule> UsaLaw()
{
    return kUsaLaw;
}

} // namespace holidaycal::rules
