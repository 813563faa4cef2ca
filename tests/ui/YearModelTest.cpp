// The year at a glance's model: which day carries which marks, the month grids and their week
// numbers for each first weekday, a leap year, and a day as one phrase.
#include "YearModel.h"
#include "Commands.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <holidaycal/Countries.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace holidays {
namespace {

using holidaycal::TCountryLocale;
using holidaycal::THolidayKind;
using holidaycal::TKinds;
using holidaycal::TRules;
using ::testing::ElementsAre;

TYearModel Model(int year, TCountryLocale country, std::string_view region = {}, TKinds kinds = {},
    int firstWeekday = 1)
{
    return MakeYearModel(*BuildCalendar({.Country = country,
                                            .Rules = TRules::Law,
                                            .Region = std::string(region),
                                            .Kinds = kinds},
                             year),
        firstWeekday);
}

std::vector<TYearMark> MarksOf(const TYearDay& day)
{
    std::vector<TYearMark> marks;
    for (const TYearMarkInfo& info : YearMarks()) {
        if (day.Has(info.Mark))
            marks.push_back(info.Mark);
    }
    return marks;
}

TEST(YearModel, MarksEachDay)
{
    using M = TYearMark;
    struct Case
    {
        TCountryLocale Country;
        const char* Region;
        TKinds Kinds;
        int Month, Day;
        std::vector<M> Marks;
    };
    const TKinds all = TKinds::All();
    const Case cases[] = {
        // Good Friday, a Friday: with Saturday and Sunday a long weekend of four days.
        {TCountryLocale::Germany, "", {}, 4, 3, {M::Public, M::LongWeekend}},
        {TCountryLocale::Germany, "", {}, 4, 4, {M::Weekend, M::LongWeekend}},
        // Ascension on Thursday 14 May; Friday 15 May is the bridge day.
        {TCountryLocale::Germany, "", {}, 5, 14, {M::Public}},
        {TCountryLocale::Germany, "", {}, 5, 15, {M::Bridge}},
        {TCountryLocale::Germany, "", {}, 5, 16, {M::Weekend}},
        // Heiligabend a half day, listed with all kinds only; no day off, so no long weekend.
        {TCountryLocale::Germany, "", all, 12, 24, {M::Half}},
        {TCountryLocale::Germany, "", {}, 12, 24, {}},
        {TCountryLocale::Germany, "DE-BY", all, 8, 15, {M::Local, M::Weekend}},
        {TCountryLocale::Sweden, "", all, 6, 19, {M::Defacto, M::Bank}},
        {TCountryLocale::USA, "", all, 12, 24, {}}, // no closing order for 2026
        {TCountryLocale::USA, "", {}, 7, 3, {M::Public, M::LongWeekend}}, // observed for 4 July
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Month) + "-" + std::to_string(c.Day));
        const TYearModel model = Model(2026, c.Country, c.Region, c.Kinds);
        EXPECT_EQ(MarksOf(model.DayOf(c.Month, c.Day)), c.Marks);
    }
    const TYearModel us = Model(2026, TCountryLocale::USA);
    ASSERT_EQ(us.DayOf(7, 3).Entries.size(), 1u);
    EXPECT_EQ(us.DayOf(7, 3).Entries[0].ObservedFor, "2026-07-04");
    // Christmas Eve moved to the Thursday, as Christmas Day takes the Friday.
    const TYearModel arkansas = Model(2021, TCountryLocale::USA, "US-AR");
    ASSERT_EQ(arkansas.DayOf(12, 23).Entries.size(), 1u);
    EXPECT_EQ(arkansas.DayOf(12, 23).Entries[0].ObservedFor, "2021-12-24");
    EXPECT_EQ(arkansas.DayOf(12, 24).Entries[0].ObservedFor, "2021-12-25");
}

