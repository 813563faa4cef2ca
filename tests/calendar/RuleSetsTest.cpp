/*
 * Checks the holiday lists that TStdDato fills for a country against tables kept here. HolidaysOf
 * builds a filled calendar without Sundays, and the tests compare it with the exact 2012 rows from
 * Expected2012, with entry counts around the years where rules change, with known dates of moving
 * holidays, and with one rule per row over the years 1 to 9999. The last test folds whole lists
 * into digests, which catches changes the rules would let through. Entries keep the order of the
 * library's rows rather than date order, and several tests index by that position.
 */
#include "ExpectList.h"

#include <holidaycal/StdDato.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace holidaycal {
namespace {

using C = TCountryLocale;

using test::Entry;
using test::ExpectList;

// Declared here and defined at the end, so that the long tables come after the tests. Its rows
// stand in the order in which the calendar lists them, not in date order.
std::vector<Entry> Expected2012(C country);

// Gives a calendar filled with one country's holidays for one year. SetYear comes last because it
// fills the list from the settings in force at that moment; a country written after it would leave
// the old list in place. Sundays are off because they would be listed before the holidays and
// shift the positions the tests index by.
std::unique_ptr<TStdDato> HolidaysOf(C country, std::int32_t year)
{
    auto calendar = std::make_unique<TStdDato>();
    calendar->SetCountry(country);
    calendar->SetMarkSunday(false);
    calendar->SetYear(year);
    return calendar;
}

const char* Name(C country)
{
    // The result is read as a C string, so the name table's entries must be zero terminated and
    // must outlive the use of the pointer.
    return CountryNames[country].data();
}

// Runs over the seven countries that have rows in Expected2012. A country that gains a table needs
// a case there and an entry in this list.
TEST(RuleSets, List2012InRowOrderWithExactNames)
{
    for (const C country :
        {C::Germany, C::Denmark, C::Norway, C::Sweden, C::USA, C::Greenland, C::France}) {
        // The comparison is the same statement for each country, so the trace is what tells a
        // failure in one country from a failure in another.
        SCOPED_TRACE(Name(country));
        const auto calendarHeld = HolidaysOf(country, 2012);
        ExpectList(*calendarHeld, Expected2012(country));
    }
}

// States the number of USA entries separately from the row table further down, so that the two can
// check each other. Eleven rows apply in any year; Decoration Day makes twelve from 1868; from
// 1971 Memorial Day takes its place while Columbus Day and the November or October day for
// veterans bring the base to fourteen.
int UsaCount(int year)
{
    const int base = year < 1868 ? 11 : year < 1971 ? 12 : 14;
    // Inauguration years leave remainder 1 and election years remainder 0, so the two never meet
    // and at most one entry is added. For 2012 the base is 14 and the election makes 15; for 2013
    // the inauguration makes 15; for 1819 neither applies and 11 remain.
    const bool inauguration = year % 4 == 1;
    const bool election = year >= 1820 && year % 4 == 0;
    return base + (inauguration || election ? 1 : 0);
}

TEST(RuleSets, AppendAFixedNumberOfEntriesPerCountryAndYear)
{
    struct Case
    {
        C Country;
        int Year;
        int Count;
    };
    // The USA years stand on both sides of each change: 1819 and 1820 for elections, 1867 and 1868
    // for Decoration Day, 1970 and 1971 for the Monday rules. The other countries have a constant
    // count, so the two ends of the year range are enough for them.
    constexpr Case kCases[] = {
        {C::Germany, 1, 13},
        {C::Germany, 1900, 13},
        {C::Germany, 9999, 13},
        {C::Denmark, 1, 12},
        {C::Denmark, 9999, 12},
        {C::Norway, 1, 13},
        {C::Norway, 9999, 13},
        {C::Sweden, 1, 13},
        {C::Sweden, 9999, 13},
        {C::Greenland, 1, 13},
        {C::Greenland, 9999, 13},
        {C::France, 1, 13},
        {C::France, 9999, 13},
        {C::USA, 1, 12},
        {C::USA, 4, 11},
        {C::USA, 1819, 11},
        {C::USA, 1820, 12},
        {C::USA, 1867, 11},
        {C::USA, 1868, 13},
        {C::USA, 1933, 13},
        {C::USA, 1936, 13},
        {C::USA, 1937, 13},
        {C::USA, 1970, 12},
        {C::USA, 1971, 14},
        {C::USA, 1977, 15},
        {C::USA, 1978, 14},
        {C::USA, 2012, 15},
        {C::USA, 2013, 15},
        {C::USA, 9996, 15},
        {C::USA, 9999, 14},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(Name(c.Country)) + " " + std::to_string(c.Year));
        // The temporary calendar lives until the end of this statement, which is long enough
        // because only the count is taken from it.
        EXPECT_EQ(HolidaysOf(c.Country, c.Year)->Count(), c.Count);
    }
}

