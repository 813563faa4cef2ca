// The USA: the designed table, the federal law, and the states, the District of Columbia and the
// inhabited territories with the days each one's law adds.
#include "../Rules.h"

namespace holidaycal::rules::countries {
namespace {

// clang-format off
constexpr TCountryIdentity kIdentity = {"USA", "US", "Sunday", {"en", "English"}};

// The designed table: rows in display order, which is not date order (Good Friday and Easter come
// last, and a 4 March Inauguration Day stands before Washington's Birthday). Every English name is
// empty, so each record shows its native name in both languages.
constexpr THolidayRule kFixed[] = {
    // key                       native                                        english  date                                 years
    {"new-years-day",          "New Year's Day",                               "",      Fixed(1, 1)},
    {"martin-luther-king-day", "Birthday of Martin Luther King",               "",      NthWeekday(3, kMonday, 1)},          // no lower bound
    {"inauguration-day",       "Inauguration Day",                             "",      Fixed(3, 4),                         Until(1936).EveryFourth(1)},
    {"inauguration-day",       "Inauguration Day",                             "",      Fixed(1, 20),                        From(1937).EveryFourth(1)},
    {"washingtons-birthday",   "Washington's Birthday",                        "",      Fixed(2, 22),                        Until(1970)},
    {"washingtons-birthday",   "Washington's Birthday",                        "",      NthWeekday(3, kMonday, 2),           From(1971)},
    {"armed-forces-day",       "Armed Forces Day",                             "",      NthWeekday(3, kSaturday, 5)},        // no lower bound
    {"memorial-day",           "Decoration Day",                               "",      Fixed(5, 30),                        Between(1868, 1970)},
    {"memorial-day",           "Memorial Day",                                 "",      LastWeekday(kMonday, 5),             From(1971)},
    {"flag-day",               "Flag Day",                                     "",      Fixed(6, 14)},                       // no lower bound
    {"independence-day",       "United States of America's Independence Day",  "",      Fixed(7, 4)},
    {"labor-day",              "Labor Day",                                    "",      NthWeekday(1, kMonday, 9)},
    {"columbus-day",           "Columbus Day",                                 "",      NthWeekday(2, kMonday, 10),          From(1971)},
    // Every fourth year from 1820, century years included.
    {"election-day",           "Election Day",                                 "",      FirstOnOrAfter(11, 2, kTuesday),     From(1820).EveryFourth(0)},
    {"veterans-day",           "Armistice",                                    "",      NthWeekday(4, kMonday, 10),          Between(1971, 1977)},
    {"veterans-day",           "Veterans Day",                                 "",      Fixed(11, 11),                       From(1978)},
    {"thanksgiving-day",       "Thanksgiving Day",                             "",      NthWeekday(4, kThursday, 11)},
    {"christmas-day",          "Christmas Day",                                "",      Fixed(12, 25)},
    {"good-friday",            "Good Friday",                                  "",      EasterPlus(-2)},
    {"easter-sunday",          "Easter Sunday",                                "",      EasterPlus(0)},
};

// The law: the federal holidays of 5 U.S.C. 6103 and of the acts before it, none before the first
// act of 1870. Each name is the statutory name of its period and serves in both languages (the
// English column is empty). A weekend holiday of a fixed date gets its observed day as well.
// Sunday to the Monday after from Comptroller General decision B-112525 (1953; the first Sunday
// holiday after it fell in 1954); Saturday to the Friday before from P.L. 86-362 (1959,
// effective for 1960), later 5 U.S.C. 6103(b).
constexpr TObserved kFederalObserved = kSatFriSunMon;

// Sources: CRS report R41990; PH python-holidays.
constexpr THolidayRule kLaw[] = {
    // key                       native                                   english  date                            years                 observed
    {"new-years-day",          "New Year's Day",                          "",      Fixed(1, 1),                    From(1871),           kFederalObserved},  // act of 28 Jun 1870, 16 Stat. 168
    {"martin-luther-king-day", "Birthday of Martin Luther King, Jr.",     "",      NthWeekday(3, kMonday, 1),      From(1986)},                       // P.L. 98-144
    {"washingtons-birthday",   "Washington's Birthday",                   "",      Fixed(2, 22),                   Between(1879, 1970),  kFederalObserved},  // act of 1879; CRS dates it 1880
    {"washingtons-birthday",   "Washington's Birthday",                   "",      NthWeekday(3, kMonday, 2),      From(1971)},                       // P.L. 90-363
    {"memorial-day",           "Decoration Day",                          "",      Fixed(5, 30),                   Between(1888, 1966),  kFederalObserved},  // act of 1888 (CRS); DC Code 1901
    {"memorial-day",           "Memorial Day",                            "",      Fixed(5, 30),                   Between(1967, 1970),  kFederalObserved},  // P.L. 89-554
    {"memorial-day",           "Memorial Day",                            "",      LastWeekday(kMonday, 5),        From(1971)},                       // P.L. 90-363
    {"juneteenth",             "Juneteenth National Independence Day",    "",      Fixed(6, 19),                   From(2021),           kFederalObserved},  // P.L. 117-17
    {"independence-day",       "Independence Day",                        "",      Fixed(7, 4),                    From(1870),           kFederalObserved},  // act of 28 Jun 1870
    {"labor-day",              "Labor Day",                               "",      NthWeekday(1, kMonday, 9),      From(1894)},                       // act of 28 Jun 1894, 28 Stat. 96
    {"columbus-day",           "Columbus Day",                            "",      NthWeekday(2, kMonday, 10),     From(1971)},                       // P.L. 90-363
    {"veterans-day",           "Veterans Day",                            "",      NthWeekday(4, kMonday, 10),     Between(1971, 1977)},              // P.L. 90-363; P.L. 94-97
    {"veterans-day",           "Armistice Day",                           "",      Fixed(11, 11),                  Between(1938, 1953),  kFederalObserved},  // act of 13 May 1938, 52 Stat. 351
    {"veterans-day",           "Veterans Day",                            "",      Fixed(11, 11),                  Between(1954, 1970),  kFederalObserved},  // act of 1 Jun 1954
    {"veterans-day",           "Veterans Day",                            "",      Fixed(11, 11),                  From(1978),           kFederalObserved},  // P.L. 94-97
    {"thanksgiving-day",       "Thanksgiving Day",                        "",      LastWeekday(kThursday, 11),     Between(1870, 1938)},              // act of 28 Jun 1870: appointed by the President
    {"thanksgiving-day",       "Thanksgiving Day",                        "",      Fixed(11, 23),                  Only(1939)},                       // PH special dates: next-to-last Thursday
    {"thanksgiving-day",       "Thanksgiving Day",                        "",      Fixed(11, 21),                  Only(1940)},                       // PH special dates
    {"thanksgiving-day",       "Thanksgiving Day",                        "",      Fixed(11, 20),                  Only(1941)},                       // PH special dates
    {"thanksgiving-day",       "Thanksgiving Day",                        "",      NthWeekday(4, kThursday, 11),   From(1942)},                       // H.J. Res. 41 as amended 1941
    {"christmas-day",          "Christmas Day",                           "",      Fixed(12, 25),                  From(1870),           kFederalObserved},  // act of 28 Jun 1870
};

// The states, the District of Columbia and the inhabited territories: the days that a region's
// law makes holidays for its own government (its counterpart of 5 U.S.C. 6103: the paid-holiday
// list where a state has one, else its legal holidays), as far as the sources show its offices
// close or its staff have the day off. Optional days, half days, local days and days that only
// bear a federal holiday's other name are not listed; the federal days stay national in every
// region, with their national observed days. A region's fixed-date rows carry its own weekend
// rule. Names serve in both languages, but Puerto Rico's, whose native names are Spanish.
constexpr TRegion kStates[] = {
    {"US-AL", "Alabama", "Alabama"},
    {"US-AK", "Alaska", "Alaska"},
    {"US-AZ", "Arizona", "Arizona"},
    {"US-AR", "Arkansas", "Arkansas"},
    {"US-CA", "California", "California"},
    {"US-CO", "Colorado", "Colorado"},
    {"US-CT", "Connecticut", "Connecticut"},
    {"US-DE", "Delaware", "Delaware"},
    {"US-FL", "Florida", "Florida"},
    {"US-GA", "Georgia", "Georgia"},
    {"US-HI", "Hawaii", "Hawaii"},
    {"US-ID", "Idaho", "Idaho"},
    {"US-IL", "Illinois", "Illinois"},
    {"US-IN", "Indiana", "Indiana"},
    {"US-IA", "Iowa", "Iowa"},
    {"US-KS", "Kansas", "Kansas"},
    {"US-KY", "Kentucky", "Kentucky"},
    {"US-LA", "Louisiana", "Louisiana"},
    {"US-ME", "Maine", "Maine"},
    {"US-MD", "Maryland", "Maryland"},
    {"US-MA", "Massachusetts", "Massachusetts"},
    {"US-MI", "Michigan", "Michigan"},
    {"US-MN", "Minnesota", "Minnesota"},
    {"US-MS", "Mississippi", "Mississippi"},
    {"US-MO", "Missouri", "Missouri"},
    {"US-MT", "Montana", "Montana"},
    {"US-NE", "Nebraska", "Nebraska"},
    {"US-NV", "Nevada", "Nevada"},
    {"US-NH", "New Hampshire", "New Hampshire"},
    {"US-NJ", "New Jersey", "New Jersey"},
    {"US-NM", "New Mexico", "New Mexico"},
    {"US-NY", "New York", "New York"},
    {"US-NC", "North Carolina", "North Carolina"},
    {"US-ND", "North Dakota", "North Dakota"},
    {"US-OH", "Ohio", "Ohio"},
    {"US-OK", "Oklahoma", "Oklahoma"},
    {"US-OR", "Oregon", "Oregon"},
    {"US-PA", "Pennsylvania", "Pennsylvania"},
    {"US-RI", "Rhode Island", "Rhode Island"},
    {"US-SC", "South Carolina", "South Carolina"},
    {"US-SD", "South Dakota", "South Dakota"},
    {"US-TN", "Tennessee", "Tennessee"},
    {"US-TX", "Texas", "Texas"},
    {"US-UT", "Utah", "Utah"},
    {"US-VT", "Vermont", "Vermont"},
    {"US-VA", "Virginia", "Virginia"},
    {"US-WA", "Washington", "Washington"},
    {"US-WV", "West Virginia", "West Virginia"},
    {"US-WI", "Wisconsin", "Wisconsin"},
    {"US-WY", "Wyoming", "Wyoming"},
    {"US-DC", "District of Columbia", "District of Columbia"},
    {"US-AS", "American Samoa", "American Samoa"},
    {"US-GU", "Guam", "Guam"},
    {"US-MP", "Northern Mariana Islands", "Northern Mariana Islands"},
    {"US-PR", "Puerto Rico", "Puerto Rico"},
    {"US-VI", "Virgin Islands, U.S.", "Virgin Islands, U.S."},
};

// Hawaii moves Kamehameha Day off a weekend from 2011 only.
constexpr TObserved kFrom2011 = {2011, 2011};

// Georgia's and Indiana's Washington's Birthday, by Christmas Day's weekday, Monday first:
// 26, 24, 24, 26, 24, 23, 23 December.
constexpr std::array<std::int8_t, 7> kNextToChristmas = {1, -1, -1, 1, -1, -2, -2};

// Utah's Juneteenth: 19 June on a Monday, else the Monday before (Tuesday to Friday) or after.
constexpr std::array<std::int8_t, 7> kUtahMonday = {0, -1, -2, -3, -4, 2, 1};

// Sources: state codes as cited; PH python-holidays, DH date-holidays, ND Nager.Date, JD
// jollyday, KH KDE KHolidays, WK workalendar. First years without a source of their own are the
// first year the peers list, else 1971; a territory's undated rows start with its first dated one.
constexpr TRegionalRule kStateRows[] = {
    // regions                            key                              native                                                                  english                                                  date                                      years, observed
    {"VI",                               {"three-kings-day",               "Three Kings Day",                                                     "",                                                      Fixed(1, 6),                              From(1918)}},                         // 1: PH _populate_subdiv_vi_public_holidays
    {"PR",                               {"epiphany",                      "Día de Reyes",                                                        "Epiphany",                                              Fixed(1, 6),                              From(1932), kSunMon}},                // 2: PH _populate_subdiv_pr_public_holidays (Law No. 3 of 27 M...
    {"PR",                               {"hostos-day",                    "Natalicio de Eugenio María de Hostos",                                "Birthday of Eugenio María de Hostos",                   Fixed(1, 11),                             Between(1940, 1970), kSunMon}},       // 3: PH (Law No. 3 of 15 Mar 1939)
    {"PR",                               {"hostos-day",                    "Natalicio de Eugenio María de Hostos",                                "Birthday of Eugenio María de Hostos",                   NthWeekday(2, kMonday, 1),                Between(1971, 2014)}},                // 4: PH (Law No. 88 of 27 Jun 1969
    {"DC",                               {"inauguration-day",              "Inauguration Day",                                                    "",                                                      Fixed(1, 20),                             Only(1953), kSunMon}},                // 5: Public Law 83-1 (16 Jan 1953)
    {"DC",                               {"inauguration-day",              "Inauguration Day",                                                    "",                                                      Fixed(1, 20),                             From(1957).EveryFourth(1), kSunMon}}, // 6: Public Law 85-1 (11 Jan 1957)
    {"VA",                               {"lee-jackson-day",               "Lee–Jackson Day",                                                     "",                                                      Fixed(1, 19),                             Between(1889, 1982), kSatFriSunMon}}, // 7: PH _populate_subdiv_va_public_holidays
    {"TX",                               {"confederate-heroes-day",        "Robert E. Lee's Birthday",                                            "",                                                      Fixed(1, 19),                             Between(1931, 1972)}},                // 8: PH _populate_subdiv_tx_public_holidays (from 1931, named...
    {"TX",                               {"confederate-heroes-day",        "Confederate Heroes Day",                                              "",                                                      Fixed(1, 19),                             From(1973)}},                         // 9: Tex. Gov't Code 662.003(b)(1)
    {"VA",                               {"lee-jackson-day",               "Lee–Jackson Day",                                                     "",                                                      NthWeekday(3, kMonday, 1),                Only(1983)}},                         // 10: PH (3rd Monday of January 1983-1999)
    {"VA",                               {"lee-jackson-day",               "Lee–Jackson–King Day",                                                "",                                                      NthWeekday(3, kMonday, 1),                Between(1984, 1985)}},                // 11: VA combined day 1984-2000 (Wikipedia text in a stored copy)
    {"VA",                               {"lee-jackson-day",               "Lee–Jackson Day",                                                     "",                                                      NthWeekday(3, kMonday, 1).Plus(-3),       Between(2000, 2020)}},                // 12: PH (3 days before the 3rd Monday of January, 2000-2020)
    {"AK",                               {"lincolns-birthday",             "Lincoln's Birthday",                                                  "",                                                      Fixed(2, 12),                             Between(1959, 1989), kSatFriSunMon}}, // 13: PH _populate_subdiv_ak_public_holidays (Chapter 109 SLA 1...
    {"CT IL MO",                         {"lincolns-birthday",             "Lincoln's Birthday",                                                  "",                                                      Fixed(2, 12),                             From(1971), kSatFriSunMon}},          // 14: PH _populate_subdiv_ct/_il (from 1971)
    {"NY",                               {"lincolns-birthday",             "Lincoln's Birthday",                                                  "",                                                      Fixed(2, 12),                             From(1971), kSunMon}},                // 15: N.Y. Gen. Constr. Law 24
    {"NJ",                               {"lincolns-birthday",             "Lincoln's Birthday",                                                  "",                                                      Fixed(2, 12),                             Between(1971, 2011), kSatFriSunMon}}, // 16: PH _populate_subdiv_nj (from 1971, no end)
    {"CA",                               {"lincolns-birthday",             "Lincoln's Birthday",                                                  "",                                                      Fixed(2, 12),                             Between(1971, 2009), kSunMon}},       // 17: PH _populate_subdiv_ca_public_holidays (1971-2009)
    {"TX",                               {"texas-independence-day",        "Texas Independence Day",                                              "",                                                      Fixed(3, 2),                              From(1874)}},                         // 18: Tex. Gov't Code 662.003(b)(2)
    {"GU",                               {"guam-discovery-day",            "Guam Discovery Day",                                                  "",                                                      NthWeekday(1, kMonday, 3),                From(1970)}},                         // 19: PH _populate_subdiv_gu_public_holidays
    {"IL",                               {"casimir-pulaski-day",           "Casimir Pulaski Day",                                                 "",                                                      NthWeekday(1, kMonday, 3),                From(1978)}},                         // 20: 5 ILCS 490/15
    {"VT",                               {"town-meeting-day",              "Town Meeting Day",                                                    "",                                                      NthWeekday(1, kTuesday, 3),               From(1800)}},                         // 21: 1 V.S.A. 371
    {"PR",                               {"emancipation-day",              "Día de la Abolición de la Esclavitud",                                "Emancipation Day",                                      Fixed(3, 22),                             From(1903), kSunMon}},                // 22: PH _populate_subdiv_pr_public_holidays
    {"MP",                               {"commonwealth-covenant-day",     "Commonwealth Covenant Day",                                           "",                                                      Fixed(3, 24),                             From(2006), kSatFriSunMon}},          // 23: PH _populate_subdiv_mp_public_holidays
    {"HI",                               {"prince-kuhio-day",              "Prince Jonah Kuhio Kalanianaole Day",                                 "",                                                      Fixed(3, 26),                             From(1949), kSatFriSunMon}},          // 24: HRS 8-1 (added 1949: UH law library)
    {"AK",                               {"sewards-day",                   "Seward's Day",                                                        "",                                                      LastWeekday(kMonday, 3),                  From(1959)}},                         // 25: AS 44.12.010(a)(4)
    {"CA",                               {"cesar-chavez-day",              "Cesar Chavez Day",                                                    "",                                                      Fixed(3, 31),                             Between(2001, 2003), kSunMon}},       // 26: SB 984 (2000) made it a paid state holiday (LA Times 1 Fe...
    {"CA",                               {"cesar-chavez-day",              "Cesar Chavez Day",                                                    "",                                                      Fixed(3, 31),                             From(2006), kSunMon}},                // 27: as above
    {"VI",                               {"transfer-day",                  "Transfer Day",                                                        "",                                                      Fixed(3, 31),                             From(1918)}},                         // 28: PH
    {"LA",                               {"mardi-gras",                    "Mardi Gras",                                                          "",                                                      EasterPlus(-47),                          From(1857)}},                         // 29: La. R.S. 1:55
    {"VI",                               {"holy-thursday",                 "Holy Thursday",                                                       "",                                                      EasterPlus(-3),                           From(1918)}},                         // 30: PH
    {"HI",                               {"good-friday",                   "Good Friday",                                                         "",                                                      EasterPlus(-2),                           From(1941)}},                         // 31: HRS 8-1 (added 1941: UH law library, Cammack v. Waihee)
    {"CT DE IN LA NC ND NJ TN",          {"good-friday",                   "Good Friday",                                                         "",                                                      EasterPlus(-2),                           From(1971)}},                         // 32: PH (CT DE IN LA NC NJ TN, no year bound)
    {"PR",                               {"good-friday",                   "Viernes Santo",                                                       "Good Friday",                                           EasterPlus(-2),                           From(1903)}},                         // 33: PH
    {"GU",                               {"good-friday",                   "Good Friday",                                                         "",                                                      EasterPlus(-2),                           From(1945)}},                         // 34: PH
    {"VI",                               {"good-friday",                   "Good Friday",                                                         "",                                                      EasterPlus(-2),                           From(1918)}},                         // 35: PH
    {"MP",                               {"good-friday",                   "Good Friday",                                                         "",                                                      EasterPlus(-2),                           From(2006)}},                         // 36: PH
    {"GA",                               {"confederate-memorial-day",      "State Holiday",                                                       "",                                                      EasterPlus(-2),                           From(2020)}},                         // 37: PH _populate_subdiv_ga_public_holidays (moved to Good Fri...
    {"UT",                               {"easter-sunday",                 "Easter Sunday",                                                       "",                                                      EasterPlus(0),                            From(2026)}},                         // 38: Utah Code 63G-1-301(1)(b)(i) as effective 7 May 2025 (not...
    {"VI",                               {"easter-monday",                 "Easter Monday",                                                       "",                                                      EasterPlus(1),                            From(1918)}},                         // 39: PH
    {"PR",                               {"jose-de-diego-day",             "Natalicio de José de Diego",                                          "José de Diego Day",                                     Fixed(4, 16),                             Between(1925, 1970), kSunMon}},       // 40: PH (Law No. 3 of 9 Apr 1925)
    {"PR",                               {"jose-de-diego-day",             "Natalicio de José de Diego",                                          "José de Diego Day",                                     NthWeekday(3, kMonday, 4),                Between(1971, 2014)}},                // 41: PH (Law No. 88 of 1969
    {"DC",                               {"emancipation-day",              "Emancipation Day",                                                    "",                                                      Fixed(4, 16),                             From(2007), kSatFriSunMon}},          // 42: D.C. Code 1-612.02(a)(11) ("Beginning in the year 2007"),...
    {"AS",                               {"american-samoa-flag-day",       "American Samoa Flag Day",                                             "",                                                      Fixed(4, 17),                             From(1901), kSatFriSunMon}},          // 43: A.S.C.A. 1.0501 (cited by PH, JD)
    {"MA ME",                            {"patriots-day",                  "Patriots' Day",                                                       "",                                                      Fixed(4, 19),                             Between(1894, 1968), kSunMon}},       // 44: PH _populate_subdiv_ma/_me_public_holidays (no observed day)
    {"MA ME",                            {"patriots-day",                  "Patriots' Day",                                                       "",                                                      NthWeekday(3, kMonday, 4),                From(1969)}},                         // 45: M.G.L. c. 4, 7 cl. 18
    {"TX",                               {"san-jacinto-day",               "San Jacinto Day",                                                     "",                                                      Fixed(4, 21),                             From(1875)}},                         // 46: Tex. Gov't Code 662.003(b)(3)
    {"NE",                               {"arbor-day",                     "Arbor Day",                                                           "",                                                      Fixed(4, 22),                             Between(1875, 1988), kSatFriSunMon}}, // 47: PH _populate_subdiv_ne_public_holidays
    {"NE",                               {"arbor-day",                     "Arbor Day",                                                           "",                                                      LastWeekday(kFriday, 4),                  From(1989)}},                         // 48: Neb. Rev. Stat. 25-2221
    {"AL",                               {"confederate-memorial-day",      "Confederate Memorial Day",                                            "",                                                      NthWeekday(4, kMonday, 4),                From(1866)}},                         // 49: Ala. Code 1-3-8 (archives.alabama.gov list)
    {"GA",                               {"confederate-memorial-day",      "Confederate Memorial Day",                                            "",                                                      NthWeekday(4, kMonday, 4),                Between(1866, 2015)}},                // 50: PH _populate_subdiv_ga_public_holidays
    {"GA",                               {"confederate-memorial-day",      "State Holiday",                                                       "",                                                      NthWeekday(4, kMonday, 4),                Between(2016, 2019)}},                // 51: PH
    {"MS",                               {"confederate-memorial-day",      "Confederate Memorial Day",                                            "",                                                      LastWeekday(kMonday, 4),                  From(1866)}},                         // 52: Miss. Code 3-3-7
    {"IN",                               {"primary-election-day",          "Primary Election Day",                                                "",                                                      NthWeekday(1, kMonday, 5).Plus(1),        Between(2006, 2014).EvenYears()}},    // 53: PH _populate_subdiv_in_public_holidays
    {"IN",                               {"primary-election-day",          "Primary Election Day",                                                "",                                                      NthWeekday(1, kMonday, 5).Plus(1),        From(2015)}},                         // 54: PH
    {"MO",                               {"truman-day",                    "Truman Day",                                                          "",                                                      Fixed(5, 8),                              From(1949), kSatFriSunMon}},          // 55: RSMo 9.010, 9.035
    {"SC",                               {"confederate-memorial-day",      "Confederate Memorial Day",                                            "",                                                      Fixed(5, 10),                             From(2001), kSatFriSunMon}},          // 56: S.C. Code 53-5-10 (2000 Act No. 246: mandatory from 2001
    {"AL",                               {"jefferson-davis-birthday",      "Jefferson Davis' Birthday",                                           "",                                                      NthWeekday(1, kMonday, 6),                From(1890)}},                         // 57: Ala. Code 1-3-8
    {"HI",                               {"kamehameha-day",                "Kamehameha Day",                                                      "",                                                      Fixed(6, 11),                             From(1872), kFrom2011}},              // 58: HRS 8-1 ("King Kamehameha I Day")
    {"UT",                               {"juneteenth-monday",             "Juneteenth National Freedom Day",                                     "",                                                      FixedByWeekday(6, 19, kUtahMonday),       From(2025)}},                         // 59: Utah Code 63G-1-301(1)(b), (2)(c)-(d) as effective 7 May...
    {"NJ",                               {"juneteenth-friday",             "Juneteenth Day",                                                      "",                                                      NthWeekday(3, kFriday, 6),                From(2021)}},                         // 60: N.J.S.A. 11A:6-24.1(a)(6) (P.L. 2020, c. 93)
    {"TX",                               {"emancipation-day-in-texas",     "Emancipation Day in Texas",                                           "",                                                      Fixed(6, 19),                             From(1980)}},                         // 61: Tex. Gov't Code 662.003(b)(4)
    {"WV",                               {"west-virginia-day",             "West Virginia Day",                                                   "",                                                      Fixed(6, 20),                             From(1927), kSatFriSunMon}},          // 62: W. Va. Code 2-2-1(a)(5), (b)
    {"VI",                               {"emancipation-day",              "Emancipation Day",                                                    "",                                                      Fixed(7, 3),                              From(1918)}},                         // 63: PH
    {"AS",                               {"manua-islands-cession-day",     "Manu'a Islands Cession Day",                                          "",                                                      Fixed(7, 16),                             From(1983), kSatFriSunMon}},          // 64: PH (from 1983)
    {"PR",                               {"luis-munoz-rivera-day",         "Natalicio de Luis Muñoz Rivera",                                      "Luis Muñoz Rivera Day",                                 Fixed(7, 17),                             Between(1918, 1970), kSunMon}},       // 65: PH (Law No. 47 of 1 Dec 1917)
    {"PR",                               {"luis-munoz-rivera-day",         "Natalicio de Luis Muñoz Rivera",                                      "Luis Muñoz Rivera Day",                                 NthWeekday(3, kMonday, 7),                Between(1971, 2014)}},                // 66: PH (Law No. 88 of 1969
    {"GU",                               {"liberation-day",                "Liberation Day (Guam)",                                               "",                                                      Fixed(7, 21),                             From(1945), kSatFriSunMon}},          // 67: PH
    {"UT",                               {"pioneer-day",                   "Pioneer Day",                                                         "",                                                      Fixed(7, 24),                             From(1849), kSatFriSunMon}},          // 68: Utah Code 63G-1-301(1)(a)(iii), (2)(a)-(b)
    {"PR",                               {"puerto-rico-constitution-day",  "Día de la Ocupación",                                                 "Occupation Day",                                        Fixed(7, 25),                             Between(1903, 1952), kSunMon}},       // 69: PH
    {"PR",                               {"puerto-rico-constitution-day",  "Día de la Constitución del Estado Libre Asociado de Puerto Rico",     "Puerto Rico Constitution Day",                          Fixed(7, 25),                             Between(1953, 2016), kSunMon}},       // 70: PH (renamed by Law No. 1 of 1 Aug 1952)
    {"PR",                               {"jose-celso-barbosa-day",        "Natalicio de José Celso Barbosa",                                     "José Celso Barbosa Day",                                Fixed(7, 27),                             Between(1938, 1970), kSunMon}},       // 71: PH (Law No. 97 of 6 May 1938)
    {"PR",                               {"jose-celso-barbosa-day",        "Natalicio de José Celso Barbosa",                                     "José Celso Barbosa Day",                                NthWeekday(4, kMonday, 7),                Between(1971, 1993)}},                // 72: PH (Law No. 88 of 1969)
    {"PR",                               {"jose-celso-barbosa-day",        "Natalicio de José Celso Barbosa",                                     "José Celso Barbosa Day",                                Fixed(7, 27),                             Between(1994, 2014), kSunMon}},       // 73: PH (Law No. 39 of 1994, Law No. 76 of 1995
    {"RI",                               {"victory-day",                   "Victory Day",                                                         "",                                                      NthWeekday(2, kMonday, 8),                From(1948)}},                         // 74: R.I. Gen. Laws 25-1-1
    {"VT",                               {"bennington-battle-day",         "Bennington Battle Day",                                               "",                                                      Fixed(8, 16),                             From(1778), kSatFriSunMon}},          // 75: 1 V.S.A. 371(a), (b)
    {"HI",                               {"statehood-day",                 "Admission Day",                                                       "",                                                      NthWeekday(3, kFriday, 8),                Between(1959, 2000)}},                // 76: PH ("Statehood Day" from 1959)
    {"HI",                               {"statehood-day",                 "Statehood Day",                                                       "",                                                      NthWeekday(3, kFriday, 8),                From(2001)}},                         // 77: HRS 8-1
    {"TX",                               {"lyndon-baines-johnson-day",     "Lyndon Baines Johnson Day",                                           "",                                                      Fixed(8, 27),                             From(1973)}},                         // 78: Tex. Gov't Code 662.003(b)(5)
    {"CO",                               {"frances-xavier-cabrini-day",    "Frances Xavier Cabrini Day",                                          "",                                                      NthWeekday(1, kMonday, 10),               From(2020)}},                         // 79: C.R.S. 24-11-101(1) (HB 20-1031)
    {"AS",                               {"white-sunday",                  "White Sunday",                                                        "",                                                      NthWeekday(2, kSunday, 10),               From(1901)}},                         // 80: PH _populate_subdiv_as_public_holidays
    {"MP",                               {"commonwealth-cultural-day",     "Commonwealth Cultural Day",                                           "",                                                      NthWeekday(2, kMonday, 10),               From(2006)}},                         // 81: PH
    {"PR",                               {"dia-de-la-raza",                "Día de la Raza",                                                      "Columbus Day",                                          Fixed(10, 12),                            Between(1913, 1970), kSunMon}},       // 82: PH (Joint Resolution No. 31 of 18 Aug 1913)
    {"PR",                               {"dia-de-la-raza",                "Día de la Raza",                                                      "Columbus Day",                                          Fixed(10, 12),                            Between(1974, 2013), kSunMon}},       // 83: PH (Law No. 260 of 30 Jul 1974
    {"AK",                               {"alaska-day",                    "Alaska Day",                                                          "",                                                      Fixed(10, 18),                            From(1959), kSatFriSunMon}},          // 84: AS 44.12.010(a)(8)
    {"NV",                               {"nevada-day",                    "Nevada Day",                                                          "",                                                      Fixed(10, 31),                            Between(1933, 1999), kSatFriSunMon}}, // 85: PH _populate_subdiv_nv_public_holidays
    {"NV",                               {"nevada-day",                    "Nevada Day",                                                          "",                                                      LastWeekday(kFriday, 10),                 From(2000)}},                         // 86: NRS 236.015 (SB 31 of 1999)
    {"VI",                               {"liberty-day",                   "Liberty Day",                                                         "",                                                      Fixed(11, 1),                             From(1918)}},                         // 87: PH
    {"GU",                               {"all-souls-day",                 "All Souls' Day",                                                      "",                                                      Fixed(11, 2),                             From(1945), kSatFriSunMon}},          // 88: PH
    {"DE HI IL LA MD MI MT NH RI WV MP", {"election-day",                  "Election Day",                                                        "",                                                      NthWeekday(1, kMonday, 11).Plus(1),       From(2008).EvenYears()}},             // 89: PH (DE HI IL LA MI MT NH WV MP, even years from 2008)
    {"IN NY",                            {"election-day",                  "Election Day",                                                        "",                                                      NthWeekday(1, kMonday, 11).Plus(1),       Between(2008, 2014).EvenYears()}},    // 90: PH (even years 2008-2014)
    {"IN NY",                            {"election-day",                  "Election Day",                                                        "",                                                      NthWeekday(1, kMonday, 11).Plus(1),       From(2015)}},                         // 91: PH (every year from 2015)
    {"NJ",                               {"election-day",                  "Election Day",                                                        "",                                                      NthWeekday(1, kMonday, 11).Plus(1),       From(2008)}},                         // 92: N.J.S.A. 11A:6-24.1 (any general election day)
    {"VA",                               {"election-day",                  "Election Day",                                                        "",                                                      NthWeekday(1, kMonday, 11).Plus(1),       From(2020)}},                         // 93: Va. Code 2.2-3300 as amended 2020 (Lee-Jackson Day replaced)
    {"KY",                               {"election-day",                  "Presidential Election Day",                                           "",                                                      NthWeekday(1, kMonday, 11).Plus(1),       From(2008).EveryFourth(0)}},          // 94: KRS 18A.190(1)(h) (Presidential election day as required...
    {"MP",                               {"citizenship-day",               "Citizenship Day",                                                     "",                                                      Fixed(11, 4),                             From(2006), kSatFriSunMon}},          // 95: PH
    {"PR",                               {"puerto-rico-armistice-day",     "Día del Armisticio",                                                  "Armistice Day",                                         Fixed(11, 11),                            Between(1971, 1977), kSunMon}},       // 96: PH (Puerto Rico kept 11 Nov
    {"PR",                               {"discovery-of-puerto-rico-day",  "Día del Descubrimiento de Puerto Rico",                               "Discovery of Puerto Rico Day",                          Fixed(11, 19),                            Between(1938, 2013), kSunMon}},       // 97: PH (Law No. 91 of 6 May 1938)
    {"PR",                               {"discovery-of-puerto-rico-day",  "Día de la Cultura Puertorriqueña y el Descubrimiento de Puerto Rico", "Puerto Rican Culture and Discovery of Puerto Rico Day", Fixed(11, 19),                            Between(2014, 2022), kSunMon}},       // 98: PH (Law No. 111 of 2014)
    {"PR",                               {"discovery-of-puerto-rico-day",  "Día de la Puertorriqueñidad",                                         "Puerto Rican Identity Day",                             Fixed(11, 19),                            From(2023), kSunMon}},                // 99: PH (Law No. 117 of 23 Dec 2022)
    {"CA DE KY NC NE NH OK PA SC VA",    {"day-after-thanksgiving",        "Day After Thanksgiving",                                              "",                                                      NthWeekday(4, kThursday, 11).Plus(1),     From(1975)}},                         // 100: PH (CA DE NC NH OK from 1975
    {"WA",                               {"day-after-thanksgiving",        "Day After Thanksgiving",                                              "",                                                      NthWeekday(4, kThursday, 11).Plus(1),     Between(1975, 2013)}},                // 101: RCW 1.16.050 as amended 2003 ("the day immediately follow...
    {"WA",                               {"day-after-thanksgiving",        "Native American Heritage Day",                                        "",                                                      NthWeekday(4, kThursday, 11).Plus(1),     From(2014)}},                         // 102: RCW 1.16.050(1)(j) (SSB 6078, 2014)
    {"FL IA TX",                         {"day-after-thanksgiving",        "Friday After Thanksgiving",                                           "",                                                      NthWeekday(4, kThursday, 11).Plus(1),     From(1975)}},                         // 103: PH (FL TX from 1975)
    {"NV",                               {"day-after-thanksgiving",        "Family Day",                                                          "",                                                      NthWeekday(4, kThursday, 11).Plus(1),     From(1975)}},                         // 104: NRS 236.015
    {"NM",                               {"day-after-thanksgiving",        "Presidents' Day",                                                     "",                                                      NthWeekday(4, kThursday, 11).Plus(1),     From(1975)}},                         // 105: PH (no bound)
    {"WV",                               {"day-after-thanksgiving",        "Lincoln's Day",                                                       "",                                                      NthWeekday(4, kThursday, 11).Plus(1),     From(1975)}},                         // 106: W. Va. Code 2-2-1(a)(11)
    {"IN",                               {"day-after-thanksgiving",        "Lincoln's Birthday",                                                  "",                                                      NthWeekday(4, kThursday, 11).Plus(1),     From(2010)}},                         // 107: PH _populate_subdiv_in_public_holidays
    {"MD",                               {"day-after-thanksgiving",        "American Indian Heritage Day",                                        "",                                                      NthWeekday(4, kThursday, 11).Plus(1),     From(2008)}},                         // 108: Md. GP 1-111(a)(15)
    {"GA",                               {"day-after-thanksgiving",        "Robert E. Lee's Birthday",                                            "",                                                      NthWeekday(4, kThursday, 11).Plus(1),     Between(1986, 2015)}},                // 109: PH
    {"GA",                               {"day-after-thanksgiving",        "State Holiday",                                                       "",                                                      NthWeekday(4, kThursday, 11).Plus(1),     From(2016)}},                         // 110: PH
    {"MI",                               {"day-after-thanksgiving",        "Day After Thanksgiving",                                              "",                                                      NthWeekday(4, kThursday, 11).Plus(1),     From(2017)}},                         // 111: PH _populate_subdiv_mi_public_holidays
    {"MP",                               {"constitution-day",              "Constitution Day",                                                    "",                                                      Fixed(12, 8),                             From(2006), kSatFriSunMon}},          // 112: PH
    {"GU",                               {"lady-of-camarin-day",           "Lady of Camarin Day",                                                 "",                                                      Fixed(12, 8),                             From(1945), kSatFriSunMon}},          // 113: PH
    {"AR KY",                            {"christmas-eve",                 "Christmas Eve",                                                       "",                                                      Fixed(12, 24),                            From(1981), kEveRule}},               // 114: Ark. Code 1-5-101(a)(9), (b)
    {"KS MI NC",                         {"christmas-eve",                 "Christmas Eve",                                                       "",                                                      Fixed(12, 24),                            From(2013), kEveRule}},               // 115: PH _add_christmas_eve_holiday (KS MI NC from 2013)
    {"SC",                               {"christmas-eve",                 "Christmas Eve",                                                       "",                                                      Fixed(12, 24),                            From(2009), kEveRule}},               // 116: S.C. Code 53-5-10 (2009 Act No. 33, eff. 2 Jun 2009)
    {"TX",                               {"christmas-eve",                 "Christmas Eve",                                                       "",                                                      Fixed(12, 24),                            From(1981)}},                         // 117: Tex. Gov't Code 662.003(b)(7), 662.005 (no day off for a...
    {"WI",                               {"christmas-eve",                 "Christmas Eve",                                                       "",                                                      Fixed(12, 24),                            From(2012)}},                         // 118: Wis. Stat. 230.35(4)(a) (Sunday move for 1 Jan, 4 Jul, 25...
    {"NC",                               {"day-after-christmas",           "Day After Christmas",                                                 "",                                                      Fixed(12, 26),                            From(2013), kDayAfterChristmasRule}}, // 119: PH
    {"SC",                               {"day-after-christmas",           "Day After Christmas",                                                 "",                                                      Fixed(12, 26),                            From(1981), kDayAfterChristmasRule}}, // 120: S.C. Code 53-5-10
    {"TX",                               {"day-after-christmas",           "Day After Christmas",                                                 "",                                                      Fixed(12, 26),                            From(1981)}},                         // 121: Tex. Gov't Code 662.003(b)(8)
    {"VI",                               {"christmas-second-day",          "Christmas Second Day",                                                "",                                                      Fixed(12, 26),                            From(1918)}},                         // 122: PH
    {"KY MI",                            {"new-years-eve",                 "New Year's Eve",                                                      "",                                                      Fixed(12, 31),                            From(2013), kEveRule}},               // 123: PH (KY MI from 2013)
    {"WI",                               {"new-years-eve",                 "New Year's Eve",                                                      "",                                                      Fixed(12, 31),                            From(2012)}},                         // 124: Wis. Stat. 230.35(4)(a)
    {"GA IN",                            {"december-washingtons-birthday", "Washington's Birthday",                                               "",                                                      FixedByWeekday(12, 25, kNextToChristmas), From(1971)}},                         // 125: PH GA_IN_WASHINGTON_BIRTHDAY (from 1971)
    {"PR",                               {"puerto-rico-constitution-day",  "Día de la Constitución del Estado Libre Asociado de Puerto Rico",     "Puerto Rico Constitution Day",                          Fixed(7, 25),                             From(2021), kSunMon}},                // 126: the acting governor's notice of July 2021 (presenciapr.com); OATRH list of 2026
    {"PR",                               {"jose-celso-barbosa-day",        "Natalicio de José Celso Barbosa",                                     "José Celso Barbosa Day",                                Fixed(7, 27),                             From(2021), kSunMon}},                // 127: the acting governor's notice of July 2021 (presenciapr.com); OATRH list of 2026
    {"PR",                               {"american-citizenship-day",      "Día de la Ciudadanía Americana",                                      "American Citizenship Day",                              Fixed(3, 2),                              From(2018), kSunMon}},                // 128: Ley 26-2017 art. 2.05 item 5 (noticel.com, 17 Jul 2018)
    {"HI",                               {"election-day",                  "Election Day",                                                        "",                                                      NthWeekday(1, kMonday, 11).Plus(1),       Between(1959, 2007).EvenYears()}},    // 129: HRS 8-1 ("All election days, except primary and special e...
};

// Wording for observed days in a region whose native names are not in the country's own language.
// The key is the full code as kStates spells it, "US-PR", while kStateRows writes the same region
// as "PR", so the two forms must not be swapped. The space before the bracket belongs to the text
// and keeps it apart from a holiday name. It matters for the Puerto Rico rows that carry kSunMon:
// 6 January 2030 is a Sunday, so "Día de Reyes" also gets an observed day on Monday 7 January.
// Rows set by weekday, such as NthWeekday(3, kMonday, 4), carry no observed rule.
constexpr TNativeObserved kNativeObserved[] = {
    {"US-PR", " (observado)"}, // Puerto Rico's Spanish names
};

// The area: Suffolk County, by its FIPS county code.
constexpr TRegion kAreas[] = {
    {"US-MA-025", "Suffolk County", "Suffolk County", "US-MA"},
};

// Where the local rows hold.
constexpr THolidayDetails kSuffolk = {"", "Suffolk County", "Suffolk County"};

// The other kinds of days: each a record of its own kind beside the public holidays above, in the
// order that breaks ties within a kind. Sources as named; LadSchlG, TVöD/TV-L, lukkeloven, AML,
// SFS 1977:480 (the Swedish Annual Leave Act), EO (US executive orders) and FR (the
// Federal Register). The closings are the federal offices' (executive orders),
// everywhere in the country.
constexpr TKindRule kKinds[] = {
    // kind                  key                                 native                                                       english          date           years        regions except details        public in
    {THolidayKind::Local,   {"evacuation-day",                   "Evacuation Day",                                            "",              Fixed(3, 17),  From(1938)}, "MA",   {},    kSuffolk,      "MA-025"},  // M.G.L. c. 4 § 7
    {THolidayKind::Local,   {"bunker-hill-day",                  "Bunker Hill Day",                                           "",              Fixed(6, 17),  From(1938)}, "MA",   {},    kSuffolk,      "MA-025"},  // M.G.L. c. 4 § 7; first year as the row before
    {THolidayKind::Half,    {"christmas-eve",                    "Nochebuena",                                                "Christmas Eve", Fixed(12, 24), From(2003)}, "PR",   {},    {"12:00"}},                // P.R. Laws tit. 1 § 5150 (Law 305 of 2002)
    {THolidayKind::Closure, {"day-after-christmas",              "Day after Christmas",                                       "",              Fixed(12, 26), Only(1952)}},                                          // EO 10417-A of 6 Dec 1952
    {THolidayKind::Closure, {"christmas-eve",                    "Christmas Eve",                                             "",              Fixed(12, 24), Only(1956)}},                                          // presidential memorandum of 23 Nov 1956
    {THolidayKind::Closure, {"day-before-independence-day",      "Day before Independence Day",                               "",              Fixed(7, 3),   Only(1959)}},                                          // EO 10825
    {THolidayKind::Closure, {"day-of-mourning-kennedy",          "Day of mourning for President John F. Kennedy",             "",              Fixed(11, 25), Only(1963)}},                                          // EO 11128
    {THolidayKind::Closure, {"day-of-mourning-eisenhower",       "Day of mourning for former President Dwight D. Eisenhower", "",              Fixed(3, 31),  Only(1969)}},                                          // EO 11462
    {THolidayKind::Closure, {"day-of-mourning-truman",           "Day of mourning for former President Harry S. Truman",      "",              Fixed(12, 28), Only(1972)}},                                          // EO 11693
    {THolidayKind::Closure, {"day-of-mourning-lyndon-b-johnson", "Day of mourning for former President Lyndon B. Johnson",    "",              Fixed(1, 25),  Only(1973)}},                                          // OPM via Federal News Radio; EO number not verified
    {THolidayKind::Closure, {"day-after-christmas",              "Day after Christmas",                                       "",              Fixed(12, 26), Only(1986)}},                                          // EO 12577
    {THolidayKind::Closure, {"christmas-eve",                    "Christmas Eve (half-day closing)",                          "",              Fixed(12, 24), Only(1987)}, {},     {},    {"last half"}},            // UPI, 23 Dec 1987; EO number not verified
    {THolidayKind::Closure, {"day-of-mourning-nixon",            "Day of mourning for former President Richard M. Nixon",     "",              Fixed(4, 27),  Only(1994)}},                                          // 59 FR 21915
    {THolidayKind::Closure, {"day-after-christmas",              "Day after Christmas",                                       "",              Fixed(12, 26), Only(1997)}},                                          // EO 13068
    {THolidayKind::Closure, {"christmas-eve",                    "Christmas Eve (half-day closing)",                          "",              Fixed(12, 24), Only(1998)}, {},     {},    {"last half"}},            // EO 13109
    {THolidayKind::Closure, {"christmas-eve",                    "Christmas Eve",                                             "",              Fixed(12, 24), Only(2001)}},                                          // EO 13238
    {THolidayKind::Closure, {"christmas-eve",                    "Christmas Eve (half-day closing)",                          "",              Fixed(12, 24), Only(2002)}, {},     {},    {"last half"}},            // EO 13281
    {THolidayKind::Closure, {"day-after-christmas",              "Day after Christmas",                                       "",              Fixed(12, 26), Only(2003)}},                                          // EO 13320 (PH)
    {THolidayKind::Closure, {"day-of-mourning-reagan",           "Day of mourning for former President Ronald Reagan",        "",              Fixed(6, 11),  Only(2004)}},                                          // EO 13343
    {THolidayKind::Closure, {"day-of-mourning-ford",             "Day of mourning for former President Gerald R. Ford",       "",              Fixed(1, 2),   Only(2007)}},                                          // EO 13421
    {THolidayKind::Closure, {"christmas-eve",                    "Christmas Eve",                                             "",              Fixed(12, 24), Only(2007)}},                                          // EO 13453
    {THolidayKind::Closure, {"day-after-christmas",              "Day after Christmas",                                       "",              Fixed(12, 26), Only(2008)}},                                          // EO 13482 (PH)
    {THolidayKind::Closure, {"christmas-eve",                    "Christmas Eve (half-day closing)",                          "",              Fixed(12, 24), Only(2009)}, {},     {},    {"last half"}},            // EO 13523
    {THolidayKind::Closure, {"christmas-eve",                    "Christmas Eve",                                             "",              Fixed(12, 24), Only(2012)}},                                          // EO 13633
    {THolidayKind::Closure, {"day-after-christmas",              "Day after Christmas",                                       "",              Fixed(12, 26), Only(2014)}},                                          // EO 13682
    {THolidayKind::Closure, {"christmas-eve",                    "Christmas Eve (half-day closing)",                          "",              Fixed(12, 24), Only(2015)}, {},     {},    {"last half"}},            // EO 13713 (PH)
    {THolidayKind::Closure, {"day-of-mourning-george-h-w-bush",  "Day of mourning for former President George H. W. Bush",    "",              Fixed(12, 5),  Only(2018)}},                                          // EO 13852 (PH)
    {THolidayKind::Closure, {"christmas-eve",                    "Christmas Eve",                                             "",              Fixed(12, 24), Only(2018)}},                                          // EO 13854
    {THolidayKind::Closure, {"christmas-eve",                    "Christmas Eve",                                             "",              Fixed(12, 24), Only(2019)}},                                          // EO 13900
    {THolidayKind::Closure, {"christmas-eve",                    "Christmas Eve",                                             "",              Fixed(12, 24), Only(2020)}},                                          // EO 13965
    {THolidayKind::Closure, {"christmas-eve",                    "Christmas Eve",                                             "",              Fixed(12, 24), Only(2024)}},                                          // EO 14129 (PH)
    {THolidayKind::Closure, {"day-of-mourning-carter",           "Day of mourning for former President Jimmy Carter",         "",              Fixed(1, 9),   Only(2025)}},                                          // EO 14133
    {THolidayKind::Closure, {"christmas-eve",                    "Christmas Eve",                                             "",              Fixed(12, 24), Only(2025)}},                                          // EO 14371
    {THolidayKind::Closure, {"day-after-christmas",              "Day after Christmas",                                       "",              Fixed(12, 26), Only(2025)}},                                          // EO 14371
};
// clang-format on

} // namespace

// A const object at namespace scope has internal linkage by default, so extern is what lets other
// source files link to Usa while its tables stay private in the unnamed namespace. constinit makes
// the build fail unless Country() can be evaluated at compile time, so Usa is ready before any
// dynamic initialization runs, and a table that stops being a constant expression breaks the build
// here. Designated initializers must keep the members' declaration order. Fixed and Law stay
// separate because they differ: the King birthday has no first year in kFixed but starts in 1986
// in kLaw, and only kLaw has Juneteenth.
extern constinit const TCountryRules Usa = Country({.Identity = kIdentity,
    .Fixed = kFixed,
    .Law = kLaw,
    .Regions = {.Regions = kStates,
        .Rows = kStateRows,
        .NativeObserved = kNativeObserved,
        .Areas = kAreas},
    .Kinds = kKinds});

} // namespace holidaycal::rules::countries
