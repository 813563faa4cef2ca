// Norway: the designed table and the national law; no public holiday holds in only part of the
// country, so it has no regions.
#include "../Rules.h"

namespace holidaycal::rules::countries {
namespace {

// clang-format off
constexpr TCountryIdentity kIdentity = {"Norway", "NO", "Søndag", {"nb", "Norwegian Bokmål"}};

// The designed table: rows in display order, which is not date order; the same holidays in every
// year. Names are shown exactly as written: case, accents and stray spaces included.
// Seven native names end in a space; "2. Juledag" does not.
constexpr THolidayRule kFixed[] = {
    {"palm-sunday",          "Palmesøndag",                  "Palm Sunday",                     EasterPlus(-7)},
    {"maundy-thursday",      "Skjærtorsdag",                 "Maundy Thursday",                 EasterPlus(-3)},
    {"good-friday",          "Langfredag",                   "Good Friday",                     EasterPlus(-2)},
    {"easter-sunday",        "1. Påskedag ",                 "Easter Sunday",                   EasterPlus(0)},
    {"easter-monday",        "2. Påskedag ",                 "Easter Monday",                   EasterPlus(1)},
    {"ascension-day",        "Kristi Himmelfart",            "Ascension Day",                   EasterPlus(39)},
    {"whit-sunday",          "1. Pinsedag ",                 "White Sunday",                    EasterPlus(49)},
    {"whit-monday",          "2. Pinsedag ",                 "White Monday",                    EasterPlus(50)},
    {"new-years-day",        "1. Nyttårsdag ",               "New Year's Day",                  Fixed(1, 1)},
    {"labor-day",            "Arbeidernes dag ",             "Labor Day",                       Fixed(5, 1)},
    {"constitution-day",     "Nasjonaldag",                  "Constitution Day",                Fixed(5, 17)},
    {"christmas-day",        "1. Juledag ",                  "Christmas Day",                   Fixed(12, 25)},
    {"second-christmas-day", "2. Juledag",                   "Boxing Day",                      Fixed(12, 26)},
};

// The law: the national public holidays as the law gives them year by year, one row per holiday
// and period, under the official name of the time. Rows are in the order that breaks ties
// between records on one day. A row without years holds in all: no source records a start,
// and the law of today holds on. Sources: PH python-holidays, ND Nager.Date, DH date-holidays,
// KH KDE KHolidays.
constexpr THolidayRule kLaw[] = {
    {"new-years-day",        "Første nyttårsdag",                         "New Year's Day",                       Fixed(1, 1)},                                                    // act of 1995 § 2; PH; ND; DH
    {"maundy-thursday",      "Skjærtorsdag",                              "Maundy Thursday",                      EasterPlus(-3)},                                                 // act of 1995 § 2
    {"good-friday",          "Langfredag",                                "Good Friday",                          EasterPlus(-2)},                                                 // act of 1995 § 2
    {"easter-sunday",        "Første påskedag",                           "Easter Sunday",                        EasterPlus(0)},                                                  // act of 1995 § 2
    {"easter-monday",        "Andre påskedag",                            "Easter Monday",                        EasterPlus(1)},                                                  // act of 1995 § 2
    {"labor-day",            "Arbeidernes dag",                           "Labor Day",                            Fixed(5, 1),                            From(1947)},             // act of 26 Apr 1947
    {"constitution-day",     "Grunnlovsdag",                              "Constitution Day",                     Fixed(5, 17),                           From(1947)},             // act of 26 Apr 1947
    {"ascension-day",        "Kristi himmelfartsdag",                     "Ascension Day",                        EasterPlus(39)},                                                 // act of 1995 § 2
    {"whit-sunday",          "Første pinsedag",                           "Whit Sunday",                          EasterPlus(49)},                                                 // act of 1995 § 2
    {"whit-monday",          "Andre pinsedag",                            "Whit Monday",                          EasterPlus(50)},                                                 // act of 1995 § 2
    {"christmas-day",        "Første juledag",                            "Christmas Day",                        Fixed(12, 25)},                                                  // act of 1995 § 2
    {"second-christmas-day", "Andre juledag",                             "Second Day of Christmas",              Fixed(12, 26)},                                                  // act of 1995 § 2
};

// The other kinds of days: each a record of its own kind beside the public holidays above, in the
// order that breaks ties within a kind. Sources as named; LadSchlG, TVöD/TV-L, lukkeloven, AML,
// SFS 1977:480 (the Swedish Annual Leave Act), EO (US executive orders) and FR (the
// Federal Register).
constexpr TKindRule kKinds[] = {
    // kind               key              native      english          date           years        regions except details
    {THolidayKind::Half, {"christmas-eve", "Julaften", "Christmas Eve", Fixed(12, 24), From(2006)}, {},     {},    {"15:00"}},  // AML § 10-10: off from 15:00
    {THolidayKind::Bank, {"christmas-eve", "Julaften", "Christmas Eve", Fixed(12, 24), From(2006)}},                            // norges-bank.no "Settlement days"
};
// clang-format on

} // namespace

extern constinit const TCountryRules Norway =
    Country({.Identity = kIdentity, .Fixed = kFixed, .Law = kLaw, .Kinds = kKinds});

} // namespace holidaycal::rules::countries