// The grids by the first weekday: where the 1st stands, how many weeks, their ISO numbers.
TEST(YearModel, LaysOutTheMonthsForEachFirstWeekday)
{
    struct Case
    {
        int Year, FirstWeekday, Month;
        int FirstColumn, Days;
        std::vector<int> Weeks;
    };
    const Case cases[] = {
        // 1 January 2026 is a Thursday: week 1 (ISO), in the fourth column from Monday.
        {2026, 1, 1, 3, 31, {1, 2, 3, 4, 5}},
        // From Sunday: the 1st in the fifth column; the rows' Mondays give the same weeks.
        {2026, 7, 1, 4, 31, {1, 2, 3, 4, 5}},
        // From Saturday (as in much of the Middle East).
        {2026, 6, 1, 5, 31, {1, 2, 3, 4, 5, 6}},
        // 2021 begins in ISO week 53 of 2020; February 2021 fills exactly four rows from Monday.
        {2021, 1, 1, 4, 31, {53, 1, 2, 3, 4}},
        {2021, 1, 2, 0, 28, {5, 6, 7, 8}},
        // A leap year's February; December 2024 ends in week 1 of 2025.
        {2024, 1, 2, 3, 29, {5, 6, 7, 8, 9}},
        {2024, 1, 12, 6, 31, {48, 49, 50, 51, 52, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Year) + " from " + std::to_string(c.FirstWeekday) + " month "
            + std::to_string(c.Month));
        const TYearModel model = Model(c.Year, TCountryLocale::Denmark, {}, {}, c.FirstWeekday);
        const TMonthGrid& grid = model.Months[static_cast<std::size_t>(c.Month - 1)];
        EXPECT_EQ(grid.FirstColumn, c.FirstColumn);
        EXPECT_EQ(grid.Days, c.Days);
        EXPECT_EQ(grid.WeekNumbers, c.Weeks);
    }
    EXPECT_EQ(Model(2024, TCountryLocale::Denmark).Days.size(), 366u);
    EXPECT_EQ(Model(2100, TCountryLocale::Denmark).Days.size(), 365u);
    EXPECT_THROW(MakeYearModel(*BuildCalendar({.Country = TCountryLocale::Denmark}, 2026), 0),
        std::invalid_argument);
}

TEST(YearModel, StepsWithinTheYearAndSaysADayAsOnePhrase)
{
    const TYearModel model = Model(2026, TCountryLocale::Germany);
    const TYearDay& newYear = model.DayOf(1, 1);
    EXPECT_EQ(&model.Step(newYear, -1), &newYear);
    EXPECT_EQ(&model.Step(newYear, 31), &model.DayOf(2, 1));
    EXPECT_EQ(&model.Step(model.DayOf(12, 30), 7), &model.DayOf(12, 31));
    EXPECT_THROW((void)model.DayOf(2, 29), std::out_of_range);
    EXPECT_EQ(DayPhrase(model.DayOf(4, 3), "Friday 3 April 2026"),
        "Friday 3 April 2026, Karfreitag, Good Friday, public holiday, long weekend");
    EXPECT_EQ(
        DayPhrase(model.DayOf(5, 15), "Friday 15 May 2026"), "Friday 15 May 2026, bridge day");
    EXPECT_EQ(DayPhrase(model.DayOf(1, 3), "Saturday 3 January 2026"),
        "Saturday 3 January 2026, weekend");
    const TYearModel pr = Model(2025, TCountryLocale::USA, "US-PR", TKinds::All());
    EXPECT_EQ(DayPhrase(pr.DayOf(12, 24), "Wednesday 24 December 2025"),
        "Wednesday 24 December 2025, Nochebuena, Christmas Eve, Puerto Rico, half day from 12:00, "
        "Christmas Eve, office closing");
    const TYearModel us = Model(2026, TCountryLocale::USA);
    EXPECT_EQ(DayPhrase(us.DayOf(7, 3), "Friday 3 July 2026"),
        "Friday 3 July 2026, Independence Day (observed), public holiday, observed for 2026-07-04, "
        "long weekend");
    // The holiday's date in the caller's words too.
    EXPECT_EQ(DayPhrase(us.DayOf(7, 3), "Friday 3 July 2026", {},
                  [&](holidaycal::TDateTime date) {
                      return date == holidaycal::ComposeDate(2026, 7, 4) ? "Saturday 4 July 2026"
                                                                         : "?";
                  }),
        "Friday 3 July 2026, Independence Day (observed), public holiday, observed for Saturday 4 "
        "July 2026, long weekend");
    // Every mark has a legend entry.
    EXPECT_EQ(YearMarks().size(), 9u);
    EXPECT_EQ(
        YearMarks()[static_cast<std::size_t>(MarkOf(THolidayKind::Bank))].Name, "Bank closing day");
}

