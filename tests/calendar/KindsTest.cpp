#include <holidaycal/Countries.h>
#include <holidaycal/StdDato.h>

#include "ExpectList.h"
#include "KindExamples.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace holidaycal {
namespace {

using C = TCountryLocale;
using K = THolidayKind;
using ::testing::StrEq;
using ::testing::ThrowsMessage;

using test::IsoDate;

// A law-edition calendar of a code ("SE", "DE-BY", "DE-BY-A") and year, with the kinds given.
void Fill(TStdDato& calendar, std::string_view code, int year, TKinds kinds)
{
    calendar.SetCountry(*CountryFromText(code.substr(0, 2)));
    calendar.SetRules(TRules::Law);
    calendar.SetRegion(code.size() > 2 ? std::string(code) : std::string());
    calendar.SetMarkSunday(false);
    calendar.SetKinds(kinds);
    calendar.SetYear(year);
}

using TRow =
    std::tuple<std::string, std::string, std::string, std::string, std::string, std::string>;

std::vector<TRow> Rows(const TStdDato& calendar)
{
    std::vector<TRow> rows;
    for (const THoliDay& h : calendar)
        rows.emplace_back(IsoDate(h.Date()), std::string(KindName(h.Kind())), h.NativeName(),
            h.EnglishName(), h.Region(), std::string(h.Time()));
    return rows;
}

TEST(Kinds, GiveEveryWorkedExample)
{
    for (const testing::TKindExample& example : testing::kKindExamples) {
        SCOPED_TRACE(std::string(example.Code) + " " + std::to_string(example.Year));
        TStdDato calendar;
        Fill(calendar, example.Code, example.Year, TKinds::All());
        std::vector<TRow> expected;
        for (const testing::TKindEntry& e : example.Entries)
            expected.emplace_back(std::string(e.Date), std::string(e.Kind), std::string(e.Native),
                std::string(e.English), std::string(e.Region), std::string(e.Time));
        EXPECT_EQ(Rows(calendar), expected);
    }
}

// Each kind only when asked for; public ones alone give the lists of before, an area's own days
// among them.
TEST(Kinds, ListOnlyTheKindsAskedFor)
{
    TStdDato calendar;
    Fill(calendar, "SE", 2026, TKinds::None().With(K::Bank));
    EXPECT_EQ(calendar.Count(), 3);
    for (const THoliDay& h : calendar)
        EXPECT_EQ(h.Kind(), K::Bank);
    Fill(calendar, "SE", 2026, TKinds::None());
    EXPECT_EQ(calendar.Count(), 0);
    Fill(calendar, "DE-BY", 2026, TKinds());
    EXPECT_EQ(calendar.Count(), 12); // no local days: they are not public in the whole state
    Fill(calendar, "DE-BY-A", 2026, TKinds());
    EXPECT_EQ(calendar.Count(), 14); // Augsburg's two days are public there
    EXPECT_EQ(calendar[8].NativeName(), "Augsburger Hohes Friedensfest");
    EXPECT_EQ(calendar[8].Region(), "DE-BY-A");
    Fill(calendar, "DE-BY-KATH", 2026, TKinds());
    EXPECT_EQ(calendar.Count(), 13);
    // A local day says where it holds.
    Fill(calendar, "DE-BY", 2026, TKinds::None().With(K::Local));
    ASSERT_EQ(calendar.Count(), 2);
    EXPECT_EQ(calendar[0].WhereNative(), "Stadt Augsburg");
    EXPECT_EQ(calendar[0].WhereEnglish(), "city of Augsburg");
    EXPECT_EQ(calendar[1].Time(), "");
}

// A calendar refilled with other settings lists what a new one does: what it keeps between
// fills follows the country, region and kinds, and names changed by hand go with the fill.
TEST(Kinds, FollowEachChangeOfSettings)
{
    struct Step
    {
        const char* Code;
        int Year;
        TKinds Kinds;
    };
    const Step steps[] = {{"SE", 2026, TKinds::All()}, {"SE", 1990, TKinds::All()},
        {"SE", 2026, TKinds::None().With(K::Half)}, {"DK", 2026, TKinds::None().With(K::Half)},
        {"DE-BY", 2026, TKinds::All()}, {"DE-BY-A", 2026, TKinds::All()},
        {"DE-BY-A", 2026, TKinds()}, {"DE-BY", 2026, TKinds::None().With(K::Local)},
        {"DE", 2026, TKinds::All()}, {"US-PR", 2025, TKinds::All()}, {"US", 2025, TKinds()},
        {"US", 2025, TKinds::All()}};
    TStdDato reused;
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.Code) + " " + std::to_string(step.Year));
        TStdDato fresh;
        Fill(fresh, step.Code, step.Year, step.Kinds);
        Fill(reused, step.Code, step.Year, step.Kinds);
        EXPECT_EQ(Rows(reused), Rows(fresh));
        EXPECT_FALSE(Rows(fresh).empty());
        for (THoliDay& h : reused) {
            h.SetNativeName("renamed");
            h.SetEnglishName("renamed");
        }
    }
}

