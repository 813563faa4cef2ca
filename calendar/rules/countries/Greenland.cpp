// Greenland: the designed table and the national law; no public holiday holds in only part of the
// country, so it has no regions.
#include "../Rules.h"

namespace holidaycal::rules::countries {
namespace {

// clang-format off
constexpr TCountryIdentity kIdentity = {"Greenland", "GL", "Sapaat", {"da", "Danish"}};

// The designed table: rows in display order, which is not date order; the same holidays in every
// year. Names are shown exactly as written: case, accents and stray spaces included.
// Denmark's rows with "Whit" for "White" and the national day added.
constexpr THolidayRule kFixed[] = {
    {"maundy-thursday",      "Skærtorsdag",                  "Maundy Thursday",                 EasterPlus(-3)},
    {"good-friday",          "Langfredag",                   "Good Friday",                     EasterPlus(-2)},
    {"easter-sunday",        "Påskedag",                     "Easter Sunday",                   EasterPlus(0)},
    {"easter-monday",        "2. Påskedag",                  "Easter Monday",                   EasterPlus(1)},
    {"great-prayer-day",     "Store bededag",                "Prayer day (Local danish holiday)", EasterPlus(26)},
    {"ascension-day",        "Kristi Himmelfartsdag",        "Ascension Day",                   EasterPlus(39)},
    {"whit-sunday",          "Pinsedag",                     "Whit Sunday",                     EasterPlus(49)},
    {"whit-monday",          "2. Pinsedag",                  "Whit Monday",                     EasterPlus(50)},
    {"new-years-day",        "Nytårsdag",                    "New Year's day",                  Fixed(1, 1)},
    {"constitution-day",     "Grundlovsdag",                 "Constitution Day",                Fixed(6, 5)},
    {"national-day",         "Inuiattut ullorsiorneq",       "Constitution Day",                Fixed(6, 21)},  // same English name
    {"christmas-day",        "Juledag",                      "Christmas Day",                   Fixed(12, 25)},
    {"second-christmas-day", "2. Juledag",                   "Boxing Day",                      Fixed(12, 26)},
};

// The law: the national public holidays as the law gives them year by year, one row per holiday
// and period, under the official name of the time. Rows are in the order that breaks ties
// between records on one day. A row without years holds in all: no source records a start,
// and the law of today holds on. Sources: PH python-holidays, ND Nager.Date, DH date-holidays,
// KH KDE KHolidays.
// Danish names, as Danish law and church give them; Store bededag was not abolished here.
constexpr THolidayRule kLaw[] = {
    {"new-years-day",        "Nytårsdag",                                 "New Year's Day",                       Fixed(1, 1)},                                                    // PH greenland.py; ND; DH
    {"maundy-thursday",      "Skærtorsdag",                               "Maundy Thursday",                      EasterPlus(-3)},                                                 // PH; ND; DH
    {"good-friday",          "Langfredag",                                "Good Friday",                          EasterPlus(-2)},                                                 // PH; ND; DH
    {"easter-sunday",        "Påskedag",                                  "Easter Sunday",                        EasterPlus(0)},                                                  // PH; ND; DH
    {"easter-monday",        "Anden påskedag",                            "Easter Monday",                        EasterPlus(1)},                                                  // PH; ND; DH
    {"great-prayer-day",     "Store bededag",                             "Great Prayer Day",                     EasterPlus(26),                         From(1686)},             // PH; ND; DH; sermitsiaq.ag 2023
    {"ascension-day",        "Kristi himmelfartsdag",                     "Ascension Day",                        EasterPlus(39)},                                                 // PH; ND; DH
    {"whit-sunday",          "Pinsedag",                                  "Whit Sunday",                          EasterPlus(49)},                                                 // PH; ND; DH
    {"whit-monday",          "Anden pinsedag",                            "Whit Monday",                          EasterPlus(50)},                                                 // PH; ND; DH
    {"christmas-day",        "Juledag",                                   "Christmas Day",                        Fixed(12, 25)},                                                  // PH; ND; DH
    {"second-christmas-day", "Anden juledag",                             "Second Day of Christmas",              Fixed(12, 26)},                                                  // PH; ND; DH
};

// The other kinds of days: each a record of its own kind beside the public holidays above, in the
// order that breaks ties within a kind. Sources as named; LadSchlG, TVöD/TV-L, lukkeloven, AML,
// SFS 1977:480 (the Swedish Annual Leave Act), EO (US executive orders) and FR (the
// Federal Register). Greenlandic names: Ullortuneq, Juulliaraq, Ukiortaami.
constexpr TKindRule kKinds[] = {
    // kind                  key              native                   english           date            years
    {THolidayKind::Defacto, {"national-day",  "Grønlands nationaldag", "National Day",   Fixed(6, 21),   From(1983)}},  // norden.org; PH OPTIONAL from 1983 (not verified)
    {THolidayKind::Defacto, {"christmas-eve", "Juleaftensdag",         "Christmas Eve",  Fixed(12, 24)}},               // norden.org; no recorded start
    {THolidayKind::Defacto, {"new-years-eve", "Nytårsaftensdag",       "New Year's Eve", Fixed(12, 31)}},               // norden.org; no recorded start
    {THolidayKind::Half,    {"may-day",       "1. maj",                "May Day",        Fixed(5, 1),    From(1979)}},  // norden.org: "often a half day off"
};
// clang-format on

} // namespace

extern constinit const TCountryRules Greenland =
    Country({.Identity = kIdentity, .Fixed = kFixed, .Law = kLaw, .Kinds = kKinds});

} // namespace holidaycal::rules::countries