// Every mark's row, which the kinds menu, the legend, the day's phrase and the painting read: a
// legend text, the same words for the phrase, a colour of its own and a number readable on it.
TEST(YearMarks, GiveEveryMarkALegendAPhraseAndAColourOfItsOwn)
{
    std::vector<std::uint32_t> colours;
    for (const TYearMarkInfo& info : YearMarks()) {
        SCOPED_TRACE(std::string(info.Name));
        EXPECT_FALSE(info.Name.empty());
        // The phrase says the legend's words in the middle of a sentence.
        ASSERT_FALSE(info.Phrase.empty());
        EXPECT_EQ(info.Phrase.substr(1), info.Name.substr(1));
        EXPECT_EQ(info.Phrase[0], std::tolower(info.Name[0]));
        EXPECT_THAT(colours, ::testing::Not(::testing::Contains(info.Colour)));
        colours.push_back(info.Colour);
        EXPECT_THAT(info.NumberColour, ::testing::AnyOf(0x000000u, 0xffffffu));
    }
    for (int k = 0; k < holidaycal::kKindCount; ++k) {
        const auto kind = static_cast<THolidayKind>(k);
        SCOPED_TRACE(std::string(holidaycal::KindName(kind)));
        // A day of that kind is said with its row's word.
        const TYearDay day {0, 1, 5, 1, 2, 0, {{"Fest", "Feast", "", {kind}, {}, {}}}};
        EXPECT_EQ(DayPhrase(day, "Monday 5 January"),
            "Monday 5 January, Fest, Feast, "
                + std::string(KindMarks()[static_cast<std::size_t>(k)].Phrase));
    }
}

// Each kind's one vocabulary: the menu's plural, the legend's noun and the phrase's words are the
// same words, and each kind has a symbol of its own.
TEST(YearMarks, SayEachKindInTheMenusWordsWithASymbolOfItsOwn)
{
    std::vector<std::string_view> symbols;
    for (const TYearMarkInfo& kind : KindMarks()) {
        SCOPED_TRACE(std::string(kind.Name));
        // "Days off by custom" is the plural of "Day off by custom", "Half days" of "Half day".
        const std::string plural =
            kind.Mark == TYearMark::Defacto ? "Days off by custom" : std::string(kind.Name) + "s";
        EXPECT_EQ(kind.MenuEntry, plural);
        EXPECT_FALSE(kind.Symbol.empty());
        EXPECT_THAT(symbols, ::testing::Not(::testing::Contains(kind.Symbol)));
        symbols.push_back(kind.Symbol);
    }
    EXPECT_EQ(KindWords(THolidayKind::Half, "14:00"), "half day from 14:00");
    EXPECT_EQ(KindWords(THolidayKind::Bank, "14:00"), "bank closing day"); // a time is a half day's
    EXPECT_EQ(KindWords(THolidayKind::Local), "local holiday");
    EXPECT_EQ(PlaceName("DE-BY"), "Bayern");
    EXPECT_EQ(PlaceName("DE-BY-A"), "Stadt Augsburg");
    EXPECT_EQ(PlaceName("XX-1"), "XX-1");
}

