/*
 * Checks, without opening a window, the functions that turn the user's input into a calendar and
 * the calendar into text. The year text is read as a number, BuildCalendar makes a calendar from a
 * selection and that year, and ListHolidays, LineDetails and ListingDescription describe the
 * result; file names and the application title are derived alongside. Most tests walk a table of
 * cases and use SCOPED_TRACE to name the row that failed. Long dates follow the settings that
 * FormatSettings() hands out by reference, so they are shared state, to be set before such text is
 * made.
 */
#include "Commands.h"

#include <holidaycal/FormatSettings.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace holidays {
namespace {

using holidaycal::EConvertError;
using holidaycal::TCountryLocale;
using ::testing::ElementsAre;
using ::testing::StrEq;
using ::testing::ThrowsMessage;

TEST(ParseInteger, AcceptsOnlyASignAndDecimalDigits)
{
    struct Case
    {
        const char* Text;
        // Empty where the text is not a 32-bit integer: 2147483647 is still read, while 2147483648
        // and a space before or after "2012" give no value.
        std::optional<std::int32_t> Expected;
    };
    const Case kCases[] = {
        {"2012", 2012}, {"+7", 7}, {"-1", -1}, {"-0", 0}, {"0", 0}, {"0002012", 2012},
        {"00000000000000000000042", 42}, {"2147483647", std::numeric_limits<std::int32_t>::max()},
        {"-2147483648", std::numeric_limits<std::int32_t>::min()}, {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt}, {"99999999999", std::nullopt}, {"", std::nullopt},
        {"-", std::nullopt}, {"+", std::nullopt}, {"+-1", std::nullopt}, {"12.5", std::nullopt},
        {"12,5", std::nullopt}, {"abc", std::nullopt}, {" 2012", std::nullopt},
        {"2012 ", std::nullopt}, {"1e3", std::nullopt},
        {"٢٠١٢", std::nullopt}, // Arabic-Indic digits are not decimal digits here
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(ParseInteger(c.Text), c.Expected);
        // Called without bounds, ReadSpinValue turns whatever ParseInteger refuses into 0, so
        // "12.5" and the empty text both read as 0.
        EXPECT_EQ(ReadSpinValue(c.Text), c.Expected.value_or(0));
    }
}

TEST(ReadSpinValue, ReadsAsTheYearBoxWithItsBounds)
{
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    struct Case
    {
        const char* Text;
        std::int32_t Min, Max, Expected;
    };
    // With bounds 1 and 9999, "0" rises to 1 and "99999" drops to 9999. With 10 and 3 the maximum
    // is taken as 10 too, so "5" gives 10. With 0 and 0 nothing is clamped, so "-3" stays -3.
    constexpr Case kCases[] = {
        {"2012", 1, 9999, 2012},
        {"0", 1, 9999, 1},
        {"99999", 1, 9999, 9999},
        {"x", 1, 9999, 1}, // no integer reads as the minimum
        {"-3", 0, 0, -3},
        {"x", 0, 0, 0},
        {"5", 7, 7, 5}, // equal bounds: none
        {"5", 10, 3, 10},
        {"2", 10, 3, 10}, // a maximum below the minimum counts as it
        {"-2147483648", kMin, kMax, kMin},
        {"2147483648", 0, 0, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(ReadSpinValue(c.Text, c.Min, c.Max), c.Expected);
    }
}

TEST(BuildCalendar, HoldsTheCountrysHolidaysWithoutSundays)
{
    const auto calendar = BuildCalendar({.Country = TCountryLocale::Germany}, 2012);
    EXPECT_EQ(calendar->Year(), 2012);
    EXPECT_EQ(calendar->Country(), TCountryLocale::Germany);
    // Sunday marking is off, yet holidays that fall on a Sunday stay: Germany's 13 for 2012
    // include Easter Sunday, April 8.
    EXPECT_FALSE(calendar->MarkSunday());
    EXPECT_EQ(calendar->Count(), 13);
    EXPECT_EQ((*calendar)[0].NativeName(), "Karfreitag");
}

TEST(BuildCalendar, FailsForYearsThatCannotBeEncoded)
{
    // 2012 + 65536 is 67548, which would turn back into 2012 if it were cut to 16 bits; the row
    // shows that the year reaches the range check at full width.
    for (const std::int32_t year :
        {0, 10000, -1, 2012 + 65536, std::numeric_limits<std::int32_t>::min()}) {
        SCOPED_TRACE(year);
        EXPECT_THAT([&] { BuildCalendar({.Country = TCountryLocale::Denmark}, year); },
            ThrowsMessage<EConvertError>(StrEq(holidaycal::kBadEncode)));
    }
}

TEST(ListHolidays, WalksTheCommandsSource)
{
    const holidaycal::TFormatSettings saved = holidaycal::FormatSettings();
    // The patterns are spelled out here, so the expected long dates do not hang on a locale's
    // data. The copy taken above goes back at the end, because later tests in the process read the
    // same settings.
    holidaycal::FormatSettings() = {"en_US", "EEEE, MMMM d, y", "M/d/yy"};
    const auto calendar = BuildCalendar({.Country = TCountryLocale::Germany}, 2012);
    struct Case
    {
        TListCommand Command;
        const char* First;
        const char* Third;
    };
    // The English table has a space before "Easter Monday", and the line keeps it: names are
    // passed on untrimmed.
    constexpr Case kCases[] = {
        {TListCommand::Native, "Karfreitag", "Ostermontag"},
        {TListCommand::English, "Good Friday", " Easter Monday"},
        {TListCommand::List, "Friday, April 6, 2012 Karfreitag",
            "Monday, April 9, 2012 Ostermontag"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.First);
        std::vector<std::string> lines;
        ListHolidays(c.Command, *calendar, [&](const std::string& line) { lines.push_back(line); });
        ASSERT_EQ(lines.size(), 13u);
        EXPECT_EQ(lines[0], c.First);
        EXPECT_EQ(lines[2], c.Third);
    }
    holidaycal::FormatSettings() = saved;
}

TEST(ListHolidays, KeepsTheLinesBeforeAFailure)
{
    const auto calendar = BuildCalendar({.Country = TCountryLocale::Denmark}, 2012);
    std::vector<std::string> lines;
    EXPECT_THROW(ListHolidays(TListCommand::Native, *calendar,
                     [&](const std::string& line) {
                         // The callback throws before it stores the fourth line. ListHolidays lets
                         // the exception through to the caller, and the three lines already handed
                         // over stay with the receiver.
                         if (lines.size() == 3)
                             throw std::runtime_error("full");
                         lines.push_back(line);
                     }),
        std::runtime_error);
    EXPECT_THAT(lines, ElementsAre("Skærtorsdag", "Langfredag", "Påskedag"));
}

TEST(ErrorReportText, AppendsAFullStopAfterCharactersAboveIt)
{
    struct Case
    {
        const char* Message;
        const char* Expected;
    };
    // The last byte is compared with '.': '-' lies just before it and gets nothing, '/' lies just
    // after it and gets a full stop. The final byte of "ä" in UTF-8 is above 127, so it has to
    // count as a large value and not as a negative char.
    constexpr Case kCases[] = {
        {"Invalid argument to date encode", "Invalid argument to date encode."},
        {"Argument out of range", "Argument out of range."},
        {"Done.", "Done."},
        {"", ""},
        {"Why?", "Why?."}, // '?' comes after '.'
        {"Stop!", "Stop!"}, // '!' comes before '.'
        {"a-", "a-"},
        {"a/", "a/."},
        {"'0.0' is not a valid timestamp", "'0.0' is not a valid timestamp."},
        {"Søndag", "Søndag."},
        {"Ende ä", "Ende ä."},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.Message);
        EXPECT_EQ(ErrorReportText(c.Message), c.Expected);
    }
}

TEST(ApplicationTitle, IsTheFileNameUpToItsFirstDot)
{
    struct Case
    {
        const char* Path;
        const char* Expected;
    };
    // The folder goes first, so the dot in "/a.b/plain" cuts nothing; then "Holidays.App.bin" ends
    // at its first dot. A name in capitals keeps only its first one, while "holidays" stays in
    // small letters.
    constexpr Case kCases[] = {
        {"/usr/bin/holidays", "holidays"},
        {"/opt/Holidays.App.bin", "Holidays"},
        {"HOLIDAYS.EXE", "Holidays"},
        {"/home/me/bin/ui_tests", "ui_tests"},
        {"/a.b/plain", "plain"},
        {"", ""},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.Path);
        EXPECT_EQ(ApplicationTitle(c.Path), c.Expected);
    }
}

