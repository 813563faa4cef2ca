// The law edition of France's territories: what French law adds in a territory. The
// Alsace-Moselle local law (Code du travail L3134-13, from the ordinance of 16 Aug 1892); the
// abolition of slavery overseas (law 83-550, decree 83-1003 of 23 Nov 1983, decree 2012-553, CT
// L3422-2); the labour codes of New Caledonia and French Polynesia. Days kept by custom or
// collective agreement are not listed. Saint-Pierre-et-Miquelon and Wallis-et-Futuna add nothing.
#include "RuleSets.h"

namespace holidaycal::rules {
namespace {

// clang-format off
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
constexpr TRegionalRule kRows[] = {
    // regions     native                          english                  date             years
    {"57 6AE",     {"Vendredi saint",               "Good Friday",           EasterPlus(-2),  From(1893)}},           // CT L3134-13 (by the text, communes with a Protestant church): listed for all, as every peer does
    {"PF",         {"Vendredi saint",               "Good Friday",           EasterPlus(-2)}},                        // labour code Lp. 3223-1; no recorded start
    {"PF",         {"Arrivée de l'Évangile",        "Missionary Day",        Fixed(3, 5),     From(1978)}},           // Lp. 3223-1
    {"976",        {"Abolition de l'esclavage",     "Abolition of Slavery",  Fixed(4, 27),    From(1984)}},           // CT L3422-2 1°
    {"972",        {"Abolition de l'esclavage",     "Abolition of Slavery",  Fixed(5, 22),    From(1984)}},           // CT L3422-2 2°
    {"971",        {"Abolition de l'esclavage",     "Abolition of Slavery",  Fixed(5, 27),    From(1984)}},           // CT L3422-2 3°
    {"MF",         {"Abolition de l'esclavage",     "Abolition of Slavery",  Fixed(5, 27),    From(2012)}},           // decree 2012-553; the text's 27 May, not the 28 May kept since 2018
    {"973",        {"Abolition de l'esclavage",     "Abolition of Slavery",  Fixed(6, 10),    From(1984)}},           // CT L3422-2 4°
    {"PF",         {"Fête de l'autonomie",          "Internal Autonomy Day", Fixed(6, 29),    Between(1985, 2025)}},  // repealed by loi du pays 2025-12
    {"NC",         {"Fête de la prise de possession", "Annexation Day",      Fixed(9, 24),    Between(1953, 2003)}},  // PH; renamed 2004
    {"NC",         {"Fête de la Citoyenneté",       "Citizenship Day",       Fixed(9, 24),    From(2004)}},           // labour code Lp. 232-1
    {"BL",         {"Abolition de l'esclavage",     "Abolition of Slavery",  Fixed(10, 9),    From(2012)}},           // CT L3422-2 5°
    {"PF",         {"Matāri'i",                     "Matāri'i",              Fixed(11, 20),   From(2026)}},           // loi du pays 2025-12, from 1 Jan 2026
    {"974",        {"Abolition de l'esclavage",     "Abolition of Slavery",  Fixed(12, 20),   From(1983)}},           // CT L3422-2 6°; decree of 23 Nov 1983
    {"57 6AE",     {"Saint-Étienne",                "Saint Stephen's Day",   Fixed(12, 26),   From(1892)}},           // CT L3134-13; ordinance of 16 Aug 1892
};
// clang-format on

} // namespace

const TRegionTable& FranceRegions()
{
    static const TRegionTable table(kTerritories, kAliases, kRows);
    return table;
}

} // namespace holidaycal::rules