// Rows at their first and last years: the year before, the first, the last and the one after.
TEST(Kinds, KeepTheYearBoundsOfTheirRows)
{
    struct Case
    {
        const char* Code;
        const char* Native;
        K Kind;
        int First, Last; // 0: no last year
    };
    // clang-format off
    const Case cases[] = {
        {"SE",       "Midsommarafton",                K::Defacto, 1978, 0},
        {"SE",       "Trettondagsafton",              K::Half,    2017, 0},
        {"DK",       "Banklukkedag",                  K::Bank,    2016, 0},
        {"DK",       "Juleaftensdag",                 K::Defacto, 2012, 0},
        {"DK",       "Grundlovsdag",                  K::Half,    1891, 0},
        {"NO",       "Julaften",                      K::Half,    2006, 0},
        {"GL",       "Grønlands nationaldag",         K::Defacto, 1983, 0},
        {"GL",       "1. maj",                        K::Half,    1979, 0},
        {"DE",       "Heiligabend",                   K::Half,    1957, 0},
        {"DE",       "Silvester",                     K::Half,    2005, 0},
        {"DE",       "TARGET-Schließtag",             K::Bank,    1999, 1999},
        {"DE-BY",    "Augsburger Hohes Friedensfest", K::Local,   1950, 0},
        {"DE-SN",    "Fronleichnam",                  K::Local,   1991, 0},
        {"DE-TH-UH", "Fronleichnam",                  K::Public,  1991, 0},
        {"FR",       "Vendredi saint",                K::Bank,    2002, 0},
        {"FR",       "Jour de fermeture de TARGET",   K::Bank,    1999, 1999},
        {"US",       "Day after Christmas",           K::Closure, 1952, 1952},
        {"US",       "Day of mourning for former President Jimmy Carter", K::Closure, 2025, 2025},
        {"US-PR",    "Nochebuena",                    K::Half,    2003, 0},
        {"US-MA",    "Evacuation Day",                K::Local,   1938, 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Code) + " " + c.Native);
        const auto has = [&](int year) {
            TStdDato calendar;
            Fill(calendar, c.Code, year, TKinds::All());
            for (const THoliDay& h : calendar) {
                if (h.NativeName() == c.Native && h.Kind() == c.Kind)
                    return true;
            }
            return false;
        };
        EXPECT_FALSE(has(c.First - 1));
        EXPECT_TRUE(has(c.First));
        if (c.Last != 0) {
            EXPECT_TRUE(has(c.Last));
            EXPECT_FALSE(has(c.Last + 1));
        } else { // on for ever: in 9999, or where a public day takes its place then, 9998
            EXPECT_TRUE(has(9999) || has(9998));
        }
    }
}