// What a line stands for, what a list lists, and the name a save suggests for it.
TEST(Listing, DescribesLinesListsAndTheirFiles)
{
    holidaycal::FormatSettings() = holidaycal::TFormatSettings::ForLocale("en_US");
    const auto usa = BuildCalendar(
        {.Country = TCountryLocale::USA, .Rules = holidaycal::TRules::Law, .Region = "US-TX"},
        2026);
    std::vector<std::string> details;
    for (const holidaycal::THoliDay& h : *usa)
        details.push_back(LineDetails(h));
    // July 4, 2026 is a Saturday, so the day off is Friday, July 3. The line starts with the day
    // off and ends with the date it stands for. A state's own holiday also names the state.
    EXPECT_THAT(details,
        ::testing::Contains("2026-07-03: Independence Day (observed), observed for 2026-07-04"));
    EXPECT_THAT(details, ::testing::Contains("2026-03-02: Texas Independence Day, Texas"));
    // The day the record stands for, as the rules moved it: from a Friday forward, and from a
    // Thursday that Christmas Day's own observed day pushed Christmas Eve to.
    const std::pair<int, const char*> kArkansas[] = {
        {2023, "2023-12-22: Christmas Eve (observed), Arkansas, observed for 2023-12-24"},
        {2021, "2021-12-23: Christmas Eve (observed), Arkansas, observed for 2021-12-24"},
    };
    // In 2023 December 24 is a Sunday followed by Christmas Day, so the Eve goes back to Friday
    // the 22nd. In 2021 Christmas Day is a Saturday observed on Friday the 24th, so the Eve moves
    // on to Thursday the 23rd.
    for (const auto& [year, line] : kArkansas) {
        const auto arkansas = BuildCalendar(
            {.Country = TCountryLocale::USA, .Rules = holidaycal::TRules::Law, .Region = "ar"},
            year);
        std::vector<std::string> lines;
        for (const holidaycal::THoliDay& h : *arkansas)
            lines.push_back(LineDetails(h));
        EXPECT_THAT(lines, ::testing::Contains(line));
    }
    // The half day and the local holiday checked below are kinds beyond public holidays, so the
    // selection has to ask for them.
    const auto bavaria = BuildCalendar({.Country = TCountryLocale::Germany,
                                           .Rules = holidaycal::TRules::Law,
                                           .Region = "DE-BY",
                                           .Kinds = holidaycal::TKinds::All()},
        2026);
    details.clear();
    for (const holidaycal::THoliDay& h : *bavaria)
        details.push_back(LineDetails(h));
    EXPECT_THAT(details, ::testing::Contains("2026-01-01: Neujahr / New Year's Day"));
    EXPECT_THAT(details,
        ::testing::Contains("2026-12-24: Heiligabend / Christmas Eve, half day from 14:00"));
    EXPECT_THAT(details,
        ::testing::Contains(
            "2026-08-08: Augsburger Hohes Friedensfest / Augsburg Peace Festival, Stadt Augsburg, "
            "local holiday"));
    EXPECT_EQ(ListingDescription(*bavaria), "Germany, Bayern, 2026, by law");
    // Without a region that part is left out along with its comma.
    EXPECT_EQ(ListingDescription(*BuildCalendar({.Country = TCountryLocale::Denmark}, 2012)),
        "Denmark, 2012, designed tables");
    // The region goes into the name in small letters, "BY-A" as "by-a", and an empty region leaves
    // no double hyphen behind.
    EXPECT_EQ(
        SuggestedFileName(
            {.Country = TCountryLocale::Germany, .Rules = holidaycal::TRules::Law, .Region = "by"},
            2026, "csv"),
        "holidays-de-by-law-2026.csv");
    EXPECT_EQ(
        SuggestedFileName(
            {.Country = TCountryLocale::Denmark, .Rules = holidaycal::TRules::Fixed, .Region = ""},
            2012, "txt"),
        "holidays-dk-fixed-2012.txt");
    EXPECT_EQ(SuggestedFileName({.Country = TCountryLocale::Germany,
                                    .Rules = holidaycal::TRules::Law,
                                    .Region = "BY-A"},
                  2026, "ics"),
        "holidays-de-by-a-law-2026.ics");
}

