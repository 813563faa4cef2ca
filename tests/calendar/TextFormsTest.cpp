/*
 * Pins down how words and numbers typed as text become calendar values, and which spellings are
 * refused. The tests run tables that pair an input text with the value expected, where an empty
 * optional (or 0 for a weekday) stands for a refusal. The two list readers also hand back the word
 * they stumbled on, through a string the caller passes in. Cases share no state, and a trace
 * message carries the text of the row, so a failure names its input.
 */
#include <holidaycal/TextForms.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace holidaycal {
namespace {

// Only the three-letter form and the full English name count, in any letter case. Blanks are
// refused here although the weekend list accepts them, so trimming belongs to the list reader and
// not to the single word.
TEST(TextForms, ReadsWeekdayWords)
{
    struct Case
    {
        std::string_view Word;
        int IsoWeekday; // 0: no weekday
    };
    // clang-format off
    constexpr Case kCases[] = {
        {"mon", 1},  {"Monday", 1},    {"MONDAY", 1},
        {"tue", 2},  {"tuesday", 2},   {"TUE", 2},
        {"wed", 3},  {"Wednesday", 3},
        {"thu", 4},  {"thursday", 4},
        {"fri", 5},  {"FrIdAy", 5},
        {"sat", 6},  {"saturday", 6},
        {"sun", 7},  {"Sunday", 7},
        {"", 0},     {"mo", 0},        {"tues", 0},     {"thur", 0},  {"mondays", 0},
        {" mon", 0}, {"mon ", 0},      {"montag", 0},   {"sön", 0},   {"mon,tue", 0},
    };
    // clang-format on
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.Word));
        // Folding a refusal into 0 is unambiguous because ISO weekdays run from 1 for Monday to 7
        // for Sunday.
        const std::optional<int> day = WeekdayFromText(c.Word);
        EXPECT_EQ(day.value_or(0), c.IsoWeekday);
    }
}

TEST(TextForms, ReadsWeekends)
{
    struct Case
    {
        std::string_view Text;
        std::optional<TWeekend> Weekend;
        // The word expected back from a refused text, already trimmed: "sat, sundy" yields
        // "sundy". It is empty when the text has nothing between or beside its commas, as in
        // "sat,".
        std::string_view BadWord = {};
    };
    // A default TWeekend equals Saturday and Sunday. Repeated days collapse, so "sun,sun" equals
    // {7}, and "none" is valid only on its own.
    const Case cases[] = {
        {"sat,sun", TWeekend {}},
        {"Saturday,Sunday", TWeekend {}},
        {"fri,sat", TWeekend {5, 6}},
        {"friday,saturday", TWeekend {5, 6}},
        {"FRI,Saturday", TWeekend {5, 6}},
        {"sun", TWeekend {7}},
        {"sun,sun", TWeekend {7}},
        {"mon,tue,wed,thu,fri,sat,sun", TWeekend {1, 2, 3, 4, 5, 6, 7}},
        {"none", TWeekend::None()},
        {"NONE", TWeekend::None()},
        // Blanks around a word do not count, at either door.
        {"sat, sun", TWeekend {}},
        {" Fri ,\tsat ", TWeekend {5, 6}},
        {" none ", TWeekend::None()},
        {"", std::nullopt, ""},
        {"  ", std::nullopt, ""},
        {"sat,", std::nullopt, ""},
        {",sun", std::nullopt, ""},
        {"sat sun", std::nullopt, "sat sun"},
        {"sat;sun", std::nullopt, "sat;sun"},
        {"none,sat", std::nullopt, "none"},
        {"sat, sundy", std::nullopt, "sundy"},
        {"weekend", std::nullopt, "weekend"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Text));
        // Starts with a text no row expects, so a row whose bad word is empty passes only if the
        // reader really wrote to the string.
        std::string bad = "unset";
        EXPECT_EQ(WeekendFromText(c.Text, &bad), c.Weekend);
        if (!c.Weekend) {
            EXPECT_EQ(bad, c.BadWord);
        }
    }
}