TEST(Kinds, TakeAreasInEveryCodeForm)
{
    struct Case
    {
        C Country;
        const char* Text;
        const char* Code; // null: no area or region of the country
    };
    const Case cases[] = {
        {C::Germany, "DE-BY-A", "DE-BY-A"},
        {C::Germany, "by-a", "DE-BY-A"},
        {C::Germany, "de-by-kath", "DE-BY-KATH"},
        {C::Germany, "SN-BZ", "DE-SN-BZ"},
        {C::Germany, "TH-WAK", "DE-TH-WAK"},
        {C::USA, "US-MA-025", "US-MA-025"},
        {C::USA, "ma-025", "US-MA-025"},
        {C::Germany, "DE-BY-A-X", nullptr}, // below an area
        {C::Germany, "BY-X", nullptr},
        {C::Germany, "A", nullptr},
        {C::Germany, "US-MA-025", nullptr}, // another country's
        {C::USA, "DE-BY-A", nullptr},
        {C::France, "FR-57-A", nullptr},
        {C::Germany, "BY", "DE-BY"}, // regions as before
        {C::France, "67", "FR-6AE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        const TRegion* found = FindRegion(c.Country, c.Text);
        if (c.Code == nullptr) {
            EXPECT_EQ(found, nullptr);
            continue;
        }
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->Code, c.Code);
    }
    ASSERT_EQ(Areas(C::Germany).size(), 6u);
    EXPECT_EQ(Areas(C::Germany)[0].Parent, "DE-BY");
    ASSERT_EQ(Areas(C::USA).size(), 1u);
    EXPECT_EQ(Areas(C::USA)[0].Parent, "US-MA");
    EXPECT_TRUE(Areas(C::Sweden).empty());
    for (const TRegion& region : Regions(C::Germany))
        EXPECT_TRUE(region.Parent.empty());
    // An unknown area fails the fill as an unknown region does.
    TStdDato calendar;
    EXPECT_THAT([&] { Fill(calendar, "DE-BY-A-X", 2026, TKinds()); },
        ThrowsMessage<EConvertError>(StrEq("Unknown region \"DE-BY-A-X\" for Germany")));
}

// On one day: a region's public day, a national observed day and the other kinds, in order; a
// public day of the list takes the place of a half day, never of a closing.
TEST(Kinds, ShareADayWithRegionsAndObservedDays)
{
    TStdDato calendar;
    const auto on = [&](std::string_view code, int year, int month, int day,
                        TKinds kinds = TKinds::All()) {
        Fill(calendar, code, year, kinds);
        std::vector<std::pair<std::string, std::string>> found;
        for (const THoliDay& h : calendar) {
            if (h.Date()
                == ComposeDate(static_cast<std::uint16_t>(year), static_cast<std::uint16_t>(month),
                    static_cast<std::uint16_t>(day)))
                found.emplace_back(std::string(KindName(h.Kind())), h.NativeName());
        }
        return found;
    };
    using P = std::pair<std::string, std::string>;
    // 24 December 2021: Christmas Day observed, so Puerto Rico's half day goes.
    EXPECT_THAT(
        on("US-PR", 2021, 12, 24), ::testing::ElementsAre(P("public", "Christmas Day (observed)")));
    EXPECT_THAT(on("US-PR", 2020, 12, 24),
        ::testing::ElementsAre(P("half", "Nochebuena"), P("closure", "Christmas Eve")));
    // Arkansas's own Christmas Eve, then the federal closing of that day.
    EXPECT_THAT(on("US-AR", 2020, 12, 24),
        ::testing::ElementsAre(P("public", "Christmas Eve"), P("closure", "Christmas Eve")));
    // 1 May 2026 in Greenland is Store bededag: no half day.
    EXPECT_THAT(on("GL", 2026, 5, 1), ::testing::ElementsAre(P("public", "Store bededag")));
    // A public day wins where public holidays are not listed, too, an observed one among them
    // (which comes out of row order).
    const TKinds halfAndClosures = TKinds::None().With(K::Half).With(K::Closure);
    EXPECT_THAT(on("GL", 2026, 5, 1, halfAndClosures), ::testing::IsEmpty());
    EXPECT_THAT(on("US-PR", 2021, 12, 24, halfAndClosures), ::testing::IsEmpty());
    EXPECT_THAT(on("US-PR", 2020, 12, 24, halfAndClosures),
        ::testing::ElementsAre(P("half", "Nochebuena"), P("closure", "Christmas Eve")));
    // Alsace-Moselle keeps Good Friday as its own public day: no bank record.
    EXPECT_THAT(on("FR-57", 2026, 4, 3), ::testing::ElementsAre(P("public", "Vendredi saint")));
    EXPECT_THAT(on("FR-PF", 2026, 12, 26), ::testing::IsEmpty()); // outside TARGET
    EXPECT_THAT(on("FR-PM", 2026, 12, 26), ::testing::ElementsAre(P("bank", "Saint-Étienne")));
}

