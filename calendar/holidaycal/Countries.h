#pragma once

// The countries and their regions, as front ends name them: codes, names, and the regions
// whose own holidays the law edition adds to a country's.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace holidaycal {

// Threads: everything here is constant data and may be read on several threads at once.

enum class TCountryLocale : std::uint8_t {
    Germany,
    Denmark,
    Norway,
    Sweden,
    USA,
    Greenland,
    France,
    // In the law edition only: they have no designed table.
    Finland,
    Iceland,
    FaroeIslands
};

inline constexpr int kCountryCount = 10;

// The day the holiday tables last changed, raised with every change to a table: what an export
// or a served feed gives as its data's date (iCalendar's DTSTAMP and LAST-MODIFIED, HTTP's
// Last-Modified), so that the same tables give the same bytes on any day.
struct TDataRevision
{
    int Year, Month, Day;
};
inline constexpr TDataRevision kDataRevision = {2027, 1, 3};

// Which rule sets a calendar applies. Fixed: the same holidays in every year, in each country's
// own order (not date order). Law: the national public holidays that each country's law makes
// in that year, under the names of that time, in date order, with the USA's observed days; with
// a region, that region's own holidays as well.
enum class TRules : std::uint8_t { Fixed, Law };

// Display names indexed by country, for front ends; the calendar never reads them.
struct TCountryNames
{
    std::array<std::string_view, kCountryCount> Names;

    // Empty for a value outside the enumeration.
    constexpr std::string_view operator[](TCountryLocale country) const
    {
        const auto index = static_cast<std::size_t>(country);
        return index < Names.size() ? Names[index] : std::string_view {};
    }
    constexpr auto begin() const { return Names.begin(); }
    constexpr auto end() const { return Names.end(); }
    constexpr std::size_t size() const { return Names.size(); }
};

// "Germany", "Denmark", "Norway", "Sweden", "USA", "Greenland", "France", "Finland", "Iceland",
// "Faroe Islands".
extern const TCountryNames CountryNames;

// Every country, in enumeration order.
std::span<const TCountryLocale> Countries();

// The countries' English names as a sentence lists them, in the order given, with commas and
// `conjunction` before the last; a name in capitals or of islands takes "the": "Germany, Denmark,
// Norway, Sweden, the USA, Greenland, France, Finland, Iceland or the Faroe Islands". For help
// texts, which then need no list of their own.
std::string CountriesInProse(
    std::span<const TCountryLocale> countries, std::string_view conjunction);

// Whether the fixed tables have the country: false for Finland, Iceland and the Faroe Islands,
// which exist in the law edition only, and for a value outside the enumeration.
bool HasDesignedTable(TCountryLocale country);

// The ISO 3166 code, "DE" ... "FO"; empty for a value outside the enumeration.
std::string_view CountryCode(TCountryLocale country);
// The language a country's native names are in: its BCP 47 code and English name ("nb",
// "Norwegian Bokmål"; Danish for Greenland, whose tables are Danish). Empty for a value outside
// the enumeration.
struct TCountryLanguage
{
    std::string_view Code, EnglishName;
};
TCountryLanguage CountryLanguage(TCountryLocale country);
// A code or an English country name in any case ("dk", "Denmark", "usa"); empty for others.
std::optional<TCountryLocale> CountryFromText(std::string_view text);

// A subdivision of a country whose law adds holidays of its own: its ISO 3166-2 code ("DE-BY"),
// its name in the country's language ("Bayern") and in English ("Bavaria").
struct TRegion
{
    std::string_view Code, NativeName, EnglishName;
    // An area, a part of a region with local holidays of its own ("DE-BY-A"): its region's code
    // ("DE-BY"); empty for a region.
    std::string_view Parent = {};
};

// The country's regions in table order: Germany's 16 states, 13 French codes, the 50 US states,
// the District of Columbia and five territories, Finland's Åland (FI-01). Empty for Denmark,
// Norway, Sweden, Greenland, Iceland and the Faroe Islands, where no public holiday holds in only
// part of the country.
std::span<const TRegion> Regions(TCountryLocale country);

// The country's areas in table order, each with its parent region: Augsburg (DE-BY-A), the
// Catholic communities of Bavaria (DE-BY-KATH), of Saxony (DE-SN-BZ) and of three Thuringian
// districts, and Suffolk County (US-MA-025). Empty for the other countries.
std::span<const TRegion> Areas(TCountryLocale country);

// The region `text` names for `country`: "DE-BY", or "BY" with the country understood, in any
// case, or an alias ("FR-67" is FR-6AE, "GP" is FR-971, "AX" is FI-01), or an area ("DE-BY-A",
// "BY-A"), or a region's or area's name in the country's language or in English, its ASCII letters
// in any case ("Bayern", "bavaria", "Stadt Augsburg"), or a name of a region in another of the
// country's languages ("Ahvenanmaan maakunta" is FI-01). Empty for text that names none of the
// country's regions or areas, one of another country among them.
const TRegion* FindRegion(TCountryLocale country, std::string_view text);

} // namespace holidaycal
