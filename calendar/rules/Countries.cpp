// The country list: a country's rules come from its own file under countries/, and its place
// here is its enumeration value. Everything the calendar and its front ends know of a country
// comes through this list.
#include "RuleSets.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string>

namespace holidaycal {
namespace rules {

namespace countries {
extern const TCountryRules Germany, Denmark, Norway, Sweden, Usa, Greenland, France, Finland,
    Iceland, FaroeIslands;
} // namespace countries

namespace {

struct TListed
{
    TCountryLocale Country;
    const TCountryRules& Rules;
};

constexpr TListed kCountries[] = {
    {TCountryLocale::Germany, countries::Germany},
    {TCountryLocale::Denmark, countries::Denmark},
    {TCountryLocale::Norway, countries::Norway},
    {TCountryLocale::Sweden, countries::Sweden},
    {TCountryLocale::USA, countries::Usa},
    {TCountryLocale::Greenland, countries::Greenland},
    {TCountryLocale::France, countries::France},
    {TCountryLocale::Finland, countries::Finland},
    {TCountryLocale::Iceland, countries::Iceland},
    {TCountryLocale::FaroeIslands, countries::FaroeIslands},
};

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

const TCountryIdentity* IdentityOf(TCountryLocale country)
{
    const TCountryRules* found = CountryRulesOf(country);
    return found != nullptr ? &found->Identity : nullptr;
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

const TCountryRules* CountryRulesOf(TCountryLocale country)
{
    const auto index = static_cast<std::size_t>(country);
    return index < std::size(kCountries) ? &kCountries[index].Rules : nullptr;
}

std::span<const THolidayRule> RulesOf(TCountryLocale country, TRules edition)
{
    const TCountryRules* found = CountryRulesOf(country);
    if (found == nullptr)
        return {};
    return edition == TRules::Law ? found->Law : found->Fixed;
}

const TRegionTable* RegionTableOf(TCountryLocale country)
{
    // Every country's table at the first question about any region: a few hundred rows.
    static const auto tables = [] {
        std::array<std::optional<TRegionTable>, kCountryCount> made;
        for (std::size_t i = 0; i < std::size(kCountries); ++i) {
            if (!kCountries[i].Rules.Regions.Regions.empty())
                made[i].emplace(kCountries[i].Rules.Regions);
        }
        return made;
    }();
    const auto index = static_cast<std::size_t>(country);
    return index < tables.size() && tables[index] ? &*tables[index] : nullptr;
}

} // namespace rules

// Made before main from the records, which are constant data made before any code runs.
const TCountryNames CountryNames = [] {
    TCountryNames names {};
    for (std::size_t i = 0; i < std::size(rules::kCountries); ++i)
        names.Names[i] = rules::kCountries[i].Rules.Identity.EnglishName;
    return names;
}();

std::span<const TCountryLocale> Countries()
{
    static constexpr auto kAll = [] {
        std::array<TCountryLocale, std::size(rules::kCountries)> all {};
        for (std::size_t i = 0; i < all.size(); ++i)
            all[i] = rules::kCountries[i].Country;
        return all;
    }();
    return kAll;
}

std::string CountriesInProse(
    std::span<const TCountryLocale> countries, std::string_view conjunction)
{
    std::string prose;
    for (std::size_t i = 0; i < countries.size(); ++i) {
        // Appended piece by piece: g++ 12 sees a false overlap in " " + std::string(...).
        if (i + 1 == countries.size() && i > 0) {
            prose += ' ';
            prose += conjunction;
            prose += ' ';
        } else if (i > 0) {
            prose += ", ";
        }
        const std::string_view name = CountryNames[countries[i]];
        if ((name.size() > 1
                && std::all_of(
                    name.begin(), name.end(), [](char c) { return c >= 'A' && c <= 'Z'; }))
            || name.ends_with(" Islands"))
            prose += "the ";
        prose += name;
    }
    return prose;
}

bool HasDesignedTable(TCountryLocale country)
{
    const rules::TCountryRules* found = rules::CountryRulesOf(country);
    return found != nullptr && !found->Fixed.empty();
}

std::string_view CountryCode(TCountryLocale country)
{
    const rules::TCountryIdentity* identity = rules::IdentityOf(country);
    return identity != nullptr ? identity->Code : std::string_view {};
}

TCountryLanguage CountryLanguage(TCountryLocale country)
{
    const rules::TCountryIdentity* identity = rules::IdentityOf(country);
    return identity != nullptr ? identity->Language : TCountryLanguage {};
}

std::optional<TCountryLocale> CountryFromText(std::string_view text)
{
    for (const rules::TListed& row : rules::kCountries) {
        if (rules::EqualsIgnoringCase(text, row.Rules.Identity.Code)
            || rules::EqualsIgnoringCase(text, row.Rules.Identity.EnglishName))
            return row.Country;
    }
    return std::nullopt;
}

// Read from the country's own data: the region tables' index of rows is built only for a fill.
std::span<const TRegion> Regions(TCountryLocale country)
{
    const rules::TCountryRules* data = rules::CountryRulesOf(country);
    return data != nullptr ? data->Regions.Regions : std::span<const TRegion> {};
}

std::span<const TRegion> Areas(TCountryLocale country)
{
    const rules::TCountryRules* data = rules::CountryRulesOf(country);
    return data != nullptr ? data->Regions.Areas : std::span<const TRegion> {};
}

const TRegion* FindRegion(TCountryLocale country, std::string_view text)
{
    const rules::TCountryRules* data = rules::CountryRulesOf(country);
    if (text.empty() || data == nullptr || data->Regions.Regions.empty())
        return nullptr;
    // "DE-BY" names its country; "BY" is understood as the calendar's, and so is "BY-A", a code
    // of an area only.
    const std::string_view code = CountryCode(country);
    std::string full;
    bool areaOnly = false;
    if (text.size() > code.size() && text[code.size()] == '-'
        && rules::EqualsIgnoringCase(text.substr(0, code.size()), code)) {
        full = std::string(text);
    } else {
        full = std::string(code) + "-" + std::string(text);
        areaOnly = text.find('-') != std::string_view::npos;
    }
    for (const TRegion& area : data->Regions.Areas) {
        if (rules::EqualsIgnoringCase(full, area.Code))
            return &area;
    }
    if (!areaOnly) {
        for (const TRegion& region : data->Regions.Regions) {
            if (rules::EqualsIgnoringCase(full, region.Code))
                return &region;
        }
        for (const rules::TRegionAlias& alias : data->Regions.Aliases) {
            if (rules::EqualsIgnoringCase(full, alias.Alias)) {
                for (const TRegion& region : data->Regions.Regions) {
                    if (region.Code == alias.Code)
                        return &region;
                }
            }
        }
    }
    // A name, as the tables write it but for the case of its ASCII letters; an alias may be a
    // name in another of the country's languages.
    for (const auto regions : {data->Regions.Regions, data->Regions.Areas}) {
        for (const TRegion& region : regions) {
            if (rules::EqualsIgnoringCase(text, region.NativeName)
                || rules::EqualsIgnoringCase(text, region.EnglishName))
                return &region;
        }
    }
    for (const rules::TRegionAlias& alias : data->Regions.Aliases) {
        if (rules::EqualsIgnoringCase(text, alias.Alias)) {
            for (const TRegion& region : data->Regions.Regions) {
                if (region.Code == alias.Code)
                    return &region;
            }
        }
    }
    return nullptr;
}

} // namespace holidaycal
