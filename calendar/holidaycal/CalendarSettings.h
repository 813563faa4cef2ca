#pragma once

// What a calendar lists, as one value: the country, the edition, a region or area, the kinds of
// days and the Sunday entries. The command line, the window, work calendars and their files all
// hold and pass this one value.

#include <holidaycal/Countries.h>
#include <holidaycal/Kinds.h>

#include <string>
#include <string_view>

namespace holidaycal {

// Threads: constant data and a function without state; both may be used on several threads.

// The failures of a region a calendar cannot apply, as EConvertError messages:
// Unknown region "XX" for Germany                (no region of that country, nor an alias)
// Unknown region "BY" for Denmark, which has no regions
// Region "DE-BY" needs the law edition: the fixed tables have no regions
inline constexpr std::string_view kUnknownRegion = "Unknown region";
inline constexpr std::string_view kRegionNeedsLaw =
    "needs the law edition: the fixed tables have no regions";
// The failure of a country that has no designed table under the fixed tables, as an EConvertError
// message, after the country's English name as the region's code is quoted:
// Country "Finland" needs the law edition: the fixed tables do not have it
inline constexpr std::string_view kCountryNeedsLaw =
    "needs the law edition: the fixed tables do not have it";
// The failure of kinds other than public under the fixed tables, as an EConvertError message.
inline constexpr std::string_view kKindsNeedLaw =
    "Kinds other than public need the law edition: the fixed tables have only public holidays";

// The defaults are a new calendar's: Denmark's designed table, public holidays, Sundays marked.
struct TCalendarSettings
{
    TCountryLocale Country = TCountryLocale::Denmark;
    TRules Rules = TRules::Fixed;
    // Empty for the whole country, else a code as FindRegion takes it ("DE-BY", "by", "FR-67",
    // an area's "DE-BY-A").
    std::string Region = {};
    TKinds Kinds = {};
    bool MarkSunday = true;

    bool operator==(const TCalendarSettings&) const = default;
};

// The region or area the settings name (null for the whole country), when a calendar can apply
// them; else throws EConvertError with the message a fill would give: for the country first
// (kCountryNeedsLaw), then for the region (kRegionNeedsLaw, kUnknownRegion), then for the kinds
// (kKindsNeedLaw). Fills no year.
const TRegion* CheckSettings(const TCalendarSettings& settings);

} // namespace holidaycal