// sRGB to CIE L*a*b* (D65), and the simulations of Viénot, Brettel and Mollon (1999) of how a
// colour looks to a protanope and a deuteranope.
struct TLab
{
    double L, a, b;
};
double Linear(std::uint32_t rgb, int shift)
{
    const double c = static_cast<double>((rgb >> shift) & 0xffu) / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
TLab LabOfLinear(double r, double g, double b)
{
    const auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}
enum class TVision { Normal, Protan, Deutan };
TLab LabOf(std::uint32_t rgb, TVision vision = TVision::Normal)
{
    const double r = Linear(rgb, 16), g = Linear(rgb, 8), b = Linear(rgb, 0);
    switch (vision) {
    case TVision::Protan:
        return LabOfLinear(
            0.11238 * r + 0.88762 * g, 0.11238 * r + 0.88762 * g, 0.00401 * r - 0.00401 * g + b);
    case TVision::Deutan:
        return LabOfLinear(
            0.29275 * r + 0.70725 * g, 0.29275 * r + 0.70725 * g, -0.02234 * r + 0.02234 * g + b);
    case TVision::Normal:
        break;
    }
    return LabOfLinear(r, g, b);
}
double Luminance(std::uint32_t rgb)
{
    return 0.2126 * Linear(rgb, 16) + 0.7152 * Linear(rgb, 8) + 0.0722 * Linear(rgb, 0);
}

// Told apart without colour: any two marks at least 10 apart in lightness, so in greyscale and
// on a mono printer; at least 10 apart (ΔE) as protanopes and deuteranopes see them; and each
// number at 4.5:1 or more on its square.
TEST(YearMarks, StayApartInGreyAndForColourBlindnessWithReadableNumbers)
{
    const auto marks = YearMarks();
    for (std::size_t i = 0; i < marks.size(); ++i) {
        SCOPED_TRACE(std::string(marks[i].Name));
        const double light = std::max(Luminance(marks[i].Colour), Luminance(marks[i].NumberColour));
        const double dark = std::min(Luminance(marks[i].Colour), Luminance(marks[i].NumberColour));
        if (marks[i].Mark != TYearMark::LongWeekend && marks[i].Mark != TYearMark::Bridge) {
            EXPECT_GE((light + 0.05) / (dark + 0.05), 4.5); // a bar and a frame carry no number
        }
        for (std::size_t j = i + 1; j < marks.size(); ++j) {
            SCOPED_TRACE(std::string(marks[j].Name));
            EXPECT_GE(std::abs(LabOf(marks[i].Colour).L - LabOf(marks[j].Colour).L), 10.0);
            for (const TVision vision : {TVision::Protan, TVision::Deutan}) {
                const TLab p = LabOf(marks[i].Colour, vision), q = LabOf(marks[j].Colour, vision);
                EXPECT_GE(std::hypot(p.L - q.L, p.a - q.a, p.b - q.b), 10.0)
                    << (vision == TVision::Protan ? "protanopia" : "deuteranopia");
            }
        }
    }
}

// Every region and area code of every country (and none), by law with all kinds.
std::vector<std::pair<TCountryLocale, std::string>> EveryCode()
{
    std::vector<std::pair<TCountryLocale, std::string>> codes;
    for (int c = 0; c < holidaycal::kCountryCount; ++c) {
        const auto country = static_cast<TCountryLocale>(c);
        codes.emplace_back(country, "");
        for (const auto& region : holidaycal::Regions(country))
            codes.emplace_back(country, std::string(region.Code));
        for (const auto& area : holidaycal::Areas(country))
            codes.emplace_back(country, std::string(area.Code));
    }
    return codes;
}

// A month's list never drops a holiday without a sign: each day with records has one line, with
// each of the day's names and kinds; what does not fit is counted on a "+n" line instead of the
// last, at the window's roomy and its tightest lists.
TEST(YearModel, ListsEveryRecordOfEveryMonthOrSaysHowManyMore)
{
    for (const auto& [country, code] : EveryCode()) {
        for (int year = 1990; year <= 2060; ++year) {
            const auto calendar = BuildCalendar(
                {.Country = country, .Rules = TRules::Law, .Region = code, .Kinds = TKinds::All()},
                year);
            const TYearModel model = MakeYearModel(*calendar, 1);
            for (int month = 1; month <= 12; ++month) {
                const std::vector<TMonthLine> lines = MonthLines(model, month);
                // Every record of the month is on its day's line, under its name and kind.
                for (const holidaycal::THoliDay& h : *calendar) {
                    const holidaycal::TSplitDate date = holidaycal::SplitDate(h.Date());
                    if (date.Month != month)
                        continue;
                    const auto line = std::find_if(lines.begin(), lines.end(),
                        [&](const TMonthLine& l) { return l.Day == date.Day; });
                    ASSERT_NE(line, lines.end()) << code << " " << year << "-" << month;
                    EXPECT_NE(line->Names.find(h.NativeName()), std::string::npos);
                    EXPECT_THAT(line->Kinds, ::testing::Contains(h.Kind()));
                }
                for (std::size_t i = 1; i < lines.size(); ++i)
                    ASSERT_LT(lines[i - 1].Day, lines[i].Day) << "one line a day, in date order";
                for (const int capacity : {4, 1}) {
                    const TMonthList list = FitMonthList(lines, capacity);
                    ASSERT_EQ(list.Shown.size() + list.Hidden.size(), lines.size());
                    // The "+n" line takes the last of the room, or shares a room of one.
                    if (!list.Hidden.empty())
                        ASSERT_EQ(
                            list.Shown.size(), static_cast<std::size_t>(std::max(1, capacity - 1)));
                    else
                        ASSERT_LE(lines.size(), static_cast<std::size_t>(capacity));
                }
            }
        }
    }
}

// A name with records of two kinds on one day is one entry with both kinds, and one line: the
// next day's holiday keeps its own line; the legend lists the marks the year shows and no other.
TEST(YearModel, JoinsADaysKindsAndListsWhatTheYearShows)
{
    const TYearModel sweden = Model(2038, TCountryLocale::Sweden, {}, TKinds::All());
    const TYearDay& eve = sweden.DayOf(6, 25);
    ASSERT_EQ(eve.Entries.size(), 1u);
    EXPECT_EQ(eve.Entries[0].Native, "Midsommarafton");
    EXPECT_THAT(eve.Entries[0].Kinds, ElementsAre(THolidayKind::Defacto, THolidayKind::Bank));
    EXPECT_THAT(eve.Kinds(), ElementsAre(THolidayKind::Defacto, THolidayKind::Bank));
    EXPECT_EQ(DayPhrase(eve, "Friday 25 June 2038"),
        "Friday 25 June 2038, Midsommarafton, Midsummer Eve, day off by custom, bank closing day");
    std::vector<std::pair<int, std::string>> june;
    for (const TMonthLine& line : MonthLines(sweden, 6))
        june.emplace_back(line.Day, line.Names);
    EXPECT_THAT(june, ::testing::Contains(std::pair<int, std::string>(25, "Midsommarafton")));
    EXPECT_THAT(june, ::testing::Contains(std::pair<int, std::string>(26, "Midsommardagen")));
    // The English names, after an English listing.
    EXPECT_THAT(MonthLines(sweden, 6, true),
        ::testing::Contains(::testing::Field(&TMonthLine::Names, "Midsummer Eve")));

    struct Case
    {
        TCountryLocale Country;
        TRules Rules;
        TKinds Kinds;
        std::vector<TYearMark> Marks;
    };
    using M = TYearMark;
    const Case cases[] = {
        // Designed tables: public holidays and weekends alone, no bank days in the legend.
        {TCountryLocale::Sweden, TRules::Fixed, {},
            {M::Public, M::Weekend, M::LongWeekend, M::Bridge}},
        {TCountryLocale::Sweden, TRules::Law, TKinds::All(),
            {M::Public, M::Defacto, M::Half, M::Bank, M::Weekend, M::LongWeekend, M::Bridge}},
        {TCountryLocale::Germany, TRules::Law, TKinds::All(),
            {M::Public, M::Half, M::Weekend, M::LongWeekend, M::Bridge}},
    };
    for (const Case& c : cases) {
        const TYearModel model = MakeYearModel(
            *BuildCalendar({.Country = c.Country, .Rules = c.Rules, .Kinds = c.Kinds}, 2038), 1);
        std::uint16_t seen = 0;
        for (const TYearDay& day : model.Days)
            seen |= day.Marks;
        std::vector<TYearMark> expected;
        for (const TYearMarkInfo& info : YearMarks()) {
            if ((seen >> static_cast<unsigned>(info.Mark) & 1u) != 0)
                expected.push_back(info.Mark);
        }
        EXPECT_EQ(model.MarksPresent(), expected);
        EXPECT_EQ(model.MarksPresent(), c.Marks);
    }
}

// Another year keeps the date: 29 February gives 28 February; a date finds its day.
TEST(YearModel, KeepsADateAcrossYears)
{
    const TYearModel common = Model(2029, TCountryLocale::Denmark);
    EXPECT_EQ(&common.NearestDayOf(2, 29), &common.DayOf(2, 28));
    EXPECT_EQ(&common.NearestDayOf(3, 1), &common.DayOf(3, 1));
    const TYearModel leap = Model(2028, TCountryLocale::Denmark);
    EXPECT_EQ(&leap.NearestDayOf(2, 29), &leap.DayOf(2, 29));
    EXPECT_EQ(leap.Find(holidaycal::ComposeDate(2028, 3, 1)), &leap.DayOf(3, 1));
    EXPECT_EQ(leap.Find(holidaycal::ComposeDate(2028, 12, 31) + 0.75), &leap.DayOf(12, 31));
    EXPECT_EQ(leap.Find(holidaycal::ComposeDate(2029, 1, 1)), nullptr);
    EXPECT_EQ(leap.Find(holidaycal::ComposeDate(2027, 12, 31)), nullptr);
}

} // namespace
} // namespace holidays
