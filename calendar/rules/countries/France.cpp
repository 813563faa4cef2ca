// France: the designed table, the national law, and the territories whose law adds days of
// their own.
#include "../Rules.h"

namespace holidaycal::rules::countries {
namespace {

// clang-format off
constexpr TCountryIdentity kIdentity = {"France", "FR", "Dimanche", {"fr", "French"}};

// The designed table: rows in display order, which is not date order; the same holidays in every
// year. Names are shown exactly as written: case, accents and stray spaces included.
// Fixed dates first; "Noel", "Paques" and "Lundi de paques" carry no accents.
constexpr THolidayRule kFixed[] = {
    {"new-years-day",  "Nouvel an",                    "New Year's Day",                  Fixed(1, 1)},
    {"labor-day",      "Fête du travail",              "Labor Day",                       Fixed(5, 1)},
    {"victory-day",    "Fête de la Victoire 1945",     "WWII Victory Day",                Fixed(5, 8)},   // every year, no bound
    {"bastille-day",   "Fête nationale",               "Bastille Day",                    Fixed(7, 14)},
    {"assumption-day", "Assumption",                   "Assumption",                      Fixed(8, 15)},  // English native name
    {"all-saints-day", "Toussaint",                    "All Saints Day",                  Fixed(11, 1)},
    {"armistice-day",  "Armistice",                    "Armistice Day",                   Fixed(11, 11)},
    {"christmas-day",  "Noel",                         "Christmas Day",                   Fixed(12, 25)},
    {"easter-sunday",  "Paques",                       "Easter Sunday",                   EasterPlus(0)},
    {"easter-monday",  "Lundi de paques",              "Easter Monday",                   EasterPlus(1)},
    {"ascension-day",  "Ascension",                    "Ascension Day",                   EasterPlus(39)},
    {"whit-sunday",    "Pentecôte",                    "Whit Sunday",                     EasterPlus(49)},
    {"whit-monday",    "Lundi de pentecôte",           "Whit Monday",                     EasterPlus(50)},
};

// The law: the national public holidays as the law gives them year by year, one row per holiday
// and period, under the official name of the time. Rows are in the order that breaks ties
// between records on one day. A row without years holds in all: no source records a start,
// and the law of today holds on. Sources: PH python-holidays, ND Nager.Date, DH date-holidays,
// KH KDE KHolidays.
// The jours fériés of Code du travail art. L3133-1, each from its own law.
constexpr THolidayRule kLaw[] = {
    {"new-years-day",  "Jour de l'an",                              "New Year's Day",                       Fixed(1, 1),                            From(1811)},             // Conseil d'État opinion of 1810
    {"easter-monday",  "Lundi de Pâques",                           "Easter Monday",                        EasterPlus(1),                          From(1886)},             // law of 8 Mar 1886
    {"labor-day",      "1er mai",                                   "May Day",                              Fixed(5, 1),                            Between(1919, 1940)},    // PH
    {"labor-day",      "Fête du Travail et de la Concorde sociale", "Labor and Social Concord Day",         Fixed(5, 1),                            Between(1941, 1945)},    // law of 24 Apr 1941
    {"labor-day",      "1er mai",                                   "May Day",                              Fixed(5, 1),                            Between(1946, 1947)},    // laws of 1946 and 1947
    {"labor-day",      "Fête du Travail",                           "Labor Day",                            Fixed(5, 1),                            From(1948)},             // law of 29 Apr 1948
    {"victory-day",    "Fête de la Victoire",                       "Victory Day",                          Fixed(5, 8),                            Between(1953, 1959)},    // law 53-225; decree 59-533
    {"victory-day",    "Fête de la Victoire",                       "Victory Day",                          Fixed(5, 8),                            From(1982)},             // law 81-893 of 2 Oct 1981
    {"ascension-day",  "Ascension",                                 "Ascension Day",                        EasterPlus(39),                         From(1802)},             // arrêté of 29 germinal an X
    {"whit-monday",    "Lundi de Pentecôte",                        "Whit Monday",                          EasterPlus(50),                         From(1886)},             // law of 8 Mar 1886; kept 2005-2007
    {"bastille-day",   "Fête nationale",                            "Bastille Day",                         Fixed(7, 14),                           From(1880)},             // law of 6 Jul 1880
    {"assumption-day", "Assomption",                                "Assumption Day",                       Fixed(8, 15),                           From(1802)},             // arrêté of 29 germinal an X
    {"all-saints-day", "Toussaint",                                 "All Saints' Day",                      Fixed(11, 1),                           From(1802)},             // arrêté of 29 germinal an X
    {"armistice-day",  "Armistice",                                 "Armistice Day",                        Fixed(11, 11),                          From(1922)},             // law of 24 Oct 1922
    {"christmas-day",  "Noël",                                      "Christmas Day",                        Fixed(12, 25),                          From(1802)},             // arrêté of 29 germinal an X
};

// The territories: what French law adds in a territory. The
// Alsace-Moselle local law (Code du travail L3134-13, from the ordinance of 16 Aug 1892); the
// abolition of slavery overseas (law 83-550, decree 83-1003 of 23 Nov 1983, decree 2012-553, CT
// L3422-2); the labour codes of New Caledonia and French Polynesia. Days kept by custom or
// collective agreement are not listed. Saint-Pierre-et-Miquelon and Wallis-et-Futuna add nothing.
constexpr TRegion kTerritories[] = {
    // code      native                               english
    {"FR-57",    "Moselle",                           "Moselle"},
    {"FR-6AE",   "Collectivité européenne d'Alsace",  "European Collectivity of Alsace"},
    {"FR-971",   "Guadeloupe",                        "Guadeloupe"},
    {"FR-972",   "Martinique",                        "Martinique"},
    {"FR-973",   "Guyane",                            "French Guiana"},
    {"FR-974",   "La Réunion",                        "Réunion"},
    {"FR-976",   "Mayotte",                           "Mayotte"},
    {"FR-BL",    "Saint-Barthélemy",                  "Saint Barthélemy"},
    {"FR-MF",    "Saint-Martin",                      "Saint Martin"},
    {"FR-PM",    "Saint-Pierre-et-Miquelon",          "Saint Pierre and Miquelon"},
    {"FR-NC",    "Nouvelle-Calédonie",                "New Caledonia"},
    {"FR-PF",    "Polynésie française",               "French Polynesia"},
    {"FR-WF",    "Wallis-et-Futuna",                  "Wallis and Futuna"},
};

// The departments of Alsace (ISO 3166-2 children of FR-6AE since 2021) and the overseas
// regions' former two-letter codes.
constexpr TRegionAlias kAliases[] = {
    {"FR-67", "FR-6AE"}, {"FR-68", "FR-6AE"},
    {"FR-GP", "FR-971"}, {"FR-MQ", "FR-972"}, {"FR-GF", "FR-973"}, {"FR-RE", "FR-974"},
    {"FR-YT", "FR-976"},
};

// Sources: as above; PH python-holidays, DH date-holidays, JD jollyday, KH KDE KHolidays.
constexpr TRegionalRule kTerritoryRows[] = {
    // regions     key                      native                          english                  date             years
    {"57 6AE",     {"good-friday",           "Vendredi saint",               "Good Friday",           EasterPlus(-2),  From(1893)}},           // CT L3134-13 (by the text, communes with a Protestant church): listed for all, as every peer does
    {"PF",         {"good-friday",           "Vendredi saint",               "Good Friday",           EasterPlus(-2)}},                        // labour code Lp. 3223-1; no recorded start
    {"PF",         {"missionary-day",        "Arrivée de l'Évangile",        "Missionary Day",        Fixed(3, 5),     From(1978)}},           // Lp. 3223-1
    {"976",        {"abolition-of-slavery",  "Abolition de l'esclavage",     "Abolition of Slavery",  Fixed(4, 27),    From(1984)}},           // CT L3422-2 1°
    {"972",        {"abolition-of-slavery",  "Abolition de l'esclavage",     "Abolition of Slavery",  Fixed(5, 22),    From(1984)}},           // CT L3422-2 2°
    {"971",        {"abolition-of-slavery",  "Abolition de l'esclavage",     "Abolition of Slavery",  Fixed(5, 27),    From(1984)}},           // CT L3422-2 3°
    {"MF",         {"abolition-of-slavery",  "Abolition de l'esclavage",     "Abolition of Slavery",  Fixed(5, 27),    From(2012)}},           // decree 2012-553; the text's 27 May, not the 28 May kept since 2018
    {"973",        {"abolition-of-slavery",  "Abolition de l'esclavage",     "Abolition of Slavery",  Fixed(6, 10),    From(1984)}},           // CT L3422-2 4°
    {"PF",         {"internal-autonomy-day", "Fête de l'autonomie",          "Internal Autonomy Day", Fixed(6, 29),    Between(1985, 2025)}},  // repealed by loi du pays 2025-12
    {"NC",         {"citizenship-day",       "Fête de la prise de possession", "Annexation Day",      Fixed(9, 24),    Between(1953, 2003)}},  // PH; renamed 2004
    {"NC",         {"citizenship-day",       "Fête de la Citoyenneté",       "Citizenship Day",       Fixed(9, 24),    From(2004)}},           // labour code Lp. 232-1
    {"BL",         {"abolition-of-slavery",  "Abolition de l'esclavage",     "Abolition of Slavery",  Fixed(10, 9),    From(2012)}},           // CT L3422-2 5°
    {"PF",         {"matarii",               "Matāri'i",                     "Matāri'i",              Fixed(11, 20),   From(2026)}},           // loi du pays 2025-12, from 1 Jan 2026
    {"974",        {"abolition-of-slavery",  "Abolition de l'esclavage",     "Abolition of Slavery",  Fixed(12, 20),   From(1983)}},           // CT L3422-2 6°; decree of 23 Nov 1983
    {"57 6AE",     {"saint-stephens-day",    "Saint-Étienne",                "Saint Stephen's Day",   Fixed(12, 26),   From(1892)}},           // CT L3134-13; ordinance of 16 Aug 1892
};

// The other kinds of days: each a record of its own kind beside the public holidays above, in the
// order that breaks ties within a kind. Sources as named; LadSchlG, TVöD/TV-L, lukkeloven, AML,
// SFS 1977:480 (the Swedish Annual Leave Act), EO (US executive orders) and FR (the
// Federal Register). The bank rows are TARGET's closing days: not in the
// territories of the CFP franc, outside TARGET.
constexpr TKindRule kKinds[] = {
    // kind               key                   native                         english                date            years        regions except
    {THolidayKind::Bank, {"good-friday",        "Vendredi saint",              "Good Friday",         EasterPlus(-2), From(2002)}, {},     "NC PF WF"},  // ECB long-term TARGET calendar of 14 Dec 2000
    {THolidayKind::Bank, {"saint-stephens-day", "Saint-Étienne",               "Saint Stephen's Day", Fixed(12, 26),  From(2002)}, {},     "NC PF WF"},  // as the row before
    {THolidayKind::Bank, {"target-closing-day", "Jour de fermeture de TARGET", "TARGET closing day",  Fixed(12, 31),  Only(1999)}, {},     "NC PF WF"},  // ECB press release of 15 Jul 1999
};
// clang-format on

} // namespace

extern constinit const TCountryRules France = Country({.Identity = kIdentity,
    .Fixed = kFixed,
    .Law = kLaw,
    .Regions = {.Regions = kTerritories, .Aliases = kAliases, .Rows = kTerritoryRows},
    .Kinds = kKinds});

} // namespace holidaycal::rules::countries