// The window's own words in a line's mark, its details and a listing's description come from the
// user's language; places keep their own names. A table of words stands in for a translation.
TEST(Listing, SaysItsOwnWordsInTheUsersLanguage)
{
    const std::map<std::string_view, std::string> german = {
        {"half day", "halber Tag"},
        {"from", "ab"},
        {"local holiday", "örtlicher Feiertag"},
        {"day off by custom", "üblicher freier Tag"},
        {"observed for", "begangen für"},
        {"Germany", "Deutschland"},
        {"USA", "USA"},
        {"by law", "nach Gesetz"},
        {"designed tables", "entworfene Tabellen"},
    };
    // A word that the table lacks comes back with "?" in front. That makes each request visible:
    // "?Denmark" below shows that country names pass through the translation, and a "?" in a list
    // line would betray an unexpected request.
    const TWords words = [&](std::string_view english) {
        const auto found = german.find(english);
        return found != german.end() ? found->second : "?" + std::string(english);
    };
    const auto bavaria = BuildCalendar({.Country = TCountryLocale::Germany,
                                           .Rules = holidaycal::TRules::Law,
                                           .Region = "DE-BY",
                                           .Kinds = holidaycal::TKinds::All()},
        2026);
    std::vector<std::string> lines, details;
    ListHolidays(
        TListCommand::Native, *bavaria, [&](const std::string& line) { lines.push_back(line); },
        words);
    for (const holidaycal::THoliDay& h : *bavaria)
        details.push_back(LineDetails(h, words));
    EXPECT_THAT(lines, ::testing::Contains("Heiligabend [halber Tag ab 14:00]"));
    EXPECT_THAT(lines, ::testing::Contains("Augsburger Hohes Friedensfest [örtlicher Feiertag]"));
    EXPECT_THAT(lines, ::testing::Contains("Neujahr")); // public holidays carry no mark
    EXPECT_THAT(details,
        ::testing::Contains("2026-08-08: Augsburger Hohes Friedensfest / Augsburg Peace "
                            "Festival, Stadt Augsburg, örtlicher Feiertag"));
    EXPECT_EQ(ListingDescription(*bavaria, words), "Deutschland, Bayern, 2026, nach Gesetz");
    EXPECT_EQ(ListingDescription(*BuildCalendar({.Country = TCountryLocale::Denmark}, 2012), words),
        "?Denmark, 2012, entworfene Tabellen");
    const auto usa =
        BuildCalendar({.Country = TCountryLocale::USA, .Rules = holidaycal::TRules::Law}, 2026);
    details.clear();
    for (const holidaycal::THoliDay& h : *usa)
        details.push_back(LineDetails(h, words));
    EXPECT_THAT(details,
        ::testing::Contains("2026-07-03: Independence Day (observed), begangen für 2026-07-04"));
    for (const std::string& text : lines)
        EXPECT_THAT(text, ::testing::Not(::testing::HasSubstr("?"))) << "a word not asked for";
}

} // namespace
} // namespace holidays
