// The seven countries, one row each: everything the calendar and its front ends know of a
// country comes from here.
#include "RuleSets.h"

#include <algorithm>
#include <cstddef>
#include <string>

namespace holidaycal {
namespace rules {
namespace {

struct TCountry
{
    TCountryLocale Country;
    std::string_view EnglishName;
    std::string_view Code; // ISO 3166-1
    std::string_view SundayWord;
    std::span<const THolidayRule> (*Fixed)();
    std::span<const THolidayRule> (*Law)();
    const TRegionTable& (*Regions)(); // null: no region adds holidays
};

// clang-format off
constexpr TCountry kCountries[] = {
    // country                   english      code  Sunday      fixed           law            regions
    {TCountryLocale::Germany,    "Germany",   "DE", "Sonntag",  GermanyRules,   GermanyLaw,    GermanyRegions},
    {TCountryLocale::Denmark,    "Denmark",   "DK", "Søndag",   DenmarkRules,   DenmarkLaw,    nullptr},
    {TCountryLocale::Norway,     "Norway",    "NO", "Søndag",   NorwayRules,    NorwayLaw,     nullptr},
    {TCountryLocale::Sweden,     "Sweden",    "SE", "Söndag",   SwedenRules,    SwedenLaw,     nullptr},
    {TCountryLocale::USA,        "USA",       "US", "Sunday",   UsaRules,       UsaLaw,        UsaRegions},
    {TCountryLocale::Greenland,  "Greenland", "GL", "Sapaat",   GreenlandRules, GreenlandLaw,  nullptr},
    {TCountryLocale::France,     "France",    "FR", "Dimanche", FranceRules,    FranceLaw,     FranceRegions},
};
// clang-format on

static_assert(std::size(kCountries) == kCountryCount);
constexpr bool InEnumOrder()
{
    for (std::size_t i = 0; i < std::size(kCountries); ++i) {
        if (static_cast<std::size_t>(kCountries[i].Country) != i)
            return false;
    }
    return true;
}
static_assert(InEnumOrder(), "a country's row stands at its enumeration value");

const TCountry* Find(TCountryLocale country)
{
    const auto index = static_cast<std::size_t>(country);
    return index < std::size(kCountries) ? &kCountries[index] : nullptr;
}

char Upper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
        return Upper(x) == Upper(y);
    });
}

} // namespace

std::span<const THolidayRule> RulesOf(TCountryLocale country, TRules edition)
{
    const TCountry* row = Find(country);
    if (row == nullptr)
        return {};
    return edition == TRules::Law ? row->Law() : row->Fixed();
}

const TRegionTable* RegionTableOf(TCountryLocale country)
{
    const TCountry* row = Find(country);
    return row != nullptr && row->Regions != nullptr ? &row->Regions() : nullptr;
}

std::string_view SundayWordOf(TCountryLocale country)
{
    const TCountry* row = Find(country);
    return row != nullptr ? row->SundayWord : std::string_view {};
}

} // namespace rules

constinit const TCountryNames CountryNames = [] {
    TCountryNames names {};
    for (std::size_t i = 0; i < std::size(rules::kCountries); ++i)
        names.Names[i] = rules::kCountries[i].EnglishName;
    return names;
}();

std::string_view CountryCode(TCountryLocale country)
{
    const rules::TCountry* row = rules::Find(country);
    return row != nullptr ? row->Code : std::string_view {};
}

std::optional<TCountryLocale> CountryFromText(std::string_view text)
{
    for (const rules::TCountry& row : rules::kCountries) {
        if (rules::EqualsIgnoringCase(text, row.Code)
            || rules::EqualsIgnoringCase(text, row.EnglishName))
            return row.Country;
    }
    return std::nullopt;
}

std::span<const TRegion> Regions(TCountryLocale country)
{
    const rules::TRegionTable* table = rules::RegionTableOf(country);
    return table != nullptr ? table->Regions() : std::span<const TRegion> {};
}

const TRegion* FindRegion(TCountryLocale country, std::string_view text)
{
    if (text.empty()) // before the table, whose first use builds it
        return nullptr;
    const rules::TRegionTable* table = rules::RegionTableOf(country);
    if (table == nullptr)
        return nullptr;
    // "DE-BY" names its country; "BY" is understood as the calendar's.
    const std::string_view code = CountryCode(country);
    std::string full;
    if (text.size() > code.size() && text[code.size()] == '-'
        && rules::EqualsIgnoringCase(text.substr(0, code.size()), code))
        full = std::string(text);
    else if (text.find('-') == std::string_view::npos)
        full = std::string(code) + "-" + std::string(text);
    else
        return nullptr;
    for (const TRegion& region : table->Regions()) {
        if (rules::EqualsIgnoringCase(full, region.Code))
            return &region;
    }
    for (const rules::TRegionAlias& alias : table->Aliases()) {
        if (rules::EqualsIgnoringCase(full, alias.Alias)) {
            for (const TRegion& region : table->Regions()) {
                if (region.Code == alias.Code)
                    return &region;
            }
        }
    }
    return nullptr;
}

} // namespace holidaycal