// The rules that move from year to year, at the edges of their searches.
TEST(RuleSets, PlaceMovingHolidaysOnTheirTrueDays)
{
    struct Case
    {
        C Country;
        const char* Native;
        // Serves twice: its year is the one the calendar is filled for, and the whole date is the
        // expected result.
        TSplitDate Date;
    };
    // Many rows pick a year in which the sought weekday falls on the first or last day of its
    // window. Midsommardagen, for example, is the Saturday from 20 to 26 June: 2015 gives the 20th
    // and 2010 the 26th, so a search that starts a day late or stops a day early fails here.
    constexpr Case kCases[] = {
        {C::Germany, "Buß- und Bettag", {2012, 11, 21}},
        {C::Germany, "Buß- und Bettag", {2014, 11, 19}},
        {C::Germany, "Buß- und Bettag", {2016, 11, 16}}, // earliest: 1 November a Tuesday
        {C::Germany, "Buß- und Bettag", {2017, 11, 22}}, // 1 November a Wednesday
        {C::Germany, "Buß- und Bettag", {2023, 11, 22}},
        {C::Sweden, "Midsommardagen", {2012, 6, 23}},
        {C::Sweden, "Midsommardagen", {2015, 6, 20}}, // 20 June itself a Saturday
        {C::Sweden, "Midsommardagen", {2010, 6, 26}}, // 20 June a Sunday
        {C::Sweden, "Alla helgons dag", {2012, 11, 3}},
        {C::Sweden, "Alla helgons dag", {2015, 10, 31}}, // 31 October itself a Saturday
        {C::Sweden, "Alla helgons dag", {2010, 11, 6}}, // 31 October a Sunday
        {C::Sweden, "Alla helgons dag", {2021, 11, 6}},
        {C::USA, "Thanksgiving Day", {2012, 11, 22}}, // 1 November a Thursday
        {C::USA, "Thanksgiving Day", {2013, 11, 28}}, // 1 November a Friday
        {C::USA, "Armistice", {1971, 10, 25}},
        {C::USA, "Armistice", {1977, 10, 24}},
        {C::USA, "Veterans Day", {1978, 11, 11}},
        {C::USA, "Election Day", {2100, 11, 2}}, // the search start itself
        {C::USA, "Election Day", {1900, 11, 6}},
        {C::USA, "Election Day", {1820, 11, 7}},
        {C::USA, "Inauguration Day", {1933, 3, 4}},
        {C::USA, "Inauguration Day", {1937, 1, 20}},
        {C::USA, "Decoration Day", {1868, 5, 30}},
        {C::USA, "Washington's Birthday", {1970, 2, 22}},
        {C::USA, "Washington's Birthday", {1971, 2, 15}},
        {C::USA, "Memorial Day", {1971, 5, 31}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.Native) + " " + std::to_string(c.Date.Year));
        const auto calendarHeld = HolidaysOf(c.Country, c.Date.Year);
        const TStdDato& calendar = *calendarHeld;
        // Stays empty when no record has the name, so a missing holiday fails the comparison
        // instead of passing as some default date. The loop does not stop at a match, so with a
        // repeated name the last record would count.
        std::optional<TSplitDate> found;
        for (const THoliDay& record : calendar) {
            if (record.NativeName() == c.Native)
                found = SplitDate(record.Date());
        }
        EXPECT_EQ(found, c.Date);
    }
}

