// Rows are in display order, which is not date order. Names are shown exactly as written here:
// case, accents and stray spaces included.
#include "RuleSets.h"

namespace holidaycal::rules {
namespace {

// clang-format off
constexpr THolidayRule kGermany[] = {
    // native                        english                            date
    {"Karfreitag",                   "Good Friday",                     EasterPlus(-2)},
    {"Ostersonntag",                 "Easter Sunday",                   EasterPlus(0)},
    {"Ostermontag",                  " Easter Monday",                  EasterPlus(1)},  // leading space is shown
    {"Christi Himmelfahrt",          "Ascension Day",                   EasterPlus(39)},
    {"Pfingstsonntag",               "White Sunday",                    EasterPlus(49)},
    {"Pfingstmontag",                "White Monday",                    EasterPlus(50)},
    // The Wednesday in 16..22 November: 22 November when 1 November is a Wednesday.
    {"Buß- und Bettag",              "Day of prayer and repentance",    LastWeekdayBefore(11, 23, kWednesday)},
    {"Neujahr",                      "New Year's day",                  Fixed(1, 1)},   // lower-case "day"
    {"Tag der Arbeit",               "Labor Day",                       Fixed(5, 1)},
    {"Tag der deutschen Einheit",    "German reunification Day",        Fixed(10, 3)},  // every year, no bound
    {"Reformationstag",              "Reformation Day",                 Fixed(10, 31)},
    {"Weihnachtsfeiertag",           "Christmas Day",                   Fixed(12, 25)}, // both days share
    {"Weihnachtsfeiertag",           "Boxing Day",                      Fixed(12, 26)}, // the native name
};

// EasterPlus counts days from Easter Sunday, so an offset fixes the weekday: multiples of 7 are
// Sundays, -3 a Thursday, 26 a Friday. With Easter on 31 March 2024, -3 gives 28 March, 26 gives
// 26 April and 39 gives 9 May. No row has a year bound, so "Store bededag" goes on after 2023,
// where kDenmarkLaw ends it, and "Grundlovsdag" stands only in this edition. Two rows can meet on
// one date: Easter on 17 April 2022 puts "Pinsedag" on 5 June, the day of "Grundlovsdag".
constexpr THolidayRule kDenmark[] = {
    {"Skærtorsdag",                  "Maundy Thursday",                 EasterPlus(-3)},
    {"Langfredag",                   "Good Friday",                     EasterPlus(-2)},
    {"Påskedag",                     "Easter Sunday",                   EasterPlus(0)},
    {"2. Påskedag",                  "Easter Monday",                   EasterPlus(1)},
    {"Store bededag",                "Prayer day (Local danish holiday)", EasterPlus(26)},
    {"Kristi Himmelfartsdag",        "Ascension Day",                   EasterPlus(39)},
    {"Pinsedag",                     "White Sunday",                    EasterPlus(49)},
    {"2. Pinsedag",                  "White Monday",                    EasterPlus(50)},
    {"Nytårsdag",                    "New Year's day",                  Fixed(1, 1)},
    {"Grundlovsdag",                 "Constitution Day",                Fixed(6, 5)},
    {"Juledag",                      "Christmas Day",                   Fixed(12, 25)},
    {"2. Juledag",                   "Boxing Day",                      Fixed(12, 26)},
};

// Seven native names end in a space; "2. Juledag" does not.
constexpr THolidayRule kNorway[] = {
    {"Palmesøndag",                  "Palm Sunday",                     EasterPlus(-7)},
    {"Skjærtorsdag",                 "Maundy Thursday",                 EasterPlus(-3)},
    {"Langfredag",                   "Good Friday",                     EasterPlus(-2)},
    {"1. Påskedag ",                 "Easter Sunday",                   EasterPlus(0)},
    {"2. Påskedag ",                 "Easter Monday",                   EasterPlus(1)},
    {"Kristi Himmelfart",            "Ascension Day",                   EasterPlus(39)},
    {"1. Pinsedag ",                 "White Sunday",                    EasterPlus(49)},
    {"2. Pinsedag ",                 "White Monday",                    EasterPlus(50)},
    {"1. Nyttårsdag ",               "New Year's Day",                  Fixed(1, 1)},
    {"Arbeidernes dag ",             "Labor Day",                       Fixed(5, 1)},
    {"Nasjonaldag",                  "Constitution Day",                Fixed(5, 17)},
    {"1. Juledag ",                  "Christmas Day",                   Fixed(12, 25)},
    {"2. Juledag",                   "Boxing Day",                      Fixed(12, 26)},
};

// The two FirstOnOrAfter rows search a window of seven days, which holds exactly one Saturday; a
// start day that is itself a Saturday is the answer. 20 June 2024 is a Thursday, so Midsummer Day
// falls on 22 June; 20 June 2020 is a Saturday and stays. The rows have no year bounds, so they
// apply today's pattern to the past as well: 1952 gives Saturday 21 June here, but 24 June in
// kSwedenLaw. For the same reason "Annandag Pingst" continues after 2004, and there is no row for
// 6 June.
constexpr THolidayRule kSweden[] = {
    {"Långfredag",                   "Good Friday",                     EasterPlus(-2)},
    {"Påskdagen",                    "Easter Sunday",                   EasterPlus(0)},
    {"Annandag påsk",                "Easter Monday",                   EasterPlus(1)},
    {"Kristi himmelsfärdsdag",       "Ascension Day",                   EasterPlus(39)},
    {"Pingstdagen",                  "White Sunday",                    EasterPlus(49)},
    {"Annandag Pingst",              "White Monday",                    EasterPlus(50)},
    {"Midsommardagen",               "Midsummer Day",                   FirstOnOrAfter(6, 20, kSaturday)},   // 20..26 June
    {"Alla helgons dag",             "All Saints' Eve",                 FirstOnOrAfter(10, 31, kSaturday)},  // 31 Oct..6 Nov
    {"Nyårsdagen",                   "New Year's day",                  Fixed(1, 1)},
    {"Trettondagen",                 "Epiphany",                        Fixed(1, 6)},
    {"Första maj",                   "Labor Day",                       Fixed(5, 1)},
    {"Juldagen",                     "Christmas Day",                   Fixed(12, 25)},
    {"Annandag jul",                 "Boxing Day",                      Fixed(12, 26)},
};

// Denmark's rows with "Whit" for "White" and the national day added.
constexpr THolidayRule kGreenland[] = {
    {"Skærtorsdag",                  "Maundy Thursday",                 EasterPlus(-3)},
    {"Langfredag",                   "Good Friday",                     EasterPlus(-2)},
    {"Påskedag",                     "Easter Sunday",                   EasterPlus(0)},
    {"2. Påskedag",                  "Easter Monday",                   EasterPlus(1)},
    {"Store bededag",                "Prayer day (Local danish holiday)", EasterPlus(26)},
    {"Kristi Himmelfartsdag",        "Ascension Day",                   EasterPlus(39)},
    {"Pinsedag",                     "Whit Sunday",                     EasterPlus(49)},
    {"2. Pinsedag",                  "Whit Monday",                     EasterPlus(50)},
    {"Nytårsdag",                    "New Year's day",                  Fixed(1, 1)},
    {"Grundlovsdag",                 "Constitution Day",                Fixed(6, 5)},
    {"Inuiattut ullorsiorneq",       "Constitution Day",                Fixed(6, 21)},  // same English name
    {"Juledag",                      "Christmas Day",                   Fixed(12, 25)},
    {"2. Juledag",                   "Boxing Day",                      Fixed(12, 26)},
};

// Fixed dates first; "Noel", "Paques" and "Lundi de paques" carry no accents.
constexpr THolidayRule kFrance[] = {
    {"Nouvel an",                    "New Year's Day",                  Fixed(1, 1)},
    {"Fête du travail",              "Labor Day",                       Fixed(5, 1)},
    {"Fête de la Victoire 1945",     "WWII Victory Day",                Fixed(5, 8)},   // every year, no bound
    {"Fête nationale",               "Bastille Day",                    Fixed(7, 14)},
    {"Assumption",                   "Assumption",                      Fixed(8, 15)},  // English native name
    {"Toussaint",                    "All Saints Day",                  Fixed(11, 1)},
    {"Armistice",                    "Armistice Day",                   Fixed(11, 11)},
    {"Noel",                         "Christmas Day",                   Fixed(12, 25)},
    {"Paques",                       "Easter Sunday",                   EasterPlus(0)},
    {"Lundi de paques",              "Easter Monday",                   EasterPlus(1)},
    {"Ascension",                    "Ascension Day",                   EasterPlus(39)},
    {"Pentecôte",                    "Whit Sunday",                     EasterPlus(49)},
    {"Lundi de pentecôte",           "Whit Monday",                     EasterPlus(50)},
};
// clang-format on

} // namespace

// The table sits in an unnamed namespace, so other source files reach it only through this
// function. Its rows carry no years, unlike those of GermanyLaw: "Reformationstag" and "Buß- und
// Bettag" come every year here, but only in 2017 and from 1981 to 1994 there. The order differs
// too: on 1 May 2008 both "Christi Himmelfahrt" and "Tag der Arbeit" fall, and here the former
// stands first.
std::span<const THolidayRule> GermanyRules()
{
    // The span takes its length from the array type, so a row added to the table needs no count
    // changed here. It copies nothing and owns nothing; the array has static storage, so the view
    // stays valid for the whole run.
    return kGermany;
}
std::span<const THolidayRule> DenmarkRules()
{
    // Greenland has its own copy of these rows, so a correction to a shared Danish name or date
    // must be made in kGreenland as well.
    return kDenmark;
}
std::span<const THolidayRule> NorwayRules()
{
    // The trailing spaces reach the caller untouched, so an exact comparison with a native name
    // must include them: "1. Juledag" without the space does not match its row. "Palmesøndag",
    // seven days before Easter, is in this table but not in kNorwayLaw.
    return kNorway;
}
std::span<const THolidayRule> SwedenRules()
{
    // Names differ between the editions, so one cannot be used to look up a row of the other:
    // "Långfredag" and "Trettondagen" here are "Långfredagen" and "Trettondedag jul" in
    // kSwedenLaw.
    return kSweden;
}
std::span<const THolidayRule> GreenlandRules()
{
    // "Constitution Day" matches two rows here, 5 June and 21 June, so only the native name or the
    // date tells them apart.
    return kGreenland;
}
// Easter Sunday and "Pentecôte" are listed here but not in kFranceLaw. Fixed and movable rows can
// share a date: Easter on 30 March 1997 puts "Ascension" on 8 May, the same day as "Fête de la
// Victoire 1945".
std::span<const THolidayRule> FranceRules()
{
    return kFrance;
}

} // namespace holidaycal::rules
