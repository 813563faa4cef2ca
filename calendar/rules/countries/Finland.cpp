// Finland: the national law and Åland (FI-01), whose law adds a day of its own. No designed
// table: Finland exists in the law edition only.
#include "../Rules.h"

namespace holidaycal::rules::countries {
namespace {

// clang-format off
constexpr TCountryIdentity kIdentity = {"Finland", "FI", "Sunnuntai", {"fi", "Finnish"}};

// The law: the national public holidays as the law gives them year by year, one row per holiday
// and period, under the official name of the time. Rows are in the order that breaks ties
// between records on one day. A row without years holds in all: no source records a start,
// and the law of today holds on. Sources: PH python-holidays, ND Nager.Date, DH date-holidays,
// KH KDE KHolidays, KL Kirkkolaki 1054/1993 4:3.
// The Church Act's feast days and the two secular days their own acts make days of rest. The
// reform of 1955 put Midsummer Day and All Saints' Day on Saturdays (and the Annunciation on an
// unnamed Sunday); that of 1973 put Epiphany, Ascension and Whit Monday on Saturdays until 1991.
constexpr THolidayRule kLaw[] = {
    {"new-years-day",         "Uudenvuodenpäivä",                          "New Year's Day",                       Fixed(1, 1)},                                                    // KL; PH; ND; DH
    {"epiphany",              "Loppiainen",                                "Epiphany",                             Fixed(1, 6),                            Until(1972)},            // KL; PH; ND; DH
    {"epiphany",              "Loppiainen",                                "Epiphany",                             FirstOnOrAfter(1, 6, kSaturday),        Between(1973, 1991)},    // epari.fi; Saturday 6..12 Jan
    {"epiphany",              "Loppiainen",                                "Epiphany",                             Fixed(1, 6),                            From(1992)},             // KL; almanakka.helsinki.fi
    {"annunciation",          "Marian ilmestyspäivä",                      "Feast of the Annunciation",            Fixed(3, 25),                           Until(1954)},            // kirjastot.fi; a Sunday from 1955
    {"good-friday",           "Pitkäperjantai",                            "Good Friday",                          EasterPlus(-2)},                                                 // KL; PH; ND; DH
    {"easter-sunday",         "Pääsiäispäivä",                             "Easter Sunday",                        EasterPlus(0)},                                                  // KL; PH; ND; DH
    {"easter-monday",         "Toinen pääsiäispäivä",                      "Easter Monday",                        EasterPlus(1)},                                                  // KL; PH; ND; DH
    {"may-day",               "Vappu",                                     "May Day",                              Fixed(5, 1),                            From(1944)},             // act of 1944; PH
    {"ascension-day",         "Kristuksen taivaaseenastumisen päivä",      "Ascension Day",                        EasterPlus(34),                         Between(1973, 1991)},    // almanakka.helsinki.fi; the Saturday before
    {"ascension-day",         "Helatorstai",                               "Ascension Day",                        EasterPlus(39),                         Until(1972)},            // KL; PH; ND; DH
    {"ascension-day",         "Helatorstai",                               "Ascension Day",                        EasterPlus(39),                         From(1992)},             // KL; almanakka.helsinki.fi
    {"whitsun-eve",           "Helluntain valmistuspäivä",                 "Whitsun Eve",                          EasterPlus(48),                         Between(1973, 1991)},    // penttimattila.net; kotimaa.fi
    {"whit-sunday",           "Helluntaipäivä",                            "Whit Sunday",                          EasterPlus(49)},                                                 // KL; PH; ND; DH
    {"whit-monday",           "Toinen helluntaipäivä",                     "Whit Monday",                          EasterPlus(50),                         Until(1972)},            // penttimattila.net; kotimaa.fi
    {"midsummer-day",         "Juhannuspäivä",                             "Midsummer Day",                        Fixed(6, 24),                           Until(1954)},            // kirjastot.fi; PH
    {"midsummer-day",         "Juhannuspäivä",                             "Midsummer Day",                        FirstOnOrAfter(6, 20, kSaturday),       From(1955)},             // KL; law 535/1953; Saturday 20..26 June
    {"all-saints-day",        "Pyhäinmiestenpäivä",                        "All Saints' Day",                      Fixed(11, 1),                           Until(1954)},            // kirjastot.fi; PH
    {"all-saints-day",        "Pyhäinpäivä",                               "All Saints' Day",                      FirstOnOrAfter(10, 31, kSaturday),      From(1955)},             // KL; Saturday 31 Oct..6 Nov
    {"independence-day",      "Itsenäisyyspäivä",                          "Independence Day",                     Fixed(12, 6),                           From(1937)},             // act 388/1937 § 1-2
    {"christmas-day",         "Joulupäivä",                                "Christmas Day",                        Fixed(12, 25)},                                                  // KL; PH; ND; DH
    {"second-christmas-day",  "Tapaninpäivä",                              "Second Day of Christmas",              Fixed(12, 26)},                                                  // KL "toinen joulupäivä"; PH; ND; DH
};

// Åland, the one region with a day of its own; the national list holds there in full.
constexpr TRegion kRegions[] = {
    // code      native                               english
    {"FI-01",    "Landskapet Åland",                  "Åland Islands"},
};

// Åland's ISO 3166-1 code, and its Finnish name beside the Swedish one.
constexpr TRegionAlias kAliases[] = {
    {"FI-AX", "FI-01"},
    {"Ahvenanmaan maakunta", "FI-01"},
};

constexpr TRegionalRule kRegionRows[] = {
    // regions     key                    native                          english                  date             years
    {"01",         {"aland-autonomy-day",  "Ålands självstyrelsedag",      "Åland Autonomy Day",    Fixed(6, 9),     From(1976)}},           // Landskapslag 1976:26 (text not read); PH from 1993
};

// The other kinds of days: each a record of its own kind beside the public holidays above, in the
// order that breaks ties within a kind. Sources as named; VLL the Annual Holidays Act 162/2005,
// which counts both eves off like Sundays.
constexpr TKindRule kKinds[] = {
    // kind                  key               native                             english                       date                             years
    {THolidayKind::Defacto, {"midsummer-eve",  "Juhannusaatto",                   "Midsummer Eve",              FirstOnOrAfter(6, 19, kFriday),  From(2005)}},  // VLL; almanakka.helsinki.fi
    {THolidayKind::Defacto, {"christmas-eve",  "Jouluaatto",                      "Christmas Eve",              Fixed(12, 24),                   From(2005)}},  // VLL; yle.fi 2022
    {THolidayKind::Bank,    {"midsummer-eve",  "Juhannusaatto",                   "Midsummer Eve",              FirstOnOrAfter(6, 19, kFriday),  From(2024)}},  // op.fi 2024 exceptions
    {THolidayKind::Bank,    {"christmas-eve",  "Jouluaatto",                      "Christmas Eve",              Fixed(12, 24),                   From(2021)}},  // ytk.fi 2021; op.fi 2024
};
// clang-format on

} // namespace

extern constinit const TCountryRules Finland = Country({.Identity = kIdentity,
    .Law = kLaw,
    .Regions = {.Regions = kRegions, .Aliases = kAliases, .Rows = kRegionRows},
    .Kinds = kKinds});

} // namespace holidaycal::rules::countries
