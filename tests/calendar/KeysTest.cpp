// The tables' keys: every row's is a key, one key names one day of a list in every year, and the
// records carry their rows' keys through every kind of fill.
#include <holidaycal/StdDato.h>

#include "rules/RuleSets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace holidaycal {
namespace {

using C = TCountryLocale;

// The rows that can put records into one list: the fixed table, or the law's rows with a region's
// and the rows of the other kinds that reach it.
struct TScope
{
    std::string Name;
    std::vector<const rules::THolidayRule*> Rows;
};

std::vector<TScope> ScopesOf(C country)
{
    const rules::TCountryRules& tables = *rules::CountryRulesOf(country);
    const std::string code(CountryCode(country));
    std::vector<TScope> scopes;
    TScope fixed {code + " fixed", {}};
    for (const rules::THolidayRule& rule : tables.Fixed)
        fixed.Rows.push_back(&rule);
    scopes.push_back(fixed);
    const auto lawScope = [&](std::string name, std::string_view region) {
        TScope scope {std::move(name), {}};
        for (const rules::THolidayRule& rule : tables.Law)
            scope.Rows.push_back(&rule);
        for (const rules::TKindRule& row : tables.Kinds) {
            // Whether `one` is among the space-separated codes.
            const auto names = [](std::string_view codes, std::string_view one) {
                while (!one.empty() && !codes.empty()) {
                    const std::size_t cut = codes.find(' ');
                    if (codes.substr(0, cut) == one)
                        return true;
                    codes =
                        cut == std::string_view::npos ? std::string_view {} : codes.substr(cut + 1);
                }
                return false;
            };
            if ((row.Regions.empty() && !names(row.Except, region)) || names(row.Regions, region))
                scope.Rows.push_back(&row.Rule);
        }
        return scope;
    };
    scopes.push_back(lawScope(code + " law", {}));
    if (const rules::TRegionTable* regions = rules::RegionTableOf(country)) {
        for (std::size_t i = 0; i < regions->Regions().size(); ++i) {
            const std::string_view full = regions->Regions()[i].Code;
            TScope scope = lawScope(std::string(full), full.substr(full.find('-') + 1));
            for (const rules::TRegionalRule* row : regions->RowsOf(i))
                scope.Rows.push_back(&row->Rule);
            scopes.push_back(scope);
        }
    }
    return scopes;
}

// Rows of one holiday in other periods share a key, and different holidays never do: two rows of
// a list with one key give the same day in every year both hold. Across lists a key may fall on
// other days (Alabama's and Mississippi's Confederate Memorial Day), and the fixed tables keep
// their own designed days ("thanksgiving-day").
TEST(Keys, NameOneDayOfAListInEveryYear)
{
    int shared = 0;
    for (const C country : Countries()) {
        for (const TScope& scope : ScopesOf(country)) {
            for (std::size_t a = 0; a < scope.Rows.size(); ++a) {
                const rules::THolidayRule& first = *scope.Rows[a];
                EXPECT_TRUE(rules::IsKey(first.Key())) << scope.Name << " " << first.Native;
                for (std::size_t b = a + 1; b < scope.Rows.size(); ++b) {
                    const rules::THolidayRule& second = *scope.Rows[b];
                    if (first.Key() != second.Key())
                        continue;
                    ++shared;
                    for (int year = kFirstYear; year <= kLastYear; ++year) {
                        const auto y = static_cast<std::uint16_t>(year);
                        if (!first.Years.Contains(y) || !second.Years.Contains(y))
                            continue;
                        const std::int32_t easter = days::EasterDayNumber(y);
                        if (rules::DayOf(first.Date, y, easter)
                            != rules::DayOf(second.Date, y, easter)) {
                            ADD_FAILURE() << scope.Name << ": \"" << first.Key() << "\" names "
                                          << first.Native << " and " << second.Native
                                          << " on two days of " << year;
                            break;
                        }
                    }
                }
            }
        }
    }
    // The renamed and moved holidays, and the kinds rows of the law's days.
    EXPECT_GT(shared, 100);
}

TEST(Keys, AreLowerCaseSlugs)
{
    static_assert(
        rules::IsKey("corpus-christi") && rules::IsKey("unity-day-17-june") && rules::IsKey("a"));
    for (const std::string_view text : {"", "Corpus-christi", "corpus christi", "-easter",
             "easter-", "whit--monday", "mariä", "sunday", "name-0123", "christmas-day-observed",
             "a-key-that-is-longer-than-any-row-should-ever-need-x"})
        EXPECT_FALSE(rules::IsKey(text)) << text;
}

// Each kind of record carries its row's key; a rename keeps it, a record made by hand has none.
TEST(Keys, AreCarriedByEveryKindOfRecord)
{
    struct Case
    {
        TCalendarSettings Settings;
        int Year, Month, Day;
        std::string_view Native; // of the record on that day
        std::string_view Key;
    };
    const TKinds all = TKinds::All();
    const Case cases[] = {
        {{.Country = C::Germany, .MarkSunday = false}, 2026, 12, 26, "Weihnachtsfeiertag",
            "second-christmas-day"},
        {{.Country = C::Germany, .Rules = TRules::Law, .MarkSunday = false}, 2026, 12, 26,
            "Zweiter Weihnachtstag", "second-christmas-day"},
        {{.Country = C::Germany, .Rules = TRules::Law, .Region = "DE-BY", .MarkSunday = false},
            2026, 6, 4, "Fronleichnam", "corpus-christi"},
        {{.Country = C::Germany,
             .Rules = TRules::Law,
             .Region = "DE-BY-A",
             .Kinds = all,
             .MarkSunday = false},
            2026, 8, 8, "Augsburger Hohes Friedensfest", "augsburg-peace-festival"},
        {{.Country = C::Germany,
             .Rules = TRules::Law,
             .Region = "DE-BY",
             .Kinds = all,
             .MarkSunday = false},
            2026, 8, 15, "Mariä Himmelfahrt", "assumption-day"},
        {{.Country = C::Germany, .Rules = TRules::Law, .Kinds = all, .MarkSunday = false}, 2026, 12,
            24, "Heiligabend", "christmas-eve"},
        {{.Country = C::Sweden, .Rules = TRules::Law, .Kinds = all, .MarkSunday = false}, 2026, 6,
            19, "Midsommarafton", "midsummer-eve"},
        {{.Country = C::USA, .Rules = TRules::Law, .MarkSunday = false}, 2021, 12, 24,
            "Christmas Day (observed)", "christmas-day"},
        {{.Country = C::USA, .Rules = TRules::Law, .Region = "US-PR", .MarkSunday = false}, 2019, 1,
            7, "Día de Reyes (observado)", "epiphany"},
        {{.Country = C::USA, .Rules = TRules::Law, .Kinds = all, .MarkSunday = false}, 2025, 1, 9,
            "Day of mourning for former President Jimmy Carter", "day-of-mourning-carter"},
        {{.Country = C::France,
             .Rules = TRules::Law,
             .Region = "FR-6AE",
             .Kinds = all,
             .MarkSunday = false},
            2026, 12, 26, "Saint-Étienne", "saint-stephens-day"},
        {{.Country = C::Norway}, 2026, 1, 4, "Søndag", "sunday"},
    };
    for (const Case& c : cases) {
        TStdDato calendar(c.Settings, c.Year);
        const TDateTime date = ComposeDate(c.Year, c.Month, c.Day);
        int found = 0;
        for (THoliDay& h : calendar) {
            if (h.Date() != date || h.NativeName() != c.Native)
                continue;
            ++found;
            EXPECT_EQ(h.Key(), c.Key) << c.Native;
            h.SetNativeName("renamed");
            h.SetEnglishName("renamed");
            EXPECT_EQ(h.Key(), c.Key) << c.Native << " renamed";
        }
        EXPECT_GE(found, 1) << c.Native << " " << c.Year;
    }
    EXPECT_EQ(THoliDay("Own", "Own", ComposeDate(2026, 1, 2)).Key(), "");
    THolidayList list;
    list.Add("Own", "", ComposeDate(2026, 1, 2));
    EXPECT_EQ(list[0].Key(), "");
}

} // namespace
} // namespace holidaycal
