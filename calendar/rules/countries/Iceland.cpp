// Iceland: the national law; no public holiday holds in only part of the country, so it has no
// regions. No designed table: Iceland exists in the law edition only.
#include "../Rules.h"

namespace holidaycal::rules::countries {
namespace {

// clang-format off
constexpr TCountryIdentity kIdentity = {"Iceland", "IS", "Sunnudagur", {"is", "Icelandic"}};

// The law: the national public holidays as the law gives them year by year, one row per holiday
// and period, under the official name of the time. Rows are in the order that breaks ties
// between records on one day. A row without years holds in all: no source records a start,
// and the law of today holds on. Sources: PH python-holidays, ND Nager.Date, DH date-holidays,
// KH KDE KHolidays.
// The almennir frídagar of Lög 88/1971 § 6: the church holidays of Lög 32/1997 § 2, which carry
// no start, and the secular days from the acts that made them days off.
constexpr THolidayRule kLaw[] = {
    {"new-years-day",         "Nýársdagur",                                "New Year's Day",                       Fixed(1, 1)},                                                    // 32/1997 § 2; 88/1971 § 6
    {"maundy-thursday",       "Skírdagur",                                 "Maundy Thursday",                      EasterPlus(-3)},                                                 // 32/1997 § 2
    {"good-friday",           "Föstudagurinn langi",                       "Good Friday",                          EasterPlus(-2)},                                                 // 32/1997 § 2
    {"easter-sunday",         "Páskadagur",                                "Easter Sunday",                        EasterPlus(0)},                                                  // 32/1997 § 2
    {"easter-monday",         "Annar í páskum",                            "Easter Monday",                        EasterPlus(1)},                                                  // 32/1997 § 2
    {"first-day-of-summer",   "Sumardagurinn fyrsti",                      "First Day of Summer",                  FirstOnOrAfter(4, 19, kThursday),       From(1972)},             // 88/1971 § 6; Thursday 19..25 April
    {"labor-day",             "Verkalýðsdagurinn",                         "Labor Day",                            Fixed(5, 1),                            From(1966)},             // act of 1966 (althingi.is); 88/1971 § 6
    {"ascension-day",         "Uppstigningardagur",                        "Ascension Day",                        EasterPlus(39)},                                                 // 32/1997 § 2
    {"whit-sunday",           "Hvítasunnudagur",                           "Whit Sunday",                          EasterPlus(49)},                                                 // 32/1997 § 2
    {"whit-monday",           "Annar í hvítasunnu",                        "Whit Monday",                          EasterPlus(50)},                                                 // 32/1997 § 2
    {"national-day",          "Þjóðhátíðardagurinn",                       "National Day",                         Fixed(6, 17),                           From(1972)},             // 88/1971 § 6; act of 24 Dec 1971
    {"commerce-day",          "Frídagur verslunarmanna",                   "Commerce Day",                         NthWeekday(1, kMonday, 8),              From(1983)},             // asi.is; PH from 1983
    {"christmas-day",         "Jóladagur",                                 "Christmas Day",                        Fixed(12, 25)},                                                  // 32/1997 § 2
    {"second-christmas-day",  "Annar í jólum",                             "Second Day of Christmas",              Fixed(12, 26)},                                                  // 32/1997 § 2
};

// The other kinds of days: each a record of its own kind beside the public holidays above, in the
// order that breaks ties within a kind. Sources as named; 88/1971 § 6 makes the afternoons of 24
// and 31 December days off "frá kl. 13".
constexpr TKindRule kKinds[] = {
    // kind                  key              native                   english            date            years                     details
    {THolidayKind::Half,    {"christmas-eve", "Aðfangadagur",          "Christmas Eve",   Fixed(12, 24),  From(1972)}, {}, {}, {.Time = "13:00"}},  // 88/1971 § 6
    {THolidayKind::Half,    {"new-years-eve", "Gamlársdagur",          "New Year's Eve",  Fixed(12, 31),  From(1972)}, {}, {}, {.Time = "13:00"}},  // 88/1971 § 6
    {THolidayKind::Bank,    {"new-years-eve", "Gamlársdagur",          "New Year's Eve",  Fixed(12, 31),  From(2025)}},                             // sedlabanki.is 2025; rules 1030/2020 as amended
};
// clang-format on

} // namespace

extern constinit const TCountryRules Iceland =
    Country({.Identity = kIdentity, .Law = kLaw, .Kinds = kKinds});

} // namespace holidaycal::rules::countries