// Uses years in which two holidays share a day. The lookup by date must give the one whose row
// comes first, and the second must still be in the list at its own position.
TEST(RuleSets, KeepEntriesOnTheSameDayInRowOrder)
{
    // Easter 2012 is 8 April, so Ascension Day, 39 days later, is 17 May, the same day as the
    // fixed Nasjonaldag. The Easter rows come first, which puts the two at positions 5 and 10.
    const auto norwayHeld = HolidaysOf(C::Norway, 2012);
    const TStdDato& norway = *norwayHeld;
    EXPECT_EQ(norway.GetHoliDayName(ComposeDate(2012, 5, 17)), "Kristi Himmelfart");
    EXPECT_EQ(norway[5].Date(), norway[10].Date());
    EXPECT_EQ(norway[10].NativeName(), "Nasjonaldag");

    // 1997 leaves remainder 1 when divided by 4, so it has an Inauguration Day on 20 January, and
    // that day is also the Monday between 15 and 21 January.
    const auto usaHeld = HolidaysOf(C::USA, 1997);
    const TStdDato& usa = *usaHeld;
    EXPECT_EQ(usa.GetHoliDayName(ComposeDate(1997, 1, 20)), "Birthday of Martin Luther King");
    EXPECT_EQ(usa[2].NativeName(), "Inauguration Day");
    EXPECT_EQ(usa[1].Date(), usa[2].Date());

    const auto germanyHeld = HolidaysOf(C::Germany, 2008);
    const TStdDato& germany = *germanyHeld; // Ascension Day on 1 May
    EXPECT_EQ(germany.GetHoliDayName(ComposeDate(2008, 5, 1)), "Christi Himmelfahrt");
    EXPECT_EQ(germany[3].Date(), germany[8].Date());
    // The two Christmas days have the same German name. Both must appear in the name list, so it
    // may not drop duplicates.
    const std::vector<std::string> names = germany.NativeNames().ToArray();
    EXPECT_EQ(names[11], "Weihnachtsfeiertag");
    EXPECT_EQ(names[12], "Weihnachtsfeiertag");
}

// What each row must give in any year: a fixed day, an Easter offset, or a weekday in a window.
struct Expectation
{
    // The field has the same name as its enumeration and hides it, so code outside reaches the
    // values as Expectation::Fixed and so on, without naming the type.
    enum Kind { Fixed, Easter, Weekday } Kind;
    int Month = 0, Day = 0; // Fixed; Weekday: the first day of the window
    int Offset = 0; // Easter: days
    int IsoWeekday = 0; // Weekday
    // Seven consecutive days hold each weekday exactly once, so with this length a weekday rule
    // allows a single date. The helpers below leave it at its default.
    int WindowDays = 7; // Weekday: the window's length
};
// The three helpers fill the fields by position. The numeric fields are all int, so reordering
// them in the struct would still compile and would silently change the meaning of the rows.
constexpr Expectation Fix(int month, int day)
{
    return {Expectation::Fixed, month, day};
}
// The two zeros fill the month and day, which an Easter rule does not use, so that the offset
// lands in its own field. Negative values lie before Easter Sunday: -2 is Good Friday.
constexpr Expectation Easter(int days)
{
    return {Expectation::Easter, 0, 0, days};
}
// Expresses an "nth weekday" as the first day of a seven-day window. Weekday(1, 10, 8) is the
// Monday from 8 to 14 October, which is the second Monday; ISO numbering runs from 1 for Monday to
// 7 for Sunday.
constexpr Expectation Weekday(int isoWeekday, int month, int firstDay)
{
    return {Expectation::Weekday, month, firstDay, 0, isoWeekday};
}

// One line of the USA list together with the years in which it applies. A holiday whose date rule
// changed has several rows with the same name and year ranges that do not overlap.
struct UsaRow
{
    const char* Native;
    Expectation Rule;
    // Both years are inclusive. Mod4 is the remainder that the year must leave when divided by 4,
    // and -1 means that the remainder does not matter.
    int FirstYear = 1, LastYear = 9999, Mod4 = -1;
};