TEST(TextForms, ReadsKindWordsAndLists)
{
    // Every kind by its own name, in any case.
    for (std::size_t i = 0; i < kKindNames.size(); ++i) {
        const std::string name(kKindNames[i]);
        std::string upper = name;
        // The shift holds for the letters a to z only, so this loop relies on kind names being
        // plain lower case: 'p' - 'a' + 'A' gives 'P'.
        for (char& c : upper)
            c = static_cast<char>(c - 'a' + 'A');
        // For "public" this tries "public", "PUBLIC" and "Public". The position of a name in
        // kKindNames must equal the value of its enumerator, or the cast below compares the wrong
        // kind.
        for (const std::string& word : {name, upper, upper.substr(0, 1) + name.substr(1)}) {
            SCOPED_TRACE(word);
            EXPECT_EQ(KindFromText(word), static_cast<THolidayKind>(i));
        }
    }
    using K = THolidayKind;
    struct Case
    {
        std::string_view Text;
        std::optional<TKinds> Kinds;
        std::string_view BadWord = {};
    };
    // A default TKinds holds the public kind alone, and naming all six kinds equals "all". Unlike
    // the weekend list, "none" is refused here, and "all" may not be joined with other words.
    const Case cases[] = {
        {"public", TKinds {}},
        {"Public,HALF", TKinds::None().With(K::Public).With(K::Half)},
        {"defacto,bank", TKinds::None().With(K::Defacto).With(K::Bank)},
        {"local,closure,local", TKinds::None().With(K::Local).With(K::Closure)},
        {"all", TKinds::All()},
        {"ALL", TKinds::All()},
        {"public,local,defacto,half,closure,bank", TKinds::All()},
        {"public, half", TKinds::None().With(K::Public).With(K::Half)},
        {" all ", TKinds::All()},
        {"", std::nullopt, ""},
        {"eve", std::nullopt, "eve"},
        {"public,", std::nullopt, ""},
        {"all,public", std::nullopt, "all"},
        {"halfday", std::nullopt, "halfday"},
        {"none", std::nullopt, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Text));
        std::string bad = "unset";
        EXPECT_EQ(KindsFromText(c.Text, &bad), c.Kinds);
        if (!c.Kinds) {
            EXPECT_EQ(bad, c.BadWord);
        }
    }
}

// A date needs four, two and two digits with hyphens, and must exist in years 1 to 9999.
// "2026--1-01" and "+026-12-25" are ten characters long like a proper date, so checking the length
// alone would let them through.
TEST(TextForms, ReadsIsoDatesOfTheCalendarsYearsOnly)
{
    struct Case
    {
        std::string_view Text;
        std::optional<TDateTime> Date;
    };
    const Case cases[] = {
        {"2026-12-25", ComposeDate(2026, 12, 25)},
        {"0001-01-01", ComposeDate(1, 1, 1)},
        {"9999-12-31", ComposeDate(9999, 12, 31)},
        {"2024-02-29", ComposeDate(2024, 2, 29)},
        {"2023-02-29", std::nullopt},
        {"2026-02-30", std::nullopt},
        {"2026-04-31", std::nullopt},
        {"0000-12-31", std::nullopt},
        {"2026-13-01", std::nullopt},
        {"2026-00-10", std::nullopt},
        {"2026-12-00", std::nullopt},
        {"2026--1-01", std::nullopt},
        {"-026-12-25", std::nullopt},
        {"+026-12-25", std::nullopt},
        {"26-12-25", std::nullopt},
        {"2026-1-25", std::nullopt},
        {"2026-12-25 ", std::nullopt},
        {"2026/12/25", std::nullopt},
        {"20261225", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Text));
        EXPECT_EQ(DateFromText(c.Text), c.Date);
    }
}

// Two questions are kept apart: whether the text has the form of a whole number, and whether its
// value fits 64 bits. 9223372036854775808, one above the maximum, is whole yet has no value, which
// lets a caller tell "too large" from "not a number".
TEST(TextForms, ReadsWholeNumbersAndTellsThoseTooLarge)
{
    struct Case
    {
        std::string_view Text;
        bool Whole;
        std::optional<std::int64_t> Value;
    };
    constexpr auto kMost = std::numeric_limits<std::int64_t>::max();
    constexpr auto kLeast = std::numeric_limits<std::int64_t>::min();
    const Case cases[] = {
        {"0", true, 0},
        {"42", true, 42},
        {"0042", true, 42},
        {"-12", true, -12},
        {"9223372036854775807", true, kMost},
        {"-9223372036854775808", true, kLeast},
        {"9223372036854775808", true, std::nullopt},
        {"-99999999999999999999", true, std::nullopt},
        {"", false, std::nullopt},
        {"-", false, std::nullopt},
        {"+5", false, std::nullopt},
        {"5 ", false, std::nullopt},
        {" 5", false, std::nullopt},
        {"1e3", false, std::nullopt},
        {"--1", false, std::nullopt},
        {"0x10", false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Text));
        EXPECT_EQ(IsWholeNumberText(c.Text), c.Whole);
        EXPECT_EQ(WholeNumberFromText(c.Text), c.Value);
    }
}

TEST(TextForms, LowersAsciiOnlyAndNamesEveryCountrysCode)
{
    // The characters @, [ and ` sit right beside the ranges A-Z and a-z, so an off-by-one in the
    // range check shows here. Ä and Ö must keep their bytes.
    EXPECT_EQ(LowerAscii("Fri,SAT ÄÖ-Z@[`"), "fri,sat ÄÖ-z@[`");
    // Fixes the order of the codes as well as their number.
    EXPECT_EQ(CountryCodes(), "DE DK NO SE US GL FR FI IS FO");
    // Each code names its own country, as -c and a file's country take it.
    for (const TCountryLocale country : Countries()) {
        SCOPED_TRACE(std::string(CountryCode(country)));
        EXPECT_EQ(CountryFromText(LowerAscii(CountryCode(country))), country);
    }
}

} // namespace
} // namespace holidaycal
