// Sweden: the designed table and the national law; no public holiday holds in only part of the
// country, so it has no regions.
#include "../Rules.h"

namespace holidaycal::rules::countries {
namespace {

// clang-format off
constexpr TCountryIdentity kIdentity = {"Sweden", "SE", "Söndag", {"sv", "Swedish"}};

// The designed table: rows in display order, which is not date order; the same holidays in every
// year. Names are shown exactly as written: case, accents and stray spaces included.
constexpr THolidayRule kFixed[] = {
    {"good-friday",          "Långfredag",                   "Good Friday",                     EasterPlus(-2)},
    {"easter-sunday",        "Påskdagen",                    "Easter Sunday",                   EasterPlus(0)},
    {"easter-monday",        "Annandag påsk",                "Easter Monday",                   EasterPlus(1)},
    {"ascension-day",        "Kristi himmelsfärdsdag",       "Ascension Day",                   EasterPlus(39)},
    {"whit-sunday",          "Pingstdagen",                  "White Sunday",                    EasterPlus(49)},
    {"whit-monday",          "Annandag Pingst",              "White Monday",                    EasterPlus(50)},
    {"midsummer-day",        "Midsommardagen",               "Midsummer Day",                   FirstOnOrAfter(6, 20, kSaturday)},   // 20..26 June
    {"all-saints-day",       "Alla helgons dag",             "All Saints' Eve",                 FirstOnOrAfter(10, 31, kSaturday)},  // 31 Oct..6 Nov
    {"new-years-day",        "Nyårsdagen",                   "New Year's day",                  Fixed(1, 1)},
    {"epiphany",             "Trettondagen",                 "Epiphany",                        Fixed(1, 6)},
    {"may-day",              "Första maj",                   "Labor Day",                       Fixed(5, 1)},
    {"christmas-day",        "Juldagen",                     "Christmas Day",                   Fixed(12, 25)},
    {"second-christmas-day", "Annandag jul",                 "Boxing Day",                      Fixed(12, 26)},
};

// The law: the national public holidays as the law gives them year by year, one row per holiday
// and period, under the official name of the time. Rows are in the order that breaks ties
// between records on one day. A row without years holds in all: no source records a start,
// and the law of today holds on. Sources: PH python-holidays, ND Nager.Date, DH date-holidays,
// KH KDE KHolidays.
constexpr THolidayRule kLaw[] = {
    {"new-years-day",        "Nyårsdagen",                                "New Year's Day",                       Fixed(1, 1)},                                                    // Lag 1989:253 § 2
    {"epiphany",             "Trettondedag jul",                          "Epiphany",                             Fixed(1, 6)},                                                    // Lag 1989:253 § 2
    {"annunciation",         "Marie bebådelsedag",                        "Feast of the Annunciation",            Fixed(3, 25),                           Until(1952)},            // DH; calendar reform of 1953
    {"annunciation",         "Marie bebådelsedag",                        "Feast of the Annunciation",            SwedishAnnunciation(),                  Between(1953, 1989)},    // PH (act of 1952); DH
    {"good-friday",          "Långfredagen",                              "Good Friday",                          EasterPlus(-2)},                                                 // Lag 1989:253 § 2
    {"easter-sunday",        "Påskdagen",                                 "Easter Sunday",                        EasterPlus(0)},                                                  // Lag 1989:253 § 1-2
    {"easter-monday",        "Annandag påsk",                             "Easter Monday",                        EasterPlus(1)},                                                  // Lag 1989:253 § 2
    {"may-day",              "Första maj",                                "May Day",                              Fixed(5, 1),                            From(1939)},             // Lag 1938:107, first kept 1939
    {"ascension-day",        "Kristi himmelsfärdsdag",                    "Ascension Day",                        EasterPlus(39)},                                                 // Lag 1989:253 § 2
    {"national-day",         "Nationaldagen",                             "National Day",                         Fixed(6, 6),                            From(2005)},             // SFS 2004:1320
    {"whit-sunday",          "Pingstdagen",                               "Whit Sunday",                          EasterPlus(49)},                                                 // Lag 1989:253 § 1-2
    {"whit-monday",          "Annandag pingst",                           "Whit Monday",                          EasterPlus(50),                         Until(2004)},            // removed by SFS 2004:1320
    {"midsummer-day",        "Midsommardagen",                            "Midsummer Day",                        Fixed(6, 24),                           Until(1952)},            // calendar reform of 1953
    {"midsummer-day",        "Midsommardagen",                            "Midsummer Day",                        FirstOnOrAfter(6, 20, kSaturday),       From(1953)},             // Lag 1989:253 § 2; Act 1952:48
    {"all-saints-day",       "Alla helgons dag",                          "All Saints' Day",                      FirstOnOrAfter(10, 31, kSaturday),      From(1953)},             // Lag 1989:253 § 2
    {"christmas-day",        "Juldagen",                                  "Christmas Day",                        Fixed(12, 25)},                                                  // Lag 1989:253 § 2
    {"second-christmas-day", "Annandag jul",                              "Second Day of Christmas",              Fixed(12, 26)},                                                  // Lag 1989:253 § 2
};

// The other kinds of days: each a record of its own kind beside the public holidays above, in the
// order that breaks ties within a kind. Sources as named; LadSchlG, TVöD/TV-L, lukkeloven, AML,
// SFS 1977:480 (the Swedish Annual Leave Act), EO (US executive orders) and FR (the
// Federal Register).
constexpr TKindRule kKinds[] = {
    // kind                  key                          native                             english                       date                             years
    {THolidayKind::Defacto, {"midsummer-eve",             "Midsommarafton",                  "Midsummer Eve",              FirstOnOrAfter(6, 19, kFriday),  From(1978)}},  // SFS 1977:480 § 7
    {THolidayKind::Defacto, {"christmas-eve",             "Julafton",                        "Christmas Eve",              Fixed(12, 24),                   From(1978)}},  // SFS 1977:480 § 7
    {THolidayKind::Defacto, {"new-years-eve",             "Nyårsafton",                      "New Year's Eve",             Fixed(12, 31),                   From(1978)}},  // SFS 1977:480 § 7
    {THolidayKind::Half,    {"twelfth-night",             "Trettondagsafton",                "Twelfth Night",              Fixed(1, 5),                     From(2017)}},  // riksbank.se 2017; nacka.se
    {THolidayKind::Half,    {"maundy-thursday",           "Skärtorsdagen",                   "Maundy Thursday",            EasterPlus(-3),                  From(2017)}},  // riksbank.se 2017; nacka.se
    {THolidayKind::Half,    {"walpurgis-night",           "Valborgsmässoafton",              "Walpurgis Night",            Fixed(4, 30),                    From(2017)}},  // nacka.se
    {THolidayKind::Half,    {"day-before-ascension-day",  "Dag före Kristi himmelsfärdsdag", "Day before Ascension Day",   EasterPlus(38),                  From(2017)}},  // riksbank.se 2017; nacka.se
    {THolidayKind::Half,    {"day-before-all-saints-day", "Dag före alla helgons dag",       "Day before All Saints' Day", FirstOnOrAfter(10, 30, kFriday), From(2017)}},  // riksbank.se 2017; nacka.se
    {THolidayKind::Bank,    {"midsummer-eve",             "Midsommarafton",                  "Midsummer Eve",              FirstOnOrAfter(6, 19, kFriday),  From(2017)}},  // riksbank.se "Bank Holidays in Sweden 2017"
    {THolidayKind::Bank,    {"christmas-eve",             "Julafton",                        "Christmas Eve",              Fixed(12, 24),                   From(2017)}},  // as the row before
    {THolidayKind::Bank,    {"new-years-eve",             "Nyårsafton",                      "New Year's Eve",             Fixed(12, 31),                   From(2017)}},  // as the row before
};
// clang-format on

} // namespace

extern constinit const TCountryRules Sweden =
    Country({.Identity = kIdentity, .Fixed = kFixed, .Law = kLaw, .Kinds = kKinds});

} // namespace holidaycal::rules::countries