// Every country over every year 1..9999, as a library user fills it.
TEST(RuleSets, HoldTheirInvariantsInEveryYear)
{
    // clang-format off
    const std::vector<Expectation> kEurope[] = {
        /* Germany */ {Easter(-2), Easter(0), Easter(1), Easter(39), Easter(49), Easter(50), Weekday(3, 11, 16),
                       Fix(1, 1), Fix(5, 1), Fix(10, 3), Fix(10, 31), Fix(12, 25), Fix(12, 26)},
        /* Denmark */ {Easter(-3), Easter(-2), Easter(0), Easter(1), Easter(26), Easter(39), Easter(49), Easter(50),
                       Fix(1, 1), Fix(6, 5), Fix(12, 25), Fix(12, 26)},
        /* Norway */  {Easter(-7), Easter(-3), Easter(-2), Easter(0), Easter(1), Easter(39), Easter(49), Easter(50),
                       Fix(1, 1), Fix(5, 1), Fix(5, 17), Fix(12, 25), Fix(12, 26)},
        /* Sweden */  {Easter(-2), Easter(0), Easter(1), Easter(39), Easter(49), Easter(50), Weekday(6, 6, 20),
                       Weekday(6, 10, 31), Fix(1, 1), Fix(1, 6), Fix(5, 1), Fix(12, 25), Fix(12, 26)},
        /* USA */     {},
        /* Greenland */ {Easter(-3), Easter(-2), Easter(0), Easter(1), Easter(26), Easter(39), Easter(49), Easter(50),
                       Fix(1, 1), Fix(6, 5), Fix(6, 21), Fix(12, 25), Fix(12, 26)},
        /* France */  {Fix(1, 1), Fix(5, 1), Fix(5, 8), Fix(7, 14), Fix(8, 15), Fix(11, 1), Fix(11, 11), Fix(12, 25),
                       Easter(0), Easter(1), Easter(39), Easter(49), Easter(50)},
    };
    // The order must be that of the calendar's list, because entries are matched by position after
    // the rows that do not apply are left out. Last weekdays are windows too: Memorial Day is the
    // Monday from 25 to 31 May. Election Day starts at 2 November because the Tuesday must follow
    // a Monday in that month, which gives 2 to 8 November.
    const UsaRow kUsa[] = {
        {"New Year's Day", Fix(1, 1)},
        {"Birthday of Martin Luther King", Weekday(1, 1, 15)},
        {"Inauguration Day", Fix(3, 4), 1, 1936, 1},
        {"Inauguration Day", Fix(1, 20), 1937, 9999, 1},
        {"Washington's Birthday", Fix(2, 22), 1, 1970},
        {"Washington's Birthday", Weekday(1, 2, 15), 1971},
        {"Armed Forces Day", Weekday(6, 5, 15)},
        {"Decoration Day", Fix(5, 30), 1868, 1970},
        {"Memorial Day", Weekday(1, 5, 25), 1971},
        {"Flag Day", Fix(6, 14)},
        {"United States of America's Independence Day", Fix(7, 4)},
        {"Labor Day", Weekday(1, 9, 1)},
        {"Columbus Day", Weekday(1, 10, 8), 1971},
        {"Election Day", Weekday(2, 11, 2), 1820, 9999, 0},
        {"Armistice", Weekday(1, 10, 22), 1971, 1977},
        {"Veterans Day", Fix(11, 11), 1978},
        {"Thanksgiving Day", Weekday(4, 11, 22)},
        {"Christmas Day", Fix(12, 25)},
        {"Good Friday", Easter(-2)},
        {"Easter Sunday", Easter(0)},
    };
    // clang-format on
    const auto check = [](const Expectation& rule, int year, TDateTime date) {
        const TSplitDate split = SplitDate(date);
        // A holiday must lie in the year that was asked for and be a whole day. The cast drops a
        // time of day, so a date with a fraction no longer equals itself and is refused.
        if (split.Year != year || date != static_cast<double>(static_cast<long long>(date)))
            return false;
        switch (rule.Kind) {
        case Expectation::Fixed:
            return split.Month == rule.Month && split.Day == rule.Day;
        case Expectation::Easter:
            // Compares with the date EasterSunday gives for the year, so this row tests the offset
            // and not the computation of Easter. The years run from 1 to 9999 and fit the 16-bit
            // parameter.
            return date == EasterSunday(static_cast<std::uint16_t>(year)) + rule.Offset;
        case Expectation::Weekday: {
            const TDateTime first = ComposeDate(static_cast<std::uint16_t>(year),
                static_cast<std::uint16_t>(rule.Month), static_cast<std::uint16_t>(rule.Day));
            // The window includes its first day and excludes the day after its last. Thanksgiving
            // Day, with a start of 22 November, may be the Thursday from 22 to 28 November, and a
            // Thursday on the 29th is refused.
            return WeekdayIso(date) == rule.IsoWeekday && date >= first
                && date < first + rule.WindowDays;
        }
        }
        // Reached only for a kind outside the three enumerators, which then counts as a failed
        // check.
        return false;
    };

    // Shared by the countries, so that a broken rule does not print thousands of lines. At twenty
    // failures the year loop ends, and the loops of the countries that follow do not start.
    int failures = 0;
    for (int c = 0; c < kCountryCount; ++c) {
        const auto country = static_cast<C>(c);
        // The table kEurope has seven rows, indexed by country ordinal. The skip keeps countries
        // without a fixed table away from that index; one that gains a table needs a row there
        // first.
        if (!HasDesignedTable(country))
            continue;
        // The same calendar is filled again for each year, so an entry left over from the year
        // before would show up as a wrong count.
        TStdDato calendar;
        calendar.SetCountry(country);
        calendar.SetMarkSunday(false);
        // The 2012 list supplies the names and the length for the countries other than the USA,
        // whose lists have the same rows in each year. The first test is what pins those 2012
        // names themselves.
        const auto referenceHeld = HolidaysOf(country, 2012);
        const TStdDato& reference = *referenceHeld;
        for (int year = 1; year <= 9999 && failures < 20; ++year) {
            calendar.SetYear(year);
            // Holds pointers into the two rule tables, which outlive the loop. Rule and name at
            // one index describe the calendar entry at that index.
            std::vector<const Expectation*> rules;
            std::vector<const char*> natives;
            if (country == C::USA) {
                for (const UsaRow& row : kUsa) {
                    // For 1937 this takes the Inauguration Day row for 20 January, which begins
                    // that year, and leaves out the 4 March row, which ends in 1936; for 1938 the
                    // remainder is 2 and both drop out.
                    if (year >= row.FirstYear && year <= row.LastYear
                        && (row.Mod4 < 0 || year % 4 == row.Mod4)) {
                        rules.push_back(&row.Rule);
                        natives.push_back(row.Native);
                    }
                }
            } else {
                for (int i = 0; i < reference.Count(); ++i) {
                    // The first index is the country's ordinal, so the table must follow the order
                    // of the enumeration. The empty USA row is there to keep Greenland and France
                    // at their places.
                    rules.push_back(&kEurope[c][static_cast<std::size_t>(i)]);
                    natives.push_back(reference[i].NativeName().c_str());
                }
            }
            const int expectedCount = country == C::USA ? UsaCount(year) : reference.Count();
            // For the USA this compares three sources: the calendar, UsaCount and the rows
            // selected above. A mismatch ends the check here, before entries are looked up by
            // index.
            bool ok = calendar.Count() == expectedCount
                && calendar.Count() == static_cast<int>(rules.size());
            // Runs only while the counts agree, which keeps the index within rules and natives,
            // and stops at the first wrong entry, so a bad year is reported once.
            for (int i = 0; ok && i < calendar.Count(); ++i) {
                const auto index = static_cast<std::size_t>(i);
                // The USA rows carry the same text as native and English name, so one string
                // checks both. Elsewhere the English name is compared with the 2012 list.
                ok = calendar[i].NativeName() == natives[index]
                    && (country == C::USA ? calendar[i].EnglishName() == natives[index]
                                          : calendar[i].EnglishName() == reference[i].EnglishName())
                    && check(*rules[index], year, calendar[i].Date());
            }
            if (!ok) {
                ADD_FAILURE() << Name(country) << " " << year;
                ++failures;
            }
        }
    }
}