TEST(Kinds, NeedTheLawEdition)
{
    TStdDato calendar;
    calendar.SetCountry(C::Sweden);
    calendar.SetMarkSunday(false);
    calendar.SetKinds(TKinds::All());
    EXPECT_THAT([&] { calendar.SetYear(2026); },
        ThrowsMessage<EConvertError>(StrEq(std::string(kKindsNeedLaw))));
    EXPECT_EQ(calendar.Count(), 0);
    calendar.SetKinds(TKinds());
    calendar.SetYear(2026);
    EXPECT_EQ(calendar.Count(), 13); // the fixed table
    EXPECT_EQ(KindFromName("defacto"), K::Defacto);
    EXPECT_EQ(KindFromName("Public"), std::nullopt);
    EXPECT_EQ(KindName(static_cast<K>(9)), "");
}

// By default every list is as before: all public, and the public records of a list of every kind.
TEST(Kinds, LeaveTheDefaultListsAsTheyWere)
{
    TStdDato plain, all;
    for (const TCountryLocale country : Countries()) {
        std::vector<std::string> codes {std::string(CountryCode(country))};
        for (const TRegion& region : Regions(country))
            codes.emplace_back(region.Code);
        for (const std::string& code : codes) {
            for (int year = 1; year <= 9999; year += code.size() == 2 ? 1 : 97) {
                Fill(plain, code, year, TKinds());
                Fill(all, code, year, TKinds::All());
                std::vector<TRow> publicOfAll;
                for (const TRow& row : Rows(all)) {
                    if (std::get<1>(row) == "public")
                        publicOfAll.push_back(row);
                }
                const std::vector<TRow> rows = Rows(plain);
                for (const TRow& row : rows)
                    ASSERT_EQ(std::get<1>(row), "public") << code << " " << year;
                ASSERT_EQ(rows, publicOfAll) << code << " " << year;
            }
        }
    }
}

// Calendars share the selection of each country, region and set of kinds, made by whichever asks
// first, on whichever thread: each set's list must still be the all-kinds list of the same code
// and year cut down to that set, for every code and set, with several threads asking at once in
// different orders and each calendar refilled across the spans of its rows' years.
TEST(Kinds, ShareEachSelectionBetweenCalendarsAndThreads)
{
    std::vector<std::string> codes;
    for (const TCountryLocale country : Countries()) {
        codes.emplace_back(CountryCode(country));
        for (const TRegion& region : Regions(country))
            codes.emplace_back(region.Code);
        for (const TRegion& area : Areas(country))
            codes.emplace_back(area.Code);
    }
    std::vector<TKinds> sets;
    for (unsigned bits = 1; bits < (1u << kKindCount); ++bits) {
        TKinds set = TKinds::None();
        for (int k = 0; k < kKindCount; ++k) {
            if ((bits & (1u << k)) != 0)
                set = set.With(static_cast<K>(k));
        }
        sets.push_back(set);
    }
    constexpr int kYears[] = {2026, 1950, 2027, 2008};
    // What each thread found wrong, reported here: gtest's assertions belong to this thread.
    constexpr int kThreads = 4;
    std::vector<std::vector<std::string>> wrong(kThreads);
    const auto check = [&](int thread) {
        TStdDato all, refilled;
        for (std::size_t n = 0; n < codes.size(); ++n) {
            const std::string& code =
                codes[(n * 7 + static_cast<std::size_t>(thread) * 31) % codes.size()];
            for (std::size_t s = 0; s < sets.size(); ++s) {
                const TKinds set = sets[thread % 2 == 0 ? s : sets.size() - 1 - s];
                for (const int year : kYears) {
                    Fill(all, code, year, TKinds::All());
                    std::vector<TRow> expected;
                    for (const TRow& row : Rows(all)) {
                        if (set.Contains(*KindFromName(std::get<1>(row))))
                            expected.push_back(row);
                    }
                    TStdDato fresh;
                    Fill(fresh, code, year, set);
                    Fill(refilled, code, year, set);
                    if (Rows(fresh) != expected || Rows(refilled) != expected)
                        wrong[static_cast<std::size_t>(thread)].push_back(
                            code + " " + std::to_string(year) + " set " + std::to_string(s));
                }
            }
        }
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back(check, t);
    for (std::thread& t : threads)
        t.join();
    for (const std::vector<std::string>& found : wrong)
        EXPECT_THAT(found, ::testing::IsEmpty());
}

} // namespace
} // namespace holidaycal
