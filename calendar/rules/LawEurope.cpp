// The law edition of the European countries: each country's national public holidays as its law
// gives them year by year, one row per holiday and period, under the official name of the time.
// Rows are in the order that breaks ties between records on one day (Germany 2008 lists
// "Tag der Arbeit" before "Christi Himmelfahrt", both on 1 May). No first year: no source
// records a start. No last year: the law of today holds on.
#include "RuleSets.h"

namespace holidaycal::rules {
namespace {

// Sources: PH python-holidays, ND Nager.Date, DH date-holidays, KH KDE KHolidays.
// clang-format off
constexpr THolidayRule kGermanyLaw[] = {
    // native                                     english                                 date                                    years
    {"Neujahr",                                   "New Year's Day",                       Fixed(1, 1)},                                                    // PH; ND; KH
    {"Karfreitag",                                "Good Friday",                          EasterPlus(-2),                         From(1934)},             // Reich act of 27 Feb 1934
    {"Ostermontag",                               "Easter Monday",                        EasterPlus(1)},                                                  // PH; ND; KH
    {"Feiertag der nationalen Arbeit",            "Day of National Labor",                Fixed(5, 1),                            Only(1933)},             // Reich act of 10 Apr 1933
    {"Nationaler Feiertag des deutschen Volkes",  "National Holiday of the German People", Fixed(5, 1),                           Between(1934, 1945)},    // Reich act of 27 Feb 1934
    {"Tag der Arbeit",                            "Labor Day",                            Fixed(5, 1),                            From(1946)},             // Allied Control Council; state laws
    {"Christi Himmelfahrt",                       "Ascension Day",                        EasterPlus(39)},                                                 // PH; ND; KH
    {"Pfingstmontag",                             "Whit Monday",                          EasterPlus(50)},                                                 // PH; ND; KH
    {"Tag der deutschen Einheit",                 "German Unity Day",                     Fixed(6, 17),                           Between(1954, 1990)},    // federal act of 4 Aug 1953; lower-case "deutschen"
    {"Tag der Deutschen Einheit",                 "German Unity Day",                     Fixed(10, 3),                           From(1990)},             // Unification Treaty art. 2(2)
    {"Reformationstag",                           "Reformation Day",                      Fixed(10, 31),                          Only(2017)},             // one-off nationwide, 500th anniversary
    {"Buß- und Bettag",                           "Repentance and Prayer Day",            LastWeekdayBefore(11, 23, kWednesday),  Between(1981, 1994)},    // ND PrayerDay(); PH
    {"Erster Weihnachtstag",                      "Christmas Day",                        Fixed(12, 25)},                                                  // PH; ND; KH
    {"Zweiter Weihnachtstag",                     "Second Day of Christmas",              Fixed(12, 26)},                                                  // PH; ND
};

constexpr THolidayRule kDenmarkLaw[] = {
    {"Nytårsdag",                                 "New Year's Day",                       Fixed(1, 1)},                                                    // PH; ND; DH
    {"Skærtorsdag",                               "Maundy Thursday",                      EasterPlus(-3)},                                                 // PH; ND; DH
    {"Langfredag",                                "Good Friday",                          EasterPlus(-2)},                                                 // PH; ND; DH
    {"Påskedag",                                  "Easter Sunday",                        EasterPlus(0)},                                                  // PH; ND; DH
    {"Anden påskedag",                            "Easter Monday",                        EasterPlus(1)},                                                  // PH; ND; DH
    {"Store bededag",                             "Great Prayer Day",                     EasterPlus(26),                         Between(1686, 2023)},    // ordinance of 1686; abolished by Act no. 214 of 2023
    {"Kristi himmelfartsdag",                     "Ascension Day",                        EasterPlus(39)},                                                 // PH; ND; DH
    {"Pinsedag",                                  "Whit Sunday",                          EasterPlus(49)},                                                 // PH; ND; DH
    {"Anden pinsedag",                            "Whit Monday",                          EasterPlus(50)},                                                 // PH; ND; DH
    {"Juledag",                                   "Christmas Day",                        Fixed(12, 25)},                                                  // PH; ND; DH
    {"Anden juledag",                             "Second Day of Christmas",              Fixed(12, 26)},                                                  // PH; ND; DH
};

constexpr THolidayRule kNorwayLaw[] = {
    {"Første nyttårsdag",                         "New Year's Day",                       Fixed(1, 1)},                                                    // act of 1995 § 2; PH; ND; DH
    {"Skjærtorsdag",                              "Maundy Thursday",                      EasterPlus(-3)},                                                 // act of 1995 § 2
    {"Langfredag",                                "Good Friday",                          EasterPlus(-2)},                                                 // act of 1995 § 2
    {"Første påskedag",                           "Easter Sunday",                        EasterPlus(0)},                                                  // act of 1995 § 2
    {"Andre påskedag",                            "Easter Monday",                        EasterPlus(1)},                                                  // act of 1995 § 2
    {"Arbeidernes dag",                           "Labor Day",                            Fixed(5, 1),                            From(1947)},             // act of 26 Apr 1947
    {"Grunnlovsdag",                              "Constitution Day",                     Fixed(5, 17),                           From(1947)},             // act of 26 Apr 1947
    {"Kristi himmelfartsdag",                     "Ascension Day",                        EasterPlus(39)},                                                 // act of 1995 § 2
    {"Første pinsedag",                           "Whit Sunday",                          EasterPlus(49)},                                                 // act of 1995 § 2
    {"Andre pinsedag",                            "Whit Monday",                          EasterPlus(50)},                                                 // act of 1995 § 2
    {"Første juledag",                            "Christmas Day",                        Fixed(12, 25)},                                                  // act of 1995 § 2
    {"Andre juledag",                             "Second Day of Christmas",              Fixed(12, 26)},                                                  // act of 1995 § 2
};

constexpr THolidayRule kSwedenLaw[] = {
    {"Nyårsdagen",                                "New Year's Day",                       Fixed(1, 1)},                                                    // Lag 1989:253 § 2
    {"Trettondedag jul",                          "Epiphany",                             Fixed(1, 6)},                                                    // Lag 1989:253 § 2
    {"Marie bebådelsedag",                        "Feast of the Annunciation",            Fixed(3, 25),                           Until(1952)},            // DH; calendar reform of 1953
    {"Marie bebådelsedag",                        "Feast of the Annunciation",            SwedishAnnunciation(),                  Between(1953, 1989)},    // PH (act of 1952); DH
    {"Långfredagen",                              "Good Friday",                          EasterPlus(-2)},                                                 // Lag 1989:253 § 2
    {"Påskdagen",                                 "Easter Sunday",                        EasterPlus(0)},                                                  // Lag 1989:253 § 1-2
    {"Annandag påsk",                             "Easter Monday",                        EasterPlus(1)},                                                  // Lag 1989:253 § 2
    {"Första maj",                                "May Day",                              Fixed(5, 1),                            From(1939)},             // Lag 1938:107, first kept 1939
    {"Kristi himmelsfärdsdag",                    "Ascension Day",                        EasterPlus(39)},                                                 // Lag 1989:253 § 2
    {"Nationaldagen",                             "National Day",                         Fixed(6, 6),                            From(2005)},             // SFS 2004:1320
    {"Pingstdagen",                               "Whit Sunday",                          EasterPlus(49)},                                                 // Lag 1989:253 § 1-2
    {"Annandag pingst",                           "Whit Monday",                          EasterPlus(50),                         Until(2004)},            // removed by SFS 2004:1320
    {"Midsommardagen",                            "Midsummer Day",                        Fixed(6, 24),                           Until(1952)},            // calendar reform of 1953
    {"Midsommardagen",                            "Midsummer Day",                        FirstOnOrAfter(6, 20, kSaturday),       From(1953)},             // Lag 1989:253 § 2; Act 1952:48
    {"Alla helgons dag",                          "All Saints' Day",                      FirstOnOrAfter(10, 31, kSaturday),      From(1953)},             // Lag 1989:253 § 2
    {"Juldagen",                                  "Christmas Day",                        Fixed(12, 25)},                                                  // Lag 1989:253 § 2
    {"Annandag jul",                              "Second Day of Christmas",              Fixed(12, 26)},                                                  // Lag 1989:253 § 2
};

// Danish names, as Danish law and church give them; Store bededag was not abolished here.
constexpr THolidayRule kGreenlandLaw[] = {
    {"Nytårsdag",                                 "New Year's Day",                       Fixed(1, 1)},                                                    // PH greenland.py; ND; DH
    {"Skærtorsdag",                               "Maundy Thursday",                      EasterPlus(-3)},                                                 // PH; ND; DH
    {"Langfredag",                                "Good Friday",                          EasterPlus(-2)},                                                 // PH; ND; DH
    {"Påskedag",                                  "Easter Sunday",                        EasterPlus(0)},                                                  // PH; ND; DH
    {"Anden påskedag",                            "Easter Monday",                        EasterPlus(1)},                                                  // PH; ND; DH
    {"Store bededag",                             "Great Prayer Day",                     EasterPlus(26),                         From(1686)},             // PH; ND; DH; sermitsiaq.ag 2023
    {"Kristi himmelfartsdag",                     "Ascension Day",                        EasterPlus(39)},                                                 // PH; ND; DH
    {"Pinsedag",                                  "Whit Sunday",                          EasterPlus(49)},                                                 // PH; ND; DH
    {"Anden pinsedag",                            "Whit Monday",                          EasterPlus(50)},                                                 // PH; ND; DH
    {"Juledag",                                   "Christmas Day",                        Fixed(12, 25)},                                                  // PH; ND; DH
    {"Anden juledag",                             "Second Day of Christmas",              Fixed(12, 26)},                                                  // PH; ND; DH
};

// The jours fériés of Code du travail art. L3133-1, each from its own law.
constexpr THolidayRule kFranceLaw[] = {
    {"Jour de l'an",                              "New Year's Day",                       Fixed(1, 1),                            From(1811)},             // Conseil d'État opinion of 1810
    {"Lundi de Pâques",                           "Easter Monday",                        EasterPlus(1),                          From(1886)},             // law of 8 Mar 1886
    {"1er mai",                                   "May Day",                              Fixed(5, 1),                            Between(1919, 1940)},    // PH
    {"Fête du Travail et de la Concorde sociale", "Labor and Social Concord Day",         Fixed(5, 1),                            Between(1941, 1945)},    // law of 24 Apr 1941
    {"1er mai",                                   "May Day",                              Fixed(5, 1),                            Between(1946, 1947)},    // laws of 1946 and 1947
    {"Fête du Travail",                           "Labor Day",                            Fixed(5, 1),                            From(1948)},             // law of 29 Apr 1948
    {"Fête de la Victoire",                       "Victory Day",                          Fixed(5, 8),                            Between(1953, 1959)},    // law 53-225; decree 59-533
    {"Fête de la Victoire",                       "Victory Day",                          Fixed(5, 8),                            From(1982)},             // law 81-893 of 2 Oct 1981
    {"Ascension",                                 "Ascension Day",                        EasterPlus(39),                         From(1802)},             // arrêté of 29 germinal an X
    {"Lundi de Pentecôte",                        "Whit Monday",                          EasterPlus(50),                         From(1886)},             // law of 8 Mar 1886; kept 2005-2007
    {"Fête nationale",                            "Bastille Day",                         Fixed(7, 14),                           From(1880)},             // law of 6 Jul 1880
    {"Assomption",                                "Assumption Day",                       Fixed(8, 15),                           From(1802)},             // arrêté of 29 germinal an X
    {"Toussaint",                                 "All Saints' Day",                      Fixed(11, 1),                           From(1802)},             // arrêté of 29 germinal an X
    {"Armistice",                                 "Armistice Day",                        Fixed(11, 11),                          From(1922)},             // law of 24 Oct 1922
    {"Noël",                                      "Christmas Day",                        Fixed(12, 25),                          From(1802)},             // arrêté of 29 germinal an X
};
// clang-format on

static_assert(std::size(kGermanyLaw) <= kMaxLawRows && std::size(kDenmarkLaw) <= kMaxLawRows
    && std::size(kNorwayLaw) <= kMaxLawRows && std::size(kSwedenLaw) <= kMaxLawRows
    && std::size(kGreenlandLaw) <= kMaxLawRows && std::size(kFranceLaw) <= kMaxLawRows);

} // namespace

std::span<const THolidayRule> GermanyLaw()
{
    return kGermanyLaw;
}
std::span<const THolidayRule> DenmarkLaw()
{
    return kDenmarkLaw;
}
std::span<const THolidayRule> NorwayLaw()
{
    return kNorwayLaw;
}
std::span<const THolidayRule> SwedenLaw()
{
    return kSwedenLaw;
}
std::span<const THolidayRule> GreenlandLaw()
{
    return kGreenlandLaw;
}
std::span<const THolidayRule> FranceLaw()
{
    return kFranceLaw;
}

} // namespace holidaycal::rules