// Every list the fixed edition makes for a country, with or without Sunday entries, folded into
// one FNV-1a digest of counts, names (each with its terminating zero) and date bits. The digests
// were taken before the law edition and the integer date rules existed (as one digest of all
// fourteen, 0xb6f844aad7922a58); any change to a fixed list, however small, changes its row's.
TEST(RuleSets, KeepEveryFixedListByteForByte)
{
    struct Case
    {
        C Country;
        bool Sundays;
        std::uint64_t Digest;
    };
    // clang-format off
    const Case cases[] = {
        {C::Germany,   false, 0x5561c81cf185bf6fULL}, {C::Germany,   true, 0x2444dda5b6a7b056ULL},
        {C::Denmark,   false, 0x95154354a38e8234ULL}, {C::Denmark,   true, 0x461b340ec127bf1bULL},
        {C::Norway,    false, 0xae72390fe1a6a03fULL}, {C::Norway,    true, 0x48ba4f504ad8abacULL},
        {C::Sweden,    false, 0xec9e918e0ebdfb75ULL}, {C::Sweden,    true, 0x4a1391e767003d60ULL},
        {C::USA,       false, 0x92a6809b18e7a6b0ULL}, {C::USA,       true, 0xadece0932892ca91ULL},
        {C::Greenland, false, 0x65df5fa05e2a1849ULL}, {C::Greenland, true, 0xe1afafc8b37414a8ULL},
        {C::France,    false, 0xd5c2141ed01d0ec7ULL}, {C::France,    true, 0xd33306e63cc0bdc6ULL},
    };
    // clang-format on
    for (const Case& c : cases) {
        // The 64-bit start value of FNV-1a. Each row starts from it afresh, so a change to one
        // country's list leaves the other digests as they were.
        std::uint64_t digest = 14'695'981'039'346'656'037ULL;
        const auto mix = [&](const void* data, std::size_t size) {
            const auto* bytes = static_cast<const unsigned char*>(data);
            for (std::size_t i = 0; i < size; ++i) {
                // FNV-1a mixes the byte in before it multiplies; the other order is a different
                // hash. The product wraps modulo 2 to the 64th, which is well defined for an
                // unsigned type.
                digest ^= bytes[i];
                digest *= 1'099'511'628'211ULL;
            }
        };
        TStdDato calendar;
        calendar.SetCountry(c.Country);
        calendar.SetMarkSunday(c.Sundays);
        // The digest depends on the order of the years and of the entries, so a list with the same
        // holidays in another order also fails. It cannot tell which year or entry differs; the
        // tests above help to find that.
        for (int year = 1; year <= 9999; ++year) {
            calendar.SetYear(year);
            const int count = calendar.Count();
            // Hashes the bytes of the int as they lie in memory, so the stored digests assume its
            // size and byte order, and likewise those of the double below.
            mix(&count, sizeof count);
            for (const THoliDay& h : calendar) {
                // The added one takes in the terminating zero, which marks where a name ends.
                // Without it "ab" followed by "c" would hash like "a" followed by "bc".
                mix(h.NativeName().c_str(), h.NativeName().size() + 1);
                mix(h.EnglishName().c_str(), h.EnglishName().size() + 1);
                // A local copy gives the hash an address to read from. Hashing its bits is
                // stricter than comparing values: even a tiny fraction of a day changes the
                // digest.
                const double date = h.Date();
                mix(&date, sizeof date);
            }
        }
        EXPECT_EQ(digest, c.Digest) << Name(c.Country) << (c.Sundays ? " with Sundays" : "");
    }
}

