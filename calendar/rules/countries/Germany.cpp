// Germany: the designed table, the national law, and the sixteen states with the days each
// state's law adds.
#include "../Rules.h"

namespace holidaycal::rules::countries {
namespace {

// clang-format off
constexpr TCountryIdentity kIdentity = {"Germany", "DE", "Sonntag", {"de", "German"}};

// The designed table: rows in display order, which is not date order; the same holidays in every
// year. Names are shown exactly as written: case, accents and stray spaces included.
constexpr THolidayRule kFixed[] = {
    // key                          native                        english                            date
    {"good-friday",               "Karfreitag",                   "Good Friday",                     EasterPlus(-2)},
    {"easter-sunday",             "Ostersonntag",                 "Easter Sunday",                   EasterPlus(0)},
    {"easter-monday",             "Ostermontag",                  " Easter Monday",                  EasterPlus(1)},  // leading space is shown
    {"ascension-day",             "Christi Himmelfahrt",          "Ascension Day",                   EasterPlus(39)},
    {"whit-sunday",               "Pfingstsonntag",               "White Sunday",                    EasterPlus(49)},
    {"whit-monday",               "Pfingstmontag",                "White Monday",                    EasterPlus(50)},
    // The Wednesday in 16..22 November: 22 November when 1 November is a Wednesday.
    {"repentance-and-prayer-day", "Buß- und Bettag",              "Day of prayer and repentance",    LastWeekdayBefore(11, 23, kWednesday)},
    {"new-years-day",             "Neujahr",                      "New Year's day",                  Fixed(1, 1)},   // lower-case "day"
    {"labor-day",                 "Tag der Arbeit",               "Labor Day",                       Fixed(5, 1)},
    {"german-unity-day",          "Tag der deutschen Einheit",    "German reunification Day",        Fixed(10, 3)},  // every year, no bound
    {"reformation-day",           "Reformationstag",              "Reformation Day",                 Fixed(10, 31)},
    {"christmas-day",             "Weihnachtsfeiertag",           "Christmas Day",                   Fixed(12, 25)}, // both days share
    {"second-christmas-day",      "Weihnachtsfeiertag",           "Boxing Day",                      Fixed(12, 26)}, // the native name
};

// The law: the national public holidays as the law gives them year by year, one row per holiday
// and period, under the official name of the time. Rows are in the order that breaks ties
// between records on one day. A row without years holds in all: no source records a start,
// and the law of today holds on. Sources: PH python-holidays, ND Nager.Date, DH date-holidays,
// KH KDE KHolidays.
constexpr THolidayRule kLaw[] = {
    // key                          native                                     english                                 date                                    years
    {"new-years-day",             "Neujahr",                                   "New Year's Day",                       Fixed(1, 1)},                                                    // PH; ND; KH
    {"good-friday",               "Karfreitag",                                "Good Friday",                          EasterPlus(-2),                         From(1934)},             // Reich act of 27 Feb 1934
    {"easter-monday",             "Ostermontag",                               "Easter Monday",                        EasterPlus(1)},                                                  // PH; ND; KH
    {"labor-day",                 "Feiertag der nationalen Arbeit",            "Day of National Labor",                Fixed(5, 1),                            Only(1933)},             // Reich act of 10 Apr 1933
    {"labor-day",                 "Nationaler Feiertag des deutschen Volkes",  "National Holiday of the German People", Fixed(5, 1),                           Between(1934, 1945)},    // Reich act of 27 Feb 1934
    {"labor-day",                 "Tag der Arbeit",                            "Labor Day",                            Fixed(5, 1),                            From(1946)},             // Allied Control Council; state laws
    {"ascension-day",             "Christi Himmelfahrt",                       "Ascension Day",                        EasterPlus(39)},                                                 // PH; ND; KH
    {"whit-monday",               "Pfingstmontag",                             "Whit Monday",                          EasterPlus(50)},                                                 // PH; ND; KH
    {"unity-day-17-june",         "Tag der deutschen Einheit",                 "German Unity Day",                     Fixed(6, 17),                           Between(1954, 1990)},    // federal act of 4 Aug 1953; lower-case "deutschen"
    {"german-unity-day",          "Tag der Deutschen Einheit",                 "German Unity Day",                     Fixed(10, 3),                           From(1990)},             // Unification Treaty art. 2(2)
    {"reformation-day",           "Reformationstag",                           "Reformation Day",                      Fixed(10, 31),                          Only(2017)},             // one-off nationwide, 500th anniversary
    {"repentance-and-prayer-day", "Buß- und Bettag",                           "Repentance and Prayer Day",            LastWeekdayBefore(11, 23, kWednesday),  Between(1981, 1994)},    // ND PrayerDay(); PH
    {"christmas-day",             "Erster Weihnachtstag",                      "Christmas Day",                        Fixed(12, 25)},                                                  // PH; ND; KH
    {"second-christmas-day",      "Zweiter Weihnachtstag",                     "Second Day of Christmas",              Fixed(12, 26)},                                                  // PH; ND
};

// The states: the days each state's holiday act (and, for the five
// eastern states in 1990-1994, the GDR's regulation of 16 May 1990) adds to the national list for
// the whole state. From 1949, the year of the Federal Republic; Baden-Württemberg from 1952 and
// the Saarland from 1957, when they came to be; the eastern states from 1990. Days that hold in
// only part of a state (Mariä Himmelfahrt in Bavaria, Fronleichnam in Saxony and Thuringia) are
// not listed. The rows leave out the years in which a day was national (Reformationstag 2017,
// Buß- und Bettag 1981-1994), so a state's day never repeats a national record.
constexpr TRegion kStates[] = {
    // code     native                    english
    {"DE-BW",   "Baden-Württemberg",      "Baden-Württemberg"},
    {"DE-BY",   "Bayern",                 "Bavaria"},
    {"DE-BE",   "Berlin",                 "Berlin"},
    {"DE-BB",   "Brandenburg",            "Brandenburg"},
    {"DE-HB",   "Bremen",                 "Bremen"},
    {"DE-HH",   "Hamburg",                "Hamburg"},
    {"DE-HE",   "Hessen",                 "Hesse"},
    {"DE-MV",   "Mecklenburg-Vorpommern", "Mecklenburg-Western Pomerania"},
    {"DE-NI",   "Niedersachsen",          "Lower Saxony"},
    {"DE-NW",   "Nordrhein-Westfalen",    "North Rhine-Westphalia"},
    {"DE-RP",   "Rheinland-Pfalz",        "Rhineland-Palatinate"},
    {"DE-SL",   "Saarland",               "Saarland"},
    {"DE-SN",   "Sachsen",                "Saxony"},
    {"DE-ST",   "Sachsen-Anhalt",         "Saxony-Anhalt"},
    {"DE-SH",   "Schleswig-Holstein",     "Schleswig-Holstein"},
    {"DE-TH",   "Thüringen",              "Thuringia"},
};

// Sources: the states' Feiertagsgesetze; PH python-holidays, ND Nager.Date, DH date-holidays,
// JD jollyday, KH KDE KHolidays.
constexpr TRegionalRule kStateRows[] = {
    // regions                     key                            native                                           english                                  date                                   years
    {"BY",                         {"epiphany",                    "Heilige Drei Könige",                           "Epiphany",                              Fixed(1, 6),                            From(1949)}},           // BayFTG Art. 1
    {"BW",                         {"epiphany",                    "Heilige Drei Könige",                           "Epiphany",                              Fixed(1, 6),                            From(1952)}},           // FTG BW § 1
    {"ST",                         {"epiphany",                    "Heilige Drei Könige",                           "Epiphany",                              Fixed(1, 6),                            From(1993)}},           // FeiertG LSA § 2; first kept 1993
    {"BE",                         {"womens-day",                  "Frauentag",                                     "International Women's Day",             Fixed(3, 8),                            From(2019)}},           // FTG Berlin § 1, act of 30 Jan 2019
    {"MV",                         {"womens-day",                  "Frauentag",                                     "International Women's Day",             Fixed(3, 8),                            From(2023)}},           // FTG M-V § 2, act of 7 Jul 2022
    {"BB",                         {"easter-sunday",               "Ostersonntag",                                  "Easter Sunday",                         EasterPlus(0),                          From(1991)}},           // FTG BB § 2: a named Sunday
    {"BE",                         {"liberation-75th-anniversary", "75. Jahrestag der Befreiung vom Nationalsozialismus und der Beendigung des Zweiten Weltkriegs in Europa",
                                                                   "75th anniversary of the liberation from Nazism and the end of the Second World War in Europe",
                                                                                                                                                             Fixed(5, 8),                            Only(2020)}},           // act of 30 Jan 2019
    {"BE",                         {"liberation-80th-anniversary", "80. Jahrestag der Befreiung vom Nationalsozialismus und der Beendigung des Zweiten Weltkriegs in Europa",
                                                                   "80th anniversary of the liberation from Nazism and the end of the Second World War in Europe",
                                                                                                                                                             Fixed(5, 8),                            Only(2025)}},           // act of 10 Jul 2024
    {"BB",                         {"whit-sunday",                 "Pfingstsonntag",                                "Whit Sunday",                           EasterPlus(49),                         From(1991)}},           // FTG BB § 2: a named Sunday
    {"BY HE NW RP",                {"corpus-christi",              "Fronleichnam",                                  "Corpus Christi",                        EasterPlus(60),                         From(1949)}},           // BayFTG; HFeiertagsG; FTG NW; LFtG RP
    {"BW",                         {"corpus-christi",              "Fronleichnam",                                  "Corpus Christi",                        EasterPlus(60),                         From(1952)}},           // FTG BW § 1
    {"SL",                         {"corpus-christi",              "Fronleichnam",                                  "Corpus Christi",                        EasterPlus(60),                         From(1957)}},           // SFG
    {"BE",                         {"uprising-75th-anniversary",   "75. Jahrestag des Aufstandes vom 17. Juni 1953", "75th anniversary of the East German uprising of 1953",
                                                                                                                                                             Fixed(6, 17),                           Only(2028)}},           // act of 10 Jul 2024
    {"SL",                         {"assumption-day",              "Mariä Himmelfahrt",                             "Assumption Day",                        Fixed(8, 15),                           From(1957)}},           // SFG
    {"TH",                         {"world-childrens-day",         "Weltkindertag",                                 "World Children's Day",                  Fixed(9, 20),                           From(2019)}},           // ThürFGtG § 2, 2019
    {"BB MV SN ST TH",             {"reformation-day",             "Reformationstag",                               "Reformation Day",                       Fixed(10, 31),                          Between(1990, 2016)}},  // GDR FeiertEV of 1990, then the state acts
    {"BB HB HH MV NI SH SN ST TH", {"reformation-day",             "Reformationstag",                               "Reformation Day",                       Fixed(10, 31),                          From(2018)}},           // the northern states' acts of 2018
    {"BY NW RP",                   {"all-saints-day",              "Allerheiligen",                                 "All Saints' Day",                       Fixed(11, 1),                           From(1949)}},           // BayFTG; FTG NW; LFtG RP
    {"BW",                         {"all-saints-day",              "Allerheiligen",                                 "All Saints' Day",                       Fixed(11, 1),                           From(1952)}},           // FTG BW § 1
    {"SL",                         {"all-saints-day",              "Allerheiligen",                                 "All Saints' Day",                       Fixed(11, 1),                           From(1957)}},           // SFG
    {"BE HB HE HH NI NW RP SH",    {"repentance-and-prayer-day",   "Buß- und Bettag",                               "Repentance and Prayer Day",             LastWeekdayBefore(11, 23, kWednesday),  Between(1949, 1980)}},  // ND; JD; HFeiertagsG 1971
    {"BW",                         {"repentance-and-prayer-day",   "Buß- und Bettag",                               "Repentance and Prayer Day",             LastWeekdayBefore(11, 23, kWednesday),  Between(1952, 1980)}},  // ND; JD
    {"SL",                         {"repentance-and-prayer-day",   "Buß- und Bettag",                               "Repentance and Prayer Day",             LastWeekdayBefore(11, 23, kWednesday),  Between(1957, 1980)}},  // ND; JD
    {"SN",                         {"repentance-and-prayer-day",   "Buß- und Bettag",                               "Repentance and Prayer Day",             LastWeekdayBefore(11, 23, kWednesday),  From(1995)}},           // SächsSFG: the one state that kept it
};

// The areas: parts of a state whose local holidays hold in them (codes: the district's vehicle
// registration sign, or DH's KATH).
constexpr TRegion kAreas[] = {
    // code          native                                                         english                                                   parent
    {"DE-BY-A",      "Stadt Augsburg",                                              "City of Augsburg",                                       "DE-BY"},
    {"DE-BY-KATH",   "Gemeinden mit überwiegend katholischer Bevölkerung",          "Communities with a predominantly Catholic population",   "DE-BY"},
    {"DE-SN-BZ",     "Katholisches sorbisches Siedlungsgebiet im Landkreis Bautzen", "Catholic Sorbian communities in the district of Bautzen", "DE-SN"},
    {"DE-TH-EIC",    "Katholische Gemeinden im Landkreis Eichsfeld",                "Catholic communities in the district of Eichsfeld",      "DE-TH"},
    {"DE-TH-UH",     "Katholische Gemeinden im Unstrut-Hainich-Kreis",              "Catholic communities in the Unstrut-Hainich district",   "DE-TH"},
    {"DE-TH-WAK",    "Katholische Gemeinden im Wartburgkreis",                      "Catholic communities in the Wartburg district",          "DE-TH"},
};

// Where the local rows hold, in German and in English.
constexpr THolidayDetails kAugsburg = {"", "Stadt Augsburg", "city of Augsburg"};
constexpr THolidayDetails kCatholicBavaria = {"", "Gemeinden mit überwiegend katholischer Bevölkerung", "communities with a predominantly Catholic population"};
constexpr THolidayDetails kSorbianSaxony = {"", "katholisch geprägte Gemeinden des sorbischen Siedlungsgebiets (Landkreis Bautzen)", "Catholic communities of the Sorbian settlement area (district of Bautzen)"};
constexpr THolidayDetails kCatholicThuringia = {"", "durch Verordnung bestimmte katholische Gemeinden (Eichsfeld, Unstrut-Hainich-Kreis, Wartburgkreis)", "Catholic communities named by ordinance (Eichsfeld, Unstrut-Hainich, Wartburg districts)"};

// The other kinds of days: each a record of its own kind beside the public holidays above, in the
// order that breaks ties within a kind. Sources as named; LadSchlG, TVöD/TV-L, lukkeloven, AML,
// SFS 1977:480 (the Swedish Annual Leave Act), EO (US executive orders) and FR (the
// Federal Register).
constexpr TKindRule kKinds[] = {
    // kind                key                        native                           english                    date            years        regions except details             public in              local in
    {THolidayKind::Local, {"augsburg-peace-festival", "Augsburger Hohes Friedensfest", "Augsburg Peace Festival", Fixed(8, 8),    From(1950)}, "BY",   {},    kAugsburg,          "BY-A",                "BY-KATH"},  // BayFTG Art. 1 (2)
    {THolidayKind::Local, {"assumption-day",          "Mariä Himmelfahrt",             "Assumption Day",          Fixed(8, 15),   From(1950)}, "BY",   {},    kCatholicBavaria,   "BY-KATH BY-A"},                    // BayFTG Art. 1 (1) Nr. 2
    {THolidayKind::Local, {"corpus-christi",          "Fronleichnam",                  "Corpus Christi",          EasterPlus(60), From(1991)}, "SN",   {},    kSorbianSaxony,     "SN-BZ"},                           // SächsSFG and its ordinance
    {THolidayKind::Local, {"corpus-christi",          "Fronleichnam",                  "Corpus Christi",          EasterPlus(60), From(1991)}, "TH",   {},    kCatholicThuringia, "TH-EIC TH-UH TH-WAK"},             // ThürFGtG § 2 (2)
    {THolidayKind::Half,  {"christmas-eve",           "Heiligabend",                   "Christmas Eve",           Fixed(12, 24),  From(1957)}, {},     {},    {"14:00"}},                                             // LadSchlG § 3 (shops from 14:00); TVöD § 6 (3)
    {THolidayKind::Half,  {"new-years-eve",           "Silvester",                     "New Year's Eve",          Fixed(12, 31),  From(2005)}},                                                                       // TVöD § 6 (3), TV-L § 6 (3); no time
    {THolidayKind::Bank,  {"target-closing-day",      "TARGET-Schließtag",             "TARGET closing day",      Fixed(12, 31),  Only(1999)}},                                                                       // ECB press release of 15 Jul 1999
};
// clang-format on

} // namespace

extern constinit const TCountryRules Germany = Country({.Identity = kIdentity,
    .Fixed = kFixed,
    .Law = kLaw,
    .Regions = {.Regions = kStates, .Rows = kStateRows, .Areas = kAreas},
    .Kinds = kKinds});

} // namespace holidaycal::rules::countries
