#pragma once

// Regions whose locales ICU formats by the Gregorian calendar when none is asked for, known
// without asking ICU: its answer reads the calendar preferences from its supplemental data, a
// few hundred kilobytes a listing touches for nothing else. A test holds the list to ICU's data.

#include <algorithm>
#include <array>
#include <string_view>

namespace holidaycal::locales {

// Sorted, for the search below.
inline constexpr std::array<std::string_view, 40> kGregorianRegions = {"AR", "AT", "AU", "BE", "BR",
    "CA", "CH", "CL", "CO", "CZ", "DE", "DK", "EE", "ES", "FI", "FO", "FR", "GB", "GL", "GR", "HU",
    "IE", "IS", "IT", "LI", "LT", "LU", "LV", "MX", "NL", "NO", "NZ", "PL", "PR", "PT", "SE", "SI",
    "SK", "US", "ZA"};
static_assert(std::is_sorted(kGregorianRegions.begin(), kGregorianRegions.end()));

constexpr bool IsGregorianRegion(std::string_view region)
{
    return std::binary_search(kGregorianRegions.begin(), kGregorianRegions.end(), region);
}

} // namespace holidaycal::locales