// clang-format off
std::vector<Entry> Expected2012(C country)
{
    // Spaces at the start or end of a name, as in " Easter Monday" or "1. Juledag ", are part of
    // the expected text. Trimming them here would make the comparison differ from the calendar's
    // names.
    switch (country) {
    // Easter rows come first, then the weekday rule, then the fixed days. With Easter on 8 April,
    // the offsets -2, 39, 49 and 50 give 6 April, 17 May, 27 May and 28 May.
    case C::Germany: return {
        {"Karfreitag",                "Good Friday",                    {2012, 4, 6}},
        {"Ostersonntag",              "Easter Sunday",                  {2012, 4, 8}},
        {"Ostermontag",               " Easter Monday",                 {2012, 4, 9}},
        {"Christi Himmelfahrt",       "Ascension Day",                  {2012, 5, 17}},
        {"Pfingstsonntag",            "White Sunday",                   {2012, 5, 27}},
        {"Pfingstmontag",             "White Monday",                   {2012, 5, 28}},
        {"Buß- und Bettag",           "Day of prayer and repentance",   {2012, 11, 21}},
        {"Neujahr",                   "New Year's day",                 {2012, 1, 1}},
        {"Tag der Arbeit",            "Labor Day",                      {2012, 5, 1}},
        {"Tag der deutschen Einheit", "German reunification Day",       {2012, 10, 3}},
        {"Reformationstag",           "Reformation Day",                {2012, 10, 31}},
        {"Weihnachtsfeiertag",        "Christmas Day",                  {2012, 12, 25}},
        {"Weihnachtsfeiertag",        "Boxing Day",                     {2012, 12, 26}}};
    // Store bededag is 26 days after Easter Sunday: 8 April and 26 days make 4 May.
    case C::Denmark: return {
        {"Skærtorsdag",               "Maundy Thursday",                {2012, 4, 5}},
        {"Langfredag",                "Good Friday",                    {2012, 4, 6}},
        {"Påskedag",                  "Easter Sunday",                  {2012, 4, 8}},
        {"2. Påskedag",               "Easter Monday",                  {2012, 4, 9}},
        {"Store bededag",             "Prayer day (Local danish holiday)", {2012, 5, 4}},
        {"Kristi Himmelfartsdag",     "Ascension Day",                  {2012, 5, 17}},
        {"Pinsedag",                  "White Sunday",                   {2012, 5, 27}},
        {"2. Pinsedag",               "White Monday",                   {2012, 5, 28}},
        {"Nytårsdag",                 "New Year's day",                 {2012, 1, 1}},
        {"Grundlovsdag",              "Constitution Day",               {2012, 6, 5}},
        {"Juledag",                   "Christmas Day",                  {2012, 12, 25}},
        {"2. Juledag",                "Boxing Day",                     {2012, 12, 26}}};
    // 17 May appears twice, as Ascension Day and as Nasjonaldag, and both rows are expected.
    case C::Norway: return {
        {"Palmesøndag",               "Palm Sunday",                    {2012, 4, 1}},
        {"Skjærtorsdag",              "Maundy Thursday",                {2012, 4, 5}},
        {"Langfredag",                "Good Friday",                    {2012, 4, 6}},
        {"1. Påskedag ",              "Easter Sunday",                  {2012, 4, 8}},
        {"2. Påskedag ",              "Easter Monday",                  {2012, 4, 9}},
        {"Kristi Himmelfart",         "Ascension Day",                  {2012, 5, 17}},
        {"1. Pinsedag ",              "White Sunday",                   {2012, 5, 27}},
        {"2. Pinsedag ",              "White Monday",                   {2012, 5, 28}},
        {"1. Nyttårsdag ",            "New Year's Day",                 {2012, 1, 1}},
        {"Arbeidernes dag ",          "Labor Day",                      {2012, 5, 1}},
        {"Nasjonaldag",               "Constitution Day",               {2012, 5, 17}},
        {"1. Juledag ",               "Christmas Day",                  {2012, 12, 25}},
        {"2. Juledag",                "Boxing Day",                     {2012, 12, 26}}};
    // The two Saturday rules stand between the Easter rows and the fixed days. Alla helgons dag is
    // the Saturday from 31 October to 6 November, so in 2012 it is 3 November.
    case C::Sweden: return {
        {"Långfredag",                "Good Friday",                    {2012, 4, 6}},
        {"Påskdagen",                 "Easter Sunday",                  {2012, 4, 8}},
        {"Annandag påsk",             "Easter Monday",                  {2012, 4, 9}},
        {"Kristi himmelsfärdsdag",    "Ascension Day",                  {2012, 5, 17}},
        {"Pingstdagen",               "White Sunday",                   {2012, 5, 27}},
        {"Annandag Pingst",           "White Monday",                   {2012, 5, 28}},
        {"Midsommardagen",            "Midsummer Day",                  {2012, 6, 23}},
        {"Alla helgons dag",          "All Saints' Eve",                {2012, 11, 3}},
        {"Nyårsdagen",                "New Year's day",                 {2012, 1, 1}},
        {"Trettondagen",              "Epiphany",                       {2012, 1, 6}},
        {"Första maj",                "Labor Day",                      {2012, 5, 1}},
        {"Juldagen",                  "Christmas Day",                  {2012, 12, 25}},
        {"Annandag jul",              "Boxing Day",                     {2012, 12, 26}}};
    // 2012 is divisible by 4, so Election Day is present and Inauguration Day is not. The Easter
    // days stand at the end, after Christmas.
    case C::USA: return {
        {"New Year's Day",                              "New Year's Day",                              {2012, 1, 1}},
        {"Birthday of Martin Luther King",              "Birthday of Martin Luther King",              {2012, 1, 16}},
        {"Washington's Birthday",                       "Washington's Birthday",                       {2012, 2, 20}},
        {"Armed Forces Day",                            "Armed Forces Day",                            {2012, 5, 19}},
        {"Memorial Day",                                "Memorial Day",                                {2012, 5, 28}},
        {"Flag Day",                                    "Flag Day",                                    {2012, 6, 14}},
        {"United States of America's Independence Day", "United States of America's Independence Day", {2012, 7, 4}},
        {"Labor Day",                                   "Labor Day",                                   {2012, 9, 3}},
        {"Columbus Day",                                "Columbus Day",                                {2012, 10, 8}},
        {"Election Day",                                "Election Day",                                {2012, 11, 6}},
        {"Veterans Day",                                "Veterans Day",                                {2012, 11, 11}},
        {"Thanksgiving Day",                            "Thanksgiving Day",                            {2012, 11, 22}},
        {"Christmas Day",                               "Christmas Day",                               {2012, 12, 25}},
        {"Good Friday",                                 "Good Friday",                                 {2012, 4, 6}},
        {"Easter Sunday",                               "Easter Sunday",                               {2012, 4, 8}}};
    // The native names and dates match the Danish rows apart from the added 21 June. The English
    // names differ, with "Whit" here where Denmark has "White", so the two tables cannot be
    // merged.
    case C::Greenland: return {
        {"Skærtorsdag",               "Maundy Thursday",                {2012, 4, 5}},
        {"Langfredag",                "Good Friday",                    {2012, 4, 6}},
        {"Påskedag",                  "Easter Sunday",                  {2012, 4, 8}},
        {"2. Påskedag",               "Easter Monday",                  {2012, 4, 9}},
        {"Store bededag",             "Prayer day (Local danish holiday)", {2012, 5, 4}},
        {"Kristi Himmelfartsdag",     "Ascension Day",                  {2012, 5, 17}},
        {"Pinsedag",                  "Whit Sunday",                    {2012, 5, 27}},
        {"2. Pinsedag",               "Whit Monday",                    {2012, 5, 28}},
        {"Nytårsdag",                 "New Year's day",                 {2012, 1, 1}},
        {"Grundlovsdag",              "Constitution Day",               {2012, 6, 5}},
        {"Inuiattut ullorsiorneq",    "Constitution Day",               {2012, 6, 21}},
        {"Juledag",                   "Christmas Day",                  {2012, 12, 25}},
        {"2. Juledag",                "Boxing Day",                     {2012, 12, 26}}};
    // Here the fixed days come first and the Easter days follow, so Paques stands after Noel.
    case C::France: return {
        {"Nouvel an",                 "New Year's Day",                 {2012, 1, 1}},
        {"Fête du travail",           "Labor Day",                      {2012, 5, 1}},
        {"Fête de la Victoire 1945",  "WWII Victory Day",               {2012, 5, 8}},
        {"Fête nationale",            "Bastille Day",                   {2012, 7, 14}},
        {"Assumption",                "Assumption",                     {2012, 8, 15}},
        {"Toussaint",                 "All Saints Day",                 {2012, 11, 1}},
        {"Armistice",                 "Armistice Day",                  {2012, 11, 11}},
        {"Noel",                      "Christmas Day",                  {2012, 12, 25}},
        {"Paques",                    "Easter Sunday",                  {2012, 4, 8}},
        {"Lundi de paques",           "Easter Monday",                  {2012, 4, 9}},
        {"Ascension",                 "Ascension Day",                  {2012, 5, 17}},
        {"Pentecôte",                 "Whit Sunday",                    {2012, 5, 27}},
        {"Lundi de pentecôte",        "Whit Monday",                    {2012, 5, 28}}};
    case C::Finland:
    case C::Iceland:
    case C::FaroeIslands:
        return {}; // no designed table
    }
    // Reached for a value outside the enumerators. The switch has no default label, so a compiler
    // can still warn when a new country is not handled.
    return {};
}
// clang-format on

} // namespace
} // namespace holidaycal
