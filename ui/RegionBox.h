#pragma once

#include "ComboBox.h"

#include <holidaycal/Countries.h>

#include <span>

namespace holidays {

// Refills the region box with a country's regions by native name after "(no region)", each
// followed by its areas as "Bayern › Stadt Augsburg", which the closed box shows as
// "› Stadt Augsburg". Each entry carries its region's code as its data, "(no region)" an empty
// one, and its whole name as its tooltip and accessible text.
// "(no region)" stays first and chosen while the rest goes and comes, so that the box's name
// (its current text, to assistive technology) changes once at most. Returns the widest name's
// width in the box's font.
int FillRegionBox(TComboBox& box, std::span<const holidaycal::TRegion> regions,
    std::span<const holidaycal::TRegion> areas);

} // namespace holidays
