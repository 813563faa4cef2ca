// The Faroe Islands: the national law; no public holiday holds in only part of the country, so
// they have no regions. No designed table: they exist in the law edition only.
#include "../Rules.h"

namespace holidaycal::rules::countries {
namespace {

// clang-format off
constexpr TCountryIdentity kIdentity = {"Faroe Islands", "FO", "Sunnudagur", {"fo", "Faroese"}};

// The law: the national public holidays as the law gives them year by year, one row per holiday
// and period, under the official name of the time. Rows are in the order that breaks ties
// between records on one day. A row without years holds in all: no source records a start,
// and the law of today holds on. Sources: PH python-holidays, ND Nager.Date, DH date-holidays,
// KH KDE KHolidays.
// The Danish church's holidays as kept in the Faroes, under Faroese names; Store bededag was not
// abolished here.
constexpr THolidayRule kLaw[] = {
    {"new-years-day",         "Nýggjársdagur",                             "New Year's Day",                       Fixed(1, 1)},                                                    // PH faroe_islands.py; ND; DH
    {"maundy-thursday",       "Skírhósdagur",                              "Maundy Thursday",                      EasterPlus(-3)},                                                 // PH; ND; DH
    {"good-friday",           "Langifríggjadagur",                         "Good Friday",                          EasterPlus(-2)},                                                 // PH; ND; DH
    {"easter-sunday",         "Páskadagur",                                "Easter Sunday",                        EasterPlus(0)},                                                  // PH; ND; DH
    {"easter-monday",         "Annar páskadagur",                          "Easter Monday",                        EasterPlus(1)},                                                  // PH; ND; DH
    {"great-prayer-day",      "Dýri biðidagur",                            "Great Prayer Day",                     EasterPlus(26),                         From(1686)},             // PH; ND; DH; sermitsiaq.ag 2023; local.fo 2024
    {"ascension-day",         "Kristi himmalsferðardagur",                 "Ascension Day",                        EasterPlus(39)},                                                 // PH; ND; DH
    {"whit-sunday",           "Hvítusunnudagur",                           "Whit Sunday",                          EasterPlus(49)},                                                 // PH; ND; DH
    {"whit-monday",           "Annar hvítusunnudagur",                     "Whit Monday",                          EasterPlus(50)},                                                 // PH; ND; DH
    {"christmas-day",         "Jóladagur",                                 "Christmas Day",                        Fixed(12, 25)},                                                  // PH; ND; DH
    {"second-christmas-day",  "Annar jóladagur",                           "Second Day of Christmas",              Fixed(12, 26)},                                                  // PH; ND; DH
};

// The other kinds of days: each a record of its own kind beside the public holidays above, in the
// order that breaks ties within a kind. The Faroes' own days and the eves are days off by the
// collective agreements, not by law.
constexpr TKindRule kKinds[] = {
    // kind                  key                 native                   english             date            years                     details
    {THolidayKind::Defacto, {"saint-olafs-day",  "Ólavsøkudagur",         "Saint Olaf's Day", Fixed(7, 29),   From(1997)}},                             // pedagogfelag.fo 2022, arbitration of 6 May 1997
    {THolidayKind::Defacto, {"christmas-eve",    "Jólaaftan",             "Christmas Eve",    Fixed(12, 24)}},                                          // union.fo; euraxess.fo; no recorded start
    {THolidayKind::Defacto, {"new-years-eve",    "Nýggjársaftan",         "New Year's Eve",   Fixed(12, 31)}},                                          // union.fo; no recorded start
    {THolidayKind::Half,    {"flag-day",         "Flaggdagur",            "Flag Day",         Fixed(4, 25),   From(2022)}, {}, {}, {.Time = "12:00"}},  // union.fo: "work stops at noon"; rks.fo 2022
    {THolidayKind::Half,    {"saint-olafs-eve",  "Ólavsøkuaftan",         "Saint Olaf's Eve", Fixed(7, 28),   From(1997)}},                             // euraxess.fo "½ day"; pedagogfelag.fo
};
// clang-format on

} // namespace

extern constinit const TCountryRules FaroeIslands =
    Country({.Identity = kIdentity, .Law = kLaw, .Kinds = kKinds});

} // namespace holidaycal::rules::countries
